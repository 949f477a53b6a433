#pragma once
// A hero's resources held as statuses (chi, ammo, overload) and the abilities that give or take
// resources (action points, power, ultimate points). This header declares nothing; it is the
// folder's index.
//
//   chi.h                     Chi and its cap
//   ammo.h                    Ammo: the shots bullet cards need and spend
//   overload_effects.h        Overload: spare action power stored on a hero
//   chi_overload_abilities.h  chi, overload, fury and ignite given or taken; Magic Infusion
//   resource_gains.h          action points, power for burn, ultimate points at once
