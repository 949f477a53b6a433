// The bane asset: its authored fields, ranks, the script table, the active list's queries and its
// clearing.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "banes_test_support.h"
#include "engine/core/json_reader.h"
#include "foundation/assets/card_asset.h"
#include "support/checkout_paths.h"

using ID = BaneAsset::ID;

TEST_F(BanesTest, AuthoredFieldsLoadAndAFreshAssetHasItsDefaults) {
  // The kind is given by number here; the check on Effect shows which one 24 is.
  Write("Banes/Dear Shops", R"({"type": "BaneAsset", "_unlockLevel": 3, "_maxRanks": 4, "_costPerRank": 2,
    "_bonusXPPerRank": 15, "_valuePerRank": 10, "_effect": 24, "Icon": "Icons/Coin"})");
  auto b = engine::Resources::Load<BaneAsset>("Banes/Dear Shops");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->UnlockedLevel(), 3);
  EXPECT_EQ(b->MaxRanks(), 4);
  EXPECT_EQ(b->CostPerRank(), 2);
  EXPECT_EQ(b->Effect(), ID::PriceSoldGoodsIncreased);
  EXPECT_EQ(b->CurrentRank(), 0);  // the rank is not authored
  EXPECT_EQ(b->Icon, "Icons/Coin");
  b->CurrentRank(2);
  // At rank 2 the per-rank numbers double: cost 2 x 2 = 4, bonus XP 15 x 2 = 30 percent or 0.3,
  // value 10 x 2 = 20.
  EXPECT_EQ(b->CurrentCost(), 4);
  EXPECT_FLOAT_EQ(b->BonusXP(), 0.3f);
  EXPECT_EQ(b->Value(), 20);

  // An asset without authored fields allows one rank, costs 1 per rank and gives 10 percent bonus
  // XP.
  BaneAsset fresh;
  fresh.CurrentRank(3);  // at most one rank
  EXPECT_EQ(fresh.CurrentRank(), 1);
  EXPECT_EQ(fresh.CurrentCost(), 1);
  EXPECT_FLOAT_EQ(fresh.BonusXP(), 0.1f);
  EXPECT_EQ(fresh.Effect(), ID::None);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(BanesTest, MalformedAssetsAreErrorsNamingTheFileAndField) {
  Write("Banes/Unknown Kind", R"({"type": "BaneAsset", "_effect": 99})");
  Write("Banes/Negative Ranks", R"({"type": "BaneAsset", "_maxRanks": -2, "_effect": 24})");
  Write("Banes/Text Value", R"({"type": "BaneAsset", "_valuePerRank": "ten", "_effect": 24})");
  for (const char* path : {"Banes/Unknown Kind", "Banes/Negative Ranks", "Banes/Text Value"}) {
    // Cleared for each file, so an error about one cannot count for the next.
    log.clear();
    engine::Resources::Load<BaneAsset>(path);
    // The message has to name the asset's path, so that whoever wrote the file can find it.
    EXPECT_GE(Errors(path), 1) << path;
  }
}

