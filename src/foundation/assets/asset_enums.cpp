/*
 * Name tables that translate between the member names written in the content and the integer
 * values of the enumerations. Each function builds its table on the first call and returns the
 * same object from then on, so callers may keep the reference. Names and values are paired by
 * position; a table without a value list uses the position itself as the value. An entry added or
 * removed in the middle of such a table therefore renumbers all that follow, and the table must
 * stay in step with its C++ enumeration.
 */
#include "foundation/assets/asset_enums.h"

// Values are single bits, so several classes fit in one mask: Mage and Support give 4 | 16 = 20.
// None has a bit of its own, 1, so a mask of 0 is not None. Name matches whole values only and
// returns "20" for that mask.
const EnumInfo& HeroClassInfo() {
  static const EnumInfo info{{"None", "Tank", "Mage", "Assassin", "Support", "Marksman", "Mercenary"},
                             {1, 2, 4, 8, 16, 32, 64}};
  return info;
}

namespace Artifact {
// Values start at -1, so each is one less than its position: Common is at position 1 with value 0,
// and Grey is at position 9 with value 8. Without the value list, 0 would be named None.
const EnumInfo& RarityInfo() {
  static const EnumInfo info{
      {"None", "Common", "Rare", "Epic", "Legendary", "Heirloom", "Hero", "Shard", "Boon", "Grey"},
      {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8}};
  return info;
}
// With Zero in front, position and word agree: Three is 3.
const EnumInfo& TierInfo() {
  static const EnumInfo info{{"Zero", "One", "Two", "Three", "Four", "Five"}};
  return info;
}
const EnumInfo& BoostTypeInfo() {
  static const EnumInfo info{{"Percent", "Flat", "Script"}};
  return info;
}
// Two members lie below zero, so Power, third in the list, is 0 and UltPlus is 32. A new name
// needs its value at the same place in the second list. Left without one at the end, it would fall
// back to its position, 35, and not continue with 33. GetDescription shows these names to the
// player with underscores turned into spaces.
const EnumInfo& StatInfo() {
  static const EnumInfo info{{"Ignore",
                              "Custom",
                              "Power",
                              "Health",
                              "BaseArmor",
                              "ArcanaPower",
                              "Intelligence",
                              "Agility",
                              "Spirit",
                              "CantMove",
                              "NatureResistance",
                              "ArcanaResistance",
                              "ElementalResistance",
                              "FrostResistance",
                              "VoidResistance",
                              "LightResistance",
                              "WoundResistance",
                              "Command",
                              "BaseWard",
                              "Redraw",
                              "ElementalPower",
                              "LightPower",
                              "NaturePower",
                              "VoidPower",
                              "Damage",
                              "HealBonus",
                              "ShieldBonus",
                              "MaxAP",
                              "AnyComboAddAmount",
                              "Arcana_AddAmount",
                              "Elemental_AddAmount",
                              "Light_AddAmount",
                              "Nature_AddAmount",
                              "Void_AddAmount",
                              "UltPlus"},
                             {-2, -1, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                              16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}};
  return info;
}
}  // namespace Artifact

// Numbered by position, from None = 0 to Arena = 13. The underscore in Scorched_Lands is part of
// the name that is matched and returned.
const EnumInfo& ProvinceInfo() {
  static const EnumInfo info{{"None", "Aerie", "Vaviru", "Everia", "Meridia", "Mythra", "Norsca", "Nova",
                              "Scorched_Lands", "Uzir", "Zennegar", "Boss", "Tutorial", "Arena"}};
  return info;
}

