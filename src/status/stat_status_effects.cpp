#include "status/stat_status_effects.h"

#include "battle/hero_status.h"
#include "battle/minion_status.h"

#include <exception>
#include <string>

#include "foundation/log/game_log.h"
#include "spells/game_fx_manager.h"
#include "status/status_loop_fx.h"

using H = HeroEffects;
using M = MinionEffects;
using HS = HeroStatus;
using MS = MinionStatus;

StatusEffect_Power::StatusEffect_Power()
    : SheetStatusEffect(
          {.icon = StatusType::Power, .text = "Power", .textColour = 1, .heroFlags = {Flag(H::Power)},
           .minionFlags = {Flag(M::Power)},
           .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::PowerPercentStacks, &HS::SetPowerPercentStacks, d); },
           .minionCounter = [](MS& s, float d) { return RaiseBy(s, &MS::PowerPercentStacks, &MS::SetPowerPercentStacks, d); },
           .followsAmount = true}) {}

StatusEffect_Weak::StatusEffect_Weak()
    : SheetStatusEffect({.icon = StatusType::Weak, .text = "Weak", .heroFlags = {Flag(H::Weak)},
                         .minionFlags = {Flag(M::Weak)},
                         .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::WeakFlat, &HS::SetWeakFlat, d); },
                         .minionCounter = [](MS& s, float d) { return RaiseBy(s.WeakFlat, d); },
                         .followsAmount = true,
                         .endsAtFirstTick = true}) {}

StatusEffect_Weak_Channeled::StatusEffect_Weak_Channeled()
    : SheetStatusEffect({.heroFlags = {Flag(H::Weak)}, .minionFlags = {Flag(M::Weak)}}) {}

StatusEffect_Vulnerable::StatusEffect_Vulnerable()
    : SheetStatusEffect(
          {.icon = StatusType::Vulnerable, .text = "Vulnerable", .heroFlags = {Flag(H::Vulnerable)},
           .minionFlags = {Flag(M::Vulnerable)},
           .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::VulnerableStacks, &HS::SetVulnerableStacks, d); },
           .minionCounter = [](MS& s, float d) { return RaiseBy(s.VulnerableStacks, d); },
           .followsAmount = true}) {}

StatusEffect_Vulnerable_Channeled::StatusEffect_Vulnerable_Channeled()
    : SheetStatusEffect({.heroFlags = {Flag(H::Vulnerable)}, .minionFlags = {Flag(M::Vulnerable)}}) {}

StatusEffect_Ward::StatusEffect_Ward()
    : SheetStatusEffect({.icon = StatusType::Ward, .text = "Ward", .textColour = 1, .heroFlags = {Flag(H::Ward)},
                         .minionFlags = {Flag(M::Ward)},
                         .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::WardFlat, &HS::SetWardFlat, d); },
                         .minionCounter = [](MS& s, float d) { return RaiseBy(s, &MS::WardFlat, &MS::SetWardFlat, d); },
                         .followsAmount = true}) {}

StatusEffect_Slowed::StatusEffect_Slowed()
    : SheetStatusEffect(
          {.icon = StatusType::Slow, .text = "Slow", .heroFlags = {Flag(H::Slowed)},
           .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::SlowPercentStacks, &HS::SetSlowPercentStacks, d); },
           .minionCounter = [](MS& s, float d) { return RaiseBy(s.SlowStacks, d); },
           .followsAmount = true}) {}

void StatusEffect_Slowed::Begin() {
  SheetStatusEffect::Begin();
  ApplyLoopFX();
}

void StatusEffect_Slowed::ApplyLoopFX() {
  newFX = status_loop_fx::Start(status_loop_fx::Template(&GameFXManager::FXSlowLoopPrefab), *this);
}

void StatusEffect_Slowed::End() {
  if (Ended()) return;
  try {
    status_loop_fx::End(newFX);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Ending the slow's visual: ") + e.what());
  }
  SheetStatusEffect::End();
}

StatusEffect_Slowed_Channeled::StatusEffect_Slowed_Channeled()
    : SheetStatusEffect(
          {.heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::SlowPercentStacks, &HS::SetSlowPercentStacks, d); },
           .minionCounter = [](MS& s, float d) { return RaiseBy(s.SlowStacks, d); },
           .followsAmount = true}) {}

StatusEffect_CritChance::StatusEffect_CritChance()
    : SheetStatusEffect({.icon = StatusType::CritChance,
                         .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::CritChance, &HS::SetCritChance, d); }}) {}

StatusEffect_DodgeChance::StatusEffect_DodgeChance()
    : SheetStatusEffect({.icon = StatusType::DodgeChance,
                         .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::DodgeChance, &HS::SetDodgeChance, d); },
                         .heroPerStack = 0.01f}) {}

StatusEffect_ParryChance::StatusEffect_ParryChance()
    : SheetStatusEffect({.icon = StatusType::DodgeChance,
                         .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::DodgeChance, &HS::SetDodgeChance, d); }}) {}

StatusEffect_CommandStat::StatusEffect_CommandStat()
    : SheetStatusEffect({.heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::CommandFlat, &HS::SetCommandFlat, d); },
                         .followsAmount = true}) {}

StatusEffect_StaminaRecovery::StatusEffect_StaminaRecovery() : SheetStatusEffect({.icon = StatusType::Endurance}) {}

StatusEffect_Endurance::StatusEffect_Endurance()
    : SheetStatusEffect({.icon = StatusType::Endurance, .heroFlags = {Flag(H::InfinitieStamina)}}) {}

StatusEffect_HealingBuff::StatusEffect_HealingBuff() : SheetStatusEffect({.icon = StatusType::Stance}) {}

StatusEffect_HealArmor::StatusEffect_HealArmor()
    : SheetStatusEffect(
          {.icon = StatusType::HealShield, .text = "Heal Armor", .heroFlags = {Flag(H::HealShield)},
           .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::HealShieldPercent, &HS::SetHealShieldPercent, d); }}) {}

StatusEffect_CCReduction::StatusEffect_CCReduction()
    : SheetStatusEffect(
          {.heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::ToughnessPercent, &HS::SetToughnessPercent, d); },
           .heroPerStack = 0.01f}) {}

StatusEffect_ComboTypeElemental::StatusEffect_ComboTypeElemental()
    : SheetStatusEffect({.icon = StatusType::ComboTypeElemental, .text = "ZAP!"}) {}
