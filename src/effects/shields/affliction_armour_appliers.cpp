#include "effects/shields/affliction_armour_appliers.h"

#include <exception>
#include <memory>
#include <string>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "commands/transfer_commands.h"
#include "effects/lasting_buffs/blade_and_blood_trios.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/applier_trio.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "effects/statuses/resilience_effects.h"
#include "engine/core/math.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"

// ---- Affliction ----

void StatusEffect_Affliction::OnBegin() { Listen(&StatusEffect_Affliction::OnAbiltyEnd); }

// Only an ability of the bearer aimed across the board feeds the blight; casts at itself or at an
// ally pass unanswered.
void StatusEffect_Affliction::OnAbiltyEnd(void*, EventAbilityEnded& e) {
  if (!IsBearer(e.Caster) || !e.Target || !IsOtherSide(e.Target)) return;
  std::make_shared<BlightCommand>(e.Target, e.Target, 1, Card().get())->AddToQueue();
  RaisePassiveTriggered(nullptr);
}

// ---- ArmorOfTheFallen ----

void StatusEffect_ArmorOfTheFallen::OnBegin() { Listen(&StatusEffect_ArmorOfTheFallen::OnHit); }

// Every enemy hit answers with resilience again; the mark itself is never used up.
void StatusEffect_ArmorOfTheFallen::OnHit(void*, EventOnHit& e) {
  ICharacter* bearer = Target();
  if (!bearer || !IsBearer(e.Target) || !IsOtherSide(e.Source)) return;
  std::make_shared<ApplyResilienceCommannd>(bearer, bearer, Amount(), 1, Card().get())->AddToQueue();
}

// ---- the appliers that queue ready-made commands ----

namespace {

using applier_common::PlayDefaultFX;
using applier_common::PlaySlotFX;
using applier_common::Queue;
using applier_common::SlotCharacter;

class ApplyAffliction : public ApplierTrio<AfflictionCommand> {};
class ApplyArmorOfTheFallen : public ApplierTrio<ArmorOfTheFallenCommand> {};

class ApplyArcaneAvatar : public ApplierTrio<ArcaneAvatarCommand> {};

class ApplyAbsorb : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    if (AsHero(target))
      Queue(std::make_shared<ApplyAbsorbCommand>(IdOf(target), IdOf(Caster), Value1, Value2, 0, CardLogic));
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

class ApplyAddMaxHealth : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    Queue(std::make_shared<ApplyAddMaxHealthCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster), Value1,
                                                     Value2, 0, CardLogic));
    PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

// The factor for a target beside the main one of an area card; 1 for the main target and for
// every other kind of targeting.
float AreaFactor(const AbilityEffects& e, ICharacter* target) {
  if (target == e.Target) return 1.0f;
  switch (e.AffectedTargets) {
    case AffectedTargets::AOE:
    case AffectedTargets::InARow: return AbilityEffects::AOE_DAMAGE_REDUCTION;
    case AffectedTargets::Adjacent: return AbilityEffects::ADJACENT_DAMAGE_REDUCTION;
    default: return 1.0f;
  }
}

}  // namespace

// The armour formula is applied here, once, before the doubling; the command therefore adds the
// amount as it stands, so the caster's armour bonuses do not count twice.
void ApplyArmorDoubleLowHP::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  ModifiedArmor = Calculate::Armor(ShieldType::Direct_Armor, ComboType, Caster, target, Value1);
  if (target && target->Health() <= Value2) ModifiedArmor *= 2;
  const float factor = AreaFactor(*this, target);
  if (factor != 1.0f) ModifiedArmor = engine::Mathf::RoundToInt(static_cast<float>(ModifiedArmor) * factor);
  applier_fx::QueueArmor(*this, target, ModifiedArmor, false);
  PlaySlotFX(*this, slot, ModifiedArmor, showDefaultFX);
}

// The caster never takes from itself; the visual plays either way.
void ApplyAbsorbShield::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  ModifiedShield = target ? target->Shield() : 0;
  if (target && IdOf(target) != IdOf(Caster)) {
    applier_fx::QueueShield(*this, Caster, ModifiedShield);
    Queue(std::make_shared<ApplyBreakShieldCommand>(IdOf(target), IdOf(Caster), 0));
  }
  PlaySlotFX(*this, slot, ModifiedShield, showDefaultFX);
}

void ApplyAbsorbArmorWard::Execute(BoardSlot* slot, bool showDefaultFX) {
  ICharacter* target = SlotCharacter(slot);
  ModifiedArmor = target ? target->Armor() : 0;
  ModifiedWard = target ? target->Ward() : 0;
  if (target && IdOf(target) != IdOf(Caster)) {
    applier_fx::QueueArmor(*this, Caster, ModifiedArmor);
    Queue(std::make_shared<ApplyWardCommand>(Caster, Caster, ModifiedWard, Value2, CardLogic));
    Queue(std::make_shared<ApplyBreakShieldCommand>(IdOf(target), IdOf(Caster), 0));
    Queue(std::make_shared<ApplyBreakWardCommand>(IdOf(target), IdOf(Caster), 0));
  }
  PlaySlotFX(*this, slot, ModifiedArmor, showDefaultFX);
}

void RegisterAfflictionArmourEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyAffliction);
  SHARDLANE_REGISTER_EFFECT(ApplyArcaneAvatar);
  SHARDLANE_REGISTER_EFFECT(ApplyArmorOfTheFallen);
  SHARDLANE_REGISTER_EFFECT(ApplyAbsorb);
  SHARDLANE_REGISTER_EFFECT(ApplyAddMaxHealth);
  SHARDLANE_REGISTER_EFFECT(ApplyArmorDoubleLowHP);
  SHARDLANE_REGISTER_EFFECT(ApplyAbsorbShield);
  SHARDLANE_REGISTER_EFFECT(ApplyAbsorbArmorWard);
}