// Numbered by position, so an entry must keep its place even if it is no longer wanted: dropping
// Shield_Old, at 11, would move Silence from 12 to 11 and shift everything after it.
const EnumInfo& StatusTypeInfo() {
  // clang-format off
  static const EnumInfo info{{"None", "Shield", "Direct_Magic", "Direct_Physical", "Direct_Healing", "DOT_Magic", "DOT_Physical", "DOT_Healing", "Haste", "Regen", "Power", "Shield_Old", "Silence", "Slow", "Stun", "Ward", "Wound", "Summon", "Utility_Positive", "Utility_Negative", "Return_Health", "Trap", "Channel_Generic", "Weak", "Stealth", "Cleanse", "Nullify", "Interrupt", "Disrupt", "Teleport", "Immune", "Immobilize", "Refresh", "Stasis", "Endurance", "Gold", "CardDraw", "Expire", "RefreshDebuffs", "Ult_Ally", "Ult_Enemy", "Lifesteal", "Combo", "Block", "Deflect", "Upgrade", "Burn", "Direct_Physical_Summon", "Polymorph", "DelayedDamage", "CoreDamage", "Buff", "CritChance", "Equipment", "Frenzy", "DodgeChance", "Command", "ComboTypeElemental", "Blind", "Corruption", "Backlash", "Daze", "Artifact_Passive", "Curse", "Ignite", "Resilience", "Thorns", "Leech", "Transfer", "Shock", "Fury", "Sunder", "Overgrowth", "Stance", "Toxic", "ReturnDamage", "ReviveOnDeath", "SyphonHealth", "ReturnAbility", "HealShield", "Vulnerable", "Poison", "Bleed", "Wrath", "CardImage", "PerComboPoint", "Dash", "Pull", "Enchant_CrusaderStance", "Armorsteal", "Taunt", "CardDrawBad", "Wardsteal", "Dampen", "Hex", "Armor", "Shieldsteal", "Stance_Strike", "Stance_Guard", "Redirect", "Chi", "Execute", "Mutation", "Overload", "Toughness", "Devotion", "Sleep", "Might", "Spirit", "OverloadLocked", "Hemorrhage", "Enraged", "Corrupted", "Faith", "Rage", "Ammo", "Blight"}};
  // clang-format on
  return info;
}

// Shares many names with StatusTypeInfo but not the numbers: Power is 16 here and 10 there. A
// value must be named with the table of its own type, or it yields a wrong but plausible name.
const EnumInfo& TooltipIconInfo() {
  // clang-format off
  static const EnumInfo info{{"None", "Shock", "Vulnerable", "Wound", "Backlash", "Bleed", "Burn", "Poison", "Regenerate", "Lifesteal", "Interrupt", "Immune", "Silence", "Stun", "Root", "Blind", "Power", "Weak", "Stealth", "Minion", "Channel", "Delay", "Sunder", "Cleanse", "Dispel", "Dash", "Teleport", "Trap", "Shackled", "Expend", "ComboBreaker", "Melee", "Ranged", "Self", "RangedAlly", "Lob", "Cleave", "Line", "Splash", "All", "Pierce", "Overload", "Echo", "Combo", "Block", "Promote", "Pulse", "Focus", "Bolster", "Transfer", "Bonus", "Ultimate", "Pull", "Enchant", "Armorsteal", "DOT", "Haste", "Taunt", "Ward", "Instant", "DamagePhysical", "DamageMagical", "DamageTrue", "Crafted", "Resolve", "Wardsteal", "Dampen", "Armor", "Multistrike", "Hex", "Resilient", "Shield", "Shieldsteal", "Fury", "MinionRange", "Leech", "Mark", "SchoolArcana", "SchoolElemental", "SchoolLight", "SchoolNature", "SchoolVoid", "ProcHit", "ProcDamage", "ProcCast", "ProcTargeted", "Villain", "Enemy", "Ally", "Redraw", "Draw", "Overkill", "Stasis", "Stance_Guard", "Stance_Strike", "Elusive", "Redirect", "Chi", "Fixate", "Execute", "Slow", "Toughness", "Devotion", "Sleep", "Might", "Echoed", "Spirit", "Retain", "Hemorrhage", "CardImage", "Critical", "Enraged", "Corrupted", "Artifact", "Faith", "Rage", "Cursed", "LockedOverload", "Arrow", "Bullet", "Blight", "Ammo", "Expire", "Unplayable", "Displace", "Upgrade"}};
  // clang-format on
  return info;
}
