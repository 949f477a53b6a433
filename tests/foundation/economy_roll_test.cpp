/*
 * Checks the economy records: the roll table that turns run progress into rarity, difficulty and
 * gold, the shared economy values, the shop inventory and the currency packs. Tests write JSON
 * records through the fixture and read them back through the static accessors. Run progress and
 * artifact lookup come from AssetServices, so a test sets those hooks before calling code that
 * depends on them. Draws use the engine's shared random generator, which is seeded first where the
 * sequence or the spread of results matters.
 */
#include <map>

#include "assets_test_support.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"

namespace {

using Entry = RollTableAsset::Entry;
using Range = RollTableAsset::MinMaxEntry;
using D = HeroDifficulty;
using R = Artifact::Rarity;

class EconomyTest : public AssetsTest {
 protected:
  // Bands of the roll table in percent of run progress; a4a and a4b overlap at 80..85.
  static constexpr const char* kBands = R"("_a1aRange": {"_min": 0, "_max": 12}, "_a1bRange": {"_min": 13, "_max": 25},
      "_a2aRange": {"_min": 26, "_max": 37}, "_a2bRange": {"_min": 38, "_max": 50},
      "_a3aRange": {"_min": 51, "_max": 62}, "_a3bRange": {"_min": 63, "_max": 75},
      "_a4aRange": {"_min": 76, "_max": 85}, "_a4bRange": {"_min": 80, "_max": 95})";
  // Each general band has a single nonzero weight, so the rarity drawn there is certain despite
  // the random draw. The gold ranges span one value for the same reason: the maximum is excluded,
  // so 10 to 11 gives 10. Both sections reuse kBands, so one progress value picks matching bands
  // in each.
  void WriteRollTable() {
    Write("Roll Table", std::string(R"({"type": "RollTableAsset", "_general": {)") + kBands + R"(,
        "_a1a": {"_common": 1}, "_a1b": {"_rare": 1}, "_a2a": {"_epic": 1}, "_a2b": {"_legendary": 1},
        "_a3a": {"_common": 1}, "_a3b": {"_rare": 1}, "_a4a": {"_epic": 1}, "_a4b": {"_legendary": 1}},
        "_difficulty": {)" + kBands +
                            R"(}, "_chestRare": {"_epic": 5},
        "_goldCommon": {"_min": 10, "_max": 11}, "_goldLegendary": {"_min": 50, "_max": 51}})");
  }
};

TEST(RollTableBands, BandValueRoundsHalvesToEven) {
  struct Case {
    float progress;
    int value;
  };
  // 12.5 goes to 12 and 37.5 to 38. Rounding halves up would give 13 for the first and move it
  // from band a1a into a1b.
  const Case cases[] = {{0.125f, 12}, {0.375f, 38}, {0.0f, 0}, {1.0f, 100}, {0.5f, 50}};
  for (const auto& c : cases) EXPECT_EQ(RollTableAsset::BandValue(c.progress), c.value) << c.progress;
}

TEST_F(EconomyTest, ProgressPicksTheBandFromTheEndOfTheRun) {
  WriteRollTable();
  auto table = RollTable::Instance();
  ASSERT_TRUE(table);
  EXPECT_EQ(RollTable::Instance(), engine::Resources::Load<RollTableAsset>("Roll Table"));  // the resource itself

  struct Case {
    float progress;
    const Entry* entry;
    D difficulty;
    std::array<D, 3> wave;
  };
  const auto& g = table->General();
  // Progress becomes a whole percent before the bands are searched: 0.2 is 20, inside 13..25, so
  // a1b. 0.82 lies in 76..85 and in 80..95, and the later band wins. 0.99 is past the last maximum
  // of 95 and falls back to the first entry.
  const Case cases[] = {
      {0.05f, &g._a1a, D::Easy, {D::Easy, D::Easy, D::Easy}},
      {0.125f, &g._a1a, D::Easy, {D::Easy, D::Easy, D::Easy}},  // 12
      {0.2f, &g._a1b, D::Easy, {D::Easy, D::Easy, D::Normal}},
      {0.3f, &g._a2a, D::Normal, {D::Normal, D::Easy, D::Normal}},
      {0.375f, &g._a2b, D::Normal, {D::Normal, D::Normal, D::Normal}},  // 38
      {0.55f, &g._a3a, D::Normal, {D::Normal, D::Normal, D::Difficult}},
      {0.7f, &g._a3b, D::Normal, {D::Difficult, D::Normal, D::Difficult}},
      {0.78f, &g._a4a, D::Difficult, {D::Difficult, D::Difficult, D::Difficult}},
      {0.82f, &g._a4b, D::Difficult, {D::Difficult, D::Difficult, D::Difficult}},  // in both: the later band
      {0.99f, &g._a1a, D::Easy, {D::Easy, D::Easy, D::Easy}},                      // in no band
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    // Compared by address, since bands such as a1a and a3a carry equal weights and could not be
    // told apart by value.
    EXPECT_EQ(&g.CurrentAt(c.progress), c.entry);
    EXPECT_EQ(table->Difficulty().DifficultyAt(c.progress), c.difficulty);
    EXPECT_EQ(table->Difficulty().WaveDifficultiesAt(c.progress), c.wave);
  }

  // The facade reads the run manager's progress.
  float progress = 0.2f;
  // Captured by reference, so the assignment below moves the run from 20 percent (a1b, rare) to 90
  // percent (a4b, legendary).
  AssetServices::Get().RunProgress = [&] { return progress; };
  EXPECT_EQ(RollTable::Rarity(), R::Rare);
  progress = 0.9f;
  EXPECT_EQ(RollTable::Rarity(), R::Legendary);
  EXPECT_EQ(RollTable::Difficulty(), D::Difficult);
  EXPECT_EQ(RollTable::LootCache_ItemRarity(R::Rare), R::Epic);
  EXPECT_EQ(RollTable::LootCache_ItemRarity(R::Boon), R::Common);  // the common chest: no weights, Common
  // Heirloom draws from the legendary range. Boon has no gold range and gives 0.
  EXPECT_EQ(RollTable::Gold(R::Heirloom), 50);
  EXPECT_EQ(RollTable::Gold(R::Common), 10);
  EXPECT_EQ(RollTable::Gold(R::Boon), 0);
}

