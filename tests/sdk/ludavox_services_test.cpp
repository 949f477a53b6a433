// The four services' records and facades: the public leaderboard and stat records keep only what is whole,
// the desktop's stand-in answers cloud save with empty successes, fails leaderboards and stats as not
// implemented and answers identity lookups with ErrorUnknown, and an answer handed to the main thread arrives
// in the bridge's frame update, whichever thread completed it.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/object.h"
#include "foundation/assets/foundation_assets.h"
#include "sdk/ludavox_sdk.h"
#include "support/app_fixture.h"

namespace ludavox_services_test {
namespace {

using namespace Ludavox;
namespace SL = SerializableLeaderboardsModels;
namespace SS = SerializableStatModels;

class ServicesTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("ludavox_services");
    RegisterFoundationAssetTypes();
  }
  void TearDown() override { CloseApp(); }
};

// The three numbers differ on purpose, so a conversion that swaps two fields shows: position 3
// gives rank 4 and score 300.
SL::LeaderboardEntry Entry(int position, const std::string& id, std::optional<std::string> handle) {
  return SL::LeaderboardEntry{position, position + 1, 100 * position, SL::LeaderboardPlayerIdentity{id, handle}};
}

TEST(LeaderboardRecords, APageIsMadeOnlyWhenBothCursorsAndTheEntriesArePresent) {
  // The three entries carry a handle as text, as an empty string and not at all, so one page
  // covers the three forms a handle can arrive in.
  SL::LeaderboardEntryPage whole{
      "s", "e", true, false,
      std::vector<SL::LeaderboardEntry>{Entry(1, "p1", "one"), Entry(2, "p2", ""), Entry(3, "p3", std::nullopt)}};
  LeaderboardEntriesResult ok(SL::LeaderboardEntriesResult{0, whole});
  // This must be an ASSERT, because the lines below dereference the page and a missing one has to
  // end the test here.
  ASSERT_TRUE(ok.page);
  EXPECT_EQ(ok.page->startCursor, "s");
  EXPECT_EQ(ok.page->endCursor, "e");
  EXPECT_TRUE(ok.page->hasMoreBeforeStart);
  EXPECT_FALSE(ok.page->hasMoreAfterEnd);
  ASSERT_EQ(ok.page->leaderboardEntries.size(), 3u);
  EXPECT_EQ(ok.page->leaderboardEntries[0].playerIdentity.handle, std::optional<std::string>("one"));
  EXPECT_EQ(ok.page->leaderboardEntries[1].playerIdentity.playerId, "p2");
  EXPECT_FALSE(ok.page->leaderboardEntries[1].playerIdentity.handle) << "an empty handle is none";
  EXPECT_FALSE(ok.page->leaderboardEntries[2].playerIdentity.handle);
  EXPECT_EQ(ok.page->leaderboardEntries[2].rank, 4);
  EXPECT_EQ(ok.page->leaderboardEntries[2].score, 300);

  // Each case lacks exactly one part. The entry list in the first two is empty but present, so
  // only the absent cursor can be what drops the page.
  struct Case {
    const char* what;
    SL::LeaderboardEntryPage page;
  } cases[] = {
      {"no end cursor", {"s", std::nullopt, false, false, std::vector<SL::LeaderboardEntry>{}}},
      {"no start cursor", {std::nullopt, "e", false, false, std::vector<SL::LeaderboardEntry>{}}},
      {"no entry list", {"s", "e", false, false, std::nullopt}},
  };
  for (const Case& c : cases) {
    LeaderboardEntriesResult r(SL::LeaderboardEntriesResult{0, c.page});
    // The status stays Ok although the page is dropped, so a caller has to test the page as well
    // and cannot take Ok as proof of one.
    EXPECT_EQ(r.status, LeaderboardStatus::Ok) << c.what;
    EXPECT_FALSE(r.page) << c.what;
  }
  // A status no enumerator names passes through as its number.
  LeaderboardEntriesResult odd(SL::LeaderboardEntriesResult{4242, std::nullopt});
  EXPECT_EQ(static_cast<int>(odd.status), 4242);
  EXPECT_EQ(StatusName(odd.status), "4242");
}

