#pragma once
// Two developer panels that exercise the publisher's library through the game's SDK layer. The
// SDK test panel (SdkTester) drives the access button, the locale, the cloud-save operations on
// one test slot, a save-and-read loop, the current player and an identity lookup, writing what it
// does into its debug text and the SDK log; it opens the leaderboards test panel
// (LeaderboardsPanel), which has fields for a stat, a leaderboard, an entry count and a page
// cursor, a button per service operation, and a result area of one message or a table of rows.
//
// Both find their scene objects by name when they first start. The SDK panel's actions wait for
// their answer on the main thread; the answer's handler runs on the thread that completes it and
// only prepares texts, which the main thread shows once the wait is over. The leaderboards panel
// waits for nothing: its answers are drawn on the main thread when they arrive. Both stand in the
// developer scene SdkTester::SCENE.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "sdk/ludavox_sdk.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
class Transform;
}  // namespace engine

class LeaderboardsPanel : public engine::Component {
 public:
  static LeaderboardsPanel* Build(engine::Transform* parent);
  static constexpr float ROW_STEP = 75;
  static constexpr float ROW_TOP = 700;

  std::string submitStatName, submitStatValue, leaderboardName, leaderboardValue, cursorValue;
  engine::Ref<engine::GameObject> textResult;
  std::vector<engine::Ref<engine::GameObject>> resultRows;

  void onSubmitStatNameChanged(const std::string& statName) { submitStatName = statName; }
  void onSubmitStatValueChanged(const std::string& statValue) { submitStatValue = statValue; }
  void onLeaderboardNameChanged(const std::string& name) { leaderboardName = name; }
  void onLeaderboardValueChanged(const std::string& value) { leaderboardValue = value; }
  void onCursorChanged(const std::string& value) { cursorValue = value; }

  void onSubmitStat();
  void onSubmitStatNow();
  void onGetAggregatedStat();
  void getTopEntries();
  void getMoreEntriesBeforeSubmit() { getMoreEntries(Ludavox::FetchDirection::Before); }
  void getMoreEntriesAfterSubmit() { getMoreEntries(Ludavox::FetchDirection::After); }
  void getPlayerSurroundingEntries();
  void getCurrentPlayerEntry();
  void getInfo();
  void exit();

  // The count typed, or -1 (logged) when it is no 32-bit whole number.
  int32_t convertValue();
  void showResultMessage(const std::string& message);
  void clearResultsTable();
  void renderEntries(const Ludavox::LeaderboardEntriesResult& result);
  void renderEntry(const Ludavox::LeaderboardEntryResult& result);
  void renderInfo(const Ludavox::LeaderboardInfoResult& result);
  engine::GameObject* drawEntry(int i, const Ludavox::LeaderboardEntry& entry);

  // The message area's text ("" while hidden).
  std::string ResultMessage() const;

 protected:
  void OnEnable() override;

 private:
  void getMoreEntries(Ludavox::FetchDirection direction);
  void SetUp();
  // Runs the request; a request the service refuses (the desktop has no leaderboards) is logged
  // and its reason shown.
  template <class Request>
  void Ask(const char* operation, Request request);
  bool setUp_ = false;
};

class SdkTester : public engine::Component {
 public:
  static constexpr const char* SCENE = "SdkTester";
  static constexpr const char* TEST_SLOT_ID = "highscores";
  static constexpr int TEST_RANDOM_PAYLOAD_LEN = 50000;
  static constexpr std::size_t TEST_SHOW_PAYLOAD_LEN = 200;
  // Test accounts of the library's player service.
  static const std::vector<std::string>& TestPlayerIds();

  static SdkTester* Build(engine::Transform* parent);
  // Registers the developer scene that holds the panel.
  static void RegisterScene();

  engine::Ref<LeaderboardsPanel> leaderboardsPanel;

  void CallShowLudavoxUi();
  void CallHideLudavoxUi();
  void CallSetLocale();
  void CallSaveSlot();
  void CallReadSlot();
  void CallDeleteSlot();
  void CallGetSlotIds();
  void CallResolveConflict();
  void SaveReadLoopTest();
  void CallGetCurrentPlayer();
  void CallGetPlayerIdentities();
  void ShowLeaderboard();

  void ShowDebugText(const std::string& text);
  std::string DebugText() const;
  void SaveScore(int64_t score);
  int64_t ReadScore();
  std::string RandomStringGenerator(int length);
  static std::string ByteArrayToString(const std::optional<std::vector<std::uint8_t>>& bytes);
  static engine::GameObject* GetChildWithName(engine::GameObject* obj, const std::string& name);

 protected:
  void OnEnable() override;

 private:
  // The texts a handler prepared off the main thread; the main thread shows the last after the wait.
  void Prepare(std::string text);
  void ShowPrepared();
  std::string ResolveConflictText();
  std::mutex preparedLock_;
  std::vector<std::string> prepared_;
  bool setUp_ = false;
};
