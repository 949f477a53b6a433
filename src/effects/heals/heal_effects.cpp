/*
 * Turns one affected slot into an amount and a queued command, without touching health itself.
 * Most classes here only fill in a Plan in Compute; HealEffectBase::Execute then applies the area
 * rule, records the amount, queues the heal through QueueHeal and plays the visual. The Plan's
 * calculate flag carries the main contract: a Compute that has already run Formula must clear it,
 * or the command would add the bonuses again. HealDamageSplashIfDevotion and
 * HealMissingHPPercentOverTime override Execute themselves, the first to queue several heals from
 * one slot, the second to queue a different command.
 */
#include "effects/heals/heal_effects.h"

#include <exception>
#include <string>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "commands/hot_command.h"
#include "effects/status_appliers/applier_common.h"
#include "engine/core/math.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"

namespace {

// The framework's area factor: every target of an area heal gets the full amount.
constexpr float AREA_FACTOR = 1.0f;

// percent % of value, formed in single precision and rounded half to even.
int Percent(int percent, int value) {
  // Ties go to the even neighbour: 50 % of 5 is 2.5 and gives 2, while 50 % of 7 is 3.5 and gives
  // 4.
  return engine::Mathf::RoundToInt(static_cast<float>(percent) * 0.01f * static_cast<float>(value));
}

bool IsArea(AffectedTargets at) {
  return at == AffectedTargets::AOE || at == AffectedTargets::Adjacent || at == AffectedTargets::InARow ||
         at == AffectedTargets::InALine;
}

bool IsHeroOrMinion(ICharacter* c) { return AsHero(c) || command_support::IsMinion(c); }

int Formula(const AbilityEffects& e, int amount, ICharacter* target, ::CardLogic* card) {
  return Calculate::Heal(HealType::Direct, e.ComboType, e.Caster, target, amount, card);
}

// Queues one Direct heal; a character the id registry does not know is logged and skipped.
void QueueHeal(const AbilityEffects& e, ICharacter* healed, int amount, bool showDE, ::CardLogic* card,
               bool calculate) {
  if (!healed) return;
  // Looking up the ids, building the command and queueing it all sit inside the try, so one
  // failing heal stops neither the visual that follows nor the remaining slots of a splash.
  try {
    std::make_shared<HealCommand>(HealType::Direct, e.ComboType, IdOf(healed), IdOf(e.Caster), amount, showDE, card,
                                  calculate)
        ->AddToQueue();
  } catch (const std::exception& ex) {
    GameLog::Error(ex);
  }
}

void HealVisual(const AbilityEffects& e, engine::GameObject* from, engine::GameObject* to, int amount,
                bool showDefaultFX) {
  // The caster check also protects the fallback below, which takes the caster's object when no
  // origin is given.
  if (!showDefaultFX || !e.Caster) return;
  applier_common::PlayEffectFX(e, from ? from : e.Caster->gameObject(), to, amount, false, true);
}

}  // namespace

void HealEffectBase::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot) return;
  ICharacter* character = slot->Character();
  if (!character) return;
  Plan plan = Compute(slot, character);
  // Leaving here keeps _amountToHeal at the value of the last slot that was healed.
  if (!plan.heal) return;
  int amount = plan.amount;
  if (plan.areaRule && character != Target && IsArea(AffectedTargets))
    amount = engine::Mathf::RoundToInt(static_cast<float>(amount) * AREA_FACTOR);
  _amountToHeal = amount;
  // The card reaches the command only when the plan asks for it, even if Compute already used the
  // card in Formula.
  QueueHeal(*this, plan.healed ? plan.healed : character, amount, plan.showNumber, plan.passCard ? CardLogic : nullptr,
            plan.calculate);
  if (plan.visuals) HealVisual(*this, plan.fxFrom, plan.fxTo ? plan.fxTo : slot->gameObject(), amount, showDefaultFX);
}

HealEffectBase::Plan HealDamageToTarget::Compute(BoardSlot*, ICharacter* c) {
  Plan p;
  p.amount = Value3 > 0 ? Percent(Value3, c->MaxHealth()) : Value1;
  p.areaRule = true;
  return p;
}

HealEffectBase::Plan HealDamageToTargetAll::Compute(BoardSlot*, ICharacter* c) {
  Plan p;
  p.heal = IsHeroOrMinion(c);
  // Read when the effect executes, so health changes still waiting in the queue are not counted.
  // At full health this is 0, and a heal of 0 is still queued.
  p.amount = c->MaxHealth() - c->Health();
  return p;
}

HealEffectBase::Plan HealDamageIfUnderHP::Compute(BoardSlot*, ICharacter* c) {
  Plan p;
  // The limit itself is excluded: with Value3 10, a character at 10 health gets nothing and one at
  // 9 is healed. HealDamageBonusLowHP includes its limit.
  p.heal = c->Health() < Value3;
  p.amount = Value1;
  p.areaRule = true;
  return p;
}