TEST(LeaderboardRecords, AnEntryNeedsItsIdentityAndAnInfoItsName) {
  EXPECT_TRUE(LeaderboardEntryResult(SL::LeaderboardEntryResult{0, Entry(1, "p", "h")}).entry);
  // This is the same entry that was accepted just above, with nothing but its identity removed, so
  // the identity alone decides the different result.
  SL::LeaderboardEntry anonymous = Entry(1, "p", "h");
  anonymous.playerIdentity.reset();
  EXPECT_FALSE(LeaderboardEntryResult(SL::LeaderboardEntryResult{0, anonymous}).entry);
  EXPECT_FALSE(LeaderboardEntryResult(SL::LeaderboardEntryResult{2000, std::nullopt}).entry);

  LeaderboardInfoResult info(SL::LeaderboardInfoResult{0, SL::LeaderboardInfo{7, "board"}});
  ASSERT_TRUE(info.leaderboardInfo);
  EXPECT_EQ(info.leaderboardInfo->count, 7);
  EXPECT_EQ(info.leaderboardInfo->name, "board");
  EXPECT_FALSE(
      LeaderboardInfoResult(SL::LeaderboardInfoResult{0, SL::LeaderboardInfo{7, std::nullopt}}).leaderboardInfo);
}

TEST(StatRecords, AStatWithoutANameIsLeftOut) {
  // The submitted and the aggregated value differ, 3 against 40, so a result that mixed up the two
  // stats would fail here.
  Stats::SubmitStatResult both(SS::SerializedSubmitStatResponse{0, SS::SerializedStatItem{"kills", 3},
                                                                SS::SerializedAggregatedStat{"kills", 40}});
  ASSERT_TRUE(both.submittedStat && both.aggregatedStat);
  EXPECT_EQ(both.submittedStat->value(), 3);
  EXPECT_EQ(both.aggregatedStat->value(), 40);

  // The name is checked for each stat on its own: the submitted one survives although the
  // aggregated one beside it has an empty name. The error status drops neither. An empty name here
  // and an absent one below are treated alike.
  Stats::SubmitStatResult unnamed(
      SS::SerializedSubmitStatResponse{1009, SS::SerializedStatItem{"kills", 3}, SS::SerializedAggregatedStat{"", 40}});
  EXPECT_EQ(unnamed.status, Stats::StatsStatus::ErrorInternal);
  EXPECT_TRUE(unnamed.submittedStat);
  EXPECT_FALSE(unnamed.aggregatedStat);
  EXPECT_FALSE(
      Stats::AggregatedStatResult(SS::SerializedAggregatedStatResult{0, SS::SerializedAggregatedStat{std::nullopt, 1}})
          .aggregatedStat);
}

TEST_F(ServicesTest, TheDesktopAnswersCloudSaveEmptyAndRefusesLeaderboardsAndStats) {
  // Get() is called with no frame stepped since the request, so these answers cannot depend on the
  // bridge's update. The test creates no bridge at all.
  LudavoxCloudSave::ReadSlotResult r = LudavoxCloudSave::ReadSlot("highscores").Get();
  EXPECT_EQ(r.status, LudavoxCloudSave::CloudSaveStatus::Ok);
  EXPECT_FALSE(r.slotInfo);
  EXPECT_FALSE(r.conflictResolution);

  LudavoxCloudSave::SlotInfo bytes(LudavoxCloudSave::Bytes{1, 2, 3});
  EXPECT_EQ(LudavoxCloudSave::SaveSlot("highscores", bytes).Get().status, LudavoxCloudSave::CloudSaveStatus::Ok);
  EXPECT_TRUE(LudavoxCloudSave::GetSlotIds().Get().slotIds.empty());
  EXPECT_EQ(LudavoxCloudSave::DeleteSlot("highscores").Get().status, LudavoxCloudSave::CloudSaveStatus::Ok);
  EXPECT_EQ(
      LudavoxCloudSave::ResolveConflict("highscores", LudavoxCloudSave::CloudSaveResolution::KeepLocal).Get().status,
      LudavoxCloudSave::CloudSaveStatus::Ok);

  GetPlayerIdentitiesResult ids = LudavoxPlayerIdentity::GetPlayerIdentities({"a", "b"}).Get();
  EXPECT_EQ(ids.status, RequestStatus::ErrorUnknown);
  EXPECT_FALSE(ids.description);
  EXPECT_FALSE(ids.identities);
  EXPECT_FALSE(LudavoxPlayerIdentity::GetCurrentPlayer());

  // The exception comes out of the call itself. Get() is never reached, so a caller that only
  // looks for failures in the future's result would miss these.
  EXPECT_THROW(Leaderboards::GetTopEntries("board", 10), std::logic_error);
  EXPECT_THROW(Leaderboards::GetLeaderboardInfo("board"), std::logic_error);
  EXPECT_THROW(Stats::SubmitStat(Stats::StatItem("kills", 1)), std::logic_error);
  EXPECT_THROW(Stats::GetAggregatedStat("kills"), std::logic_error);
}

