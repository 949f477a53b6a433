/*
 * Carries out card effects directly inside Execute: fury, gold, handicap and minion stats change
 * on the spot, and the burn command made here is run rather than queued. The usual path is to
 * resolve the slot's character, read the card, the caster or the board, apply the change if the
 * needed objects exist, and then call PlayDefaultFX. That last call stands outside the guards, so
 * an effect that changed nothing still reaches it. The handicap, combo and summon appliers leave
 * this path and do not use PlayDefaultFX.
 */
#include "effects/status_appliers/at_once_appliers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/burn_commands.h"
#include "commands/damage_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

// Adds to the fury the hero has now, so a gain of 3 on 4 fury asks for 7, and a negative gain asks
// for less. A character that is not a battle hero is left alone, which is why the fury appliers
// call this without testing the target's kind.
void GainFury(BoardSlot* slot, int gain) {
  if (HeroVisual* hero = AsHero(SlotCharacter(slot))) hero->SetHeroFury(hero->HeroFury() + gain);
}

// An effect without card logic counts as costing 0, so ApplyFuryBonus then gives no fury.
int CostOf(const AbilityEffects& e) { return e.CardLogic ? e.CardLogic->CurrentAPCost() : 0; }

// The minion must not be null; callers test it first. Both numbers are changes, not new totals.
void Bonus(Minion* minion, int attack, int health) {
  minion->ChangeAttackDamage(attack);
  minion->ChangeMaxHealth(health);
}

}  // namespace

// ---- fury ----

void ApplyFury::Execute(BoardSlot* slot, bool showDefaultFX) {
  GainFury(slot, Value1);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyFuryBonus::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Read once, before the fury changes, so the gain and the projectile's number rest on the same
  // cost. A cost of 3 with Value1 2 gives 3 fury and shows 6.
  int cost = CostOf(*this);
  GainFury(slot, cost);
  PlayDefaultFX(*this, slot, Value1 * cost, showDefaultFX);
}

void ApplyFuryPerElementalCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  const char* missing = "Caster has no Elemental cards in hand";
  int elemental = 0;
  // A caster that is not a battle hero has no hand to count: the same message is logged and the
  // count stays 0.
  if (AsHero(Caster))
    elemental = applier_common::HandCountLogged(
        Caster, [](const CardAsset& a) { return a.comboType == ::ComboType::Elemental; }, missing,
        applier_common::MissingView::CountsZero);
  else GameLog::Normal(missing);
  // Three Elemental cards with Value1 2 give 3 * (2 + 1) = 9 fury; a Value1 of 0 still gives one
  // per card.
  GainFury(slot, elemental * (Value1 + 1));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyFuryPerSelfBurn::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  int gain = 0;
  if (AsHero(target) && damage_common::Carries(target, EffectID::Burn)) {
    // The stacks are kept in a local before they are removed, because the division below needs the
    // full count. With 7 burn and Value2 3 the gain is 2, and when the burn is spent all 7 stacks
    // go, including the one left over.
    int burn = damage_common::Stacks(target, EffectID::Burn);
    if (Value3 > 0) damage_common::RemoveStacks(target, EffectID::Burn, burn);
    // A divisor of 0 fits no whole number of times: no fury, rather than a division by zero.
    gain = Value2 > 0 ? static_cast<int>(std::floor(static_cast<float>(burn) / static_cast<float>(Value2))) : 0;
  }
  GainFury(slot, gain);
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

// ---- the board, gold, handicap ----