TEST_F(EconomyTest, WeightedRarityFollowsTheWeights) {
  struct Case {
    Entry entry;
    std::map<R, int> expected;
  };  // draws out of 4000 with seed 11
  // Expected counts are each weight's share of 4000: 70 of 100 gives 2800, 25 gives 1000 and 5
  // gives 200. In the third case the negative weight counts as zero, so the 2 alone decides.
  const Case cases[] = {
      {Entry(1, 0, 0, 0), {{R::Common, 4000}}},
      {Entry(0, 0, 0, 3), {{R::Legendary, 4000}}},
      {Entry(-5, 2, 0, 0), {{R::Rare, 4000}}},
      {Entry(1, 1, 1, 1), {{R::Common, 1000}, {R::Rare, 1000}, {R::Epic, 1000}, {R::Legendary, 1000}}},
      {Entry(70, 25, 5, 0), {{R::Common, 2800}, {R::Rare, 1000}, {R::Epic, 200}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.ToString());
    engine::Random::InitState(11);
    std::map<R, int> got;
    for (int i = 0; i < 4000; ++i) ++got[c.entry.Rarity()];
    // A sole weight must match exactly; the others may stray by 15 percent, which is 170 to 230
    // for an expected 200.
    for (auto& [rarity, n] : c.expected)
      EXPECT_NEAR(got[rarity], n, n == 4000 ? 0 : n * 0.15) << static_cast<int>(rarity);
    int total = 0;
    for (auto& [rarity, n] : got) total += c.expected.count(rarity) ? n : 0;
    EXPECT_EQ(total, 4000);  // nothing outside the weighted rarities
  }
  // The same seed gives the same draws.
  engine::Random::InitState(5);
  // With equal weights the sequence depends on the generator alone, so matching lists show that
  // reseeding restores its state.
  Entry e(3, 3, 3, 3);
  std::vector<R> a, b;
  for (int i = 0; i < 20; ++i) a.push_back(e.Rarity());
  engine::Random::InitState(5);
  for (int i = 0; i < 20; ++i) b.push_back(e.Rarity());
  EXPECT_EQ(a, b);

  EXPECT_EQ(Entry(0, 0, -1, 0).Rarity(), R::Common);
  EXPECT_EQ(Errors("no positive weight"), 1);
  EXPECT_EQ(Entry(1, 2, 3, 4).ToString(), "Common: 1, Rare: 2, Epic: 3, Legendary: 4");
}

// Value draws from 3, 4 and 5 for the range 3 to 6, and returns the minimum when both ends are
// equal. Progress can reach the maximum: it clamps the percentage to 0..1 and rounds halves to
// even, so 2.5 gives 2 and 3.5 gives 4.
TEST_F(EconomyTest, RangeValueExcludesMaxAndProgressRounds) {
  engine::Random::InitState(2);
  Range r{3, 6};
  std::map<int, int> seen;
  for (int i = 0; i < 300; ++i) ++seen[r.Value()];
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.count(6), 0u);
  EXPECT_EQ((Range{4, 4}).Value(), 4);
  struct Case {
    Range range;
    float percent;
    int value;
  };
  // clang-format off
  const Case cases[] = {{{0, 10}, 0.25f, 2}, {{0, 4}, 0.625f, 2}, {{0, 4}, 0.875f, 4}, {{0, 10}, -1.0f, 0}, {{0, 10}, 2.0f, 10}, {{10, 20}, 0.5f, 15}};
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(c.range.Progress(c.percent), c.value) << c.percent;
}

