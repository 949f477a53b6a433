#include "effects/one_offs/trigger_abilities.h"

#include <algorithm>
#include <memory>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/minion.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/minion_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/framework/ability_effects.h"
#include "effects/framework/status_on.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/leech_effects.h"
#include "engine/core/math.h"
#include "foundation/characters/character.h"
#include "foundation/histories/battle_histories.h"
#include "status/over_time_status_effects.h"
#include "status/shock_status_effect.h"

namespace {

using applier_common::SlotCharacter;

// Value1 more stacks laid at once by the status's command (when Value1 is above 0), then one
// trigger of whatever the target carries; the card's projectile for a hero target.
template <class Status, class Cmd>
class LayThenTrigger : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    if (Value1 > 0)
      applier_common::RunNow(std::make_shared<Cmd>(IdOf(target), IdOf(Caster), Value1, Value2, CardLogic, true));
    if (Status* s = StatusOn<Status>(target)) Fire(*s);
    applier_fx::Armor(Caster, CardLogic, slot, 0, showDefaultFX);
  }

 private:
  static void Fire(StatusEffect_Hex& s) { s.TriggerEffect(false); }
  static void Fire(StatusEffect_Poison& s) { s.Trigger(); }
};

// Value1 triggers, each of the status the target carries then.
template <class Status>
class TriggerTimes : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* target = SlotCharacter(slot);
    for (int i = 0; i < Value1; ++i)
      if (Status* s = StatusOn<Status>(target)) Fire(*s);
  }

 private:
  void Fire(StatusEffect_Leech& s) { s.TriggerLeech(Caster); }
  void Fire(StatusEffect_HOT& s) { s.TriggerRegen(true); }
  void Fire(StatusEffect_Shock& s) { s.TriggerShock(nullptr); }
};

class AbilityThorns : public CommonFormApplier<ApplyThornsCommand> {};

// Value2 per cent of a minion's health heals the caster; the minion loses nothing.
class AbilityStealSummonHealth : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    auto* minion = dynamic_cast<Minion*>(SlotCharacter(slot));
    if (!minion) return;
    const int amount =
        engine::Mathf::RoundToInt(static_cast<float>(Value2) * 0.01f * static_cast<float>(minion->Health()));
    applier_common::Queue(std::make_shared<HealCommand>(HealType::Direct, ::ComboType::None, IdOf(Caster), IdOf(Caster),
                                                        amount, true, nullptr, true));
    if (showDefaultFX && AsHero(Caster) && slot)
      DamageEffects::PlayCardFX(slot->Item(), Caster->gameObject(), CardLogic ? CardLogic->CardAsset : nullptr, Value1,
                                false, true, false);
  }
};

// Value1 attack and Value2 maximum health for a minion target.
class AbilityUpgradeMinion : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    if (Minion* minion = AsMinion(SlotCharacter(slot)))
      applier_common::Queue(std::make_shared<UpgradeMinionCommand>(minion, Value1, Value2));
  }
};

// The minion in the hero caster's lane, null when there is none.
Minion* LaneMinion(ICharacter* caster) {
  BoardSlot* lane = damage_common::OwnLaneSummonSlot(caster);
  return lane ? AsMinion(lane->Character()) : nullptr;
}

// The caster's lane minion grows by the whole of the last hit the target took (health and armour
// it lost), read now, before anything this card queued has landed.
class AbilityUpgradeMinionByDamageDealt : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    Minion* minion = LaneMinion(Caster);
    ICharacter* target = SlotCharacter(slot);
    if (!minion || !target || !target->DamageHistory()) return;
    applier_common::Queue(
        std::make_shared<UpgradeMinionCommand>(minion, 0, target->DamageHistory()->LastDamageDealer.Total()));
  }
};

// Up to Value3 of the target's burn stacks are spent at once; the caster's lane minion grows by
// Value1 attack and Value2 maximum health for each.
class AbilityUpgradeMinionInLanePerTargetBurn : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    ICharacter* target = SlotCharacter(slot);
    int n = 0;
    if (damage_common::Carries(target, EffectID::Burn)) {
      n = std::clamp(damage_common::Stacks(target, EffectID::Burn), 0, std::max(0, Value3));
      damage_common::RemoveStacks(target, EffectID::Burn, n);
    }
    if (Minion* minion = AsHero(Caster) ? LaneMinion(Caster) : nullptr)
      applier_common::Queue(std::make_shared<UpgradeMinionCommand>(minion, Value1 * n, Value2 * n));
  }
};

// A class card data may name that has no behaviour.
class AbilityTrapMaster : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {}
};

}  // namespace

void RegisterTriggerAbilityEffects() {
  using R = AbilityEffectsRegistry;
  R::Register<LayThenTrigger<StatusEffect_Hex, ApplyHexCommand>>("AbilityTriggerHex");
  R::Register<LayThenTrigger<StatusEffect_Poison, ApplyPoisonCommand>>("AbilityTriggerPoison");
  R::Register<TriggerTimes<StatusEffect_Leech>>("AbilityTriggerLeech");
  R::Register<TriggerTimes<StatusEffect_HOT>>("AbilityTriggerRegen");
  R::Register<TriggerTimes<StatusEffect_Shock>>("AbilityTriggerShock");
  SHARDLANE_REGISTER_EFFECT(AbilityThorns);
  SHARDLANE_REGISTER_EFFECT(AbilityStealSummonHealth);
  SHARDLANE_REGISTER_EFFECT(AbilityTrapMaster);
  SHARDLANE_REGISTER_EFFECT(AbilityUpgradeMinion);
  SHARDLANE_REGISTER_EFFECT(AbilityUpgradeMinionByDamageDealt);
  SHARDLANE_REGISTER_EFFECT(AbilityUpgradeMinionInLanePerTargetBurn);
}
