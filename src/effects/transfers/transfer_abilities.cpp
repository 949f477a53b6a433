#include "effects/transfers/transfer_abilities.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/burn_commands.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/hot_command.h"
#include "commands/shield_command.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "commands/transfer_commands.h"
#include "effects/damage/damage_common.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/leech_effects.h"
#include "engine/core/math.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"

namespace {

using applier_common::SlotCharacter;
using command_support::IsMinion;

// Value1 as a stack cap: 0 means every stack.
int Cap(int value1) { return value1 == 0 ? INT_MAX : value1; }

// The caster's debuffs in the order they move: its minor negative statuses, then, when asked,
// its negative crowd-control statuses.
std::vector<BaseStatusEffect*> CastersDebuffs(const AbilityEffects& e, bool withCrowdControl) {
  const int casterID = IdOf(e.Caster);
  std::vector<BaseStatusEffect*> list = BaseStatusEffect::GetNegativeEffects(casterID);
  if (withCrowdControl)
    for (BaseStatusEffect* s : BaseStatusEffect::GetNegativeCCEffects(casterID)) list.push_back(s);
  return list;
}

// The stacks one receiver takes of a debuff: up to the cap, times Value2 when it is above 0.
int Share(int available, int value1, int value2) {
  const int n = std::min(Cap(value1), available);
  return value2 > 0 ? n * value2 : n;
}

// The target's buffs to the caster, at once.
class AbilityTransfer : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    const int n = Cap(Value1);
    applier_common::RunNow(
        std::make_shared<ApplyTransferCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster), n, Value3 > 0));
    applier_common::PlayDefaultFX(*this, slot, n, showDefaultFX);
  }
};

// The target hero's damage-over-time debuffs laid on the caster as well (for a turn, without
// intellect), then every minor debuff of the target cleansed.
class AbilityTransferDebuffsToSelf : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    HeroVisual* target = AsHero(SlotCharacter(slot));
    if (target && target != Caster && target->Effects()) {
      const int me = IdOf(Caster);
      auto lay = [&](HeroEffects flag, EffectID id, auto make) {
        if (target->Effects()->Has(flag)) applier_common::Queue(make(damage_common::Stacks(target, id)));
      };
      lay(HeroEffects::Burn, EffectID::Burn,
          [me](int n) { return std::make_shared<ApplyBurnCommand>(me, me, n, 1, nullptr, false); });
      lay(HeroEffects::Hex, EffectID::Hex,
          [me](int n) { return std::make_shared<ApplyHexCommand>(me, me, n, 1, nullptr, false); });
      lay(HeroEffects::Leech, EffectID::Leech,
          [me](int n) { return std::make_shared<ApplyLeechCommand>(me, me, n, 1, nullptr, false); });
      lay(HeroEffects::Poison, EffectID::Poison,
          [me](int n) { return std::make_shared<ApplyPoisonCommand>(me, me, n, 1, nullptr, false); });
      lay(HeroEffects::Shock, EffectID::Shock,
          [me](int n) { return std::make_shared<ApplyShockCommand>(me, me, n, 1, nullptr, false); });
      lay(HeroEffects::Weak, EffectID::Weak,
          [me](int n) { return std::make_shared<ApplyWeakCommand>(me, me, n, 1, nullptr, false); });
      applier_common::Queue(std::make_shared<ApplyCleanseCommand>(target->ID(), me, INT_MAX, false));
    }
    applier_common::PlayDefaultFX(*this, slot, 0, showDefaultFX);
  }
};

// The caster's debuffs moved onto the target hero or minion, at once.
class AbilityTransferDebuffsToTarget : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    if (AsHero(target) || IsMinion(target))
      for (BaseStatusEffect* s : CastersDebuffs(*this, Value3 >= 1))
        if (!s->Ended()) MoveStatusStacks(*s, IdOf(target), IdOf(Caster), Share(s->Amount(), Value1, Value2));
    applier_common::PlayDefaultFX(*this, slot, 0, showDefaultFX);
  }
};

