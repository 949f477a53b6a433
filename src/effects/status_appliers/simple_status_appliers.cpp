// The simple status appliers. Corruption and Daze are debuffs that add each application's amount
// to the one status, so a card laying them Value1 times gives Value1 x Value1 stacks; a channelled
// card lays them once a pulse instead, with no projectile.

#include "effects/status_appliers/simple_status_appliers.h"

#include <memory>

#include "battle/character_casts.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

template <class Cmd>
void QueueOne(const AbilityEffects& e, BoardSlot* slot) {
  applier_common::Queue(
      std::make_shared<Cmd>(applier_common::SlotCharacterID(slot), IdOf(e.Caster), e.Value1, e.Value2, 0, e.CardLogic));
}

// One command, always, and the projectile.
template <class Cmd>
class OnceApplier : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    QueueOne<Cmd>(*this, slot);
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

// Value1 commands of Value1 each (none for 0 or less) and the projectile; one and no projectile
// for a channelled card.
template <class Cmd>
class RepeatedApplier : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    if (applier_fx::Channeled(CardLogic)) {
      QueueOne<Cmd>(*this, slot);
      return;
    }
    for (int i = 0; i < Value1; ++i) QueueOne<Cmd>(*this, slot);
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

// Deflect goes to a hero only; the projectile flies whatever stands in the slot.
class ApplyDeflect : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    if (AsHero(SlotCharacter(slot))) QueueOne<ApplyDeflectCommand>(*this, slot);
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

}  // namespace

void RegisterSimpleStatusAppliers() {
  using R = AbilityEffectsRegistry;
  R::Register<OnceApplier<ApplyCommandStatCommand>>("ApplyCommandStat");
  R::Register<RepeatedApplier<ApplyCorruptionCommand>>("ApplyCorruption");
  R::Register<OnceApplier<ApplyCritChanceCommand>>("ApplyCritChance");
  R::Register<RepeatedApplier<ApplyDazeCommand>>("ApplyDaze");
  SHARDLANE_REGISTER_EFFECT(ApplyDeflect);
  R::Register<OnceApplier<ApplyDelayedDamageCommand>>("ApplyDelayedDamage");
  R::Register<OnceApplier<ApplyDodgeChanceCommand>>("ApplyDodgeChance");
}
