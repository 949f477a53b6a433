#pragma once
// The class of a status effect: what kind of effect it is, as opposed to which one (EffectID).
// The stack formula scales every class by the caster's intellect except crowd control.

// clang-format off
enum class EffectTypeID : int {
  Unknown = 0, Buff = 1, Debuff = 2, Channel = 3, Stance = 4, CC = 5, Regen = 6, DoT = 7,
  Mark = 8, Enchant = 9, Chi = 10, Mutation = 11, Overload = 12, Devotion = 13,
  OverloadLocked = 14, Hemorrhage = 15, BuffDefense = 16, Faith = 17, Rage = 18, Injury = 19,
  Ammo = 20, Blight = 21
};
// clang-format on