HealEffectBase::Plan HealDamageBonusLowHP::Compute(BoardSlot*, ICharacter* c) {
  Plan p;
  // A caster that is not a hero keeps the raw Value1, and since calculate is cleared below, the
  // command adds nothing to it either.
  int a = AsHero(Caster) ? Formula(*this, Value1, c, nullptr) : Value1;
  // Multiplying after the formula multiplies the bonuses too: if the formula turns 10 into 12, a
  // Value2 of 2 gives 24.
  if (c->Health() <= Value3) a *= Value2;
  p.amount = a;
  p.calculate = false;
  p.areaRule = true;
  return p;
}

HealEffectBase::Plan HealDamageMultIfFullHP::Compute(BoardSlot*, ICharacter* c) {
  Plan p;
  int a = Formula(*this, Value1, c, CardLogic);
  if (Caster && Caster->Health() >= Caster->MaxHealth() && Value2 >= 1) a *= Value2;
  // Comes last so that it overrides even a multiplied amount: Value3 10 on a maximum of 80 gives
  // 8, whatever was worked out above.
  if (Value3 >= 1) a = Percent(Value3, c->MaxHealth());
  p.amount = a;
  p.calculate = false;
  p.areaRule = true;
  return p;
}

HealEffectBase::Plan HealDamageMultIfImmune::Compute(BoardSlot*, ICharacter*) {
  Plan p;
  HeroVisual* hero = AsHero(Caster);
  bool immune = hero && hero->Effects() && hero->Effects()->Has(HeroEffects::Immune);
  // Multiplied before the formula, which the command applies later, so flat bonuses are not
  // multiplied by Value2.
  p.amount = immune ? Value1 * Value2 : Value1;
  return p;
}

HealEffectBase::Plan HealDamageMultIfTargeted::Compute(BoardSlot*, ICharacter* c) {
  Plan p;
  if (Value3 == 1) _applyCalculations = false;
  bool aimedAtCaster = false;
  if (HeroVisual* hero = AsHero(c); hero && hero->castingCard()) {
    CastDelay* cd = hero->castDelay();
    // Without the Caster check, an effect with no caster would match a targeted slot that is
    // empty, as both sides would be null.
    aimedAtCaster = cd && cd->TargetSlot() && Caster && cd->TargetSlot()->Character() == Caster;
  }
  // The multiplier goes in ahead of the formula: Value1 10 and Value2 3 send 30 into it when the
  // slot's hero is aiming at the caster.
  _modifiedHeal = aimedAtCaster ? Value1 * Value2 : Value1;
  _finalHeal = Value1;
  bool formulaHere = AsHero(Caster) && _applyCalculations;
  if (formulaHere) _finalHeal = Formula(*this, _modifiedHeal, c, CardLogic);
  p.amount = _finalHeal;
  // The heal formula counts once: when the effect has applied it, the command must not apply it
  // again (the flat bonuses would count twice and the percentage compound); otherwise the command
  // applies it to the plain amount.
  p.calculate = !formulaHere;
  p.passCard = true;
  p.showNumber = IsCrit;
  return p;
}

HealEffectBase::Plan HealDamageBonusIfSpirit::Compute(BoardSlot*, ICharacter* c) {
  Plan p;
  int a = Formula(*this, Value1, c, CardLogic);
  HeroVisual* hero = AsHero(Caster);
  int spirit = hero && hero->Effects() ? hero->Effects()->SpiritFlat : 0;
  // Value2 acts as a weight for spirit: 4 spirit with Value2 3 adds 8, and Value2 1 adds nothing.
  // The extra is added after the formula, so no percentage bonus scales it.
  if (spirit >= 1) a += spirit * (Value2 - 1);
  p.amount = a;
  p.calculate = false;
  return p;
}

HealEffectBase::Plan HealDamageSinceLastTurn::Compute(BoardSlot*, ICharacter* c) {
  Plan p;
  // A slot without a hero has taken no damage this effect can count: it heals 0, never an
  // amount left over from an earlier cast.
  int a = 0;
  if (HeroVisual* hero = AsHero(c))
    if (::HealthHistory* h = hero->HealthHistory()) a = h->PreviousTotalTurnDamage() + h->TotalTurnDamage();
  // A hero without a history also stays at 0. Damage of 5 last turn and 8 this turn makes 13, to
  // which the command then applies the formula.
  p.amount = a;
  return p;
}

HealEffectBase::Plan HealPercentMaxHPToTarget::Compute(BoardSlot*, ICharacter* c) {
  Plan p;
  p.amount = Percent(Value1, c->MaxHealth());
  p.areaRule = true;
  p.visuals = false;
  return p;
}