void ApplyFurnace::Execute(BoardSlot* slot, bool showDefaultFX) {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  // The minions come from the local player's board, not from the slot, which here serves the
  // projectile alone.
  if (local && local->Board)
    for (BoardSlot* s : local->Board->SummonPositions()) {
      Minion* minion = s ? AsMinion(s->Character()) : nullptr;
      if (!minion) continue;
      PlayerArea* own = command_support::BoardOf(minion->Owner());
      // The opposing hero is found through the minion's owner: that owner's board, its enemy
      // board, then the same lane. If a link is missing there is no hero to burn, but the loop
      // still goes on to the kill below.
      BoardSlot* opposing = own && own->EnemyBoard ? own->EnemyBoard->GetHeroByLane(s->Lane) : nullptr;
      ICharacter* hero = opposing ? opposing->Character() : nullptr;
      // Health is limited to Value2 before it is multiplied: 7 health with Value2 5 and Value1 2
      // burns for 10. Value2 must not be negative, because std::clamp needs its lower bound to be
      // no greater than its upper one.
      int burn = std::clamp(minion->Health(), 0, Value2) * Value1;
      if (hero && burn > 0)
        applier_common::RunNow(std::make_shared<ApplyBurnCommand>(IdOf(hero), IdOf(Caster), burn, 1, CardLogic, true));
      // The kill comes after the burn, which is measured from the minion's health. It does not
      // depend on a burn having been applied.
      if (Value3 >= 1) minion->Die(IdOf(Caster));
    }
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyGoldSteal::Execute(BoardSlot* slot, bool showDefaultFX) {
  BattleRunHooks& run = BattleRunHooks::Current();
  // The gold is added before the target is looked at, so a slot without a character still pays. A
  // Value1 of 0 or less is passed on too, but shows neither shower nor text.
  run.AddBattleGold(Value1);
  ICharacter* target = SlotCharacter(slot);
  if (Value1 > 0 && target && target->gameObject()) {
    if (HeroVisual* hero = AsHero(target)) run.GoldShower(hero, Value1);
    // The text starts 2.5 units above the target's position.
    engine::Vector3 at = target->gameObject()->transform()->position() + engine::Vector3{0, 2.5f, 0};
    DamageEffects::CreateTextEffect(at, "-" + std::to_string(Value1) + " Gold Stolen!", 1.5f, 0, 1.0f);
  }
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyHandicapPercent::Execute(BoardSlot* slot, bool) {
  HeroVisual* hero = AsHero(SlotCharacter(slot));
  HeroStatus* sheet = hero ? hero->Effects() : nullptr;
  if (!sheet) return;
  // Added to the stored handicap: the getter takes the hero's reduction off what it reads, and
  // adding to that would make every card bake the reduction into the stored value once more.
  sheet->SetHealthHandicapPercent(sheet->StoredHealthHandicapPercent() + static_cast<float>(Value1) * 0.01f);
  // Called after the new handicap is stored, so the health update does not work from the old
  // value.
  hero->UpdateHealth();
}

void ApplyMinionBonusPerDiscardThisBattle::Execute(BoardSlot* slot, bool showDefaultFX) {
  Minion* minion = AsMinion(SlotCharacter(slot));
  HeroVisual* hero = AsHero(Caster);
  if (minion && hero && hero->CardHistory()) {
    int n = hero->CardHistory()->DiscardsThisBattle();
    // Three discards with Value1 2 give 6 attack and 6 health. The count is taken at this moment;
    // later discards do not raise a bonus already given.
    Bonus(minion, n * Value1, n * Value1);
  }
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyMinionBonusPerMinionInDiscard::Execute(BoardSlot* slot, bool showDefaultFX) {
  Minion* minion = AsMinion(SlotCharacter(slot));
  HeroVisual* hero = AsHero(Caster);
  if (minion && hero && hero->heroDeck) {
    int n = 0;
    // Null entries are skipped. Four minion cards with Value1 2 give 8 attack and 8 health.
    for (const auto& card : hero->heroDeck->DiscardPile())
      if (card && card->IsMinion) ++n;
    if (n > 0) Bonus(minion, n * Value1, n * Value1);
  }
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyMinionBonusPerMinionKilledThisBattle::Execute(BoardSlot* slot, bool showDefaultFX) {
  Minion* minion = AsMinion(SlotCharacter(slot));
  HeroVisual* hero = AsHero(Caster);
  if (minion && hero && hero->Owner() && hero->Owner()->heroes) {
    int n = 0;
    // The deaths are summed over the card histories of the heroes on the caster's side, not just
    // the caster's own. Histories with 2 and 3 deaths make 5, so Value1 1 and Value2 2 give 5
    // attack and 10 health.
    for (HeroVisual* h : hero->Owner()->heroes->List())
      if (h && h->CardHistory()) n += h->CardHistory()->MinionsDiedThisBattle();
    if (n > 0) Bonus(minion, n * Value1, n * Value2);
  }
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

// ---- combos and summons ----

void ApplyMultiplyComboStacks::Execute(BoardSlot* slot, bool) {
  // This is the card effect's own target, which may differ from the slot's character. Its combo
  // count must be at least 1 before the slot's tracker is asked to grow.
  ICharacter* main = CardLogic && CardLogic->effect ? CardLogic->effect->Target : nullptr;
  HeroCombos* mainCombo = main ? main->Combo() : nullptr;
  ICharacter* target = SlotCharacter(slot);
  HeroCombos* combo = target ? target->Combo() : nullptr;
  // The amount asked for is the increase, not the total: a count of 3 with Value1 2 asks for 3
  // more, and a Value1 of 1 asks for 0.
  if (mainCombo && mainCombo->Count() >= 1 && combo) combo->IncreaseCount(combo->Count() * (Value1 - 1));
}

void ApplySummonBlock::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The minion is a condition only; the projectile's end point is the slot's item.
  if (!showDefaultFX || !slot || !Caster || !AsMinion(SlotCharacter(slot))) return;
  DamageEffects::PlayCardFX(Caster->gameObject(), slot->Item(), CardLogic ? CardLogic->CardAsset : nullptr, Value1,
                            false, false, false);
}

void ApplySummonUpgrade::Execute(BoardSlot* slot, bool showDefaultFX) {
  // No character is required here, so the projectile can also go to an empty slot.
  if (!showDefaultFX || !slot || !Caster) return;
  DamageEffects::PlayCardFX(Caster->gameObject(), slot->Item(), CardLogic ? CardLogic->CardAsset : nullptr, Value1,
                            false, false, false);
}

// ---- empty ----

#define SHARDLANE_EMPTY_APPLIER(Name) \
  void Name::Execute(BoardSlot*, bool) {}
// The header declares an Execute override for each of these names, so a body must exist for as
// long as the declaration does, or the program will not link.
SHARDLANE_EMPTY_APPLIER(ApplyNothing)
SHARDLANE_EMPTY_APPLIER(ApplyPassiveGoldBonus)
SHARDLANE_EMPTY_APPLIER(ApplyPassiveHaste)
SHARDLANE_EMPTY_APPLIER(ApplyPassiveHealth)
SHARDLANE_EMPTY_APPLIER(ApplyPassiveHealthRegen)
SHARDLANE_EMPTY_APPLIER(ApplyPassivePower)
SHARDLANE_EMPTY_APPLIER(ApplyPassiveRespawnSpeed)
SHARDLANE_EMPTY_APPLIER(ApplyPassiveSecondAbilityCard)
SHARDLANE_EMPTY_APPLIER(ApplyPassiveStamina)
#undef SHARDLANE_EMPTY_APPLIER

void RegisterAtOnceEffects() {
  // A new applier needs a line here besides its declaration and body. Registration goes by class
  // name, so renaming a class also changes the name it is registered under.
  SHARDLANE_REGISTER_EFFECT(ApplyFury);
  SHARDLANE_REGISTER_EFFECT(ApplyFuryBonus);
  SHARDLANE_REGISTER_EFFECT(ApplyFuryPerElementalCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyFuryPerSelfBurn);
  SHARDLANE_REGISTER_EFFECT(ApplyFurnace);
  SHARDLANE_REGISTER_EFFECT(ApplyGoldSteal);
  SHARDLANE_REGISTER_EFFECT(ApplyHandicapPercent);
  SHARDLANE_REGISTER_EFFECT(ApplyMinionBonusPerDiscardThisBattle);
  SHARDLANE_REGISTER_EFFECT(ApplyMinionBonusPerMinionInDiscard);
  SHARDLANE_REGISTER_EFFECT(ApplyMinionBonusPerMinionKilledThisBattle);
  SHARDLANE_REGISTER_EFFECT(ApplyMultiplyComboStacks);
  SHARDLANE_REGISTER_EFFECT(ApplySummonBlock);
  SHARDLANE_REGISTER_EFFECT(ApplySummonUpgrade);
  SHARDLANE_REGISTER_EFFECT(ApplyNothing);
  SHARDLANE_REGISTER_EFFECT(ApplyPassiveGoldBonus);
  SHARDLANE_REGISTER_EFFECT(ApplyPassiveHaste);
  SHARDLANE_REGISTER_EFFECT(ApplyPassiveHealth);
  SHARDLANE_REGISTER_EFFECT(ApplyPassiveHealthRegen);
  SHARDLANE_REGISTER_EFFECT(ApplyPassivePower);
  SHARDLANE_REGISTER_EFFECT(ApplyPassiveRespawnSpeed);
  SHARDLANE_REGISTER_EFFECT(ApplyPassiveSecondAbilityCard);
  SHARDLANE_REGISTER_EFFECT(ApplyPassiveStamina);
}
