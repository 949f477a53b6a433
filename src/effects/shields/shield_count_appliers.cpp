/*
 * Sizes shield, or armour in two classes, by counting something: cards in hand or pile, cost,
 * fury, casts, combo or status stacks. An Execute settles whom to count, takes the count,
 * multiplies it by Value1 or chooses a multiplier, and queues the result. Who is counted and who
 * receives the shield are separate choices, so check both before changing a class. Classes that
 * spend stacks take the count into a local first, so it makes no difference to the amount whether
 * the stacks go before or after queueing. Value2 and Value3 change meaning from class to class:
 * multiplier, cap, spend switch or choice of character.
 */
#include "effects/shields/shield_count_appliers.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"

namespace {

using applier_common::SlotCharacter;
using applier_fx::QueueArmor;
using applier_fx::QueueShield;

void ArmorFX(const AbilityEffects& e, BoardSlot* slot, int amount, bool show) {
  applier_fx::Armor(e.Caster, e.CardLogic, slot, amount, show);
}
void SlotFX(const AbilityEffects& e, BoardSlot* slot, int amount, bool show) {
  applier_common::PlaySlotFX(e, slot, amount, show);
}
void DefaultFX(const AbilityEffects& e, BoardSlot* slot, int amount, bool show) {
  applier_common::PlayDefaultFX(e, slot, amount, show);
}

// Chooses only whose cards or stacks are counted; the callers still give the shield to the slot's
// character. Because Value3 is used up by this choice, none of these callers offers to spend
// stacks.
ICharacter* Counted(const AbilityEffects& e, BoardSlot* slot) {
  return e.Value3 == 1 ? SlotCharacter(slot) : e.Caster.get();
}

int Stacks(ICharacter* c, EffectID id) { return damage_common::Stacks(c, id); }
bool Carries(ICharacter* c, EffectID id) { return damage_common::Carries(c, id); }

// The card's cost now: its set cost, or its data's while none is set; 0 without a card.
int CostOf(const AbilityEffects& e) { return e.CardLogic ? e.CardLogic->CurrentAPCost() : 0; }

// Stacks taken down to the cap when the cap is above 0.
int Capped(int stacks, int cap) { return cap > 0 ? std::min(stacks, cap) : stacks; }

// The cards of the played card's school in a hand.
auto SameSchool(const AbilityEffects& e) {
  ::ComboType school = damage_common::SchoolOf(e.CardLogic);
  // The school is captured by value, so the test stays valid after this function returns and no
  // longer needs the effect or its card.
  return [school](const CardAsset& a) { return a.comboType == school; };
}

// Null for anything but a hero, which the pile classes turn into an amount of 0.
HeroDeck* DeckOf(ICharacter* c) {
  HeroVisual* hero = AsHero(c);
  return hero ? hero->heroDeck : nullptr;
}

// The Burn and Poison classes: the stacks of the status on the character, at most the cap, spent
// first when spend is set; none when the character carries no such status (written to the log).
// Minions lose their stacks the same way heroes do.
std::optional<int> CountAndSpend(ICharacter* c, EffectID id, int cap, bool spend, const char* missing) {
  // An empty result means the status is absent, which callers keep apart from a count of 0.
  if (!Carries(c, id)) {
    GameLog::Normal(missing);
    return std::nullopt;
  }
  // Only what was counted is spent: 9 stacks with a cap of 5 count 5 and leave 4, while a cap of 0
  // counts and spends all 9.
  int count = Capped(Stacks(c, id), cap);
  if (spend) damage_common::RemoveStacks(c, id, count);
  return count;
}

void EndFaith(ICharacter* c) {
  if (!c) return;
  // Walks a copy, because ending a status may change the list it is held in. Those already ended
  // are skipped so that none ends twice.
  if (auto list = BaseStatusEffect::GetEffects(EffectID::Faith, IdOf(c)))
    for (BaseStatusEffect* s : std::vector<BaseStatusEffect*>(*list))
      if (!s->Ended()) s->End();
}

}  // namespace

// ---- multipliers ----