// A missing record gives null and one error, and the miss is not remembered: Get succeeds once the
// file is written. After that, repeated calls return the same copy.
TEST_F(EconomyTest, SharedRecordsAreLoadedOnceAsCopies) {
  EXPECT_EQ(EconomyAsset::Get(), nullptr);
  EXPECT_EQ(Errors("Didn't find Economy asset in Resources"), 1);
  Write("Economy", R"({"type": "EconomyAsset", "MAX_CORRUPTION": 120, "INN_COST": 75, "Wound_Damage_Percent": 0.3,
                       "PICK3_UPGRADE_CHANCE_ELITE": {"Min": 0.1, "Max": 0.5}})");
  auto e = EconomyAsset::Get();
  ASSERT_TRUE(e);
  EXPECT_EQ(e, EconomyAsset::Get());
  EXPECT_NE(e, engine::Resources::Load<EconomyAsset>("Economy"));  // banes change the copy only
  EXPECT_EQ(e->MAX_CORRUPTION, 120);
  EXPECT_FLOAT_EQ(e->Wound_Damage_Percent, 0.3f);
  EXPECT_EQ(e->Alchemist_Reroll_Cost, 200);  // defaults for what the file leaves out
  EXPECT_EQ(e->StepCost_ShardBattle, 5);
  // Halfway from 0.1 to 0.5 is 0.3. Value, below, takes its position from RunProgress instead of
  // an argument.
  EXPECT_FLOAT_EQ(e->PICK3_UPGRADE_CHANCE_ELITE.ValueAt(0.5f), 0.3f);
  AssetServices::Get().RunProgress = [] { return 1.0f; };
  EXPECT_FLOAT_EQ(e->PICK3_UPGRADE_CHANCE_ELITE.Value(), 0.5f);

  EXPECT_EQ(MonsterActBonusesAsset::Hardcore(), nullptr);
  EXPECT_EQ(Errors("Didn't find Monster Act Bonuses/Hardcore asset in Resources"), 1);
  Write("Monster Act Bonuses/Normal", R"({"type": "MonsterActBonusesAsset", "_act1_HP": {"_min": 0, "_max": 8},
                                          "_act4_HP": {"_min": 24, "_max": 32}})");
  auto normal = MonsterActBonusesAsset::Normal();
  ASSERT_TRUE(normal);
  // Act four runs from 24 to 32, so its midpoint is 28. An act number without a range gives 0.
  EXPECT_EQ(normal->HP(ActID::Four, 0.5f), 28);
  EXPECT_EQ(normal->HP(ActID::One, 1.0f), 8);
  EXPECT_EQ(normal->HP(static_cast<ActID>(5), 0.5f), 0);
}

