#pragma once
// The appliers that give their targets heal over time (StatusEffect_HOT: a pool of healing paid
// out at each of the side's heal-over-time triggers) through ApplyHOTCommand, queued; the command
// refuses a dead hero or one in Stasis and gives channelled cards the channelled twin. Value1 is
// the healing, Value2 the duration, unless the class says otherwise. ApplyHOTMult alone changes
// an existing pool at once and queues nothing.
//
// Counts of a hand never see the played card: it has left its hand before its effects land.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_HOT_APPLIER(Name)                             \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// Value1 healing over Value2 turns, intellect on.
SHARDLANE_HOT_APPLIER(ApplyHOT)
// Value1 with the hero caster's intellect counted once here (the command adds none), doubled for
// a target at or below Value3 health.
SHARDLANE_HOT_APPLIER(ApplyHOTBonusLowHP)
// Value1 to a battle-hero target holding at most one card; the projectile plays either way.
SHARDLANE_HOT_APPLIER(ApplyHOTIfLastCard)
// Multiplies the target's own pool by Value1 at once, the stacks multiplied capped at Value3 when
// Value3 is 1 or more; the channelled twin's pool is left alone. Queues nothing.
SHARDLANE_HOT_APPLIER(ApplyHOTMult)
// Value1, times Value2 on a card that costs nothing now; Value2 is also the duration.
SHARDLANE_HOT_APPLIER(ApplyHOTMultIfNoCost)
// Value1 per arrow card in the caster's hand, for one turn, without intellect.
SHARDLANE_HOT_APPLIER(ApplyHOTPerArrowInHand)
// Value1 x (the cards in the caster's hand + 1), without intellect.
SHARDLANE_HOT_APPLIER(ApplyHOTPerCardInHand)
// Value1 x (the target's combo points + 1).
SHARDLANE_HOT_APPLIER(ApplyHOTPerComboPoint)
// Value1 per enemy hero casting at the caster, for one turn, without intellect; nothing below 1.
SHARDLANE_HOT_APPLIER(ApplyHOTPerTargeted)
// Value1 x (the cards of the played card's school in the caster's hand + 1); nothing below 1.
SHARDLANE_HOT_APPLIER(ApplyHOTPerThisCardTypeCardInHand)

// Haste (ApplyHasteCommand, living heroes only, intellect always on): Value1 for Value2 turns.
SHARDLANE_HOT_APPLIER(ApplyHaste)
// Value1, plus Value2 while the card's combo is active, for as many turns.
SHARDLANE_HOT_APPLIER(ApplyHasteBonusIfCombo)
// Value1 per whole Value2 of the target's combo points (a Value2 of 0 gives none), duration 0.
SHARDLANE_HOT_APPLIER(ApplyHastePerComboPoint)

#undef SHARDLANE_HOT_APPLIER

// Value1 per AP the card costs now, without intellect. Keeps the healing and the cost of its
// latest Execute.
class ApplyHOTPerAPLeft : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  int ModifiedRegen() const { return _modifiedRegen; }
  void SetModifiedRegen(int value) { _modifiedRegen = value; }
  int ModifiedCardAPcost = 1;

 private:
  int _modifiedRegen = 0;
};

// Adds the heal-over-time and haste appliers to the card-effect table.
void RegisterHOTEffects();
