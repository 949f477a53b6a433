// Campaign, economy and Arena bane scripts: the tuning values they write over the run's economy
// copy, their bases, and the flag scripts' switches and texts.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "banes_test_support.h"
#include "engine/core/math.h"

using ID = BaneAsset::ID;

namespace {
// One row of the tuning table: which bane to build, which economy number to watch, and that number
// before and after activation.
struct TuningCase {
  const char* what;
  ID id;
  // Most rows scale by the product of the two: 10 per rank at rank 2 is 20%, so a cost of 125
  // becomes 150. The hazard row is an exception, where 2 at rank 3 still takes off just 2.
  int valuePerRank, rank;
  // A getter rather than a stored value, because the same field is read several times from the
  // run's copy and once from the loaded resource.
  std::function<float(const EconomyAsset&)> field;
  // The base has to equal the number in the Economy JSON that the fixture writes; change one
  // without the other and the row fails before the bane is activated.
  float base, changed;
};

// Lets int fields share the float comparison. The amounts here are small enough for a float to
// hold exactly.
float F(int v) { return static_cast<float>(v); }
}  // namespace

// Takes each row through script creation, double activation, deactivation and reset, reading the
// watched field after the steps that could change it.
TEST_F(BanesTest, TuningScriptsRewriteTheRunCopyFromTheirBasesUntilReset) {
  // Rounding is pinned on both sides of a tie: 10% of 25 is 2.5, which becomes 2 and leaves 23,
  // while 10% of 35 is 3.5, which becomes 4 and leaves 31. The two heals also scale differently:
  // at 20 the inn loses a share, 50 to 40, but the campsite fraction loses 0.2 outright, 0.5 to
  // 0.3 and not 0.4.
  const TuningCase cases[] = {
      {"shop price raised by rank %", ID::PriceSoldGoodsIncreased, 10, 2,
       [](const EconomyAsset& e) { return F(e.ABILITY_COMMON_COST); }, 125, 150},
      {"gold lowered by a negative value %", ID::EnemiesDropLessGold, -10, 1,
       [](const EconomyAsset& e) { return F(e.GOLD_TRASH_EASY_MAX); }, 40, 36},
      {"gold: -2.5 goes to the even -2", ID::EnemiesDropLessGold, -10, 1,
       [](const EconomyAsset& e) { return F(e.GOLD_ELITE_EASY_MIN); }, 25, 23},
      {"gold: -3.5 goes to the even -4", ID::EnemiesDropLessGold, -10, 1,
       [](const EconomyAsset& e) { return F(e.GOLD_ELITE_EASY_MAX); }, 35, 31},
      {"gold lowered by value %", ID::EnemiesDropLessGoldShopsMoreExpensive, 10, 1,
       [](const EconomyAsset& e) { return F(e.GOLD_TRASH_EASY_MIN); }, 20, 18},
      {"and prices raised by rank %", ID::EnemiesDropLessGoldShopsMoreExpensive, 10, 1,
       [](const EconomyAsset& e) { return F(e.ARTIFACT_COMMON_COST); }, 100, 110},
      {"rift damage", ID::CorruptedDamageIncreased, 25, 2, [](const EconomyAsset& e) { return F(e.RIFT_DAMAGE); }, 10,
       15},
      {"inn heal reduced", ID::CampsiteInnHealingReduced, 10, 2,
       [](const EconomyAsset& e) { return F(e.INN_HEAL_AMOUNT); }, 50, 40},
      {"campsite heal reduced", ID::CampsiteInnHealingReduced, 10, 2,
       [](const EconomyAsset& e) { return e.Campsite_Team_Heal_All; }, 0.5f, 0.3f},
      {"campsite heal increased", ID::CampsiteInnHealingIncreased, 10, 1,
       [](const EconomyAsset& e) { return e.Campsite_Team_Heal_All; }, 0.5f, 0.6f},
      {"inn heal increased", ID::CampsiteInnHealingIncreased, 10, 1,
       [](const EconomyAsset& e) { return F(e.INN_HEAL_AMOUNT); }, 50, 55},
      {"shard heal lowered by value %", ID::HealsLessAfterShardBattles, 25, 2,
       [](const EconomyAsset& e) { return F(e.ShardBattle_AfterBattleHeal); }, 12, 6},
      {"shard heal lowered by rank %: 2.4 rounds to 2", ID::HealLessShardBattleCampInns, 10, 2,
       [](const EconomyAsset& e) { return F(e.ShardBattle_AfterBattleHeal); }, 12, 10},
      {"campsite lowered by rank %", ID::HealLessShardBattleCampInns, 10, 2,
       [](const EconomyAsset& e) { return e.Campsite_Team_Heal_All; }, 0.5f, 0.3f},
      {"inn charges lose the value", ID::CapitalInnChargesReduced, 1, 2,
       [](const EconomyAsset& e) { return F(e.INN_CHARGES); }, 3, 1},
      {"upgrade charges never below 0", ID::CapitalInnChargesReduced, 1, 2,
       [](const EconomyAsset& e) { return F(e.ABILITY_SHOP_UPGRADE_CHARGES); }, 1, 0},
      {"essence target", ID::EssenceCostMore, 2, 2, [](const EconomyAsset& e) { return F(e.Fragment_Reward); }, 5, 9},
      {"portal cost", ID::PortalTeleportCostMore, 10, 1,
       [](const EconomyAsset& e) { return F(e.Portal_Teleport_Cost); }, 150, 165},
      {"reroll cost", ID::RerollShopCostIncrease, 25, 1,
       [](const EconomyAsset& e) { return F(e.Alchemist_Reroll_Cost); }, 200, 250},
      {"wound damage", ID::MoreWoundDamage, 10, 1, [](const EconomyAsset& e) { return e.Wound_Damage_Percent; }, 0.2f,
       0.3f},
      {"hazard interval ignores the rank", ID::HazardsAppearOnMap, 2, 3,
       [](const EconomyAsset& e) { return F(e.Hazard_Drop_Steps); }, 10, 8},
      {"threat limit", ID::MaxTurnsPerAct, 10, 1, [](const EconomyAsset& e) { return F(e.MAX_CORRUPTION); }, 60, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows share fields such as INN_HEAL_AMOUNT, so each starts again from the values in the
    // content file instead of what an earlier row left.
    ResetFoundationAssetState();
    auto economy = EconomyAsset::Get();
    // A fatal check, since the handle is dereferenced below; it ends the whole test, not just this
    // row.
    ASSERT_TRUE(economy);
    auto bane = Bane(c.id, c.valuePerRank, c.rank);
    // Creating the script must not write anything itself, which the base check right after it
    // proves.
    bane->Script();  // the bases are copied now
    EXPECT_FLOAT_EQ(c.field(*economy), c.base);
    bane->Activate();
    // A second application would show in the numbers: the rift damage row would go from 10 to 15
    // and on to at least 20.
    bane->Activate();  // never stacks
    // A tolerance is used because fractions such as 0.5 less 0.2 need not come out as exactly the
    // float 0.3.
    EXPECT_NEAR(c.field(*economy), c.changed, 1e-5f);
    bane->Deactivate();  // the change lasts through the run
    EXPECT_NEAR(c.field(*economy), c.changed, 1e-5f);
    // The loaded resource is content: only the run's copy changes.
    EXPECT_FLOAT_EQ(c.field(*engine::Resources::Load<EconomyAsset>("Economy")), c.base);
    // Reset works from the remembered base even though the bane is already switched off, so the
    // order Deactivate then Reset still restores the value.
    bane->Reset();
    EXPECT_FLOAT_EQ(c.field(*economy), c.base);
  }
  EXPECT_EQ(Errors(), 0);
}

// Reset writes back a remembered number rather than undoing its own change, so with two scripts on
// one field the last one reset decides the result. The inn heal goes 50, 40, 36, then 50 and
// finally 40.
TEST_F(BanesTest, TwoScriptsOnOneValueEachPutBackTheirOwnBase) {
  auto economy = EconomyAsset::Get();
  auto reduced = Bane(ID::CampsiteInnHealingReduced, 20, 1);
  reduced->Activate();
  // Fatal because the later numbers build on it: the second script takes its base from this 40.
  ASSERT_EQ(economy->INN_HEAL_AMOUNT, 40);
  auto shard = Bane(ID::HealLessShardBattleCampInns, 10, 1);  // made now: its base is 40
  shard->Activate();
  // 10% of the current 40 is 4, giving 36; working from the file's 50 would have given 45 or 35.
  EXPECT_EQ(economy->INN_HEAL_AMOUNT, 36);
  // Puts back 50, the base this script copied first, and wipes out the other script's reduction as
  // well while that one is still active.
  reduced->Reset();
  EXPECT_EQ(economy->INN_HEAL_AMOUNT, 50);
  shard->Reset();
  EXPECT_EQ(economy->INN_HEAL_AMOUNT, 40);
}

// Besides the economy's limit, this script pushes two numbers through the service hooks, which are
// replaced here by lambdas that record what they receive.
TEST_F(BanesTest, ShorterActsWriteTheRunManagersLimitsOnce) {
  int maxTurns = 0, turnsPerAct = 10, writes = 0;
  // The hooks are shared state, and the two setters capture locals by reference, so they must not
  // be called once this test has returned.
  auto& s = BaneServices::Get();
  s.HasRunManager = [] { return true; };
  s.SetMaxTurns = [&](int v) {
    maxTurns = v;
    ++writes;
  };
  s.SetTurnsPerAct = [&](int v) {
    turnsPerAct = v;
    ++writes;
  };
  s.MaxActTurns = [] { return 90; };

  auto bane = Bane(ID::MaxTurnsPerAct, 10, 1);
  bane->Activate();
  // The economy's 60 less 10. The 30 expected next is a third of the 90 that the MaxActTurns stub
  // returns, and does not come from the 10 that turnsPerAct starts with.
  EXPECT_EQ(maxTurns, 50);
  EXPECT_EQ(turnsPerAct, 30);
  EXPECT_EQ(Count(engine::LogType::Log, "Act Turns Reduced"), 1);
  EXPECT_EQ(Count(engine::LogType::Log, "TurnsPerAct set to 30"), 1);
  bane->Activate();
  // Two writes are one per setter from the first activation; the repeated call adds none.
  EXPECT_EQ(writes, 2);
  bane->Deactivate();
  EXPECT_EQ(Count(engine::LogType::Log, "Act Turns Deactivated"), 1);
  bane->Reset();  // puts the economy's limit back only
  EXPECT_EQ(EconomyAsset::Get()->MAX_CORRUPTION, 60);
  EXPECT_EQ(maxTurns, 50);

  // Without a run manager only the economy changes.
  BaneServices::Reset();
  // The reset above put the limit back to 60, so this new script starts from there and rank 2
  // takes off 20, leaving 40.
  auto alone = Bane(ID::MaxTurnsPerAct, 10, 2);
  alone->Activate();
  EXPECT_EQ(EconomyAsset::Get()->MAX_CORRUPTION, 40);
}

// The value here lives behind a getter and setter service, not in the economy. 20 is written as
// 0.2 at rank 1 and at rank 3 alike, replacing the 0.05 instead of adding to it.
TEST_F(BanesTest, FewerUpgradeCardsIgnoresTheRankAndRestoresTheCollectionsValue) {
  float reduce = 0.05f;
  auto& s = BaneServices::Get();
  s.GetReduceUpdgradeChance = [&] { return reduce; };
  s.SetReduceUpdgradeChance = [&](float v) { reduce = v; };
  for (int rank : {1, 3}) {
    // A new bane per rank, so that each script copies its own base; the reset at the end of the
    // previous round has already brought the variable back to 0.05.
    auto bane = Bane(ID::LessUpgradeCards, 20, rank);
    bane->Activate();
    EXPECT_FLOAT_EQ(reduce, 0.2f) << rank;
    // A marker value no script writes: if the second activation wrote again, 0.2 would replace it.
    reduce = 0.5f;
    bane->Activate();  // ignored while on
    EXPECT_FLOAT_EQ(reduce, 0.5f);
    bane->Deactivate();
    bane->Reset();
    EXPECT_FLOAT_EQ(reduce, 0.05f);
  }
}

TEST_F(BanesTest, PriceHikeWritesItsEngineLines) {
  auto bane = Bane(ID::PriceSoldGoodsIncreased, 10, 1);
  bane->Activate();
  bane->Reset();
  // The match is on the literal text, whose spelling has an s after Price that the enumerator
  // lacks.
  EXPECT_EQ(Count(engine::LogType::Log, "Activating Bane and Price Hiking PricesSoldGoodsIncreased"), 1);
  EXPECT_EQ(Count(engine::LogType::Log, "Resetting Bane PricesSoldGoodsIncreased"), 1);
}

TEST_F(BanesTest, WithoutAnEconomyTuningScriptsChangeNothingAndDoNotFail) {
  // The file has to be gone before the state is reset, so that the next lookup goes to a folder
  // without an economy.
  std::filesystem::remove(dir / "content" / "Economy.json");
  ResetFoundationAssetState();
  for (ID id : {ID::PriceSoldGoodsIncreased, ID::MaxTurnsPerAct, ID::MoreWoundDamage, ID::HazardsAppearOnMap}) {
    auto bane = Bane(id, 10, 1);
    bane->Activate();
    bane->Deactivate();
    bane->Reset();
    // The description must still produce text with no economy to read numbers from.
    EXPECT_FALSE(bane->ToString().empty());
  }
  // A lower bound, because the number of times the failed load is reported is not part of the
  // contract. Errors and exceptions that mention Economy both count.
  EXPECT_GE(Errors("Economy"), 1);
}

TEST_F(BanesTest, FlagScriptsOnlySwitchAndTheirRulesFollowTheRank) {
  for (ID id : {ID::LessShrinesAtStart, ID::CorruptBattles, ID::PortalTakesStep, ID::CursesLastLonger, ID::OneUseShops,
                ID::CorruptionSpreadsOnStep, ID::ArenaPerksCostMore, ID::Arena_MoreEliteBattles}) {
    // For these scripts Reset leaves the switch alone and Deactivate clears it, the reverse of the
    // tuning scripts, where Reset is what undoes the change.
    auto bane = Bane(id, 2, 1);
    bane->Activate();
    EXPECT_TRUE(bane->Script()->Activated) << BaneAsset::IDName(id);
    bane->Reset();
    EXPECT_TRUE(bane->Script()->Activated) << BaneAsset::IDName(id);
    bane->Deactivate();
    EXPECT_FALSE(bane->Script()->Activated) << BaneAsset::IDName(id);
  }
  // In force from the moment it is in the list, switched on or not.
  BaneAsset::ActiveBanes = {Bane(ID::LessShrinesAtStart, 2, 1)};
  EXPECT_TRUE(BaneAsset::IsBaneActive(ID::LessShrinesAtStart));
  // 2 per rank at rank 1; the bane in the list was never activated.
  EXPECT_EQ(BaneAsset::BaneValue(ID::LessShrinesAtStart), 2);
}

// Texts are compared exactly, down to where the percent sign stands. Some multiply by rank, so 25
// at rank 2 reads 50%, while others print the value per rank, so 20 at rank 2 reads -20%. The
// hazard text shows the resulting interval, 10 less 2, and so depends on the fixture's economy.
// The portal rows read True only when both value and rank are nonzero.
TEST_F(BanesTest, TextsFillInTheirNumbers) {
  // clang-format off
  struct Case { ID id; int valuePerRank, rank; const char* text; } cases[] = {
      {ID::MaxTurnsPerAct, 10, 2, "Max Threat reduced by 10"},
      {ID::CorruptedDamageIncreased, 25, 2, "Corrupted Tile Damage Increased by 50%"},
      {ID::EnemiesDropLessGold, -10, 1, "Enemies Drop 10% Less Gold"},
      {ID::LessUpgradeCards, 20, 2, "-20% Upgrade Card Chance"},
      {ID::CampsiteInnHealingReduced, 10, 2, "Campsite and Inn Healing Reduced by 20%"},
      {ID::CampsiteInnHealingIncreased, 10, 2, "Campsite and Inn Healing Increased by 20%"},
      {ID::CapitalInnChargesReduced, 1, 2, "Capital and Inn Charges Reduced by 2"},
      {ID::HealsLessAfterShardBattles, 25, 2, "Heal 25% Less After Shard Battles"},
      {ID::HealLessShardBattleCampInns, 10, 2, "Campsite and Post Shard Battles Healing Reduced by 10%"},
      {ID::PriceSoldGoodsIncreased, 10, 2, "Price Sold Goods Increased by 10%"},
      {ID::EnemiesDropLessGoldShopsMoreExpensive, 10, 1, "Enemies drop -10% Gold and Shops cost +10% Gold"},
      {ID::EssenceCostMore, 2, 2, "Essence upgrades cost +2 more Essence points"},
      {ID::PortalTeleportCostMore, 10, 1, "Portal Teleporting cost +10%, Can't purchase Teleport Charges at Portals"},
      {ID::RerollShopCostIncrease, 25, 1, "Shop Reroll costs increased by +25%"},
      {ID::MoreWoundDamage, 10, 1, "Wound Damage Percent increased by +10%"},
      {ID::HazardsAppearOnMap, 2, 3, "Hazards drop on the Map every 8 steps"},
      {ID::LessShrinesAtStart, 2, 2, "4 Less Shrines At Start"},
      {ID::LessLootcachesAtStart, 1, 1, "1 Less Lootcaches At Start"},
      {ID::LessCampfiresAtStart, 1, 2, "2 Less Campfires At Start"},
      {ID::LessOraclesAtStart, 1, 1, "1 Less Oracles At Start"},
      {ID::LessShrinesLootCacheCampAtStart, 1, 2, "1 Less Shrines, Loot Caches, and Campsites at the Start of the Run"},
      {ID::CorruptBattles, 3, 1, "3 Corrupted Normal Battles per Province at the start of each run"},
      {ID::CorruptionSpreadsOnStep, 1, 1, "Corrupted Nodes appear on used nodes every Morning and Evening"},
      {ID::PortalTakesStep, 1, 0, "Portal Uses Step: False"},
      {ID::PortalTakesStep, 0, 1, "Portal Uses Step: False"},
      {ID::PortalTakesStep, 1, 1, "Portal Uses Step: True"},
      {ID::CursesLastLonger, 1, 2, "Curses Last 2 Battles Longer"},
      {ID::MoreCorruptionAtDusk, 2, 1, "+2 More Corruption At Dusk"},
      {ID::OneUseShops, 1, 1, "Shops disappear after one use: False"},  // in force, shown False
      {ID::OneUseShops, 2, 1, "Shops disappear after one use: True"},
      {ID::OneUseShops, 1, 0, "Shops disappear after one use: False"},
      {ID::Arena_ExtraConditionOnDeath, 25, 1, "Arena Extra Condition On Death: %25"},
      {ID::Arena_MoreEliteBattles, 50, 2, "Arena %100 More Elite Battles"},
      {ID::Arena_EnemyMutationChance, 10, 1, "Arena 10% More Enemy Mutations"},
      {ID::Arena_MoreBattleMutations, 10, 1, "Arena %10 More Battle Mutations"},
  };
  // clang-format on
  for (const auto& c : cases)
    EXPECT_EQ(Bane(c.id, c.valuePerRank, c.rank)->ToString(), c.text) << BaneAsset::IDName(c.id);
}
