#include "status/crowd_control_status_effects.h"

using H = HeroEffects;
using M = MinionEffects;

StatusEffect_Stun::StatusEffect_Stun()
    : SheetStatusEffect({.icon = StatusType::Stun, .text = "Stun", .heroFlags = {Flag(H::Stunned)},
                         .minionFlags = {Flag(M::Stunned)}}) {}

StatusEffect_Stun_Channeled::StatusEffect_Stun_Channeled()
    : SheetStatusEffect({.heroFlags = {Flag(H::Stunned)}, .minionFlags = {Flag(M::Stunned)}}) {}

StatusEffect_Silence::StatusEffect_Silence()
    : SheetStatusEffect({.icon = StatusType::Silence, .text = "Silence", .heroFlags = {Flag(H::Silenced)},
                         .minionFlags = {Flag(M::Silenced)}}) {}

StatusEffect_Silence_Channeled::StatusEffect_Silence_Channeled()
    : SheetStatusEffect({.heroFlags = {Flag(H::Silenced)}, .minionFlags = {Flag(M::Silenced)}}) {}

StatusEffect_Immobilize::StatusEffect_Immobilize()
    : SheetStatusEffect({.icon = StatusType::Immobilize, .text = "Root", .heroFlags = {Flag(H::Immoblized)},
                         .minionFlags = {Flag(M::Immobilize)}}) {}

StatusEffect_Immobilize_Channeled::StatusEffect_Immobilize_Channeled()
    : SheetStatusEffect({.heroFlags = {Flag(H::Immoblized)}}) {}

StatusEffect_Stasis::StatusEffect_Stasis()
    : SheetStatusEffect({.icon = StatusType::Stasis, .text = "STASIS", .heroFlags = {Flag(H::Stasis)}}) {}

StatusEffect_Stasis_Channeled::StatusEffect_Stasis_Channeled()
    : SheetStatusEffect({.heroFlags = {Flag(H::Stasis)}}) {}

StatusEffect_Daze::StatusEffect_Daze()
    : SheetStatusEffect({.icon = StatusType::Daze, .text = "Daze", .heroFlags = {Flag(H::Daze)}}) {}

StatusEffect_Blind::StatusEffect_Blind()
    : SheetStatusEffect({.icon = StatusType::Blind, .text = "Blind", .heroFlags = {Flag(H::Blind)}}) {}

StatusEffect_Polymorph::StatusEffect_Polymorph()
    : SheetStatusEffect({.icon = StatusType::Polymorph, .text = "Polymorph", .heroFlags = {Flag(H::Silenced)},
                         .minionFlags = {Flag(M::Silenced)}}) {}