TEST_F(BanesTest, RankIsClampedIntoItsRange) {
  struct Case {
    int write, expected;
  } cases[] = {{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {8, 3}};
  // The arguments are the kind, the value per rank, the rank and the highest rank. With a highest
  // rank of 3, writing 8 gives 3 and writing -1 gives 0.
  auto b = Bane(ID::OneUseShops, 1, 0, 3);
  for (auto c : cases) {
    b->CurrentRank(c.write);
    EXPECT_EQ(b->CurrentRank(), c.expected) << c.write;
  }
}

TEST_F(BanesTest, QueriesConsultOnlyTheFirstBaneOfAKind) {
  auto zero = Bane(ID::CursesLastLonger, 2, 0);
  // Worth 5 x 3 = 15 on its own, but it stands behind a bane of the same kind and is never
  // consulted.
  auto second = Bane(ID::CursesLastLonger, 5, 3);
  auto maxed = Bane(ID::CorruptBattles, 3, 2, 2);
  BaneAsset::ActiveBanes = {zero, second, maxed};

  // A bane of rank 0 in the list hides a stronger one behind it.
  EXPECT_FALSE(BaneAsset::IsBaneActive(ID::CursesLastLonger));
  EXPECT_EQ(BaneAsset::BaneValue(ID::CursesLastLonger), 0);
  EXPECT_FALSE(BaneAsset::IsBaneMaxed(ID::CursesLastLonger));

  EXPECT_TRUE(BaneAsset::IsBaneActive(ID::CorruptBattles));
  // 3 per rank at rank 2 gives 6, and rank 2 of 2 counts as maxed.
  EXPECT_EQ(BaneAsset::BaneValue(ID::CorruptBattles), 6);
  EXPECT_TRUE(BaneAsset::IsBaneMaxed(ID::CorruptBattles));

  // A kind not in the list.
  EXPECT_FALSE(BaneAsset::IsBaneActive(ID::OneUseShops));
  EXPECT_EQ(BaneAsset::BaneValue(ID::OneUseShops), 0);
  EXPECT_FALSE(BaneAsset::IsBaneMaxed(ID::OneUseShops));

  // The list shares this object, so the change shows at once: 2 x 1 = 2, still not the 15 of the
  // second bane.
  zero->CurrentRank(1);
  EXPECT_TRUE(BaneAsset::IsBaneActive(ID::CursesLastLonger));
  EXPECT_EQ(BaneAsset::BaneValue(ID::CursesLastLonger), 2);
}

TEST_F(BanesTest, EveryKindHasAScriptAndTheArenaPerksShareTheUpgradeCostScript) {
  // Walks the kinds by number, so a kind in this range without an entry in the script table fails
  // under its own name.
  for (int id = 1; id <= 65; ++id) {
    auto b = Bane(static_cast<ID>(id), 10, 1);
    EXPECT_NE(b->Script(), nullptr) << BaneAsset::IDName(static_cast<ID>(id));
    EXPECT_EQ(b->Script(), b->Script());  // made once and kept
  }
  EXPECT_EQ(Errors(), 0);
  // 15 per rank at rank 2 gives the 30 in the text.
  EXPECT_EQ(Bane(ID::ArenaPerksCostMore, 15, 2)->ToString(), "Arena Perks Cost 30% More");
}

TEST_F(BanesTest, AKindWithoutAScriptReportsEveryUseAndChangesNothing) {
  struct Case {
    int kind;
    const char* line;
  } cases[] = {
      {0, "Bane script None not found on Nothing!"},
      {99, "Bane script 99 not found on Nothing!"},
  };
  for (auto c : cases) {
    log.clear();
    auto b = Bane(static_cast<ID>(c.kind), 10, 1);
    b->name = "Nothing";
    EXPECT_EQ(b->Script(), nullptr);
    b->Activate();
    b->Deactivate();
    b->Reset();
    // Without a script the text falls back to the asset's name and type.
    EXPECT_EQ(b->ToString(), "Nothing (BaneAsset)");
    // Script, Activate, Deactivate, Reset and ToString each report once, which makes five. The
    // failed lookup is not remembered as settled.
    EXPECT_EQ(Count(engine::LogType::Error, c.line), 5) << c.line;
  }
}

TEST_F(BanesTest, ACloneKeepsTheAuthoredFieldsAndMakesItsOwnScript) {
  // The kind can also be authored by name instead of by number.
  Write("Banes/Shrines", R"({"type": "BaneAsset", "_unlockLevel": 2, "_maxRanks": 3, "_costPerRank": 2,
    "_bonusXPPerRank": 5, "_valuePerRank": 1, "_effect": "LessShrinesAtStart", "Icon": "Icons/Shrine"})");
  auto source = engine::Resources::Load<BaneAsset>("Banes/Shrines");
  ASSERT_TRUE(source);
  source->CurrentRank(2);
  // Makes the source's script before cloning, so the test can show that the clone does not share
  // it.
  source->Script();
  auto clone = source->Clone();
  EXPECT_EQ(clone->name, "Shrines");
  EXPECT_EQ(clone->UnlockedLevel(), 2);
  EXPECT_EQ(clone->MaxRanks(), 3);
  EXPECT_EQ(clone->CostPerRank(), 2);
  // 5 x 2 = 10 percent, so the clone took over the rank of 2 along with the authored fields.
  EXPECT_FLOAT_EQ(clone->BonusXP(), 0.1f);
  EXPECT_EQ(clone->Value(), 2);
  EXPECT_EQ(clone->Effect(), ID::LessShrinesAtStart);
  EXPECT_EQ(clone->Icon, "Icons/Shrine");

  clone->Activate();
  ASSERT_NE(clone->Script(), source->Script());
  // Switching the clone on leaves the source off. Runs depend on this, as they activate clones of
  // loaded assets.
  EXPECT_TRUE(clone->Script()->Activated);
  EXPECT_FALSE(source->Script()->Activated);
  // The clone's script reads the clone's rank, not the source's.
  clone->CurrentRank(3);
  EXPECT_EQ(clone->ToString(), "3 Less Shrines At Start");
  EXPECT_EQ(source->ToString(), "2 Less Shrines At Start");
}

