#include "status/defensive_status_effects.h"

#include "battle/hero_status.h"

using H = HeroEffects;
using M = MinionEffects;
using HS = HeroStatus;

StatusEffect_Absorb::StatusEffect_Absorb()
    : SheetStatusEffect({.icon = StatusType::Deflect, .text = "Absorb", .heroFlags = {Flag(H::Absorb)}}) {}

StatusEffect_Absorb_Channeled::StatusEffect_Absorb_Channeled() : SheetStatusEffect({.heroFlags = {Flag(H::Absorb)}}) {}

StatusEffect_Deflect::StatusEffect_Deflect()
    : SheetStatusEffect({.icon = StatusType::Deflect, .hideNumber = true, .heroFlags = {Flag(H::Deflect)}}) {}

StatusEffect_Deflect_Channeled::StatusEffect_Deflect_Channeled() : SheetStatusEffect({.heroFlags = {Flag(H::Deflect)}}) {}

StatusEffect_Immune::StatusEffect_Immune()
    : SheetStatusEffect({.icon = StatusType::Immune, .text = "Immune", .heroFlags = {Flag(H::Immune)},
                         .minionFlags = {Flag(M::Immune)}}) {}

StatusEffect_Immune_Channeled::StatusEffect_Immune_Channeled() : SheetStatusEffect({.heroFlags = {Flag(H::Immune)}}) {}

StatusEffect_LifeSteal::StatusEffect_LifeSteal()
    : SheetStatusEffect(
          {.icon = StatusType::Lifesteal, .text = "Lifesteal",
           .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::LifeStealStacks, &HS::SetLifeStealStacks, d); },
           .heroOneStake = true,
           .endsAtFirstTick = true}) {}

StatusEffect_Stealth::StatusEffect_Stealth()
    : SheetStatusEffect({.icon = StatusType::Stealth, .hideNumber = true, .heroFlags = {Flag(H::Stealthed)},
                         .minionFlags = {Flag(M::Stealthed)},
                         .endsAtFirstTick = true}) {}
