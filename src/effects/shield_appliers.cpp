/*
 * Enters fourteen shield and armour appliers in the ability registry, each under its class name as
 * text. Their Execute bodies are empty: running one gives no shield or armour, queues no command
 * and plays no visual.
 */
#include "effects/shield_appliers.h"

#include "board/board_slot.h"

// The parameters have no names because none of these bodies reads the slot or the visual flag.
void ApplyShield::Execute(BoardSlot*, bool) {}
void ApplyShieldInstantly::Execute(BoardSlot*, bool) {}
void ApplyShieldBonusIfNoShield::Execute(BoardSlot*, bool) {}
void ApplyShieldBonusPerChi::Execute(BoardSlot*, bool) {}
void ApplyShieldBonusPerFury::Execute(BoardSlot*, bool) {}
void ApplyShieldBonusPerSpirit::Execute(BoardSlot*, bool) {}
void ApplyShieldIfComboShield::Execute(BoardSlot*, bool) {}
void ApplyShieldIfComboDrawACard::Execute(BoardSlot*, bool) {}
void ApplyShieldIfGuard::Execute(BoardSlot*, bool) {}
void ApplyShieldIfTargetedByTarget::Execute(BoardSlot*, bool) {}
void ApplyShieldBonusHOT::Execute(BoardSlot*, bool) {}
void ApplyShieldBonusIfDash::Execute(BoardSlot*, bool) {}
void ApplyShieldBonusIfSwapped::Execute(BoardSlot*, bool) {}
void ApplyArmorBonusLowHP::Execute(BoardSlot*, bool) {}

// Each key is a literal written by hand beside its type, and the compiler does not compare the
// two. Renaming a class therefore leaves its old key in the registry until the string is changed
// as well, and a new applier needs its own line here.
void RegisterShieldEffects() {
  AbilityEffectsRegistry::Register<ApplyShield>("ApplyShield");
  AbilityEffectsRegistry::Register<ApplyShieldInstantly>("ApplyShieldInstantly");
  AbilityEffectsRegistry::Register<ApplyShieldBonusIfNoShield>("ApplyShieldBonusIfNoShield");
  AbilityEffectsRegistry::Register<ApplyShieldBonusPerChi>("ApplyShieldBonusPerChi");
  AbilityEffectsRegistry::Register<ApplyShieldBonusPerFury>("ApplyShieldBonusPerFury");
  AbilityEffectsRegistry::Register<ApplyShieldBonusPerSpirit>("ApplyShieldBonusPerSpirit");
  AbilityEffectsRegistry::Register<ApplyShieldIfComboShield>("ApplyShieldIfComboShield");
  AbilityEffectsRegistry::Register<ApplyShieldIfComboDrawACard>("ApplyShieldIfComboDrawACard");
  AbilityEffectsRegistry::Register<ApplyShieldIfGuard>("ApplyShieldIfGuard");
  AbilityEffectsRegistry::Register<ApplyShieldIfTargetedByTarget>("ApplyShieldIfTargetedByTarget");
  AbilityEffectsRegistry::Register<ApplyShieldBonusHOT>("ApplyShieldBonusHOT");
  AbilityEffectsRegistry::Register<ApplyShieldBonusIfDash>("ApplyShieldBonusIfDash");
  AbilityEffectsRegistry::Register<ApplyShieldBonusIfSwapped>("ApplyShieldBonusIfSwapped");
  AbilityEffectsRegistry::Register<ApplyArmorBonusLowHP>("ApplyArmorBonusLowHP");
}