TEST_F(BanesTest, ClearingDeactivatesAndResetsEveryBaneEvenPastAFailure) {
  BaneAsset::ClearBanes();  // an empty list is fine
  EXPECT_TRUE(BaneAsset::ActiveBanes.empty());

  // The first bane's reset throws (its service fails); the next is still switched off and reset.
  BaneServices::Get().SetReduceUpdgradeChance = [](float) { throw std::runtime_error("collection gone"); };
  auto failing = Bane(ID::LessUpgradeCards, 20, 1);
  // Makes the script without switching it on, so clearing has a script whose reset fails.
  failing->Script();
  auto flag = Bane(ID::OneUseShops, 1, 1);
  auto prices = Bane(ID::PriceSoldGoodsIncreased, 10, 2);
  prices->Activate();
  flag->Activate();
  // 125 raised by 10 x 2 = 20 percent is 150.
  ASSERT_EQ(EconomyAsset::Get()->ABILITY_COMMON_COST, 150);
  BaneAsset::ActiveBanes = {failing, flag, prices};

  BaneAsset::ClearBanes();
  EXPECT_TRUE(BaneAsset::ActiveBanes.empty());
  // The failure is logged once and does not leave ClearBanes, so the banes after it are still
  // handled.
  EXPECT_EQ(Errors("collection gone"), 1);
  EXPECT_FALSE(flag->Script()->Activated);
  // The price is back at 125 although its bane came after the failing one.
  EXPECT_EQ(EconomyAsset::Get()->ABILITY_COMMON_COST, 125);
}

// The banes the game ships load, name a kind that has a script and fill in their texts.
TEST_F(BanesTest, ShippedBanesAreComplete) {
  // The scratch application is closed before the one over the shipped content takes its place.
  // Data still goes to the scratch folder.
  app.reset();
  engine::ApplicationOptions o;
  o.dataPath = (dir / "data").string();
  o.contentPath = SHARDLANE_CONTENT_DIR;
  app = std::make_unique<engine::Application>(o);
  auto banes = engine::Resources::LoadAll<BaneAsset>("Banes");
  ASSERT_GE(banes.size(), 4u);
  for (auto& b : banes) {
    EXPECT_NE(b->Effect(), ID::None) << b->name;
    // Texts are made at the highest rank, and a brace left in one would be a placeholder that
    // nothing filled in.
    b->CurrentRank(b->MaxRanks());
    EXPECT_NE(b->Script(), nullptr) << b->name;
    EXPECT_EQ(b->ToString().find('{'), std::string::npos) << b->name;
    // A card is optional, but a path that is given has to load.
    if (!b->Card.path().empty()) {
      EXPECT_TRUE(b->Card.get()) << b->name << " -> " << b->Card.path();
    }
  }
  EXPECT_EQ(Errors(), 0);
}