void ApplyShieldMultCurrent::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // The command adds to the shield already there, so only the difference is queued: 6 shield with
  // Value1 3 queues 12, for 18 in all before the formula. Value1 1 adds nothing.
  if (target && target->Shield() > 0) QueueShield(*this, target, target->Shield() * (Value1 - 1));
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldMultIfBacklash::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // The status behind backlash in this file is EffectID::Thorns.
  QueueShield(*this, target, Carries(target, EffectID::Thorns) ? Value1 * Value2 : Value1);
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldMultIfGuard::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  HeroVisual* hero = AsHero(target);
  int amount = Value1;
  // Looks at the target's stance, where ApplyShieldIfGuard looks at the caster's, and ends it
  // whenever it is held, with no Value3 switch. Value1 4 and Value2 3 give 12 with the stance and
  // 4 without.
  if (hero && hero->Effects() && hero->Effects()->Has(HeroEffects::StanceGuard)) {
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Stance_Guard, hero->ID(), INT_MAX);
    amount = Value1 * Value2;
  }
  if (amount > 0) QueueShield(*this, target, amount);
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldMultIfLastCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  // A caster that is not a hero has no hand to check and is treated as having an empty one, so it
  // gets the multiplied amount.
  bool empty = !AsHero(Caster) || damage_common::HandCount(Caster) == 0;
  QueueShield(*this, SlotCharacter(slot), empty ? Value1 * Value2 : Value1);
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldMultIfNoCost::Execute(BoardSlot* slot, bool showDefaultFX) {
  // CostOf gives 0 when there is no card, so such an effect is multiplied as well.
  int amount = CostOf(*this) < 1 ? Value1 * Value2 : Value1;
  if (amount > 0) QueueShield(*this, SlotCharacter(slot), amount);
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldMultIfRegen::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Asks for the Regen status, while ApplyShieldBonusHOT asks for the hero flag.
  QueueShield(*this, target, Carries(target, EffectID::Regen) ? Value1 * Value2 : Value1);
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldMultIfTargeted::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Value2 is added per cast rather than multiplied in: Value1 3, Value2 2 and two casts give 7.
  // The casts counted are those aimed at the caster, even when the shield goes to someone else.
  QueueShield(*this, SlotCharacter(slot), Value1 + Value2 * damage_common::RemoteCastsAt(Caster));
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

// ---- cards, piles, cost, fury, casts ----

void ApplyShieldPerAP::Execute(BoardSlot* slot, bool showDefaultFX) {
  ModifiedCardAPcost = CostOf(*this);
  GameLog::Normal(std::to_string(ModifiedCardAPcost) + " = Current AP Cost");
  // The formula runs on one Value1 and its result is multiplied by the cost, so its bonus counts
  // once per point: a result of 5 at cost 3 gives 15. A free card gives 0. The command's formula
  // is off below, or it would be applied on top.
  _modifiedShield = applier_fx::ShieldFormula(*this, SlotCharacter(slot), Value1) * ModifiedCardAPcost;
  // Every slot's amount goes to the card's main target.
  QueueShield(*this, Target, _modifiedShield, false);
  SlotFX(*this, slot, _modifiedShield, showDefaultFX);
}

void ApplyShieldPerCardInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  _modifiedShield = Value1 * damage_common::HandCount(Counted(*this, slot));
  // A character shielding itself gets one extra share: with Value1 2 and four cards in the counted
  // hand it gets 10, and anyone else gets 8.
  if (target && Caster && IdOf(target) == IdOf(Caster)) _modifiedShield += Value1;
  QueueShield(*this, target, _modifiedShield);
  SlotFX(*this, slot, _modifiedShield, showDefaultFX);
}

void ApplyShieldPerThisCardTypeInHand::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The first Value1 is given even without a match: Value1 2 and three matching cards give 8, none
  // gives 2.
  _modifiedShield = Value1 + Value1 * damage_common::HandCount(Counted(*this, slot), SameSchool(*this));
  QueueShield(*this, SlotCharacter(slot), _modifiedShield);
  SlotFX(*this, slot, _modifiedShield, showDefaultFX);
}

void ApplyShieldPerThisCardTypeInAllHands::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Counts across the local side's hands, so Value3 has no say here as it does in the class for a
  // single hand.
  _modifiedShield = Value1 + Value1 * damage_common::LocalHandsCount(SameSchool(*this));
  QueueShield(*this, SlotCharacter(slot), _modifiedShield);
  SlotFX(*this, slot, _modifiedShield, showDefaultFX);
}

void ApplyShieldPerLightCard::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The school is fixed to Light, whatever the school of the played card.
  int light = applier_common::HandCountUntilMissing(
      Counted(*this, slot), [](const CardAsset& a) { return a.comboType == ::ComboType::Light; },
      "No OneCardManager found");
  int amount = Value1 + Value1 * light;
  QueueShield(*this, SlotCharacter(slot), amount);
  ArmorFX(*this, slot, amount, showDefaultFX);
}

void ApplyShieldPerDiscardPile::Execute(BoardSlot* slot, bool showDefaultFX) {
  HeroDeck* deck = DeckOf(SlotCharacter(slot));
  // One card of the pile is left out: five discards with Value1 2 give 8. The floor keeps an empty
  // pile at 0 instead of making the amount negative.
  int amount = deck ? Value1 * std::max(0, deck->DiscardPileSize() - 1) : 0;
  QueueShield(*this, SlotCharacter(slot), amount);
  SlotFX(*this, slot, amount, showDefaultFX);
}

