// The hero roster keeps its rows in memory as it reads and writes them: every answer is what the
// file holds, after a write, after a write the file refused, and for a new roster on the same file.

#include <optional>

#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "persistence/battle_history.h"
#include "persistence/database_manager.h"
#include "persistence/hero_collection.h"
#include "persistence/save_game.h"
#include "persistence/store_answers.h"
#include "persistence/store_checkpoints.h"
#include "persistence/store_support.h"

namespace store_test {
namespace {

class HeroRosterTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ProfilesManager::LoadProfile(ProfileSlotID::One);
    store_answers::Install();
  }
  void TearDown() override {
    store_answers::Uninstall();
    StoreTest::TearDown();
  }
  // A shipped hero with a path of its own, and another hero's path.
  void PickHeroes() {
    for (const auto& h : HeroCollection::Instance().All(HeroCollection::Source::All)) {
      if (h->HeroCards.Paths.empty() || !h->HeroCards.Paths[0].get()) continue;
      (hero ? other : hero) = h;
      if (other) break;
    }
    ASSERT_TRUE(hero && other) << "the shipped content has two heroes with a path";
    HeroCollection::Instance().Unlock(hero);
  }
  std::shared_ptr<HeroAsset> hero, other;
};

TEST_F(HeroRosterTest, AnswersFollowTheWritesAndANewRosterReadsThemFromTheFile) {
  PickHeroes();
  auto& roster = HeroCollection::Instance();
  const auto ownPath = hero->HeroCards.Paths[0].get();
  const auto otherPath = other->HeroCards.Paths[0].get();
  ASSERT_NE(ownPath->ID, otherPath->ID);
  ASSERT_EQ(roster.GetCurrentPath(*hero)->ID, ownPath->ID);
  ASSERT_TRUE(hero->Ultimate());
  EXPECT_EQ(hero->Ultimate()->ID, ownPath->Ultimate.get()->ID);

  roster.SetXP(*hero, 1200);
  roster.SetCurrentPath(*hero, otherPath.get());
  // The ultimate the battle reads follows the path at once.
  EXPECT_EQ(roster.GetCurrentPath(*hero)->ID, otherPath->ID);
  ASSERT_TRUE(hero->Ultimate());
  EXPECT_EQ(hero->Ultimate()->ID, otherPath->Ultimate.get()->ID);
  EXPECT_EQ(roster.GetXP(*hero), 1200);

  HeroCollection::ChangeProfileOfInstance();
  auto& again = HeroCollection::Instance();
  EXPECT_EQ(again.GetXP(*hero), 1200);
  EXPECT_EQ(again.GetCurrentPath(*hero)->ID, otherPath->ID);
  ASSERT_TRUE(again.FromID(hero->ID));
  EXPECT_TRUE(again.Unlocked(*again.FromID(hero->ID)));
}

TEST_F(HeroRosterTest, AWriteTheFileRefusedLeavesTheFilesAnswer) {
  PickHeroes();
  auto& roster = HeroCollection::Instance();
  roster.SetXP(*hero, 300);
  {
    // Another program holds the file while the roster writes.
    db::Connection holder(SlotFile().string());
    holder.Exec("BEGIN EXCLUSIVE");
    logs.clear();
    roster.SetXP(*hero, 900);
    EXPECT_EQ(Logged(engine::LogType::Error, "the hero roster: writing the row of " + hero->ID), 1);
    roster.SetCurrentPath(*hero, other->HeroCards.Paths[0].get().get());
    holder.Exec("ROLLBACK");
  }
  EXPECT_EQ(roster.GetXP(*hero), 300);
  EXPECT_EQ(roster.GetCurrentPath(*hero)->ID, hero->HeroCards.Paths[0].get()->ID);
}

// The end of a battle writes through one batch: the roster's experience, a run's save and the
// battle's record reach the file in one commit; when the commit is refused (the disk is full)
// none of them does, the failure is reported and the roster answers what the file holds.
TEST_F(HeroRosterTest, ABatchStoresItsWritesInOneCommitOrNone) {
  HeldDisk::Scope disk;
  PickHeroes();
  HeroCollection::Instance().Unlock(other);
  auto& roster = HeroCollection::Instance();
  roster.SetXP(*hero, 100);
  roster.SetXP(*other, 100);
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "committed");
    const std::string run = refused ? "run-2" : "run-1";
    BattleHistory::Instance().Start(run)->Turns = 4;
    const uint64_t before = db::CommitsLogged();
    logs.clear();
    {
      SlotWriteBatch writes("the battle's end");
      roster.AddXP(*hero, 15);
      roster.AddXP(*other, 15);
      Settings::LastSeed = refused ? 2 : 1;
      EXPECT_TRUE(SaveGame::Save(PreSave()));
      BattleHistory::Instance().End();
      if (refused) HeldDisk::Get().broken = HeldDisk::Break::Logs;
      EXPECT_EQ(writes.Commit(), !refused);
      HeldDisk::Get().broken = HeldDisk::Break::Nothing;
    }
    EXPECT_EQ(db::CommitsLogged() - before, refused ? 0u : 1u);
    EXPECT_EQ(Logged(engine::LogType::Error, "Profile slot One, the battle's end: the writes were not stored"),
              refused ? 1 : 0);
    EXPECT_EQ(roster.GetXP(*hero), 115);
    EXPECT_EQ(roster.GetXP(*other), 115);
    SaveGame::Clear();
    EXPECT_EQ(SaveGame::Get(SaveGameSlot::One)->Entry().Seed, 1);
    std::vector<BattleEntry> rows = BattleHistory::Instance().FindAll(run);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Completed, !refused);
    EXPECT_EQ(rows[0].Turns, refused ? 0 : 4);
  }
  // The stores write on their own connections again.
  roster.SetXP(*hero, 40);
  HeroCollection::ChangeProfileOfInstance();
  EXPECT_EQ(HeroCollection::Instance().GetXP(*hero), 40);
}

}  // namespace
}  // namespace store_test
