#pragma once
// The shield appliers whose amount is multiplied under a condition (the ApplyShieldMult classes)
// or counted: cards in hands and piles, the card's cost, fury, combo points, enemy casts, and the
// stacks or number of statuses on the caster or the target. Each queues at most one shield command
// (armour where its class says so) for the slot's character unless it names another, with the
// command's formula on unless it says otherwise; conditions and counts are read when Execute runs
// and stacks a class spends are taken off at once.
//
// The counted character of the classes with a counted-character switch is the slot's character
// when Value3 is 1, else the caster.

#include "effects/framework/ability_effects.h"
#include "effects/shields/shield_appliers.h"

class BoardSlot;

#define SHARDLANE_SHIELD_COUNT_APPLIER(Name)                    \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// ---- multipliers ----
// The target's shield x (Value1 - 1), so that it comes to Value1 times what it is; nothing for a
// target without shield.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldMultCurrent)
// Value1, x Value2 for a target with Backlash (Thorns).
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldMultIfBacklash)
// Value1, x Value2 for a hero target in its Guard stance, which ends at once; nothing below 1.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldMultIfGuard)
// Value1, x Value2 when the caster holds no card (always for a caster that is not a hero).
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldMultIfLastCardInHand)
// Value1, x Value2 on a card that costs nothing now; nothing below 1.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldMultIfNoCost)
// Value1, x Value2 for a target with heal over time (its channelled twin does not count).
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldMultIfRegen)
// Value1 + Value2 per enemy hero casting at the caster.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldMultIfTargeted)

// ---- cards, piles, cost, fury, casts ----
// Value1 + Value1 per Light card in the counted hero's hand.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldPerLightCard)
// Value1 per card in the target hero's discard pile beyond the first.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldPerDiscardPile)
// Value1 per card in the target hero's draw pile.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldPerDrawPile)
// Value1 per fury of the target hero above the card's cost.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldPerFury)
// Value1 per enemy hero casting at the caster.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldPerTargeted)

// ---- status stacks ----
// Value1 per Hemorrhage of the caster, spent with Value3 above 0; nothing without Hemorrhage. Its
// projectile carries 0.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldPerHemorrhage)
// Value1 + Value2 per Hemorrhage of the caster.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldAndPerHemorrhage)
// Value1 per Burn of the caster (at most Value2 when Value2 is above 0), spent first with Value3
// above 0; nothing without Burn or below 1.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldPerSelfBurn)
// Value1 per Burn of the target (capped and spent as above), to the caster.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldPerTargetBurn)
// Value1 per Poison of the target (capped and spent as above), to the caster.
SHARDLANE_SHIELD_COUNT_APPLIER(ApplyShieldPerTargetPoison)

#undef SHARDLANE_SHIELD_COUNT_APPLIER

// The classes that keep the amount of their latest Execute for their projectile.
class ModifiedShieldApplier : public AbilityEffects {
 public:
  int ModifiedShield() const { return _modifiedShield; }
  void SetModifiedShield(int value) { _modifiedShield = value; }

 protected:
  int _modifiedShield = 0;
};

#define SHARDLANE_MODIFIED_SHIELD_APPLIER(Name)                 \
  class Name : public ModifiedShieldApplier {                   \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// Value1 per card in the counted hero's hand, + Value1 when the caster shields itself.
SHARDLANE_MODIFIED_SHIELD_APPLIER(ApplyShieldPerCardInHand)
// Value1 + Value1 per card of the played card's school in the counted hero's hand.
SHARDLANE_MODIFIED_SHIELD_APPLIER(ApplyShieldPerThisCardTypeInHand)
// Value1 + Value1 per card of the played card's school in the local side's hands, whoever casts.
SHARDLANE_MODIFIED_SHIELD_APPLIER(ApplyShieldPerThisCardTypeInAllHands)
// Value1 per Backlash (Thorns) of the counted character.
SHARDLANE_MODIFIED_SHIELD_APPLIER(ApplyShieldPerBacklash)
// Value1 per Hex of the counted character, at most Value2 when Value2 is above 0.
SHARDLANE_MODIFIED_SHIELD_APPLIER(ApplyShieldPerHex)
// Value1 per Devotion of the caster (at most Value2 when Value2 is above 0); Value3 1 spends the
// Devotion counted.
SHARDLANE_MODIFIED_SHIELD_APPLIER(ApplyShieldPerDevotion)
// Value1 per heal over time of the target (at most Value2 when Value2 is above 0); Value3 1 spends
// what was counted.
SHARDLANE_MODIFIED_SHIELD_APPLIER(ApplyShieldPerRegen)
// Value1 per Wound of the target, at most Value2 (0 gives 0), to the caster; Value3 1 spends the
// Wound counted.
SHARDLANE_MODIFIED_SHIELD_APPLIER(ApplyShieldPerWound)
// The caster's Faith x the armour formula on Value1 (no school), without the command's formula;
// nothing at all without Faith; Value3 1 ends the Faith.
SHARDLANE_MODIFIED_SHIELD_APPLIER(ApplyShieldPerFaith)

#undef SHARDLANE_MODIFIED_SHIELD_APPLIER

// Value1 per AP the card costs now, each slot's amount through the formula for that slot's
// character; the shield goes to the card's main target, without the command's formula. Keeps the
// shield and the cost of its latest Execute.
class ApplyShieldPerAP : public ModifiedShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  int ModifiedCardAPcost = 1;
};

// Armour: Value1 + Value1 per combo point of the target.
class ApplyShieldPerCombo : public ModifiedArmorShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Armour: Value1 per status object on the caster (Value2 1) or the target (any other Value2):
// Value3 2 counts the negative ones, 1 the positive ones, 0 all of them, any other value none.
class ApplyShieldPerStatusEffect : public ModifiedArmorShieldApplier {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
};

// Adds the counted and multiplied shield appliers to the card-effect table.
void RegisterShieldCountEffects();
