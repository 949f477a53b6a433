/*
 * Turns enum values into text for the player. The first half holds tables of member names; in the
 * second, each Localize overload picks its table and a prefix, and ByKey joins the prefix and the
 * member's name into the key that Localizer looks up. The spelling of a name is therefore part of
 * a text key, and renaming an entry means renaming its text as well. Two cases leave this path:
 * the Casual difficulty and hero levels.
 */
#include "foundation/presentation/enum_extensions.h"

#include "engine/core/strings.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

// ---- member names ----

const EnumInfo& ShieldTypeInfo() {
  // No numbers are given beside these names, so their order is all that ties them to the enum's
  // values; a member put in the middle of the enum needs its name at the same place here. The
  // table is built at the first call and lives to the end of the program, so the returned
  // reference can be kept.
  static const EnumInfo info{{"Direct_Armor", "Direct_Ward", "Artifact", "Refresh", "Break", "Direct_Shield"}};
  return info;
}

const EnumInfo& HealTypeInfo() {
  // "Artifact" and "Refresh" are names of shield types too. The prefix given to ByKey keeps their
  // texts apart: "HealType_Refresh" here, "ShieldType_Refresh" there.
  static const EnumInfo info{{"Direct", "Regen", "Artifact", "Refresh", "Camp"}};
  return info;
}

const EnumInfo& DamageSourceInfo() {
  static const EnumInfo info{{"Direct", "DOT", "Splash", "Backlash", "Shock", "Artifact", "Corruption", "Poison",
                              "Minion", "Bleed", "Burn", "StatusEffect", "Hex", "Bane"}};
  return info;
}

const EnumInfo& GameDifficultyInfo() {
  // The second list gives the value of the name at the same place in the first, since these values
  // do not run from 0 upwards: "None" is -2, "Tutorial" 0, "Apex" 9, and the arena names go down
  // from -3 to -9. Both lists have 18 entries; a new difficulty needs one in each, at the same
  // place.
  static const EnumInfo info{{"None", "Tutorial", "Casual", "Normal", "Hard", "Expert", "Challenger", "Heroic",
                              "Mythic", "Nightmare", "Apex", "Arena_Normal", "Arena_Medium", "Arena_Hard",
                              "Arena_Expert", "Arena_Challenger", "Arena_Nightmare", "Arena_Apex"},
                             {-2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -3, -4, -5, -6, -7, -8, -9}};
  return info;
}

const EnumInfo& BattleTypeIDInfo() {
  static const EnumInfo info{{"Normal", "Elite", "Hero", "Shard", "ActBoss", "SuperElite", "FinalBoss"}};
  return info;
}

const EnumInfo& NodeBattleIDInfo() {
  // "Last_Not_A_Battle_Type" holds a place in the order: taking it out would move "WorldEvent"
  // from position 4 to 3, counted from 0.
  static const EnumInfo info{{"Assault", "Defense", "Breach", "Last_Not_A_Battle_Type", "WorldEvent"}};
  return info;
}

// The names stand in no alphabetical or thematic order, and hazards, world events and plain nodes
// are mixed. Sorting or grouping them would break their tie to the enum's values, which rests on
// the order alone.
const EnumInfo& GauntletNodeTypeInfo() {
  // clang-format off
  static const EnumInfo info{{"None", "Monster", "MonsterElite", "WorldEvent_MonsterBoss", "Village", "Forge", "Event", "Capital", "Start", "Quest", "HeroBattle", "LootCache", "Waypoint", "Harbor", "Landmark", "WorldEvent_HoldTheLine", "WorldEvent_Assault", "MonsterSuperElite", "Vekor", "Event_HeroQuest", "Camp", "WorldEvent_Breach", "WorldEvent_SuperElite", "CustomMonster", "CustomEliteMonster", "Night", "ShardEvent", "Rift", "Explore", "Shrine", "ShardFalling", "EssenceUnlock", "CleanseNode", "Mentor", "Trader", "Town", "Outpost", "Oracle", "Empty", "Alchemist", "Trainer", "Hazard_Vaviru_SnakePit", "Hazard_Vaviru_WanderingSpirits", "Hazard_Vaviru_SpiderWebs", "Hazard_Uzir_BandofTheives", "Hazard_Uzir_QuickSand", "Hazard_Uzir_SandStorm", "Portal", "CorruptionSpread", "RiftSpread", "Pick3", "VekorPortal", "ActivateNodeDelay", "FreeCards", "ArenaProgress", "Quartermaster", "ArenaHeal"}};
  // clang-format on
  return info;
}

