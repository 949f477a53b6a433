#pragma once
// Shows enumeration values to the player: each value's text is the localizer's text of a key made
// of the enumeration's prefix, an underscore and the member's name ("HeroClass_Tank"). A number
// that names no member gives its digits in place of the name.

#include <string>

#include "foundation/types/campaign_types.h"

struct EnumInfo;
enum class BattleTypeID : int;
enum class BlessingID : int;
enum class ComboType : int;
enum class CurseID : int;
enum class DamageSource : int;
enum class GameDifficulty : int;
enum class GauntletNodeType : int;
enum class HealType : int;
enum class HERO_LEVEL : int;
enum class HeroClass : int;
enum class HeroDifficulty : int;
enum class NodeBattleID : int;
enum class Province : int;
enum class ShieldType : int;
namespace Artifact {
enum class Rarity : int;
}

struct EnumExtensions {
  static std::string Localize(ShieldType value);
  static std::string Localize(HealType value);
  static std::string Localize(DamageSource value);
  static std::string Localize(Province value);
  static std::string Localize(HeroDifficulty value);
  static std::string Localize(HeroClass value);
  static std::string Localize(ComboType value);
  // Casual has the key "Difficulty_Select_Casual".
  static std::string Localize(GameDifficulty value);
  static std::string Localize(BattleTypeID value);
  static std::string Localize(NodeBattleID value);
  static std::string Localize(GauntletNodeType value);
  static std::string Localize(GauntletStoryTypes::ChoiceRequirement value);
  // Not a key: the localized "Level" followed by the level's number ("Level 3").
  static std::string Localize(HERO_LEVEL value);
  static std::string Localize(BlessingID value);
  static std::string Localize(CurseID value);
  static std::string Localize(GauntletStoryTypes::RewardType value);
  static std::string Localize(Artifact::Rarity value);
};

// Member names of the enumerations above that have no names elsewhere (the others are with their
// enumerations: ProvinceInfo, HeroClassInfo, HeroDifficultyInfo, ComboTypeInfo, RarityInfo).
const EnumInfo& ShieldTypeInfo();
const EnumInfo& HealTypeInfo();
const EnumInfo& DamageSourceInfo();
const EnumInfo& GameDifficultyInfo();
const EnumInfo& BattleTypeIDInfo();
const EnumInfo& NodeBattleIDInfo();
const EnumInfo& GauntletNodeTypeInfo();
const EnumInfo& ChoiceRequirementInfo();
const EnumInfo& BlessingIDInfo();
const EnumInfo& CurseIDInfo();
const EnumInfo& RewardTypeInfo();
