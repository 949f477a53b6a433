#include "effects/status_appliers/transfer_trap_toxic_appliers.h"

#include <climits>
#include <exception>
#include <memory>
#include <vector>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace {

using applier_common::PlayDefaultFX;
using applier_common::PlaySlotFX;
using applier_common::Queue;
using applier_common::SlotCharacter;

class ApplyToxic : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    const int amount = damage_common::Formula(*this, Value1, target, Caster, CardLogic, false);
    Queue(std::make_shared<ApplyToxicCommand>(IdOf(target), IdOf(Caster), amount, Value2, CardLogic));
    if (applier_fx::Channeled(CardLogic)) return;
    PlayDefaultFX(*this, slot, amount, showDefaultFX);
  }
};

class ApplyTransferShockToAdjacent : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    const int shock = damage_common::Stacks(target, EffectID::Shock);
    if (shock >= 1 && target && slot) {
      for (BoardSlot* s : Neighbours(target))
        if (s && s->ID != slot->ID && s->Character())
          Queue(
              std::make_shared<ApplyShockCommand>(IdOf(s->Character()), IdOf(Caster), shock, Value2, CardLogic, true));
    }
    if (target) BaseStatusEffect::RemoveEffectFromObject(EffectID::Shock, IdOf(target), INT_MAX);
    PlayDefaultFX(*this, slot, shock, showDefaultFX);
  }

 private:
  // The target's row neighbours and its own slot; none when the board cannot tell, which is said.
  static std::vector<BoardSlot*> Neighbours(ICharacter* target) {
    if (!BoardManager::instance) return {};
    try {
      return BoardManager::instance->GetAdjacentTargets(IdOf(target), true);
    } catch (const std::exception& e) {
      GameLog::Error(std::string("The shock could not find the neighbours of its target: ") + e.what());
      return {};
    }
  }
};

// The trap's effects are held through the card they belong to, so they live as long as the trap
// the command sets needs them.
class ApplyTrap : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    std::shared_ptr<::CardLogic> card = command_support::Share(CardLogic);
    auto held = [&card](AbilityEffects* e) {
      return e && card ? std::shared_ptr<AbilityEffects>(card, e) : std::shared_ptr<AbilityEffects>();
    };
    const TrapInfo none(nullptr, 0, 0, nullptr, 0, 0);
    const TrapInfo& trap = TrapData ? *TrapData : none;
    Queue(std::make_shared<ApplyTrapCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster), held(trap.Effect2),
                                             trap.Effect2_Value1, trap.Effect2_Value2, held(trap.Effect3),
                                             trap.Effect3_Value1, trap.Effect3_Value2, CardLogic));
    if (!showDefaultFX || !Caster || !Target) return;
    applier_common::PlayEffectFX(*this, Caster->gameObject(), Target->gameObject(), Value2, false, false);
  }
};

// The transfers: the caster's own stat, given to the card's main target; the caster's shield
// goes. Nothing for a caster that is not a battle hero.
template <class Give>
void Transfer(AbilityEffects& e, BoardSlot* slot, bool showDefaultFX, int amount, int& shown, Give give) {
  if (!AsHero(e.Caster)) return;
  shown = amount;
  give(amount);
  Queue(std::make_shared<ApplyBreakShieldCommand>(IdOf(e.Caster), IdOf(e.Caster), 0));
  PlaySlotFX(e, slot, shown, showDefaultFX);
}

}  // namespace

void ApplyTransferArmor::Execute(BoardSlot* slot, bool showDefaultFX) {
  const int armour = Caster ? Caster->Armor() : 0;
  Transfer(*this, slot, showDefaultFX, armour, ModifiedShield,
           [this](int amount) { applier_fx::QueueArmor(*this, Target, amount); });
}

// The ward given is the caster's ward, the stat the card is named for (its armour is a different
// defence and is not what the ward copies).
void ApplyTransferWard::Execute(BoardSlot* slot, bool showDefaultFX) {
  const int ward = Caster ? Caster->Ward() : 0;
  Transfer(*this, slot, showDefaultFX, ward, ModifiedShield, [this](int amount) {
    Queue(std::make_shared<ApplyWardCommand>(Target, Caster, amount, Value2, CardLogic));
  });
}

void RegisterTransferTrapToxicEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyToxic);
  SHARDLANE_REGISTER_EFFECT(ApplyTransferArmor);
  SHARDLANE_REGISTER_EFFECT(ApplyTransferWard);
  SHARDLANE_REGISTER_EFFECT(ApplyTransferShockToAdjacent);
  SHARDLANE_REGISTER_EFFECT(ApplyTrap);
}
