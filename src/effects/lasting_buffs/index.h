#pragma once
// Lasting buffs that cards grant, each a trio (applier Apply<Name>, command <Name>Command, status
// StatusEffect_<Name>). This header declares nothing; it is the folder's index.
//
//   blade_and_blood_trios.h   nine buffs (BloodFrenzy's duration from Value2)
//   blossom_and_bone_trios.h  eight more (BoneSpike's duration from Value2)
//   stances_and_auras.h       the stances and auras of the fighting classes
