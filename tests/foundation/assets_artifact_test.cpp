/*
 * Checks how artifacts turn authored bonus values into numbers and text, how they sort, and how
 * they load from JSON. The first three tests build their objects in memory, while the last writes
 * JSON through the fixture and loads it back by path. Results are paired with error counts,
 * because a value that cannot be used is answered with 0 and a log entry, and the number alone
 * would look like a genuine zero.
 */
#include <algorithm>

#include "assets_test_support.h"
#include "foundation/assets/artifact_asset.h"

namespace {

using Entry = ArtifactAsset::StatBonusEntry;

class ArtifactAssetTest : public AssetsTest {};

TEST_F(ArtifactAssetTest, PercentAndIntegerValues) {
  // Each row feeds the same text to both readers. As a percent it is divided by 100 and clamped to
  // -1..1, so "150" gives 1.0, while as an integer it stays 150.
  struct Case {
    std::string value;
    float percent;
    int integer;
  };
  // clang-format off
  const Case cases[] = {{"25", 0.25f, 25}, {"150", 1.0f, 150}, {"-250", -1.0f, -250}, {"0", 0.0f, 0},
                        {"2.5", 0.025f, 0}, {"", 0.0f, 0}, {"ten", 0.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The boost type is Percent in each row, yet ToInt reads the raw text without scaling it.
    Entry e{Artifact::Stat::Health, Artifact::BoostType::Percent, c.value};
    // clang-format on
    EXPECT_FLOAT_EQ(ArtifactAsset::ToPercent01(e), c.percent);
    EXPECT_EQ(ArtifactAsset::ToInt(e), c.integer);
  }
  // Values that do not parse are errors answered with 0: "2.5", "" and "ten" as integers, "" and "ten" as percents.
  EXPECT_EQ(Errors(), 5) << ErrorText();

  ArtifactAsset a;
  a.PassiveBonuses = {{Artifact::Stat::Health, Artifact::BoostType::Flat, "7"}};
  EXPECT_EQ(a.ToInt(0), 7);
  // One bonus is present, so index 1 is just past the end and -1 is before the start. Both answer
  // 0 and log one error each.
  EXPECT_EQ(a.ToInt(1), 0);
  EXPECT_EQ(a.ToPercent01(-1), 0.0f);
  EXPECT_EQ(Errors("has no passive bonus"), 2);
}

TEST_F(ArtifactAssetTest, DescriptionTexts) {
  ArtifactAsset a;
  a.name = "Amber Charm";
  a.Rarity = Artifact::Rarity::Rare;
  a.PassiveBonuses = {{Artifact::Stat::Health, Artifact::BoostType::Percent, "10"},
                      {Artifact::Stat::BaseArmor, Artifact::BoostType::Flat, "3"},
                      {Artifact::Stat::Arcana_AddAmount, Artifact::BoostType::Script, "Artifact_Glow"}};
  // Underscores in stat names become spaces. A script bonus keeps its line but shows nothing after
  // the plus sign, so script names do not reach the player's text.
  EXPECT_EQ(a.GetDescription(false, true), "Health +10%\nBaseArmor +3\nArcana AddAmount +");
  a.PassiveBonuses.pop_back();
  EXPECT_EQ(a.GetDescription(false, true), "Health +10%\nBaseArmor +3");
  a.SetDescription("Warm.");
  // The description part ends with a newline even when no bonus lines follow it.
  EXPECT_EQ(a.GetDescription(true, false), "Warm.\n");
  EXPECT_EQ(a.ToString(), "Rare Amber Charm  Warm.");
  a.SetDescription("");
  EXPECT_EQ(a.ToString(), "Rare Amber Charm ");

  // An entry's own text has no plus sign, unlike the description lines, and a script entry spells
  // out its type and script name.
  EXPECT_EQ(Entry({Artifact::Stat::Health, Artifact::BoostType::Percent, "10"}).ToString(), "Health 10%");
  EXPECT_EQ(Entry({Artifact::Stat::MaxAP, Artifact::BoostType::Flat, "1"}).ToString(), "MaxAP 1");
  EXPECT_EQ(Entry({Artifact::Stat::Custom, Artifact::BoostType::Script, "Artifact_X"}).ToString(),
            "Custom - Script - Artifact_X");

  // The brackets show which texts went through Localize: the description has a key and gets them,
  // while the name and flavor text come back as plain text.
  AssetServices::Get().Localize = [](const std::string& k) { return "[" + k + "]"; };
  a._descripyionKey = "Artifact_Amber_Desc";
  a.FlavorText = "Old sap.";
  EXPECT_EQ(a.Localized_Description(), "[Artifact_Amber_Desc]");
  EXPECT_EQ(a.Localized_Name(), "Amber Charm");
  EXPECT_EQ(a.Localized_FlavorText(), "Old sap.");
}

TEST_F(ArtifactAssetTest, SortsByTierOnly) {
  std::vector<std::shared_ptr<ArtifactAsset>> list;
  // The element type is deduced from the first item, so that one must name std::pair while the
  // others may be plain braces.
  for (auto [name, tier] : {std::pair{"c", Artifact::Tier::Three},
                            {"a", Artifact::Tier::One},
                            {"b", Artifact::Tier::One},
                            {"d", Artifact::Tier::Zero}}) {
    auto a = std::make_shared<ArtifactAsset>();
    a->name = name;
    a->Tier = tier;
    list.push_back(a);
  }
  // The sort must be stable: "a" and "b" share a tier and compare as 0, so their insertion order
  // is what puts "a" first.
  std::stable_sort(list.begin(), list.end(), [](auto& x, auto& y) { return x->CompareTo(*y) < 0; });
  EXPECT_EQ(list[0]->name, "d");
  EXPECT_EQ(list[1]->name, "a");
  EXPECT_EQ(list[2]->name, "b");
  EXPECT_EQ(list[3]->name, "c");
  EXPECT_EQ(list[1]->CompareTo(*list[2]), 0);
  EXPECT_EQ(ArtifactAsset::Compare(nullptr, list[0].get()), 0);
  EXPECT_GT(ArtifactAsset::Compare(list[3].get(), list[0].get()), 0);
}

TEST_F(ArtifactAssetTest, LoadsBonusesRequirementsAndCardReferences) {
  Write("Cards/Glow", R"({"type": "CardAsset", "ID": "glow"})");
  Write("Artifacts/Lamp", R"({"type": "ArtifactAsset", "Rarity": "Boon", "Class": "Support",
      "PassiveBonuses": [{"Stat": "HealBonus", "Type": "Percent", "Value": "20"}, {"Stat": "Custom", "Type": "Script", "Value": "Artifact_Lamp"},
                         {"Stat": "MaxAP", "Type": "Flat", "Value": 1}],
      "ColorRequirements": [{"Color": "Light", "Count": 2}], "ActiveCard": "Cards/Glow", "InjuryCard": 12})");
  auto lamp = engine::Resources::Load<ArtifactAsset>("Artifacts/Lamp");
  ASSERT_TRUE(lamp);
  EXPECT_EQ(lamp->Rarity, Artifact::Rarity::Boon);
  // The JSON gives no tier, so this is the default. The numeric Value 1 is likewise accepted and
  // kept as the text "1".
  EXPECT_EQ(lamp->Tier, Artifact::Tier::One);
  ASSERT_EQ(lamp->PassiveBonuses.size(), 3u);
  EXPECT_EQ(lamp->PassiveBonuses[2].Value, "1");
  EXPECT_TRUE(lamp->HasStat(Artifact::Stat::Custom));
  EXPECT_FALSE(lamp->HasStat(Artifact::Stat::Damage));
  EXPECT_TRUE(lamp->HasColor(ComboType::Light));
  EXPECT_FALSE(lamp->HasColor(ComboType::Void));
  ASSERT_TRUE(lamp->ActiveCard);
  EXPECT_EQ(lamp->ActiveCard->ID, "glow");
  // A number is no card reference, so the field stays empty and the rest of the artifact still
  // loads.
  EXPECT_FALSE(lamp->InjuryCard);
  EXPECT_EQ(Errors("Lamp.json: InjuryCard"), 1) << ErrorText();
}

}  // namespace
