#pragma once
// The defences a card gives or takes: shield (a pool that absorbs damage), ward, armour and
// absorb. The commands that add them are in commands/ (shield_command.h). This header declares
// nothing; it is the folder's index.
//
//   shield_appliers.h             ApplyShield...: shield on the slot's character
//   shield_area_appliers.h        shield beyond the slot (rows, neighbours, minions) or sized by
//                                 health, the last hit, ward or minions
//   shield_count_appliers.h       ApplyShieldMult... and the counted shields
//   ward_appliers.h               ApplyWard...: ward on heroes
//   dampen.h                      ApplyDampen...: ward stripped, no status involved
//   affliction_armour_appliers.h  the Affliction, arcane avatar and fallen-armour trios, and the
//                                 absorb, maximum-health and armour appliers