// "None" is an entry like the others: localizing it asks for the text "ChoiceRequirement_None" and
// does not simply give an empty string.
const EnumInfo& ChoiceRequirementInfo() {
  // clang-format off
  static const EnumInfo info{{"None", "Assassin", "Mage", "Marksman", "Mercenary", "Support", "Tank", "Daytime", "Nighttime", "Angorn", "Aurora", "Milady", "Ragnarok", "Shinzo", "Tara", "Item", "Gold", "AnyArtifact", "AnyPotion", "ArcanaHero", "ElementalHero", "LightHero", "NatureHero", "VoidHero", "LoseHealth", "Essence"}};
  // clang-format on
  return info;
}

// Upper and lower case count, because the name goes into the key as it is. "Blessing_Of_Fortitude"
// has a capital "Of" where the names after it have "of", so its text is kept under
// "BlessingID_Blessing_Of_Fortitude".
const EnumInfo& BlessingIDInfo() {
  // clang-format off
  static const EnumInfo info{{"None", "Blessing_Of_Fortitude", "Blessing_of_Vitality", "Blessing_of_Mastery", "Blessing_of_Abundance", "Blessing_of_Fervor", "Blessing_of_Elemental_Power", "Blessing_of_Light_Power", "Blessing_of_Arcana_Power", "Blessing_of_Nature_Power", "Blessing_of_Void_Power", "Blessing_of_Withering", "Blessing_of_Breaching", "Blessing_of_Leeching", "Blessing_of_Efficiency", "Blessing_of_Cleansing", "Blessing_of_Empowerment", "Blessing_of_Resilience", "Blessing_of_Thorns", "Blessing_of_Dampening", "Blessing_of_Seeking", "Blessing_of_Survival", "Blessing_of_Detection", "Blessing_of_Charisma", "Blessing_of_Wealth", "Blessing_of_Recovery", "Blessing_of_Unity", "Blessing_of_Wrath", "Blessing_of_Protection", "Blessing_of_Mending", "Blessing_of_Clarity", "Blessing_of_Vigor", "Blessing_of_Scorching", "Blessing_of_Smiting", "Blessing_of_Toxicity", "Blessing_of_Lethality", "Blessing_of_Hexing", "Blessing_of_Vaviru", "Blessing_of_ScorchedLands", "Blessing_of_Uzir", "Blessing_of_Wandering"}};
  // clang-format on
  return info;
}

// Some of these curses are also rewards, spelled without underscores in RewardTypeInfo:
// "Curse_Of_Rot" here is "CurseOfRot" there. A name from one table cannot be looked up in the
// other, and each has its own text.
const EnumInfo& CurseIDInfo() {
  static const EnumInfo info{{"None", "Curse_Of_Blood", "Curse_Of_Draining", "Curse_Of_Rot", "Curse_Of_Withering",
                              "Noxious_Curse", "EnemyPower", "Smoldering_Curse_All", "EnemyHealth"}};
  return info;
}

// Names such as "Camp", "Quest" and "ShardEvent" also occur among the node types; the
// "RewardType_" prefix gives them texts of their own.
const EnumInfo& RewardTypeInfo() {
  // clang-format off
  static const EnumInfo info{{"None", "Ration", "Disease", "Blessing", "WellRested", "Gold", "Aritfact", "RemovePercentHandicap", "IncreasePercentHandicap", "Merchant", "Quest", "Turns", "Consumable", "XP", "AddHealth", "RemoveHealth", "CurseOfTheCrow", "CurseOfTheHyena", "CurseOfTheSerpent", "CurseOfBlight", "NoxiousCurse", "SmolderingCurse", "CurseOfBlood", "CurseOfDecay", "BlessingOfFortitude", "BlessingOfProtection", "BlessingOfLife", "BlessingOfStrength", "BlessingOfLuck", "BlessingOfFortune", "BlessingOfTheOwl", "BlessingOfTheEagle", "BlessingOfTheCheetah", "Camp", "RandomCurse", "RandomBlessing", "Ability", "Battle", "ShardEvent", "AddHearts", "RemoveHearts", "PartyDamageFlat", "PartyDamagePercent", "Pick3_Ability", "Pick3_Artifact", "RemoveCurses", "RemoveBlessings", "ArtifactSpecific", "AbilitySpecific", "DoubleStacksBlessingCurses", "DiscoverAllLootCaches", "DiscoverAllExplores", "DiscoverAllBattles", "DiscoverAllBosses", "DiscoverAllStories", "DiscoverAllShrines", "AddCorruption", "RemoveCorruption", "BlessingOfDarkRitual", "CurseOfDraining", "CurseOfWithering", "PowerBonusEnemy", "SmolderingCurseAll", "HealthBonusEnemy25Percent", "CurseOfRot", "UpgradeCard", "BossHealthBonus", "GainStones", "ShardDrop", "BossHealthReduce", "HazardPoisonCloud", "HazardWebs", "DiscoverAllTowns", "HealthReduceEnemy25Percent", "HazardPurifyingFloods", "CorruptedBattles", "DiscoverAllElites", "UnlockShrineNature", "UnlockShrineArcana", "UnlockShrineLight", "UnlockShrineElemental", "UnlockShrineVoid", "UnlockLootCache", "AddEssence", "RemoveEssence", "TransmuteAbility", "BattleAssault", "BattleBreach", "BattleDefense", "BattleAssaultElite", "BattleBreachElite", "BattleDefenseElite", "UnlockAlchemist", "UpgradeRandom", "ArtifactRandomCommon", "ArtifactRandomRare", "ArtifactRandomEpic", "ArtifactRandomLegendary", "RandomAbility", "DiscoverAllOracles", "TransmuteArtifact", "MutationGigantism", "MutationSoulstealer", "MutationTentacles", "MutationThickSkull", "MutationApexPredator", "MutationCorruptedSkin", "MutationMimic", "MutationVoidWings", "MutationHightenedSenses", "MutationUnbearableStench", "MutationVolatileBlood"}};
  // clang-format on
  return info;
}

