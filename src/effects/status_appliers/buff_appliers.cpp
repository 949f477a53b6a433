/*
 * Queues a status command for the character in a target slot and then asks for the projectile.
 * Appliers with exactly that form are generated by a macro around Common, while those with a hero
 * check, a channelled exception or a repeat count are written out. ApplyStealthOnKill works in two
 * steps: its activation adds a death-blow subscription before the base activation goes on, and
 * OnHeroDeathBlow later uses up one subscription and queues the stealth. It is the one applier
 * here that keeps state of its own between calls.
 */
#include "effects/status_appliers/buff_appliers.h"

#include <memory>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/types/combat_types.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;
using applier_common::SlotCharacterID;

// The common form with the class's command made from (target id, caster id, Value1, Value2).
template <class Make>
void Common(AbilityEffects& e, BoardSlot* slot, bool show, Make make) {
  // The command carries ids rather than pointers, and the slot's character is looked up now, not
  // when the queue reaches the command.
  applier_common::Queue(make(SlotCharacterID(slot), IdOf(e.Caster), e.Value1, e.Value2));
  PlayDefaultFX(e, slot, e.Value1, show);
}

}  // namespace

// The trailing arguments are pasted inside the lambda, so they may use its parameters t, c, a and
// d (target id, caster id, Value1, Value2) as well as members such as Value3 and CardLogic through
// the captured this. Renaming a lambda parameter breaks every list below.
#define SHARDLANE_COMMON_BUFF(Name, Cmd, ...)                               \
  void Name::Execute(BoardSlot* slot, bool showDefaultFX) {                 \
    Common(*this, slot, showDefaultFX, [this](int t, int c, int a, int d) { \
      (void)this;                                                           \
      return std::make_shared<Cmd>(__VA_ARGS__);                            \
    });                                                                     \
  }

// The argument lists differ because the constructors do: some take an extra number before the
// card, which is either a fixed 0 or Value3.
SHARDLANE_COMMON_BUFF(ApplyHealShield, ApplyHealShieldCommand, t, c, a, d, 0, CardLogic)
SHARDLANE_COMMON_BUFF(ApplyLifesteal, ApplyLifestealEffectCommand, t, c, a, d, CardLogic, false)
SHARDLANE_COMMON_BUFF(ApplyMinionFrenzy, ApplyMinionFrenzyCommand, t, c, a, d, Value3, CardLogic)
SHARDLANE_COMMON_BUFF(ApplyParryChance, ApplyParryChanceCommand, t, c, a, d, 0, CardLogic)
SHARDLANE_COMMON_BUFF(ApplyReturnAbility, ApplyReturnAbilityCommand, t, c, a, d, CardLogic)
SHARDLANE_COMMON_BUFF(ApplyReturnDamage, ApplyReturnDamageCommand, t, c, a, d, CardLogic)
SHARDLANE_COMMON_BUFF(ApplyReturnStatusEffect, ApplyReturnStatusEffectCommand, t, c, a, d, Value3, CardLogic)
SHARDLANE_COMMON_BUFF(ApplyReviveOnDeath, ApplyReviveOnDeathCommand, t, c, a, d, 0, CardLogic)
SHARDLANE_COMMON_BUFF(ApplyStaminaRecovery, ApplyStaminaRecoveryCommand, t, c, a, d, 0, CardLogic)
SHARDLANE_COMMON_BUFF(ApplyStealth, ApplyStealthCommand, t, c, a, d, 0, CardLogic)
SHARDLANE_COMMON_BUFF(ApplySyphonHealth, ApplySyphonHealthCommand, t, c, a, d, CardLogic)

#undef SHARDLANE_COMMON_BUFF

