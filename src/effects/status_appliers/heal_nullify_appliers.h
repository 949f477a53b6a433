#pragma once
// The appliers that heal by a count, strip positive statuses (nullify) or refresh statuses. The
// nullify count N is every stack (999) for a Value1 below 1, else Value1 plus a hero caster's flat
// intellect.

#include "commands/command.h"
#include "effects/framework/ability_effects.h"

class BoardSlot;
class CardAsset;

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

// Refreshes the target's positive statuses (Value1 1) or negative ones (Value1 2) when the queue
// reaches it; any other Value1 refreshes nothing.
SHARDLANE_HEAL_NULLIFY_APPLIER(ApplyRefresh)

#undef SHARDLANE_HEAL_NULLIFY_APPLIER

// Refreshes the statuses of the character with the target id, as its object's tag names it: a
// "Hero" (not dead; in Stasis it shows "STASIS") or a "Summon" minion; amount 1 the positive
// statuses, 2 the negative ones, anything else nothing. The caster, duration, tick count and card
// are accepted and not used.
class ApplyRefreshCommand : public Command {
 public:
  ApplyRefreshCommand(int targetID, int casterID, int amount, int duration, int numTicks, const CardAsset* ca);
  void StartCommandExecution() override;

  int _targetID, _amount;

 private:
  void Run();
};

// Adds the heal and nullify appliers to the card-effect table.
void RegisterHealNullifyEffects();
