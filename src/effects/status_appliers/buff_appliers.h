#pragma once
// The appliers that give one buff (or, for syphon health, one debuff) each through its own queued
// command: Value1 is the amount and Value2 the duration, and the command makes every refusal (a
// dead hero, one in Stasis, the characters its status is not for). ApplyStealthOnKill deals its
// damage and gives the caster stealth once its target hero dies.

#include <memory>
#include <vector>

#include "effects/framework/ability_effects.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_heroes.h"

class BoardSlot;
class ICharacter;

#define SHARDLANE_BUFF_APPLIER(Name)                            \
  class Name : public AbilityEffects {                          \
   public:                                                      \
    void Execute(BoardSlot* slot, bool showDefaultFX) override; \
  };

SHARDLANE_BUFF_APPLIER(ApplyHealShield)
// Queued for a battle-hero target only; the projectile plays either way.
SHARDLANE_BUFF_APPLIER(ApplyHealingBuff)
// Exactly Value1 stacks: no intellect.
SHARDLANE_BUFF_APPLIER(ApplyLifesteal)
// A channelled card shows no projectile (and its command gives nothing).
SHARDLANE_BUFF_APPLIER(ApplyEndurance)
// Frenzy for a hero, minion frenzy for a minion; Value3 is the speed increase the command carries.
// A channelled card shows no projectile.
SHARDLANE_BUFF_APPLIER(ApplyFrenzy)
// Minion frenzy; Value3 is the speed increase the command carries.
SHARDLANE_BUFF_APPLIER(ApplyMinionFrenzy)
// Value1 commands of Value1 each (one for a channelled card, which shows no projectile).
SHARDLANE_BUFF_APPLIER(ApplyOvergrowth)
SHARDLANE_BUFF_APPLIER(ApplyParryChance)
SHARDLANE_BUFF_APPLIER(ApplyReturnAbility)
SHARDLANE_BUFF_APPLIER(ApplyReturnDamage)
// Value3 is the return status code the command stores on a hero first.
SHARDLANE_BUFF_APPLIER(ApplyReturnStatusEffect)
SHARDLANE_BUFF_APPLIER(ApplyReviveOnDeath)
SHARDLANE_BUFF_APPLIER(ApplyStaminaRecovery)
SHARDLANE_BUFF_APPLIER(ApplyStealth)
SHARDLANE_BUFF_APPLIER(ApplySyphonHealth)

#undef SHARDLANE_BUFF_APPLIER

// Deals Value1 raw damage (queued, without the formula) and, when the target hero of its latest
// activation dies to a battle hero's blow, gives the caster one stealth stack for Value2 turns,
// once per activation still waiting. The waits belong to the effect object: they end with the card
// that holds it, so a hero dying after the card is gone reaches no freed effect.
class ApplyStealthOnKill : public AbilityEffects {
 public:
  using AbilityEffects::ActivateEffect;
  void ActivateEffect(int damage, int stealthDurationSecs, int notUsed, ICharacter* target, ICharacter* caster,
                      bool isCrit, ::CardLogic* ca, ::AffectedTargets affectedTargets, ::ComboType comboEffect,
                      bool thirdEffect) override;
  void Execute(BoardSlot* slot, bool showDefaultFX) override;
  void OnHeroDeathBlow(void* sender, EventDeathBlow& e);
  // The activations still waiting for their target's death.
  int Waiting() const { return static_cast<int>(_waits.size()); }

 private:
  // One subscription per waiting activation, newest last.
  std::vector<std::unique_ptr<EventSubscription<EventDeathBlow>>> _waits;
};

// Adds the single-buff appliers to the card-effect table.
void RegisterBuffEffects();
