// The short texts of the presentation registry, read against the shipped English workbook: a key
// the workbook lacks comes back as the key itself, which shows the key that was asked for.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/strings.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/settings_test_app.h"
#include "foundation/types/campaign_types.h"

namespace {

using settings_test::AppTest;

// Checks the texts that GlobalSettings hands to the interface: line wrapping, name spacing, status
// tips, province, spirit, curse and reward lookups, and the difficulty for a milestone. The two
// static helpers run without an application, while the other tests use the AppTest fixture and a
// fresh gs each. L and Wrap build the expected value through the same Localizer and SpliceText
// that production texts pass through. A test therefore pins which key, colour and wrapping are
// chosen, and leaves translators free to reword the shipped text.
class GlobalSettingsTextTest : public AppTest {
 protected:
  GlobalSettings gs;
  static std::string L(const std::string& key) { return Localizer::Get(key); }
  static std::string Wrap(const std::string& text) { return GlobalSettings::SpliceText(text, 40); }
};

// SpliceText puts a blank after each word, the last one included, and then decides on a break, so
// a line may run past the limit by most of a word. Callers that compare or join its result must
// expect that trailing blank.
TEST(GlobalSettingsSplice, BreaksAfterTheWordThatPassesTheLineLength) {
  // Word lengths 4, 4 (8 > 7: break, restart), 2.
  EXPECT_EQ(GlobalSettings::SpliceText("aaaa bbbb cc", 7), "aaaa bbbb \ncc ");
  // Exactly the line length is no break.
  EXPECT_EQ(GlobalSettings::SpliceText("aaa bbbb", 7), "aaa bbbb ");
  // Blanks are not counted, and repeated blanks give empty words.
  EXPECT_EQ(GlobalSettings::SpliceText("ab  cd", 3), "ab  cd \n");
  // Empty input still counts as one empty word, so the result is a single blank and not an empty
  // string.
  EXPECT_EQ(GlobalSettings::SpliceText("", 40), " ");
}

// Digits do not start a new word, so "Enemy25Percent" splits only before the P. A capital that
// already follows a blank gets no second one, which keeps "Bog Lurker" unchanged and makes it
// harmless to pass in a name that is already spaced. Runs of capitals are split letter by letter,
// as "HP" shows.
TEST(GlobalSettingsNiceName, BlankBeforeEveryCapitalThenTrimmed) {
  // clang-format off
  const std::pair<std::string, std::string> cases[] = {
      {"BigGameNet", "Big Game Net"}, {"HP", "H P"}, {"", ""}, {"lower", "lower"},
      {"BlessingOfTheOwl", "Blessing Of The Owl"}, {"HealthBonusEnemy25Percent", "Health Bonus Enemy25 Percent"},
      {"Bog Lurker", "Bog Lurker"}, {"Marsh PilfererBoss", "Marsh Pilferer Boss"},
  };
  // clang-format on
  for (auto& [in, out] : cases) EXPECT_EQ(GlobalSettings::GetNiceName(in), out) << in;
}

// Key names do not always follow the enum: Immobilize reads StatusTip_Root and Thorns reads
// StatusTip_Backlash. Renaming either side by pattern would make the lookup return a bare key.
// Thorns and Poison share one colour.
TEST_F(GlobalSettingsTextTest, StatusTipsByType) {
  struct Case {
    StatusType type;
    std::string expected;
  };
  // The order of work matters: the text is localized, the colour is filled in, and only then is it
  // wrapped. The inserted colour code thus counts towards the 40 characters, and wrapping before
  // formatting could put the breaks elsewhere.
  const Case cases[] = {
      {StatusType::Haste, Wrap(L("StatusTip_Haste"))},
      {StatusType::Blight, Wrap(L("StatusTip_Blight"))},
      {StatusType::Immobilize, Wrap(L("StatusTip_Root"))},
      {StatusType::OverloadLocked, Wrap(L("StatusTip_Overload"))},
      {StatusType::Burn, Wrap(engine::Format(L("StatusTip_Burn"), "#FF0936FF"))},
      {StatusType::Shock, Wrap(engine::Format(L("StatusTip_Shock"), "#FFE000FF"))},
      {StatusType::Thorns, Wrap(engine::Format(L("StatusTip_Backlash"), "#6EFF00FF"))},
      {StatusType::Poison, Wrap(engine::Format(L("StatusTip_Poison"), "#6EFF00FF"))},
      {StatusType::Hex, Wrap(engine::Format(L("StatusTip_Hex"), "#FD16F2FF"))},
      // Devotion is localized but not wrapped; Bleed and the other types show their own name.
      {StatusType::Devotion, L("StatusTip_Devotion")},
      {StatusType::Bleed, "Bleed"},
      {StatusType::DOT_Magic, "DOT_Magic"},
  };
  // The enum name is streamed so that a failing row can be identified. The separate Burn check
  // that follows is needed because a shipped text without a placeholder would drop the colour on
  // both sides of the comparison, and the rows would still agree.
  for (const Case& c : cases)
    EXPECT_EQ(gs.GetStatusIconDescription(c.type), c.expected) << EnumName(c.type, StatusTypeInfo());
  // The shipped burn tip takes the school colour.
  EXPECT_NE(gs.GetStatusIconDescription(StatusType::Burn).find("#FF0936FF"), std::string::npos);
}

// Unhandled values do not share one fallback: provinces give "Unknown Province", hero classes give
// "None", combos give a general sentence about Combo Points, and several other lookups give an
// empty string. Callers that test for an empty result can rely on it only for the lookups shown
// returning one here.
TEST_F(GlobalSettingsTextTest, TextLookupsAndTheirFallbacks) {
  struct Case {
    const char* what;
    // Each question is a stored call that runs in the loop at the end, so rows with different
    // methods and enum types fit one table. The lambdas hold gs by reference, which is fine as the
    // fixture outlives the table.
    std::function<std::string()> ask;
    std::string expected;
  };
  // Rows with a literal on the right pin wording that does not come from the workbook, so changing
  // such a sentence in the code means changing it here too. Rows with L pin only the key, for
  // example Scorched_Lands, whose key ends in the singular Scorched_Land. The Void resistance row
  // expects 0 because this test adds no bane.
  const Case cases[] = {
      {"subtext Uzir", [&] { return gs.GetProvinceSubtext(Province::Uzir); }, L("Province_Subtext_Uzir")},
      {"subtext Scorched_Lands", [&] { return gs.GetProvinceSubtext(Province::Scorched_Lands); },
       L("Province_Subtext_Scorched_Land")},
      {"subtext Tutorial", [&] { return gs.GetProvinceSubtext(Province::Tutorial); }, "Unknown Province"},
      {"combo Arcane", [&] { return gs.GetComboDescription(ComboType::Arcane); }, L("Spirit_Bio_Arcane")},
      {"combo Shock", [&] { return gs.GetComboDescription(ComboType::Shock); }, "Shock: Area Damage and Haste."},
      {"combo Wound", [&] { return gs.GetComboDescription(ComboType::Wound); }, "Blood: Vulnerable and Wound."},
      {"combo None", [&] { return gs.GetComboDescription(ComboType::None); },
       "Combo Points: Finishers consume Combo Points for big bonuses"},
      {"line Shield", [&] { return gs.GetLineIconString(StatusType::Shield); }, "<sprite name=\"shield\">"},
      {"line Nullify", [&] { return gs.GetLineIconString(StatusType::Nullify); }, "<sprite name=\"dispel\">"},
      {"line Immobilize", [&] { return gs.GetLineIconString(StatusType::Immobilize); }, "<sprite name=\"root\">"},
      {"line CardDrawBad", [&] { return gs.GetLineIconString(StatusType::CardDrawBad); }, "<sprite name=\"carddraw\">"},
      {"line Ward", [&] { return gs.GetLineIconString(StatusType::Ward); }, ""},
      {"spirit Light", [&] { return gs.GetSpiritName(ComboType::Light); }, "Vozivu"},
      {"spirit Shock", [&] { return gs.GetSpiritName(ComboType::Shock); }, ""},
      {"spirit desc Void", [&] { return gs.GetSpiritShortDesc(ComboType::Void); }, "Void Power and Resistances"},
      {"spirit desc Arcane", [&] { return gs.GetSpiritShortDesc(ComboType::Arcane); }, ""},
      {"passive Assassin", [&] { return gs.GetClassPassiveDescription(HeroClass::Assassin); },
       L("ClassPassiveDescription_Assassin")},
      {"passive None", [&] { return gs.GetClassPassiveDescription(HeroClass::None); }, ""},
      {"blessing Fortitude", [&] { return gs.GetBlessingDescription(BlessingID::Blessing_Of_Fortitude); },
       "Increase the max Health of your party by 6. Lasts X Battles"},
      {"blessing Vitality", [&] { return gs.GetBlessingDescription(BlessingID::Blessing_of_Vitality); }, ""},
      {"curse Draining", [&] { return gs.GetCurseDescription(CurseID::Curse_Of_Draining); },
       "All your Heroes start battles with 2x \"Energy Leech\" cards in their decks. Lasts X Battles. "
       "<b>Energy Leech</b>: Crafted. Apply 1 Weak to yourself. Expend"},
      {"curse Withering", [&] { return gs.GetCurseDescription(CurseID::Curse_Of_Withering); },
       "All your Heroes start battles with 2x \"Wither\" cards in their decks. Lasts X Battles.. "
       "<b>Wither</b>: Crafted. Apply 3 Vulnerable to yourself. Expend"},
      {"curse EnemyHealth", [&] { return gs.GetCurseDescription(CurseID::EnemyHealth); },
       "All Villains start the next Battle with +25% Max Health. Lasts X Battles"},
      {"curse None", [&] { return gs.GetCurseDescription(CurseID::None); }, ""},
      {"class Marksman", [&] { return gs.GetHeroClassString(HeroClass::Marksman); }, "Marksman"},
      {"class None", [&] { return gs.GetHeroClassString(HeroClass::None); }, "None"},
      {"class not a class", [&] { return gs.GetHeroClassString(static_cast<HeroClass>(3)); }, "None"},
      {"hazard title Poison", [&] { return gs.GetCorruptedBattleTitle(BattleModifier::HazardPoison); },
       L("CorruptedNode_PoisonousCloud_Title")},
      {"hazard title Webs", [&] { return gs.GetCorruptedBattleTitle(BattleModifier::HazardWebs); }, ""},
      {"hazard desc SpikedTraps", [&] { return gs.GetCorruptedBattleDesc(BattleModifier::HazardSpikedTraps); },
       L("CorruptedNode_SpikedTraps_Desc")},
      {"hazard desc PurifyingFloods", [&] { return gs.GetCorruptedBattleDesc(BattleModifier::HazardPurifyingFloods); },
       ""},
      {"reward Pick3_Ability", [&] { return gs.GetNiceRewardName(GauntletStoryTypes::RewardType::Pick3_Ability); },
       L("NiceRewardName_Pick3_Ability")},
      {"reward CorruptedBattles",
       [&] { return gs.GetNiceRewardName(GauntletStoryTypes::RewardType::CorruptedBattles); },
       L("NiceRewardName_CorruptedBattles")},
      {"reward BlessingOfTheOwl",
       [&] { return gs.GetNiceRewardName(GauntletStoryTypes::RewardType::BlessingOfTheOwl); }, "Blessing Of The Owl"},
      {"resistance Void", [&] { return gs.GetResistanceDescription(ComboType::Void); },
       Wrap(engine::Format(L("StatusTip_VoidResist"), "#FD16F2FF", 0))},
      {"resistance Shock", [&] { return gs.GetResistanceDescription(ComboType::Shock); }, ""},
  };
  // The label in the first column is the only hint to the failing row, since the stored call
  // itself cannot be printed.
  for (const Case& c : cases) EXPECT_EQ(c.ask(), c.expected) << c.what;
}

TEST_F(GlobalSettingsTextTest, DifficultyFromMilestone) {
  // Several milestones fold into three difficulties: VeryEasy joins Easy, and Cataclysm joins Hard
  // under Difficult. Boss does not rank above Cataclysm here but yields Easy, so the mapping must
  // not be replaced by a comparison of enum order.
  const std::pair<Milestone, HeroDifficulty> cases[] = {
      {Milestone::VeryEasy, HeroDifficulty::Easy},       {Milestone::Easy, HeroDifficulty::Easy},
      {Milestone::Normal, HeroDifficulty::Normal},       {Milestone::Hard, HeroDifficulty::Difficult},
      {Milestone::Cataclysm, HeroDifficulty::Difficult}, {Milestone::Boss, HeroDifficulty::Easy},
  };
  for (auto& [m, d] : cases) EXPECT_EQ(gs.GetDifficultyFromMilestone(m), d) << static_cast<int>(m);
}

// The number in the tip is worked out from the active banes at the time of the call, so the bane
// has to be in ActiveBanes before the description is asked for.
TEST_F(GlobalSettingsTextTest, ResistanceTipCarriesTheResistanceBaneValue) {
  auto bane = std::make_shared<BaneAsset>();
  bane->_effect = BaneAsset::ID::EnemiesReceiveResistances;
  bane->_valuePerRank = 5;
  bane->_maxRanks = 5;
  // Rank 2 at 5 per rank gives the 10 expected below, and it stays within the maximum of 5 ranks.
  // A rank of 1 would not tell the value per rank from the total.
  bane->CurrentRank(2);
  BaneAsset::ActiveBanes.push_back(bane);
  const std::string tip = gs.GetResistanceDescription(ComboType::Elemental);
  // Elemental uses the same colour as the Burn tip, just as Void shares its colour with Hex.
  EXPECT_EQ(tip, Wrap(engine::Format(L("StatusTip_ElementalResist"), "#FF0936FF", 10)));
  // Guards the placeholders of the shipped text: if it had none for the number, the equality above
  // would hold without the value ever being shown. The colour code contains no "10", so it cannot
  // satisfy this search by accident.
  EXPECT_NE(tip.find("10"), std::string::npos);
  EXPECT_NE(tip.find("#FF0936FF"), std::string::npos);
}

}  // namespace
