/*
 * Turns control card effects into commands, most followed by the default projectile. Execute reads
 * the slot's character and the card's values when the effect lands, packs them into a command and
 * queues it, so the target changes only when the queue reaches that command. Combo points are
 * counted in Execute, while the random debuff is rolled later, inside its command's Run.
 */
#include "effects/status_appliers/control_appliers.h"

#include <memory>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_combos.h"
#include "board/hero_visual.h"
#include "commands/board_commands.h"
#include "commands/card_commands.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/leech_effects.h"
#include "engine/core/random.h"
#include "foundation/characters/character.h"
#include "status/base_status_effect.h"
#include "status/over_time_status_effects.h"
#include "status/shock_status_effect.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::SlotCharacter;

// Polymorph and Stasis: one command for a channelled card, else Value1 of them.
template <class Cmd>
void Repeated(AbilityEffects& e, BoardSlot* slot, bool show) {
  // Each call builds a new command, so the loop below does not queue one object twice. Value1 is
  // both the amount in a command and the number of commands: a Value1 of 3 queues three commands
  // of 3.
  auto one = [&] {
    applier_common::Queue(std::make_shared<Cmd>(applier_common::SlotCharacterID(slot), IdOf(e.Caster), e.Value1,
                                                e.Value2, 0, e.CardLogic));
  };
  // The channelled path queues its command whatever Value1 is, while the loop queues none for a
  // Value1 of 0 or less.
  if (applier_fx::Channeled(e.CardLogic)) {
    one();
    return;
  }
  for (int i = 0; i < e.Value1; ++i) one();
  PlayDefaultFX(e, slot, e.Value1, show);
}

}  // namespace

void ApplyPolymorph::Execute(BoardSlot* slot, bool showDefaultFX) {
  Repeated<ApplyPolymorphCommand>(*this, slot, showDefaultFX);
}

void ApplyStasis::Execute(BoardSlot* slot, bool showDefaultFX) {
  Repeated<ApplyStasisCommand>(*this, slot, showDefaultFX);
}

void ApplySunderPerComboPoint::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  HeroCombos* combo = target ? target->Combo() : nullptr;
  // Value2 is tested before the division, so a 0 cannot become the divisor. The remainder is
  // dropped: 5 points with a Value2 of 2 make 2 steps, and a Value1 of 3 then gives 6 Sunder.
  int steps = Value2 != 0 && combo ? combo->Count() / Value2 : 0;
  // Queued even when the steps come to 0. The projectile after it carries the plain Value1, not
  // the scaled amount.
  applier_common::Queue(std::make_shared<SunderCommand>(Caster, AsHero(target), Value1 * steps, CardLogic));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplyRandomDebuff::Execute(BoardSlot* slot, bool showDefaultFX) {
  applier_common::Queue(std::make_shared<ApplyRandomDebuffCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster),
                                                                   Value1, Value2, CardLogic));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

// Keeps ids instead of pointers, so the target is looked up again when the command runs. Without a
// card the card id is 0.
ApplyRandomDebuffCommand::ApplyRandomDebuffCommand(int targetID, int casterID, int stacksToAdd, int duration,
                                                   CardLogic* cl)
    : _targetID(targetID),
      _casterID(casterID),
      _stacksToAdd(stacksToAdd),
      _duration(duration),
      _cardID(cl ? cl->ID : 0) {}

void ApplyRandomDebuffCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void ApplyRandomDebuffCommand::Run() {
  // Both tests come before the roll, so a refused command draws no random number.
  if (_stacksToAdd < 1 || !AsHero(command_support::Resolve(_targetID))) return;
  switch (engine::Random::Range(0, 5)) {
    case 0:
      // Add takes the duration before the stacks, the reverse of this command's constructor; both
      // are ints, so a swap would still compile.
      BaseStatusEffect::Add<StatusEffect_Burn>(_targetID, _casterID, _duration, _stacksToAdd, _cardID, true);
      break;
    case 1:
      BaseStatusEffect::Add<StatusEffect_Bleed>(_targetID, _casterID, _duration, _stacksToAdd, _cardID, true);
      break;
    case 2:
      BaseStatusEffect::Add<StatusEffect_Poison>(_targetID, _casterID, _duration, _stacksToAdd, _cardID, true);
      break;
    case 3:
      BaseStatusEffect::Add<StatusEffect_Shock>(_targetID, _casterID, _duration, _stacksToAdd, _cardID, true);
      break;
    // Any roll other than 0 to 3 lands here, so an accepted command adds exactly one debuff.
    default:
      BaseStatusEffect::Add<StatusEffect_Hex>(_targetID, _casterID, _duration, _stacksToAdd, _cardID, true);
      break;
  }
}

void ApplyPull::Execute(BoardSlot* slot, bool showDefaultFX) {
  // Hands over the character objects, not their ids, and queues without testing what the slot
  // holds.
  applier_common::Queue(std::make_shared<ApplyPullCommand>(SlotCharacter(slot), Caster, CardLogic));
  PlayDefaultFX(*this, slot, Value1, showDefaultFX);
}

void ApplySetAPCost::Execute(BoardSlot* slot, bool) {
  if (HeroVisual* hero = AsHero(SlotCharacter(slot)))
    applier_common::Queue(std::make_shared<SetAPCostCommand>(hero, Caster, Value1, Value2, CardLogic));
}

void RegisterControlEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyPolymorph);
  SHARDLANE_REGISTER_EFFECT(ApplyStasis);
  SHARDLANE_REGISTER_EFFECT(ApplyRandomDebuff);
  SHARDLANE_REGISTER_EFFECT(ApplySunderPerComboPoint);
  SHARDLANE_REGISTER_EFFECT(ApplyPull);
  SHARDLANE_REGISTER_EFFECT(ApplySetAPCost);
}
