/*
 * Checks that EnumExtensions::Localize turns an enumeration value into the right localization key
 * and returns the text stored under it. Expected texts come from Localizer::Get, so the cases pin
 * the keys and survive a change of wording.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/assets/asset_enums.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings_test_app.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

namespace {

using settings_test::AppTest;
using Languages = Localizer::Languages;
using E = EnumExtensions;

class EnumExtensionsTest : public AppTest {};

// The usual key is the type name, an underscore and the member name. Nested types drop their outer
// name, as in RewardType, while Artifact::Rarity becomes ArtifactRarity. GameDifficulty::Casual
// has a key of its own form, unlike Tutorial and Arena_Apex.
TEST_F(EnumExtensionsTest, EachEnumerationByItsKey) {
  // Localize is overloaded by enumeration type; wrapping each call in a function lets values of
  // different types share one table.
  struct Case {
    std::function<std::string()> ask;
    std::string key;
  };
  const Case cases[] = {
      {[] { return E::Localize(ShieldType::Direct_Ward); }, "ShieldType_Direct_Ward"},
      {[] { return E::Localize(HealType::Camp); }, "HealType_Camp"},
      {[] { return E::Localize(DamageSource::Bane); }, "DamageSource_Bane"},
      {[] { return E::Localize(Province::Scorched_Lands); }, "Province_Scorched_Lands"},
      {[] { return E::Localize(HeroDifficulty::Hardcore); }, "HeroDifficulty_Hardcore"},
      {[] { return E::Localize(HeroClass::Mercenary); }, "HeroClass_Mercenary"},
      {[] { return E::Localize(ComboType::Arcana); }, "ComboType_Arcana"},
      {[] { return E::Localize(GameDifficulty::Casual); }, "Difficulty_Select_Casual"},
      {[] { return E::Localize(GameDifficulty::Arena_Apex); }, "GameDifficulty_Arena_Apex"},
      {[] { return E::Localize(GameDifficulty::Tutorial); }, "GameDifficulty_Tutorial"},
      {[] { return E::Localize(BattleTypeID::FinalBoss); }, "BattleTypeID_FinalBoss"},
      {[] { return E::Localize(NodeBattleID::Breach); }, "NodeBattleID_Breach"},
      {[] { return E::Localize(GauntletNodeType::Event_HeroQuest); }, "GauntletNodeType_Event_HeroQuest"},
      {[] { return E::Localize(GauntletStoryTypes::ChoiceRequirement::LoseHealth); }, "ChoiceRequirement_LoseHealth"},
      {[] { return E::Localize(BlessingID::Blessing_of_Wandering); }, "BlessingID_Blessing_of_Wandering"},
      {[] { return E::Localize(CurseID::Smoldering_Curse_All); }, "CurseID_Smoldering_Curse_All"},
      {[] { return E::Localize(GauntletStoryTypes::RewardType::MutationVolatileBlood); },
       "RewardType_MutationVolatileBlood"},
      {[] { return E::Localize(Artifact::Rarity::Grey); }, "ArtifactRarity_Grey"},
      // A number that names no member keeps its digits in the key.
      {[] { return E::Localize(static_cast<CurseID>(99)); }, "CurseID_99"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.ask(), Localizer::Get(c.key)) << c.key;
  // A literal is needed once, because the loop would also pass if both sides returned the same
  // wrong text.
  EXPECT_EQ(E::Localize(GameDifficulty::Casual), "Casual");  // the shipped text
}

// The number is appended after a space to the localized word, and a two-digit level keeps both
// digits.
TEST_F(EnumExtensionsTest, HeroLevelIsTheLevelWordAndItsNumber) {
  EXPECT_EQ(E::Localize(HERO_LEVEL::Level_3), Localizer::Get("Level") + " 3");
  EXPECT_EQ(E::Localize(HERO_LEVEL::Level_20), Localizer::Get("Level") + " 20");
}

}  // namespace