void ApplyHealingBuff::Execute(BoardSlot* slot, bool showDefaultFX) {
  // The hero test comes before the queueing, so a minion or an empty slot produces no command at
  // all.
  if (AsHero(SlotCharacter(slot)))
    applier_common::Queue(
        std::make_shared<ApplyHealingBuffCommand>(SlotCharacterID(slot), IdOf(Caster), Value1, Value2, 0, CardLogic));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyEndurance::Execute(BoardSlot* slot, bool showDefaultFX) {
  applier_common::Queue(
      std::make_shared<ApplyEnduranceCommand>(SlotCharacterID(slot), IdOf(Caster), Value1, Value2, 0, CardLogic));
  // The check stands after the queueing on purpose: a channelled card still sends its command and
  // loses just the projectile.
  if (applier_fx::Channeled(CardLogic)) return;
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyFrenzy::Execute(BoardSlot* slot, bool showDefaultFX) {
  applier_common::Queue(std::make_shared<ApplyFrenzyCommand>(SlotCharacterID(slot), IdOf(Caster), Value1, Value2,
                                                             Value3, true, CardLogic));
  if (applier_fx::Channeled(CardLogic)) return;
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyOvergrowth::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Looks up the target and caster ids afresh on each call, so every repeat is a separate command
  // with the same content.
  auto one = [&] {
    applier_common::Queue(
        std::make_shared<ApplyOvergrowthCommand>(SlotCharacterID(slot), IdOf(Caster), Value1, Value2, 0, CardLogic));
  };
  if (applier_fx::Channeled(CardLogic)) {
    one();
    return;
  }
  // A Value1 of 3 queues three commands of 3 stacks, 9 asked for in total, so the total grows with
  // the square of Value1. A Value1 of 0 or less queues none, though the channelled branch above
  // still queues one.
  for (int i = 0; i < Value1; ++i) one();
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

// ---- stealth on kill ----

void ApplyStealthOnKill::ActivateEffect(int damage, int stealthDurationSecs, int notUsed, ICharacter* target,
                                        ICharacter* caster, bool isCrit, ::CardLogic* ca,
                                        ::AffectedTargets affectedTargets, ::ComboType comboEffect, bool) {
  // The subscription is in place before the base activation starts, so a death blow raised from
  // then on is heard. Each activation adds its own wait.
  _waits.push_back(std::make_unique<EventSubscription<EventDeathBlow>>());
  _waits.back()->Keep(this, &ApplyStealthOnKill::OnHeroDeathBlow);
  // The third-slot requirement never stops this effect.
  AbilityEffects::ActivateEffect(damage, stealthDurationSecs, notUsed, target, caster, isCrit, ca, affectedTargets,
                                 comboEffect, false);
}

void ApplyStealthOnKill::Execute(BoardSlot* slot, bool) {
  // Nothing here decides about the stealth: this only queues the hit, and the wait added by
  // ActivateEffect reacts if the target hero dies.
  applier_common::Queue(std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType, SlotCharacterID(slot),
                                                            IdOf(Caster), Value1, IsCrit, CardLogic, true, false,
                                                            false));
}

void ApplyStealthOnKill::OnHeroDeathBlow(void* sender, EventDeathBlow&) {
  // The sender arrives as a void pointer, so the target is cast to HeroVisual before the addresses
  // are compared; a pointer to its ICharacter part could hold a different address. A minion target
  // casts to null and so matches no hero.
  if (_waits.empty() || !Target || sender != static_cast<void*>(dynamic_cast<HeroVisual*>(Target.get()))) return;
  applier_common::Queue(std::make_shared<ApplyStealthCommand>(IdOf(Caster), IdOf(Caster), 1, Value2, 0, CardLogic));
  _waits.pop_back();
}

// A new applier needs its own line here besides its class and Execute, or this function will not
// add it to the table.
void RegisterBuffEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyHealShield);
  SHARDLANE_REGISTER_EFFECT(ApplyHealingBuff);
  SHARDLANE_REGISTER_EFFECT(ApplyLifesteal);
  SHARDLANE_REGISTER_EFFECT(ApplyEndurance);
  SHARDLANE_REGISTER_EFFECT(ApplyFrenzy);
  SHARDLANE_REGISTER_EFFECT(ApplyMinionFrenzy);
  SHARDLANE_REGISTER_EFFECT(ApplyOvergrowth);
  SHARDLANE_REGISTER_EFFECT(ApplyParryChance);
  SHARDLANE_REGISTER_EFFECT(ApplyReturnAbility);
  SHARDLANE_REGISTER_EFFECT(ApplyReturnDamage);
  SHARDLANE_REGISTER_EFFECT(ApplyReturnStatusEffect);
  SHARDLANE_REGISTER_EFFECT(ApplyReviveOnDeath);
  SHARDLANE_REGISTER_EFFECT(ApplyStaminaRecovery);
  SHARDLANE_REGISTER_EFFECT(ApplyStealth);
  SHARDLANE_REGISTER_EFFECT(ApplyStealthOnKill);
  SHARDLANE_REGISTER_EFFECT(ApplySyphonHealth);
}
