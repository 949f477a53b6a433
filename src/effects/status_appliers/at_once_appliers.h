#pragma once
// The Apply... classes that queue no status of their own: most change a value at once, when the
// card's effect lands (a hero's fury, the battle's gold, a hero's health handicap, a minion's
// attack and health); ApplyFurnace burns at once and may kill; the summon classes only show the
// card's projectile; ApplyMultiplyComboStacks asks a combo tracker to grow, which combos never do.
// The empty classes exist under their names and do nothing at all.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_AT_ONCE_APPLIER(Name)                         \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// ---- fury (a battle-hero target only) ----
// Value1 fury.
SHARDLANE_AT_ONCE_APPLIER(ApplyFury)
// As much fury as the card costs now; the projectile shows Value1 times that.
SHARDLANE_AT_ONCE_APPLIER(ApplyFuryBonus)
// Value1 + 1 fury per Elemental card in the hero caster's hand.
SHARDLANE_AT_ONCE_APPLIER(ApplyFuryPerElementalCardInHand)
// One fury per whole Value2 of the target's burn (a Value2 of 0 gives none); Value3 above 0
// spends the burn.
SHARDLANE_AT_ONCE_APPLIER(ApplyFuryPerSelfBurn)

// ---- the board, gold, handicap ----
// Each local minion burns the enemy hero of its lane for Value1 per point of its health (at most
// Value2 points), at once; Value3 1 or more then kills the minion.
SHARDLANE_AT_ONCE_APPLIER(ApplyFurnace)
// Value1 gold for the battle, with a shower and a text for a gain.
SHARDLANE_AT_ONCE_APPLIER(ApplyGoldSteal)
// Value1 percentage points more health handicap for a hero target; no projectile.
SHARDLANE_AT_ONCE_APPLIER(ApplyHandicapPercent)

// ---- minion bonuses (a minion target and a battle-hero caster) ----
// Value1 attack and health per manual discard of the caster this battle.
SHARDLANE_AT_ONCE_APPLIER(ApplyMinionBonusPerDiscardThisBattle)
// Value1 attack and health per minion card in the caster's discard pile.
SHARDLANE_AT_ONCE_APPLIER(ApplyMinionBonusPerMinionInDiscard)
// Value1 attack and Value2 health per minion of the caster's side that died this battle.
SHARDLANE_AT_ONCE_APPLIER(ApplyMinionBonusPerMinionKilledThisBattle)

// ---- combos and summons ----
SHARDLANE_AT_ONCE_APPLIER(ApplyMultiplyComboStacks)
// The card's projectile toward a minion target, for a caster of any kind.
SHARDLANE_AT_ONCE_APPLIER(ApplySummonBlock)
// The card's projectile toward any target.
SHARDLANE_AT_ONCE_APPLIER(ApplySummonUpgrade)

// ---- empty ----
SHARDLANE_AT_ONCE_APPLIER(ApplyNothing)
SHARDLANE_AT_ONCE_APPLIER(ApplyPassiveGoldBonus)
SHARDLANE_AT_ONCE_APPLIER(ApplyPassiveHaste)
SHARDLANE_AT_ONCE_APPLIER(ApplyPassiveHealth)
SHARDLANE_AT_ONCE_APPLIER(ApplyPassiveHealthRegen)
SHARDLANE_AT_ONCE_APPLIER(ApplyPassivePower)
SHARDLANE_AT_ONCE_APPLIER(ApplyPassiveRespawnSpeed)
SHARDLANE_AT_ONCE_APPLIER(ApplyPassiveSecondAbilityCard)
SHARDLANE_AT_ONCE_APPLIER(ApplyPassiveStamina)

#undef SHARDLANE_AT_ONCE_APPLIER

// Adds the at-once and empty appliers to the card-effect table.
void RegisterAtOnceEffects();