TEST_F(ServicesTest, AnAnswerHandedToTheMainThreadArrivesInTheBridgesFrameUpdate) {
  engine::GameObject::Create("bridge")->AddComponent<SdkProvider>();
  app->Step(1.0f / 60);
  const std::thread::id main = std::this_thread::get_id();
  // Many library threads answer at once; every continuation runs once, on the main thread.
  constexpr int kAnswers = 16;
  // The vector gets its full size here and never grows, because the threads below hold references
  // to its elements until they are joined.
  std::vector<Promise<int>> promises(kAnswers);
  // Both variables are plain, without a lock or an atomic. That holds only because the
  // continuations run on the main thread, which is the very rule under test.
  int ran = 0;
  bool allOnMain = true;
  // The continuations are attached before any promise is completed, so each answer has to cross
  // over from a library thread.
  for (auto& p : promises)
    ThenOnMainThread<int>(p.GetFuture(), [&](const Future<int>& f) {
      // Each answer is 1, so the sum counts the continuations: 16 answers give 16, and a lost or
      // doubled one would change the total.
      ran += f.Get();
      allOnMain = allOnMain && std::this_thread::get_id() == main;
    });
  std::vector<std::thread> library;
  for (auto& p : promises) library.emplace_back([&p] { p.SetResult(1); });
  // After the joins, every SetResult has returned. A count of 0 on the next line therefore means
  // that the answers are waiting in the queue, not that they are still to come.
  for (auto& t : library) t.join();
  EXPECT_EQ(ran, 0) << "nothing runs before the frame";
  app->Step(1.0f / 60);
  EXPECT_EQ(ran, kAnswers);
  EXPECT_TRUE(allOnMain);
  EXPECT_EQ(ResponseManager::Pending(), 0u);
}

// The frame's drain runs what is queued until nothing is left, whatever was queued when it began:
// an answer queued by another answer's continuation runs in the same frame, and a frame with
// nothing queued runs nothing.
TEST_F(ServicesTest, AnAnswerQueuedByAnotherRunsInTheSameFrame) {
  engine::GameObject::Create("bridge")->AddComponent<SdkProvider>();
  app->Step(1.0f / 60);
  std::vector<std::string> ran;
  std::thread library([&ran] {
    ResponseManager::AddNewResponseFromAnyThread([&ran] {
      ran.push_back("first");
      ResponseManager::AddNewResponseFromAnyThread([&ran] { ran.push_back("queued by the first"); });
    });
  });
  // The join comes before the queue is read, so the first answer is certain to be in it.
  library.join();
  // Only the outer answer counts here. The inner one does not enter the queue until the outer one
  // runs, inside the frame below.
  EXPECT_EQ(ResponseManager::Pending(), 1u);
  app->Step(1.0f / 60);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "queued by the first"}));
  EXPECT_EQ(ResponseManager::Pending(), 0u);
  app->Step(1.0f / 60);
  EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
}  // namespace ludavox_services_test
