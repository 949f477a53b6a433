#pragma once
// The appliers that heal by a count, strip positive statuses (nullify) or refresh statuses. The
// nullify count N is every stack (999) for a Value1 below 1, else Value1 plus a hero caster's flat
// intellect.

#include "effects/framework/ability_effects.h"

class BoardSlot;

#define SHARDLANE_HEAL_NULLIFY_APPLIER(Name)                    \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

// The slot's character heals Value1 per Resilience of the caster; Value3 1 spends that many
// Resilience stacks. Nothing at all without Resilience; no projectile.
SHARDLANE_HEAL_NULLIFY_APPLIER(ApplyHealPerResilience)
// A hero target heals Value1 per Void card in its hand, and those cards are discarded; no
// projectile.
SHARDLANE_HEAL_NULLIFY_APPLIER(ApplyHealPerVoidCardInHandAndDiscard)
// Takes N stacks off each of the target's positive statuses when the queue reaches it.
SHARDLANE_HEAL_NULLIFY_APPLIER(ApplyNullify)
// The same at once, before Execute returns.
SHARDLANE_HEAL_NULLIFY_APPLIER(ApplyNullifyInstantly)
// Nullifies, and heals the caster by N (Value1 1 or more) or by the target's heal over time, power
// and thorns as they stand now (Value1 below 1).
SHARDLANE_HEAL_NULLIFY_APPLIER(ApplyNullifyReturnHealth)

#undef SHARDLANE_HEAL_NULLIFY_APPLIER

// Adds the heal and nullify appliers to the card-effect table.
void RegisterHealNullifyEffects();
