#include "status/return_status_effects.h"

#include "battle/hero_status.h"
#include "battle/minion_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"

using H = HeroEffects;
using M = MinionEffects;
using HS = HeroStatus;
using MS = MinionStatus;

StatusEffect_Thorns::StatusEffect_Thorns()
    : SheetStatusEffect({.icon = StatusType::Thorns, .text = "Thorns", .textColour = 1, .heroFlags = {Flag(H::Thorns)},
                         .minionFlags = {Flag(M::Thorns)},
                         .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::ThornStacks, &HS::SetThornStacks, d); },
                         .minionCounter = [](MS& s, float d) { return RaiseBy(s.ThornStacks, d); },
                         .followsAmount = true,
                         .endsAtFirstTick = true}) {}

StatusEffect_Trap::StatusEffect_Trap() : SheetStatusEffect({.icon = StatusType::Trap, .text = "Trap"}) {}

StatusEffect_ReturnDamage::StatusEffect_ReturnDamage()
    : SheetStatusEffect(
          {.icon = StatusType::ReturnDamage, .text = "Return Damage", .heroFlags = {Flag(H::ReturnDamage)},
           .minionFlags = {Flag(M::ReturnDamage)},
           .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::ReturnDamageAmount, &HS::SetReturnDamageAmount, d); },
           .minionCounter = [](MS& s, float d) { return RaiseBy(s.ReturnDamageAmount, d); },
           .followsAmount = true}) {}

StatusEffect_ReturnStatusEffect::StatusEffect_ReturnStatusEffect()
    : SheetStatusEffect({.icon = StatusType::ReturnDamage, .text = "Return Status", .heroFlags = {Flag(H::ReturnStatus)}}) {}

// The status sent back lasts ten turns.
void StatusEffect_ReturnStatusEffect::Begin() {
  SheetStatusEffect::Begin();
  if (HeroVisual* hero = command_support::AsHero(FlagTarget()))
    if (HeroStatus* fx = hero->Effects()) fx->ReturnStatusDuration = 10;
}

void StatusEffect_ReturnStatusEffect::End() {
  if (Ended()) return;
  if (HeroVisual* hero = command_support::AsHero(FlagTarget())) {
    if (HeroStatus* fx = hero->Effects()) {
      fx->ReturnStatusCode = 0;
      fx->ReturnStatusDuration = 0;
    }
  }
  SheetStatusEffect::End();
}

StatusEffect_ReturnAbility::StatusEffect_ReturnAbility()
    : SheetStatusEffect({.icon = StatusType::ReturnAbility, .text = "Return Ability", .heroFlags = {Flag(H::ReturnAbility)}}) {}

StatusEffect_ReviveOnDeath::StatusEffect_ReviveOnDeath()
    : SheetStatusEffect({.icon = StatusType::ReviveOnDeath, .text = "Revive On Death", .heroFlags = {Flag(H::ReviveOnDeath)}}) {}

StatusEffect_SyphonHealth::StatusEffect_SyphonHealth()
    : SheetStatusEffect(
          {.icon = StatusType::SyphonHealth, .text = "Syphon Health", .heroFlags = {Flag(H::SyphonHealth)},
           .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::SyphonHealthStacks, &HS::SetSyphonHealthStacks, d); },
           .minionCounter = [](MS& s, float d) { return RaiseBy(s.SyphonHealthPercent, d); },
           .minionPerStack = 0.01f,
           .heroOneStake = true}) {}

StatusEffect_Overgrowth::StatusEffect_Overgrowth()
    : SheetStatusEffect({.icon = StatusType::Overgrowth, .text = "Overgrowth", .textColour = 1,
                         .heroFlags = {Flag(H::Overgrowth)},
                         .heroCounter = [](HS& s, float d) { return RaiseBy(s.OvergrowthStacks, d); },
                         .minionCounter = [](MS& s, float d) { return RaiseBy(s.OvergrowthStacks, d); },
                         .heroOneStake = true,
                         .minionOneStake = true}) {}

StatusEffect_Overgrowth_Channeled::StatusEffect_Overgrowth_Channeled()
    : SheetStatusEffect({.heroFlags = {Flag(H::Overgrowth)},
                         .heroCounter = [](HS& s, float d) { return RaiseBy(s.OvergrowthStacks, d); },
                         .heroOneStake = true}) {}
