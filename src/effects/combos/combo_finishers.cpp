/*
 * Turns combo counts into finisher damage, hits, visuals and rewards for the finisher effects. An
 * amount usually starts in StandardTotal, passes through Total for the caster's and target's
 * adjustments, and goes out through Hit or QueueHit. Two characters matter throughout: the main
 * target the card was aimed at and the character in the slot being struck, and each helper picks
 * its count from one of them. Counts are read from the trackers on every call and nothing here
 * resets them.
 */
#include "effects/combos/combo_finishers.h"

#include <algorithm>
#include <string>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/hero_combos.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"

namespace combo_finisher {

// Once the card has an effect, its target is used even when null; e.Target serves only when there
// is no card or effect.
ICharacter* MainTarget(const AbilityEffects& e) {
  if (e.CardLogic && e.CardLogic->effect) return e.CardLogic->effect->Target;
  return e.Target;
}

// A null character or one without a tracker counts as 0, so callers need no check of their own.
int CountOf(const ICharacter* c) {
  const HeroCombos* combo = c ? c->Combo() : nullptr;
  return combo ? combo->Count() : 0;
}

int Multiplied(const AbilityEffects& e) { return CountOf(MainTarget(e)) * e.Value1; }

// Value2 below 1 would divide by zero or turn the result negative, so it switches to Multiplied,
// which reads the main target's count instead of the slot character's. The division drops the
// remainder: count 7 with Value2 2 gives 3.
int Divided(const AbilityEffects& e, const ICharacter* slotCharacter) {
  if (e.Value2 < 1) return Multiplied(e);
  return CountOf(slotCharacter) / e.Value2;
}

// The bonus joins after the caster's formula and before the target's effects. With Value1 10,
// count 3 and Value2 2, StandardTotal passes bonus 6, so a caster that is not a hero sends 16 into
// the target's adjustment.
int Total(const AbilityEffects& e, ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview, int bonus) {
  int amount = e.Value1;
  if (dynamic_cast<HeroVisual*>(caster))
    amount = Calculate::Damage(DamageSource::Direct, damage_common::SchoolOf(card), e.Value1, caster, target, card,
                               e.IsCrit, preview, false, nullptr);
  // Without a target the bonus is left out and the caster's amount stands alone.
  if (!target) return amount;
  return Calculate::AdjustDamageByTargetEffects(DamageSource::Direct, amount + bonus, caster, target, card, preview);
}

int StandardTotal(const AbilityEffects& e, ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) {
  return Total(e, target, caster, card, preview, CountOf(target) * e.Value2);
}

// Only builds the command, so a caller can run it at once and look at the target's health
// afterwards; QueueHit is the queued form.
std::shared_ptr<DealDamageCommand> Hit(const AbilityEffects& e, ICharacter* target, int amount, bool isCrit,
                                       bool comboCard) {
  return std::make_shared<DealDamageCommand>(DamageSource::Direct, e.ComboType, IdOf(target), IdOf(e.Caster), amount,
                                             isCrit, e.CardLogic, true, comboCard, false);
}

void QueueHit(const AbilityEffects& e, ICharacter* target, int amount, bool isCrit, bool comboCard) {
  applier_common::Queue(Hit(e, target, amount, isCrit, comboCard));
}

// With no main target or game object the effect still plays, at a default position.
void Visual(const AbilityEffects& e, int count, ::ComboType school, bool breaker) {
  ICharacter* main = MainTarget(e);
  engine::GameObject* go = main ? main->gameObject() : nullptr;
  DamageEffects::CreateComboFinisherEffect(go ? go->transform()->position() : engine::Vector3{}, count, school,
                                           breaker);
}

void Visual(const AbilityEffects& e) {
  const bool breaker = e.CardLogic && e.CardLogic->CardAsset && e.CardLogic->CardAsset->Breaker;
  Visual(e, CountOf(MainTarget(e)), ::ComboType::None, breaker);
}

HeroVisual* HeroCaster(const AbilityEffects& e) { return dynamic_cast<HeroVisual*>(e.Caster.get()); }

// The isCrit argument is used in place of e.IsCrit, which lets CritFinish force a critical.
int CasterDamage(const AbilityEffects& e, ICharacter* target, bool isCrit) {
  HeroVisual* hero = HeroCaster(e);
  if (!hero || !hero->Effects()) return e.Value1;
  return hero->Effects()->CalcDamage(DamageSource::Direct, e.ComboType, e.Value1, target, isCrit, e.CardLogic, false,
                                     true, false);
}

void CritFinish(const AbilityEffects& e, ICharacter* slotCharacter, bool comboCard) {
  ICharacter* main = MainTarget(e);
  bool crit = e.IsCrit;
  int base = e.Value1;
  // The main target's health decides the critical, but the slot character's count multiplies the
  // hit. With Value2 30, a HealthPercent of 25 qualifies and exactly 30 does not; a base of 20 at
  // count 3 then hits for 60. Otherwise the base stays plain Value1.
  if (main && main->HealthPercent() < static_cast<float>(e.Value2)) {
    base = CasterDamage(e, main, true);
    crit = true;
  }
  QueueHit(e, slotCharacter, base * CountOf(slotCharacter), crit, comboCard);
}

void TextOverCaster(const AbilityEffects& e, const std::string& text) { damage_common::FloatText(e.Caster, text); }

void StealAP(const AbilityEffects& e, float r) {
  GameLog::Write("Stealing AP Nature Finisher -> " + std::to_string(r), Log::EntryType::Normal);
  // Rounded once so both sides use the same number: 2.6 becomes 3. The target's AP stops at 0, and
  // the caster's gain does not depend on how much the target had.
  const int ap = engine::Mathf::RoundToInt(r);
  if (auto* main = dynamic_cast<HeroVisual*>(MainTarget(e))) main->SetHeroAP(std::max(0, main->HeroAP() - ap));
  if (HeroVisual* caster = HeroCaster(e)) caster->SetHeroAP(caster->HeroAP() + ap);
}

void DrawCards(const AbilityEffects& e, int draws) {
  HeroVisual* hero = HeroCaster(e);
  if (!hero || !hero->Owner()) return;
  // The lane is passed one higher than stored, leaving 0 for a hero with no starting slot.
  const int lane = hero->startingBoardSlot ? hero->startingBoardSlot->Lane + 1 : 0;
  for (int i = 0; i < draws; ++i) {
    hero->Owner()->DrawACard(lane, true, false, 0, false, nullptr, false);
    TextOverCaster(e, "+1 Card");
  }
}

}  // namespace combo_finisher
