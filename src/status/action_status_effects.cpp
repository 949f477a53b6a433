#include "status/action_status_effects.h"

#include "battle/hero_status.h"
#include "battle/minion_status.h"

using H = HeroEffects;
using M = MinionEffects;
using HS = HeroStatus;

StatusEffect_Haste::StatusEffect_Haste() : SheetStatusEffect({.icon = StatusType::Haste, .heroFlags = {Flag(H::Haste)}}) {}

StatusEffect_Haste_Channeled::StatusEffect_Haste_Channeled()
    : SheetStatusEffect({.heroCounter = [](HS& s, float d) { return RaiseBy(s.HasteStacks, d); }, .followsAmount = true}) {}

StatusEffect_Fury::StatusEffect_Fury()
    : SheetStatusEffect({.icon = StatusType::Fury, .text = "Fury", .textColour = 1, .heroFlags = {Flag(H::Fury)}}) {}

StatusEffect_Frenzy::StatusEffect_Frenzy()
    : SheetStatusEffect({.icon = StatusType::Frenzy, .text = "Frenzy", .heroFlags = {Flag(H::Frenzy)}}) {}

StatusEffect_Wrath::StatusEffect_Wrath()
    : SheetStatusEffect({.icon = StatusType::Wrath, .heroFlags = {Flag(H::Wrath)},
                         .heroCounter = [](HS& s, float d) { return RaiseBy(s, &HS::WrathStacks, &HS::SetWrathStacks, d); },
                         .followsAmount = true,
                         .neverExpires = true}) {}

StatusEffect_Minion_Frenzy::StatusEffect_Minion_Frenzy()
    : SheetStatusEffect({.icon = StatusType::Frenzy, .minionFlags = {Flag(M::Frenzy)}}) {}