TEST_F(EconomyTest, ShopStockStartsFromTheEconomyAndRoundTrips) {
  Write("Economy", R"({"type": "EconomyAsset", "ABILITY_SHOP_UPGRADE_CHARGES": 2, "INN_CHARGES": 3, "INN_COST": 75,
                       "TAVERN_BONFIRE_COST": 40, "ABILITY_SHOP_UPGRADE_COST": 90, "Forge_Reroll_Cost": 120})");
  auto fresh = StoreInventoryAsset::FromJSON("");
  EXPECT_EQ(fresh->RemainingUpgradeUses, 2);
  EXPECT_EQ(fresh->TotalInnUses, 3);
  EXPECT_EQ(fresh->InnCost, 75);
  EXPECT_EQ(fresh->ForgeRerollCost, 120);
  EXPECT_EQ(fresh->TrainerRerollCost, 200);

  ArtifactAsset charm;
  charm.ID = "charm";
  fresh->AddForge(&charm, true, true);
  fresh->AddOutpost(&charm);
  fresh->AddConsumable(7, true);
  // One call adds two entries, the artifact first and then consumable 3, which is why the size is
  // 2 further down.
  fresh->AddQuartermaster(&charm, 3, false);
  fresh->Forge[0].Purchased = true;
  fresh->Inn_Found = true;
  fresh->ForgeRerollCost = 240;
  fresh->RemainingInnUses = 1;
  const std::string json = fresh->ToJSON();
  // A match at position 0 fixes the field order at the start of the saved text. Artifacts are
  // saved by ID, not by content.
  EXPECT_EQ(json.find("{\"RemainingUpgradeUses\":2,\"TotalUpgradeUses\":2,"), 0u) << json;
  EXPECT_NE(json.find("\"Forge\":[{\"ArtifactID\":\"charm\",\"ConsumableID\":0,\"IsExotic\":true,\"IsOnSale\":true,"
                      "\"Purchased\":true,\"Upgraded\":false}]"),
            std::string::npos)
      << json;

  auto back = StoreInventoryAsset::FromJSON(json);
  // Comparing the whole text covers each saved field at once, including the purchases and raised
  // costs set above.
  EXPECT_EQ(back->ToJSON(), json);
  ASSERT_EQ(back->Quartermaster.size(), 2u);
  EXPECT_EQ(back->Quartermaster[1].ConsumableID, 3);
  EXPECT_EQ(back->Consumables[0].ConsumableID, 7);
  EXPECT_TRUE(back->Consumables[0].IsOnSale);
  EXPECT_FALSE(back->Outpost[0].IsOnSale);

  // Clear empties the stock and refills the inn from 1 use to 3, but does not reset the forge
  // price to the economy's 120.
  back->Clear();
  EXPECT_EQ(back->ForgeRerollCost, 240);  // raised during the visit, kept
  EXPECT_EQ(back->RemainingInnUses, 3);
  EXPECT_TRUE(back->Forge.empty());
  EXPECT_FALSE(back->Inn_Found);

  // The text has a wrong value type and no closing brace. The caller still gets a usable inventory
  // with the economy's values, plus one logged error.
  auto broken = StoreInventoryAsset::FromJSON("{\"InnCost\": \"cheap\"");
  EXPECT_EQ(broken->InnCost, 75);
  EXPECT_EQ(Errors("StoreInventoryAsset.FromJSON"), 1);
}

// An exotic shop item must not make the run's shared catalogue artifact class-neutral.
TEST_F(EconomyTest, ExoticItemNeutralizesACopyNotTheCatalogueEntry) {
  auto card = std::make_shared<CardAsset>();
  card->name = "Ember Bolt";
  card->heroClass = HeroClass::Mage;
  card->OwnerHeroOnly = true;
  auto amulet = std::make_shared<ArtifactAsset>();
  amulet->ID = "amulet";
  amulet->Class = HeroClass::Mage;
  amulet->ActiveCard.Set(card);
  AssetServices::Get().ArtifactFromID = [&](const std::string& id) { return id == "amulet" ? amulet : nullptr; };

  StoreInventoryAsset::Item exotic;
  exotic.ArtifactID = "amulet";
  exotic.IsExotic = true;
  // The copy must reach the active card too. If the copied artifact shared its card with the
  // catalogue, clearing the class would also change the card checked below.
  auto shown = exotic.Artifact();
  ASSERT_TRUE(shown);
  EXPECT_NE(shown, amulet);
  EXPECT_EQ(shown->Class, HeroClass::None);
  EXPECT_EQ(shown->ActiveCard->heroClass, HeroClass::None);
  EXPECT_FALSE(shown->ActiveCard->OwnerHeroOnly);
  EXPECT_EQ(exotic.Artifact(), shown);  // cached
  EXPECT_EQ(amulet->Class, HeroClass::Mage);
  EXPECT_EQ(amulet->ActiveCard.get(), card);
  EXPECT_EQ(card->heroClass, HeroClass::Mage);
  EXPECT_TRUE(card->OwnerHeroOnly);

  StoreInventoryAsset::Item plain;
  plain.ArtifactID = "amulet";
  // Without the exotic flag nothing is altered, so the item hands out the catalogue object itself.
  EXPECT_EQ(plain.Artifact(), amulet);
}

TEST_F(EconomyTest, CurrencyPacksById) {
  Write("Currency/Pouch",
        R"({"type": "CurrencyAsset", "ID": "pouch", "Type": "Gold", "Amount": 500, "DollarCost": 0.99})");
  Write("Currency/Shards", R"({"type": "CurrencyAsset", "ID": "shards", "Type": 2, "Amount": 100})");
  // Get takes the ID stored in the record, and an unknown ID gives null. Type may be written as a
  // name or as a number, as 2 for Premium shows.
  auto pouch = CurrencyAsset::Get("pouch");
  ASSERT_TRUE(pouch);
  EXPECT_EQ(pouch->Amount, 500);
  EXPECT_EQ(CurrencyAsset::Get("shards")->Type, CurrencyAsset::Types::Premium);
  EXPECT_EQ(CurrencyAsset::Get("nothing"), nullptr);
}

}  // namespace