void ApplyShieldPerDrawPile::Execute(BoardSlot* slot, bool showDefaultFX) {
  HeroDeck* deck = DeckOf(SlotCharacter(slot));
  // Unlike the discard pile, the draw pile counts in full.
  int amount = deck ? Value1 * deck->DrawPileSize() : 0;
  QueueShield(*this, SlotCharacter(slot), amount);
  SlotFX(*this, slot, amount, showDefaultFX);
}

void ApplyShieldPerCombo::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  HeroCombos* combo = target ? target->Combo() : nullptr;
  // The count is the target's own. With Value1 2, a combo count of 3 gives 8, and no combo object
  // still gives the base of 2. The result is queued as armour.
  _modifiedArmor = Value1 + Value1 * (combo ? combo->Count() : 0);
  QueueArmor(*this, target, _modifiedArmor);
  SlotFX(*this, slot, _modifiedArmor, showDefaultFX);
}

void ApplyShieldPerFury::Execute(BoardSlot* slot, bool showDefaultFX) {
  HeroVisual* hero = AsHero(SlotCharacter(slot));
  // Reads the fury of the hero in the slot, where ApplyShieldBonusPerFury reads the caster's, and
  // has no base amount: Value1 3, 6 fury and a cost of 2 give 12.
  int amount = hero ? Value1 * std::max(0, hero->HeroFury() - CostOf(*this)) : 0;
  QueueShield(*this, SlotCharacter(slot), amount);
  DefaultFX(*this, slot, amount, showDefaultFX);
}

void ApplyShieldPerTargeted::Execute(BoardSlot* slot, bool showDefaultFX) {
  // There is no base amount, so with no casts aimed at the caster this comes to 0, unlike
  // ApplyShieldMultIfTargeted.
  int amount = Value1 * damage_common::RemoteCastsAt(Caster);
  QueueShield(*this, SlotCharacter(slot), amount);
  DefaultFX(*this, slot, amount, showDefaultFX);
}

// ---- status stacks ----

void ApplyShieldPerBacklash::Execute(BoardSlot* slot, bool showDefaultFX) {
  _modifiedShield = Value1 * Stacks(Counted(*this, slot), EffectID::Thorns);
  QueueShield(*this, SlotCharacter(slot), _modifiedShield);
  SlotFX(*this, slot, _modifiedShield, showDefaultFX);
}

void ApplyShieldPerHex::Execute(BoardSlot* slot, bool showDefaultFX) {
  _modifiedShield = Value1 * Stacks(Counted(*this, slot), EffectID::Hex);
  // Value2 limits the shield here, not the stacks: 5 Hex with Value1 3 and Value2 10 give 10, not
  // 15.
  if (Value2 > 0) _modifiedShield = std::clamp(_modifiedShield, 0, Value2);
  QueueShield(*this, SlotCharacter(slot), _modifiedShield);
  SlotFX(*this, slot, _modifiedShield, showDefaultFX);
}

void ApplyShieldPerDevotion::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Value2 limits the stacks, and only the counted ones are spent: 7 Devotion with Value1 2 and
  // Value2 5 give 10 shield, and Value3 1 then leaves 2 stacks.
  int count = Capped(Stacks(Caster, EffectID::Devotion), Value2);
  _modifiedShield = Value1 * count;
  QueueShield(*this, SlotCharacter(slot), _modifiedShield);
  if (count > 0 && Value3 == 1) damage_common::RemoveStacks(Caster, EffectID::Devotion, count);
  SlotFX(*this, slot, _modifiedShield, showDefaultFX);
}

void ApplyShieldPerRegen::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Here the target both pays the stacks and receives the shield, while for Devotion the caster
  // pays.
  int count = Capped(Stacks(target, EffectID::Regen), Value2);
  _modifiedShield = Value1 * count;
  QueueShield(*this, target, _modifiedShield);
  if (count > 0 && Value3 == 1) damage_common::RemoveStacks(target, EffectID::Regen, count);
  SlotFX(*this, slot, _modifiedShield, showDefaultFX);
}

void ApplyShieldPerWound::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  // Value2 is a plain limit here and does not go through Capped, so 0 means no stacks count rather
  // than no limit. The wounds are the target's and the shield is the caster's.
  int count = std::min(Stacks(target, EffectID::Wound), Value2);
  _modifiedShield = Value1 * count;
  QueueShield(*this, Caster, _modifiedShield);
  if (count > 0 && Value3 == 1) damage_common::RemoveStacks(target, EffectID::Wound, count);
  DefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldPerHemorrhage::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Without the status nothing is queued, but the visual below still plays.
  if (Carries(Caster, EffectID::Hemorrhage)) {
    QueueShield(*this, SlotCharacter(slot), Value1 * Stacks(Caster, EffectID::Hemorrhage));
    // Clears the whole status; there is no cap in this class, and the amount was worked out on the
    // line before.
    if (Value3 > 0) damage_common::RemoveStacks(Caster, EffectID::Hemorrhage, damage_common::ALL_STACKS);
  }
  SlotFX(*this, slot, 0, showDefaultFX);
}