// ---- localized values ----

namespace {
// A template, so that one body serves all the enum types; the caller must pass the table that
// belongs to the value's type, as nothing here checks the pair. HealType's "Regen" with the prefix
// "HealType_" asks for "HealType_Regen".
template <class E>
std::string ByKey(const char* prefix, E value, const EnumInfo& names) {
  return Localizer::Get(std::string(prefix) + EnumName(value, names));
}
}  // namespace

std::string EnumExtensions::Localize(ShieldType value) { return ByKey("ShieldType_", value, ShieldTypeInfo()); }
std::string EnumExtensions::Localize(HealType value) { return ByKey("HealType_", value, HealTypeInfo()); }
std::string EnumExtensions::Localize(DamageSource value) { return ByKey("DamageSource_", value, DamageSourceInfo()); }
std::string EnumExtensions::Localize(Province value) { return ByKey("Province_", value, ProvinceInfo()); }
std::string EnumExtensions::Localize(HeroDifficulty value) {
  return ByKey("HeroDifficulty_", value, HeroDifficultyInfo());
}
std::string EnumExtensions::Localize(HeroClass value) { return ByKey("HeroClass_", value, HeroClassInfo()); }
// The names in ComboTypeInfo serve a second purpose: they are the keys of the art map's "schools",
// which Art::SchoolColor looks up. Renaming one touches the texts and the map.
std::string EnumExtensions::Localize(ComboType value) { return ByKey("ComboType_", value, ComboTypeInfo()); }
std::string EnumExtensions::Localize(GameDifficulty value) {
  // Casual takes its text from another key, so a text stored under "GameDifficulty_Casual" is not
  // read by this function.
  if (value == GameDifficulty::Casual) return Localizer::Get("Difficulty_Select_Casual");
  return ByKey("GameDifficulty_", value, GameDifficultyInfo());
}
std::string EnumExtensions::Localize(BattleTypeID value) { return ByKey("BattleTypeID_", value, BattleTypeIDInfo()); }
std::string EnumExtensions::Localize(NodeBattleID value) { return ByKey("NodeBattleID_", value, NodeBattleIDInfo()); }
std::string EnumExtensions::Localize(GauntletNodeType value) {
  return ByKey("GauntletNodeType_", value, GauntletNodeTypeInfo());
}
// The prefix is the enum's own name without the enclosing GauntletStoryTypes; RewardType below
// does the same.
std::string EnumExtensions::Localize(GauntletStoryTypes::ChoiceRequirement value) {
  return ByKey("ChoiceRequirement_", value, ChoiceRequirementInfo());
}
std::string EnumExtensions::Localize(HERO_LEVEL value) {
  // Levels have no name table; the number itself is shown. The translated word becomes part of the
  // format string, so where it reads "Level" the value 3 gives "Level 3", with the word first in
  // each language. Braces in that translation would be taken as part of the format.
  return engine::Format(Localizer::Get("Level") + " {0}", static_cast<int>(value));
}
std::string EnumExtensions::Localize(BlessingID value) { return ByKey("BlessingID_", value, BlessingIDInfo()); }
std::string EnumExtensions::Localize(CurseID value) { return ByKey("CurseID_", value, CurseIDInfo()); }
std::string EnumExtensions::Localize(GauntletStoryTypes::RewardType value) {
  return ByKey("RewardType_", value, RewardTypeInfo());
}
// The prefix is "ArtifactRarity_" and not just "Rarity_", and the table comes from the Artifact
// class, not from the lists above.
std::string EnumExtensions::Localize(Artifact::Rarity value) {
  return ByKey("ArtifactRarity_", value, Artifact::RarityInfo());
}