HealEffectBase::Plan HealPercentageFromTarget::Compute(BoardSlot*, ICharacter* c) {
  Plan p;
  // The slot's character only supplies the number and loses nothing here. Half of 31 health is
  // 15.5, which rounds to 16 for the caster; each affected slot queues its own heal.
  p.amount = Percent(Value1, c->Health());
  p.healed = Caster;
  p.heal = Caster != nullptr;
  p.areaRule = true;
  bool channeled = CardLogic && CardLogic->CardAsset && CardLogic->CardAsset->Channeled;
  // An effect without a card counts as not channeled, so a hero caster still gets the visual.
  p.visuals = AsHero(Caster) && !channeled;
  p.fxTo = Caster ? Caster->gameObject() : nullptr;
  return p;
}

HealEffectBase::Plan HealSummonHealthToHero::Compute(BoardSlot*, ICharacter* c) {
  Plan p;
  auto* minion = dynamic_cast<Minion*>(c);
  BoardSlot* own = minion ? minion->MyBoardSlot() : nullptr;
  PlayerArea* area = own ? own->Owner : nullptr;
  BoardSlot* heroSlot = area ? area->GetHeroByLane(own->Lane) : nullptr;
  ICharacter* hero = heroSlot ? heroSlot->Character() : nullptr;
  p.heal = minion && hero;
  // A missing link in the chain above (no minion, slot, area, lane hero slot or hero) ends up here
  // as null; returning now keeps the lines below from dereferencing it.
  if (!p.heal) return p;
  p.amount = Percent(Value1, minion->MaxHealth());
  p.healed = hero;
  p.visuals = AsHero(Caster) != nullptr;
  p.fxFrom = minion->gameObject();
  p.fxTo = hero->gameObject();
  return p;
}

void HealDamageSplashIfDevotion::Execute(BoardSlot* slot, bool showDefaultFX) {
  if (!slot || !slot->Character()) return;
  int casterID = IdOf(Caster);
  // The status must be present as well as high enough, so a caster without Devotion gets no splash
  // even when Value2 is 0.
  bool devoted = Caster && BaseStatusEffect::HasEffect(EffectID::Devotion, casterID) &&
                 BaseStatusEffect::GetStackCount(EffectID::Devotion, casterID) >= Value2;
  std::vector<BoardSlot*> slots = devoted ? applier_common::SplashSlots(slot) : std::vector<BoardSlot*>{slot};
  for (BoardSlot* s : slots)
    if (ICharacter* c = applier_common::SlotCharacter(s)) QueueHeal(*this, c, Value1, true, nullptr, true);
  // Played once for the original slot with the amount of a single heal, however many neighbours
  // were healed.
  HealVisual(*this, nullptr, slot->gameObject(), Value1, showDefaultFX);
}

void HealMissingHPPercentOverTime::Execute(BoardSlot* slot, bool) {
  ICharacter* c = applier_common::SlotCharacter(slot);
  if (!c) return;
  // This is the whole amount, not the amount per turn: 50 % with 50 of 80 health left gives 15 in
  // total. The missing health is fixed now, so later damage does not raise it.
  int total = Percent(Value1, c->MaxHealth() - c->Health());
  if (c != Target && IsArea(AffectedTargets))
    total = engine::Mathf::RoundToInt(static_cast<float>(total) * AREA_FACTOR);
  std::make_shared<ApplyHOTCommand>(IdOf(c), IdOf(Caster), total, Value2, CardLogic, true)->AddToQueue();
}

void RegisterHealEffects() {
  // A new heal class needs its own line in this list besides its declaration, or this function
  // will not add it to the table.
  SHARDLANE_REGISTER_EFFECT(HealDamageToTarget);
  SHARDLANE_REGISTER_EFFECT(HealDamageToTargetAll);
  SHARDLANE_REGISTER_EFFECT(HealDamageIfUnderHP);
  SHARDLANE_REGISTER_EFFECT(HealDamageBonusLowHP);
  SHARDLANE_REGISTER_EFFECT(HealDamageMultIfFullHP);
  SHARDLANE_REGISTER_EFFECT(HealDamageMultIfImmune);
  SHARDLANE_REGISTER_EFFECT(HealDamageMultIfTargeted);
  SHARDLANE_REGISTER_EFFECT(HealDamageBonusIfSpirit);
  SHARDLANE_REGISTER_EFFECT(HealDamageSinceLastTurn);
  SHARDLANE_REGISTER_EFFECT(HealDamageSplashIfDevotion);
  SHARDLANE_REGISTER_EFFECT(HealPercentMaxHPToTarget);
  SHARDLANE_REGISTER_EFFECT(HealPercentageFromTarget);
  SHARDLANE_REGISTER_EFFECT(HealSummonHealthToHero);
  SHARDLANE_REGISTER_EFFECT(HealMissingHPPercentOverTime);
}