void ApplyShieldAndPerHemorrhage::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Value1 is given even without Hemorrhage, and the stacks are only read, never spent.
  int amount = Value1 + Value2 * Stacks(Caster, EffectID::Hemorrhage);
  QueueShield(*this, SlotCharacter(slot), amount);
  SlotFX(*this, slot, amount, showDefaultFX);
}

void ApplyShieldPerFaith::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Leaves before the visual too, so a caster without Faith shows nothing.
  if (!Carries(Caster, EffectID::Faith)) return;
  ICharacter* target = SlotCharacter(slot);
  // The formula runs on a single Value1 with no school and is then multiplied: 3 Faith and a
  // result of 4 give 12. The command's formula is switched off below for that reason.
  _modifiedShield = Stacks(Caster, EffectID::Faith) *
                    Calculate::Armor(ShieldType::Direct_Shield, ::ComboType::None, Caster, target, Value1);
  QueueShield(*this, target, _modifiedShield, false);
  // Ends the Faith statuses themselves instead of taking off a number of stacks, after the amount
  // has been queued.
  if (Value3 == 1) EndFaith(Caster);
  SlotFX(*this, slot, _modifiedShield, showDefaultFX);
}

void ApplyShieldPerSelfBurn::Execute(BoardSlot* slot, bool showDefaultFX) {
  std::optional<int> count = CountAndSpend(Caster, EffectID::Burn, Value2, Value3 > 0, "Caster has no Burn SE");
  // By now the stacks are already spent if Value3 asked for it, even when the product is 0 and
  // nothing is queued.
  if (count && Value1 * *count > 0) QueueShield(*this, SlotCharacter(slot), Value1 * *count);
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldPerTargetBurn::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The reverse of ApplyShieldPerSelfBurn: the slot's character supplies the stacks and the caster
  // gets the shield.
  std::optional<int> count =
      CountAndSpend(SlotCharacter(slot), EffectID::Burn, Value2, Value3 > 0, "Caster has no Burn SE");
  if (count && Value1 * *count > 0) QueueShield(*this, Caster, Value1 * *count);
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldPerTargetPoison::Execute(BoardSlot* slot, bool showDefaultFX) {
  std::optional<int> count =
      CountAndSpend(SlotCharacter(slot), EffectID::Poison, Value2, Value3 > 0, "Caster has no Poison SE");
  if (count && Value1 * *count > 0) QueueShield(*this, Caster, Value1 * *count);
  ArmorFX(*this, slot, Value1, showDefaultFX);
}

void ApplyShieldPerStatusEffect::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Value2 chooses whose statuses count, because Value3 is needed to choose the kind. The armour
  // goes to the slot's character either way.
  ICharacter* whose = Value2 == 1 ? Caster.get() : SlotCharacter(slot);
  int count = 0;
  if (whose) {
    int id = IdOf(whose);
    // The values 2 and 1 count entries in a list and do not look at their stacks, so two negative
    // statuses with Value1 3 give 6. A Value3 outside 0 to 2 counts nothing.
    switch (Value3) {
      case 2: count = static_cast<int>(BaseStatusEffect::GetNegativeEffects(id).size()); break;
      case 1: count = static_cast<int>(BaseStatusEffect::GetPositiveEffects(id).size()); break;
      case 0: count = BaseStatusEffect::GetAllEffectsCount(id); break;
      default: break;
    }
  }
  _modifiedArmor = Value1 * count;
  QueueArmor(*this, SlotCharacter(slot), _modifiedArmor);
  SlotFX(*this, slot, _modifiedArmor, showDefaultFX);
}

// Registers only the classes of this file; the other two shield files have their own functions,
// and each has to be called.
void RegisterShieldCountEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyShieldMultCurrent);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldMultIfBacklash);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldMultIfGuard);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldMultIfLastCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldMultIfNoCost);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldMultIfRegen);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldMultIfTargeted);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerAP);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerCardInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerThisCardTypeInHand);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerThisCardTypeInAllHands);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerLightCard);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerDiscardPile);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerDrawPile);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerCombo);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerFury);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerTargeted);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerBacklash);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerHex);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerDevotion);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerRegen);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerWound);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerHemorrhage);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldAndPerHemorrhage);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerFaith);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerSelfBurn);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerTargetBurn);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerTargetPoison);
  SHARDLANE_REGISTER_EFFECT(ApplyShieldPerStatusEffect);
}
