/*
 * Turns a card effect on a slot into a queued channel command. Target and caster are handed over
 * as ids and not as pointers, and the optional visual is started after the command has been
 * queued.
 */
#include "effects/casts/channel_effects.h"

#include <memory>

#include "battle/character_casts.h"
#include "board/board_slot.h"
#include "commands/channel_commands.h"
#include "commands/damage_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/characters/character.h"

namespace {

using applier_common::Queue;
using applier_common::SlotCharacter;
using applier_common::SlotCharacterID;

class Channel : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    // The 0 stands where the damage and heal channels pass Value3.
    Queue(std::make_shared<ChannelCommand>(SlotCharacterID(slot), IdOf(Caster), Value1, Value2, 0, CardLogic));
  }
};

class ChannelDealDamage : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    // The amount is worked out once, when the effect runs, so the command and the visual carry the
    // same number even if the caster's stats change before the command starts.
    const int amount = damage_common::Formula(*this, Value1, target, Caster, CardLogic, false);
    Queue(std::make_shared<ChannelDealDamageCommand>(IdOf(target), IdOf(Caster), amount, Value2, Value3, CardLogic));
    if (showDefaultFX && AsHero(Caster) && slot)
      applier_common::PlayEffectFX(*this, Caster->gameObject(), slot->gameObject(), amount, true, false);
  }
};

class ChannelHeal : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    Queue(std::make_shared<ChannelHealCommand>(SlotCharacterID(slot), IdOf(Caster), Value1, Value2, Value3, CardLogic));
    if (showDefaultFX && AsHero(Caster) && slot)
      applier_common::PlayEffectFX(*this, Caster->gameObject(), slot->gameObject(), Value1, false, true);
  }
};

}  // namespace

// The classes are local to this file, so the table filled here is the way for other code to reach
// them.
void RegisterChannelEffects() {
  SHARDLANE_REGISTER_EFFECT(Channel);
  SHARDLANE_REGISTER_EFFECT(ChannelDealDamage);
  SHARDLANE_REGISTER_EFFECT(ChannelHeal);
}
