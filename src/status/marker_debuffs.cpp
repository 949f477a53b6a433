#include "status/marker_debuffs.h"

#include "battle/hero_status.h"
#include "battle/minion_status.h"

using H = HeroEffects;
using M = MinionEffects;
using HS = HeroStatus;
using MS = MinionStatus;

StatusEffect_Darkseed::StatusEffect_Darkseed() : SheetStatusEffect({.icon = StatusType::DOT_Physical}) {}

StatusEffect_Toxic::StatusEffect_Toxic()
    : SheetStatusEffect({.text = "Toxic", .heroFlags = {Flag(H::Toxic)}, .minionFlags = {Flag(M::Toxic)}}) {}

StatusEffect_Corruption::StatusEffect_Corruption()
    : SheetStatusEffect({.text = "Corruption", .heroFlags = {Flag(H::Corruption)}, .neverExpires = true}) {}

StatusEffect_Curse::StatusEffect_Curse()
    : SheetStatusEffect({.icon = StatusType::Curse, .heroFlags = {Flag(H::Curse)}, .minionFlags = {Flag(M::Curse)},
                         .heroCounter = [](HS& s, float d) { return RaiseBy(s.CurseStacks, d); },
                         .minionCounter = [](MS& s, float d) { return RaiseBy(s.CurseStacks, d); },
                         .heroOneStake = true,
                         .minionOneStake = true}) {}

StatusEffect_Ignite::StatusEffect_Ignite()
    : SheetStatusEffect({.icon = StatusType::Ignite, .heroFlags = {Flag(H::Ignite)}, .minionFlags = {Flag(M::Ignite)}}) {}

StatusEffect_DelayedDamage::StatusEffect_DelayedDamage() : SheetStatusEffect({.icon = StatusType::DOT_Physical}) {}
