// The two developer panels of the publisher library, opened in their scene the way a developer
// opens them and pressed through their buttons, over a scripted library that answers off the
// main thread: the leaderboard table's rows, cursors and messages, the stat buttons, the count
// and value checks, the SDK panel's debug text, the save that resolves its own conflict, the
// save-and-read loop and the identity lookup.

#include "sdk/sdk_test_panels.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/foundation_assets.h"
#include "sdk/ludavox_sdk_dummy.h"
#include "support/app_fixture.h"
#include "support/screen_readability.h"

namespace sdk_test_panels_test {
namespace {

using namespace Ludavox;
using engine::GameObject;

// Answers a call the way a library with threads of its own does: the future is returned at once
// and completed from another thread, possibly before the caller has looked at it.
template <class T>
Future<T> OffMainThread(T result) {
  Promise<T> p;
  Future<T> f = p.GetFuture();
  // The detached thread owns copies of the promise and the result, because both locals are gone
  // once this function returns. The copied promise has to share its state with the original, or
  // the returned future would never be answered.
  std::thread([p, result]() mutable { p.SetResult(result); }).detach();
  return f;
}

// Links a test with the scripted services: the test fills in the answers before it presses a
// button, and the services append a line to calls as they are called. An answer is copied when its
// call is made, so changing the script afterwards does not alter one already on its way.
struct Script {
  std::vector<std::string> calls;
  LeaderboardEntriesResult entries;
  LeaderboardInfoResult info;
  Stats::SubmitStatResult submitted;
  std::map<std::string, LudavoxCloudSave::Bytes> slots;
  bool conflictOnSave = false;
  int32_t corruptReadAt = -1;  // the read (counted from 0) that answers other bytes
  // Counts on through the whole test and is not reset between two runs of the loop, so an index
  // for corruptReadAt has to be taken relative to it.
  int reads = 0;
  std::optional<PlayerIdentity> current;
  GetPlayerIdentitiesResult identities;
  LudavoxCloudSave::GetSlotIdsResult slotIds;
};

struct ScriptedLeaderboards : SdkApi::Leaderboards {
  explicit ScriptedLeaderboards(Script& s) : script(s) {}
  // A reference, since a new object is made for each GetLeaderboards call: whichever object the
  // panel holds, its calls land in the same log.
  Script& script;
  Future<LeaderboardEntriesResult> GetTopEntries(const std::string& n, int c) override {
    // The line is logged on the calling thread before the answer's thread starts, so a test may
    // check it right after the press without running a frame.
    script.calls.push_back("top " + n + " " + std::to_string(c));
    return OffMainThread(script.entries);
  }
  Future<LeaderboardEntriesResult> GetMoreEntries(const std::string& n, int c, const std::string& cursor,
                                                  FetchDirection d) override {
    script.calls.push_back("more " + n + " " + std::to_string(c) + " " + cursor + " " +
                           (d == FetchDirection::After ? "after" : "before"));
    return OffMainThread(script.entries);
  }
  Future<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(const std::string& n, int c) override {
    script.calls.push_back("around " + n + " " + std::to_string(c));
    return OffMainThread(script.entries);
  }
  Future<LeaderboardEntryResult> GetCurrentPlayerEntry(const std::string& n) override {
    script.calls.push_back("mine " + n);
    // The script holds no answer for this call, so it returns a default result with no entry.
    return OffMainThread(LeaderboardEntryResult{});
  }
  Future<LeaderboardInfoResult> GetLeaderboardInfo(const std::string& n) override {
    script.calls.push_back("info " + n);
    return OffMainThread(script.info);
  }
};

struct ScriptedStats : SdkApi::Stats {
  explicit ScriptedStats(Script& s) : script(s) {}
  Script& script;
  // There is no future to wait for here, so the panel can only report that the stat was sent. The
  // log writes \"stat\" for this call and \"statnow\" for the one with an answer, which keeps the
  // two buttons apart.
  void SubmitStat(const ::Ludavox::Stats::StatItem& i) override {
    script.calls.push_back("stat " + i.name() + " " + std::to_string(i.value()));
  }
  Future<::Ludavox::Stats::SubmitStatResult> SubmitStatNow(const ::Ludavox::Stats::StatItem& i) override {
    script.calls.push_back("statnow " + i.name() + " " + std::to_string(i.value()));
    return OffMainThread(script.submitted);
  }
  Future<::Ludavox::Stats::AggregatedStatResult> GetAggregatedStat(const std::string& n) override {
    script.calls.push_back("aggregated " + n);
    return OffMainThread(::Ludavox::Stats::AggregatedStatResult{});
  }
};

// The desktop stand-in with a scripted cloud, leaderboards, stats and player service.
struct ScriptedSdk : LudavoxSdkDummyImpl {
  // Static because the provider's factory builds this object without arguments. The fixture has to
  // set the pointer before a service is called and keep it set until the app has closed.
  static inline Script* script = nullptr;
  std::shared_ptr<SdkApi::Leaderboards> GetLeaderboards() override {
    return std::make_shared<ScriptedLeaderboards>(*script);
  }
  std::shared_ptr<SdkApi::Stats> GetStats() override { return std::make_shared<ScriptedStats>(*script); }
  Future<LudavoxCloudSave::SaveSlotResult> SaveSlot(const std::string& id,
                                                    const LudavoxCloudSave::SlotInfo& info) override {
    script->calls.push_back("save " + id);
    // The bytes are stored even when a conflict is about to be reported, so a test can inspect
    // what was sent in either case. A slot without bytes is stored as an empty one.
    script->slots[id] = info.GetDataBytes().value_or(LudavoxCloudSave::Bytes{});
    LudavoxCloudSave::SaveSlotResult r;
    if (script->conflictOnSave) {
      r.status = LudavoxCloudSave::CloudSaveStatus::SlotConflict;
      // An empty conflict record is enough, since the status and the presence of the record are
      // what mark the conflict.
      r.conflictResolution.emplace();
    }
    return OffMainThread(r);
  }
  Future<LudavoxCloudSave::ReadSlotResult> ReadSlot(const std::string& id) override {
    script->calls.push_back("read " + id);
    LudavoxCloudSave::ReadSlotResult r;
    auto found = script->slots.find(id);
    // A slot that was never saved answers with the default status and no slot info, not with an
    // error.
    if (found != script->slots.end()) r.slotInfo = LudavoxCloudSave::SlotInfo(found->second);
    // The count is compared before it is raised, so the first read is number 0 and the default of
    // -1 never matches. The bytes 1, 0, 0, 0 stand for the number 1, least significant byte first,
    // and replace whatever was saved.
    if (script->reads++ == script->corruptReadAt)
      r.slotInfo = LudavoxCloudSave::SlotInfo(LudavoxCloudSave::Bytes{1, 0, 0, 0});
    return OffMainThread(r);
  }
  Future<LudavoxCloudSave::ResolveConflictResult> ResolveConflict(const std::string& id,
                                                                  LudavoxCloudSave::CloudSaveResolution res) override {
    script->calls.push_back("resolve " + id + " " + std::to_string(static_cast<int>(res)));
    return OffMainThread(LudavoxCloudSave::ResolveConflictResult{});
  }
  // Neither this call nor GetCurrentPlayer writes a line to calls, so tests of these two have to
  // look at the panel's text instead.
  Future<LudavoxCloudSave::GetSlotIdsResult> GetSlotIds() override { return OffMainThread(script->slotIds); }
  std::optional<PlayerIdentity> GetCurrentPlayer() override { return script->current; }
  Future<GetPlayerIdentitiesResult> GetPlayerIdentities(const std::vector<std::string>& ids) override {
    std::string line = "identities";
    // The ids are joined in the order they were passed, so the logged line also checks the order:
    // a and b give \"identities a b\".
    for (const auto& id : ids) line += " " + id;
    script->calls.push_back(line);
    return OffMainThread(script->identities);
  }
};

// What the debug text shows of a text no longer than its first 200 characters.
std::string Shown(const std::string& text) { return text.substr(0, 200) + " ...(" + std::to_string(text.size()) + ")"; }

LeaderboardEntry Entry(int pos, const std::string& id, std::optional<std::string> handle) {
  LeaderboardEntry e;
  e.position = pos;
  e.rank = pos;
  // The score falls as the position rises, as on a real board: position 1 has 999 and position 3
  // has 997.
  e.score = 1000 - pos;
  e.playerIdentity = {id, std::move(handle)};
  return e;
}

class PanelsTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("sdk_panels");
    RegisterFoundationAssetTypes();
    // The script pointer is set before the factory is installed and before the bridge exists, so
    // no service call can come ahead of it.
    ScriptedSdk::script = &script;
    SdkProvider::InitializeSdkImpl([] { return std::make_shared<ScriptedSdk>(); });
    GameObject* bridge = GameObject::Create("bridge");
    // The scene load below would otherwise take the bridge away with the old scene, and answers
    // from other threads would have nothing left to deliver them.
    engine::DontDestroyOnLoad(bridge);
    bridge->AddComponent<SdkProvider>();
    SdkTester::RegisterScene();
    engine::SceneManager::LoadScene(SdkTester::SCENE);
    // The tester is looked up only after a frame has run with the new scene. The ASSERT below
    // stops the test at once if it is not there.
    Frame();
    tester = GameObject::FindObjectOfType<SdkTester>();
    ASSERT_TRUE(tester);
  }
  void TearDown() override {
    // The app closes while the script pointer is still set, so anything that calls the library
    // during shutdown still finds its script.
    CloseApp();
    ScriptedSdk::script = nullptr;
  }
  void Frame() { app->Step(1.0f / 60); }
  void Press(GameObject* root, const std::string& button) {
    // The button is found by name below the given root, so equal names under different roots do
    // not clash. The ASSERT leaves only this helper, not the calling test, which goes on after a
    // failed press.
    GameObject* b = SdkTester::GetChildWithName(root, button);
    ASSERT_TRUE(b) << button;
    // The click handler is invoked directly, without a pointer event or a frame, so whatever it
    // does at once can be checked on the next line.
    b->GetComponent<engine::Button>()->onClick.Invoke();
  }
  // Frames until the panel's answer has been drawn.
  void Settle() {
    // The answers come from real threads, so frames alone could be over before one arrives. The
    // sleeps add at least 60 ms of real time to the 30 frames, which are half a second of game
    // time.
    for (int i = 0; i < 30; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  LeaderboardsPanel* OpenLeaderboards() {
    Press(tester->gameObject(), "showLeaderboard");
    Frame();
    return tester->leaderboardsPanel.get();
  }
  void Type(LeaderboardsPanel* panel, const std::string& field, const std::string& text) {
    SdkTester::GetChildWithName(panel->gameObject(), field)->GetComponent<engine::InputField>()->SetText(text);
  }

  // The test framework builds a new fixture for each test, so every test begins with an empty log
  // and default answers.
  Script script;
  SdkTester* tester = nullptr;
};

TEST_F(PanelsTest, APageDrawsItsRowsWithCursorsAtTheEndsAndACursorPicksTheNextFetch) {
  LeaderboardsPanel* panel = OpenLeaderboards();
  ASSERT_TRUE(panel && panel->gameObject()->activeInHierarchy());
  EXPECT_EQ(panel->leaderboardName, "SAMPLE_LEADERBOARD");
  EXPECT_EQ(panel->leaderboardValue, "10");
  script.entries.page.emplace();
  script.entries.page->startCursor = "cur-start";
  script.entries.page->endCursor = "cur-end";
  script.entries.page->leaderboardEntries = {Entry(1, "id-1", "Ana"), Entry(2, "id-2", std::nullopt),
                                             Entry(3, "id-3", "Cy")};
  Press(panel->gameObject(), "GetTopEntries");
  Settle();
  ASSERT_EQ(panel->resultRows.size(), 3u);
  // The first row lies at -700 and each further one 75 lower, so the third is at -700 - 2 * 75 =
  // -850.
  const float ys[] = {-700, -775, -850};
  // Only the ends of a page have a cursor to continue from: the first row offers the start cursor,
  // the last row the end cursor, and the middle row's button is hidden.
  const bool cursorShown[] = {true, false, true};
  for (int i = 0; i < 3; ++i) {
    GameObject* row = panel->resultRows[i].get();
    ASSERT_TRUE(row);
    EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->anchoredPosition().y, ys[i]);
    EXPECT_EQ(SdkTester::GetChildWithName(row, "CursorButton")->activeSelf(), cursorShown[i]) << i;
  }
  auto text = [](GameObject* row, const char* name) {
    return SdkTester::GetChildWithName(row, name)->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(text(panel->resultRows[1].get(), "Name"), "id-2") << "no handle: the player id";
  EXPECT_EQ(text(panel->resultRows[0].get(), "Score"), "999");
  EXPECT_EQ(text(SdkTester::GetChildWithName(panel->resultRows[0].get(), "CursorButton"), "Label"), "cur-start");

  // Pressing a row's cursor only copies it into the panel's cursor value. Nothing is fetched until
  // one of the two buttons for more entries is pressed.
  Press(panel->resultRows[2].get(), "CursorButton");
  EXPECT_EQ(panel->cursorValue, "cur-end");
  Press(panel->gameObject(), "GetMoreAfter");
  Settle();
  EXPECT_EQ(script.calls.back(), "more SAMPLE_LEADERBOARD 10 cur-end after");
  Press(panel->gameObject(), "GetMoreBefore");
  EXPECT_EQ(script.calls.back(), "more SAMPLE_LEADERBOARD 10 cur-end before");
  // The call was already checked above without waiting. This lets its answer arrive, so the
  // picture below is taken of finished rows.
  Settle();

  test_support::ShotDisplay display;
  display.Open();
  Frame();
  display.Keep("sdk_leaderboards_panel");
  EXPECT_EQ(test_support::FaultsUnder({panel->gameObject()}), std::vector<std::string>{});
}

TEST_F(PanelsTest, CountsAndValuesThatAreNoNumbersSendNothing) {
  LeaderboardsPanel* panel = OpenLeaderboards();
  Type(panel, "GetEntriesCount", "ten");
  Press(panel->gameObject(), "GetTopEntries");
  Press(panel->gameObject(), "GetSurrounding");
  // The text begins with digits, so a parser that stops at the first bad character would take it
  // for 12. The whole text has to be a number.
  Type(panel, "submitStatValueInputField", "12x");
  Press(panel->gameObject(), "SubmitStat");
  Press(panel->gameObject(), "SubmitStatNow");
  EXPECT_TRUE(script.calls.empty());
  Frame();
  // Two lines are expected, one from each of the two count buttons. The panel's own message stays
  // empty, so the log is where the refusal shows.
  EXPECT_EQ(Logged(engine::LogType::Log, "Invalid leaderboard count value ten"), 2);
  EXPECT_EQ(panel->ResultMessage(), "");

  // Zero is a number, so it is sent on unchanged: the panel checks the form of the text, not
  // whether the count makes sense.
  Type(panel, "GetEntriesCount", "0");
  Press(panel->gameObject(), "GetTopEntries");
  EXPECT_EQ(script.calls.back(), "top SAMPLE_LEADERBOARD 0");
}

TEST_F(PanelsTest, TheStatButtonsAndTheInfoShowTheirMessages) {
  LeaderboardsPanel* panel = OpenLeaderboards();
  Press(panel->gameObject(), "SubmitStat");
  EXPECT_EQ(script.calls.back(), "stat SAMPLE_STAT 10");
  EXPECT_EQ(panel->ResultMessage(), "Stat fired and forgotten!") << "at once";

  script.submitted.status = Stats::StatsStatus::Ok;
  script.submitted.submittedStat.emplace("SAMPLE_STAT", 10);
  script.submitted.aggregatedStat.emplace("SAMPLE_STAT", 55);
  Press(panel->gameObject(), "SubmitStatNow");
  Settle();
  EXPECT_EQ(panel->ResultMessage(),
            "SubmitStatNow status: Ok(0)\nsubmittedStat = (SAMPLE_STAT, 10)\naggregatedStat = (SAMPLE_STAT, 55)");

  // With an error status the message names the status alone. The name and the count appear only in
  // the Ok case below.
  script.info.status = LeaderboardStatus::ErrorNetwork;
  Press(panel->gameObject(), "GetInfo");
  Settle();
  EXPECT_EQ(panel->ResultMessage(), "Error result, status: ErrorNetwork");
  script.info.status = LeaderboardStatus::Ok;
  script.info.leaderboardInfo = LeaderboardInfo{42, "SAMPLE_LEADERBOARD"};
  Press(panel->gameObject(), "GetInfo");
  Settle();
  EXPECT_EQ(panel->ResultMessage(), "Status: Ok, Count: 42, Name: SAMPLE_LEADERBOARD");

  Press(panel->gameObject(), "Exit");
  // Exit hides the panel's object and does not destroy it, which is why it can still be asked for
  // its state here.
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(PanelsTest, TheDebugTextShowsTwoHundredCharactersAndTheFullLength) {
  // The tail is added to short texts as well: hello gives \"hello ...(5)\". For 300 characters,
  // 200 are shown, yet the number is still the full 300.
  const std::pair<std::string, std::string> cases[] = {
      {"hello", "hello ...(5)"},
      {std::string(300, 'x'), std::string(200, 'x') + " ...(300)"},
  };
  for (const auto& [text, shown] : cases) {
    tester->ShowDebugText(text);
    EXPECT_EQ(tester->DebugText(), shown);
  }
}

TEST_F(PanelsTest, ASaveInConflictResolvesItKeepingTheLocalCopy) {
  script.conflictOnSave = true;
  Press(tester->gameObject(), "saveSlot");
  // No frame runs between the press and this check, so the handler itself must have waited for
  // both answers. The 0 is the number of the chosen resolution.
  EXPECT_EQ(script.calls, (std::vector<std::string>{"save highscores", "resolve highscores 0"}));
  EXPECT_EQ(tester->DebugText(), Shown("ResolveConflict status: Ok"));
  const std::string saved(script.slots["highscores"].begin(), script.slots["highscores"].end());
  EXPECT_EQ(saved.rfind("Hello world! Now ", 0), 0u);
  // The filler text follows the last \" - \". Taking off that position and the separator's 3
  // characters leaves its length, 50000.
  EXPECT_EQ(saved.size() - saved.rfind(" - ") - 3, 50000u);

  Press(tester->gameObject(), "readSlot");
  // Only the first 39 characters are compared, the fixed part of the text, because what follows
  // \"Now\" in the saved message is not fixed.
  EXPECT_EQ(tester->DebugText().substr(0, 39), "ReadSlot status: Ok data: Hello world! ");
}

TEST_F(PanelsTest, TheSaveAndReadLoopPassesOnlyWhenEveryReadMatches) {
  Press(tester->gameObject(), "saveReadLoop");
  EXPECT_EQ(tester->DebugText(), Shown("SaveReadLoopTest result :passed"));
  EXPECT_EQ(script.slots["highscores"].size(), 8u);
  // The lowest byte of 11534315 is 235, so a slot written most significant byte first would fail
  // here.
  EXPECT_EQ(script.slots["highscores"][0], 11534315 & 0xff) << "the twentieth score, least significant byte first";

  // Reads are counted on from the first loop, so adding 2 picks the third read of the second loop.
  // The value saved just before it is the 84 in the failure text.
  script.corruptReadAt = script.reads + 2;
  Press(tester->gameObject(), "saveReadLoop");
  EXPECT_EQ(tester->DebugText(), Shown("SaveReadLoopTest result :fail\n Saved : 84\n Read  : 1"));
}

TEST_F(PanelsTest, SlotIdsThePlayerAndTheIdentitiesAreShownAsTheyCame) {
  script.slotIds.slotIds = {"a", "b"};
  Press(tester->gameObject(), "getSlotIds");
  // A separator follows every id, the last one too, so the closing bracket comes after a comma and
  // a space.
  EXPECT_EQ(tester->DebugText(), Shown("GetSlotIds status: Ok[a, b, ]"));

  script.current = PlayerIdentity{"P-9", std::nullopt};
  Press(tester->gameObject(), "getCurrentPlayer");
  EXPECT_EQ(tester->DebugText(), Shown("Current player: playerId=P-9, handle="));

  const std::vector<std::string>& ids = SdkTester::TestPlayerIds();
  // The four entries cover the panel's branches: a player with a handle, an error status, an Ok
  // status without a player, which is reported as unexpected, and an id that was not found.
  script.identities.identities.emplace();
  (*script.identities.identities)[ids[0]] = {PlayerIdentityStatus::Ok, PlayerIdentity{ids[0], "One"}};
  (*script.identities.identities)[ids[1]] = {PlayerIdentityStatus::Unavailable, std::nullopt};
  (*script.identities.identities)[ids[2]] = {PlayerIdentityStatus::Ok, std::nullopt};
  (*script.identities.identities)["notfound"] = {PlayerIdentityStatus::NotFound, std::nullopt};
  Press(tester->gameObject(), "getPlayerIdentities");
  EXPECT_EQ(script.calls.back(), "identities " + ids[0] + " " + ids[1] + " " + ids[2] + " notfound");
  const std::string expected = "GetPlayerIdentities() returned [ " + ids[0] + ": playerId=" + ids[0] +
                               ", handle=One\n" + ids[1] + ": error=Unavailable\n" + ids[2] +
                               ": UNEXPECTED null playerIdentity\n" + "notfound: error=NotFound\n ]";
  EXPECT_EQ(tester->DebugText(), Shown(expected));

  // When the whole request fails there is no identity map, and the panel shows the status and the
  // description in place of the list.
  script.identities = GetPlayerIdentitiesResult{RequestStatus::ErrorNetwork, "offline", std::nullopt};
  Press(tester->gameObject(), "getPlayerIdentities");
  EXPECT_EQ(tester->DebugText(), Shown("GetPlayerIdentities() returned status=ErrorNetwork, description=offline"));

  test_support::ShotDisplay display;
  display.Open();
  Frame();
  display.Keep("sdk_tester_panel");
  EXPECT_EQ(test_support::FaultsUnder({tester->gameObject()}), std::vector<std::string>{});
}

}  // namespace
}  // namespace sdk_test_panels_test