// The caster's debuffs shared out over the target hero's row, slot by slot: each status's amount
// is read once and each slot takes its share of what is left.
class AbilityTransferDebuffsToTargetSplash : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    if (AsHero(target) && BoardManager::instance) {
      std::vector<ICharacter*> row;
      for (BoardSlot* s : BoardManager::instance->GetInARowTargets(IdOf(target)))
        if (ICharacter* c = SlotCharacter(s); AsHero(c) || IsMinion(c)) row.push_back(c);
      for (BaseStatusEffect* s : CastersDebuffs(*this, Value3 > 0)) {
        if (s->Ended()) continue;
        int left = s->Amount();
        for (ICharacter* receiver : row) {
          if (left < 1) break;
          const int n = Share(left, Value1, Value2);
          left -= std::min(n, left);
          // The last move ends the status; nothing of it is read after that.
          MoveStatusStacks(*s, IdOf(receiver), IdOf(Caster), n);
        }
      }
    }
    applier_common::PlayDefaultFX(*this, slot, 0, showDefaultFX);
  }
};

// The caster's regeneration to the target: the heal-over-time is queued for the target and the
// same amount leaves the caster at once.
class AbilityTransferRegen : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    if (!damage_common::Carries(Caster, EffectID::Regen)) return;
    int total = damage_common::Stacks(Caster, EffectID::Regen);
    if (Value1 > 0) total = std::min(Value1, total);
    applier_common::Queue(std::make_shared<ApplyHOTCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster), total,
                                                            1, CardLogic, true));
    damage_common::RemoveStacks(Caster, EffectID::Regen, total);
    applier_common::PlaySlotFX(*this, slot, total, showDefaultFX);
  }
};

// The target's shield to the caster (up to Value1 when it is not 0); a hero target's whole
// shield breaks however much was moved, a minion keeps its own.
class AbilityTransferShields : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    if (!target || target->Shield() < 1) return;
    int amount = target->Shield();
    if (Value1 != 0) amount = std::clamp(amount, 0, Value1);
    applier_common::Queue(std::make_shared<ApplyShieldCommand>(ComboType, Caster, Caster, amount, CardLogic, true));
    if (HeroVisual* hero = AsHero(target)) hero->DestroyShield();
    applier_common::PlaySlotFX(*this, slot, amount, showDefaultFX);
  }
};

}  // namespace

void AbilityTransferHealth::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  HeroVisual* caster = AsHero(Caster);
  ModifiedHealth = Value1;
  if (caster && caster->Effects())
    ModifiedHealth = caster->Effects()->CalcDamage(DamageSource::Direct, ComboType, Value1, target, IsCrit, CardLogic,
                                                   false, true, false);
  const bool area = AffectedTargets == ::AffectedTargets::AOE || AffectedTargets == ::AffectedTargets::InALine ||
                    AffectedTargets == ::AffectedTargets::Adjacent || AffectedTargets == ::AffectedTargets::InARow;
  if (area && target != Target)
    ModifiedHealth = engine::Mathf::RoundToInt(static_cast<float>(ModifiedHealth) * AOE_DAMAGE_REDUCTION);
  applier_common::Queue(std::make_shared<HealCommand>(HealType::Direct, ComboType, IdOf(target), IdOf(Caster),
                                                      ModifiedHealth, true, CardLogic, true));
  ModifiedDamage = engine::Mathf::RoundToInt(static_cast<float>(Value3) * 0.01f * static_cast<float>(ModifiedHealth));
  ModifiedDamage = Calculate::Heal(HealType::Direct, ComboType, Caster, target, ModifiedDamage, nullptr);
  applier_common::Queue(std::make_shared<DealDamageCommand>(DamageSource::DOT, ComboType, IdOf(Caster), IdOf(Caster),
                                                            ModifiedDamage, IsCrit, CardLogic, true, false, false));
  applier_common::PlaySlotFX(*this, slot, ModifiedHealth, showDefaultFX);
}

void RegisterTransferAbilityEffects() {
  SHARDLANE_REGISTER_EFFECT(AbilityTransfer);
  SHARDLANE_REGISTER_EFFECT(AbilityTransferDebuffsToSelf);
  SHARDLANE_REGISTER_EFFECT(AbilityTransferDebuffsToTarget);
  SHARDLANE_REGISTER_EFFECT(AbilityTransferDebuffsToTargetSplash);
  SHARDLANE_REGISTER_EFFECT(AbilityTransferHealth);
  SHARDLANE_REGISTER_EFFECT(AbilityTransferRegen);
  SHARDLANE_REGISTER_EFFECT(AbilityTransferShields);
}
