#pragma once
// The appliers that stun, immobilize or poison their targets through ApplyStunCommand,
// ApplyImmobilizeCommand and ApplyPoisonCommand (queued; the commands make every refusal: a stun
// always lasts one turn and passes minions by, immobilize is for heroes only). Most stuns wait
// for a condition on the caster's devotion or hand, or on the shield, ward, health or burn of
// caster and target. Value2 is the duration unless the class says otherwise.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_STUN_APPLIER(Name)                            \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// ---- stun ----
// Value1 stun; a channelled card shows no projectile.
SHARDLANE_STUN_APPLIER(ApplyStun)
// While the caster holds at least Value3 Devotion.
SHARDLANE_STUN_APPLIER(ApplyStunIfDevotion)
// While 1 + the Elemental cards in the hero caster's hand come to at least Value2.
SHARDLANE_STUN_APPLIER(ApplyStunIfElementalCardsInHand)
// While the target's shield is below the caster's.
SHARDLANE_STUN_APPLIER(ApplyStunIfMoreShieldThanTarget)
// While the target's ward is below the caster's.
SHARDLANE_STUN_APPLIER(ApplyStunIfMoreWardThanTarget)
// While the target holds at least Value2 Burn; Value3 above 0 then takes Value2 of it at once.
SHARDLANE_STUN_APPLIER(ApplyStunIfTargetBurn)
// While the caster's health is below the target's.
SHARDLANE_STUN_APPLIER(ApplyStunIfTargetHasMoreHP)

// ---- immobilize ----
// Value1 for Value2 turns.
SHARDLANE_STUN_APPLIER(ApplyImmobilize)
// Value1 for Value2 turns, times the target hero's combo points when it has 2 or more.
SHARDLANE_STUN_APPLIER(ApplyImmobilizePerCombo)

// ---- poison ----
// Value1 poison; a channelled card shows no projectile.
SHARDLANE_STUN_APPLIER(ApplyPoison)
// Value1 + (Value2 - 1) x (the target's poison + Value1), the poison counted at most Value3 when
// Value3 is 1 or more; nothing for a target without poison beyond Value1.
SHARDLANE_STUN_APPLIER(ApplyPoisonAndMult)
// The target's poison x (Value1 - 1); nothing below 1.
SHARDLANE_STUN_APPLIER(ApplyPoisonMult)
// Value1 per arrow card in the hero caster's hand, for one turn; nothing at 0.
SHARDLANE_STUN_APPLIER(ApplyPoisonPerArrowCardInHand)
// Value1 x the caster's heal over time; nothing at all without it.
SHARDLANE_STUN_APPLIER(ApplyPoisonPerRegen)

#undef SHARDLANE_STUN_APPLIER

// Adds the stun, immobilize and poison appliers to the card-effect table.
void RegisterStunPoisonEffects();
