#pragma once
// A run manager on its own object in a fresh application over content the test writes, with
// every change event it raises recorded in order as short texts, so a test reads what happened
// and in which order; with LinkMenuBar the game's menu bar and popup queue stand beside it and a
// queued fragment picker is recorded into the same list ("menu:QueueFragmentPicker").

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/settings/settings.h"
#include "support/app_fixture.h"
#include "ui/map/menu_bar.h"
#include "ui/map/traveler_changes.h"
#include "ui/popups/popup_queue.h"

namespace runstate_test {

class RunStateTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    dir = test_support::FreshContentDir("shardlane_runstate");
    WriteContent();
    auto options = test_support::ContentAppOptions(dir);
    options.isEditor = true;
    app = std::make_unique<engine::Application>(options);
    CaptureLogs();
    RegisterFoundationAssetTypes();
    RegisterAudioLayer();
    Record();
    object = engine::GameObject::Create("RunManager");
    run = object->AddComponent<GameManager_Gauntlet>();
  }

  void TearDown() override {
    for (auto& off : unsubscribe) off();
    EconomyAsset::Forget();
    AudioManager::ResetStatics();
    Settings::GameMode = GameModeID::Singleplayer;
    CloseApp();
  }

  // The content the application opens with; by default an economy with a fragment reward of 10
  // (3 in the Arena) and the two time-of-day alerts.
  virtual void WriteContent() {
    test_support::WriteContentFile(dir, "Economy.json",
                                   R"({"type": "EconomyAsset", "Fragment_Reward": 10, "Fragment_Reward_Arena": 3})");
    test_support::WriteContentFile(dir, "Audio/banks.json", R"({"events": [
      {"path": "event:/SFX/ui/map/ui_timeOfDayAlert_morning", "bus": "bus:/SFX"},
      {"path": "event:/SFX/ui/map/ui_timeOfDayAlert_night", "bus": "bus:/SFX"},
      {"path": "event:/Music/stingers/BattleDefeat", "bus": "bus:/Music"}]})");
    test_support::WriteContentFile(dir, "AudioManager.json",
                                   R"({"type": "AudioManagerAsset", "_musicTracks": "Audio/Music Tracks",
                                       "_sfxList": "Audio/SFX List"})");
    test_support::WriteContentFile(
        dir, "Audio/Music Tracks.json",
        R"({"type": "MusicAsset", "Stinger_BattleDefeat": "event:/Music/stingers/BattleDefeat"})");
    test_support::WriteContentFile(dir, "Audio/SFX List.json", R"({"type": "SFXAsset"})");
  }

  // The game's menu bar and popup queue over this run manager; a queued fragment picker is
  // recorded.
  void LinkMenuBar() {
    bar = UIGauntletMenuBar::Build(object->transform());
    bar->_gm = run;
    run->_popupManager = UIGauntletPopupManager::Build(object->transform())->gameObject();
    On<EventFragmentsPopupQueued>([](auto&) { return std::string("menu:QueueFragmentPicker"); });
  }
  // What a text of the bar shows.
  static std::string Shows(const engine::Text* t) { return t ? t->text() : "(none)"; }
  // The change indicator's text while it shows (the amount in its resource's colour), else "".
  std::string Change() const {
    UIGauntletTravelerChanges* changes = bar ? bar->_travelerChanges.get() : nullptr;
    return changes && changes->gameObject()->activeSelf() ? Shows(changes->_text) : "";
  }

  template <class E, class F>
  void On(F describe) {
    typename E::Handler h([this, describe](void* sender, E& e) {
      senders.push_back(sender);
      events.push_back(describe(e));
    });
    E::Subcribe(h);
    unsubscribe.push_back([h] { E::Unsubcribe(h); });
  }

  void Record() {
    auto s = [](auto v) { return std::to_string(v); };
    On<EventStepsChanged>([s](auto& e) { return "steps " + s(e.Steps) + " " + s(e.Difference); });
    On<EventHeartsChanged>([](auto& e) { return "hearts " + Num(e.NewValue) + " " + Num(e.PrevValue); });
    On<EventPlayerGoldChanged>([s](auto& e) { return "gold " + s(e.NewValue) + " " + s(e.PrevValue); });
    On<EventFragmentsChanged>([s](auto& e) { return "fragments " + s(e.Value) + " " + s(e.GainedAmount); });
    On<EventFuryChanged>([s](auto& e) { return "fury " + s(e.CurrentFury) + " " + s(e.PreviousFury); });
    On<EventEssenceChanged>([s](auto& e) { return "essence " + s(e.Essence); });
    On<EventBossEssenceChanged>([s](auto& e) { return "bossEssence " + s(e.BossEssence); });
    On<EventBossStonesChanged>(
        [s](auto& e) { return "stones " + s(e.Stones) + " " + s(e.MaxStones) + " " + Num(e.Percent); });
    On<EventGauntletTeamMoved>(
        [s](auto& e) { return "moved " + s(e.Used) + " " + s(e.CorruptionAdded) + " " + s(e.StoreUsed); });
    On<EventDayNight>([s](auto& e) { return "dayNight " + s(e.IsDay); });
    On<EventTimePassed>([s](auto& e) {
      return "timePassed " + s(static_cast<int>(e.Daytime)) + " " + s(e.IsDay) + " " + s(e.CurrentDay);
    });
    On<EventMatchTime>([s](auto& e) { return "match " + s(e.Seconds()); });
    On<EventGauntletBattleCompleted>([s](auto& e) { return "completed " + s(static_cast<int>(e.Reason)); });
  }

  static std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
  }

  // The recorded texts that start with the prefix.
  std::vector<std::string> Events(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }

  void Step(float seconds, float dt = 0.25f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) app->Step(dt);
  }

  // A battle manager on an inactive object, handed to the run manager: its flags and panels are
  // there, its own start-up (which would pick and run a game mode) is not.
  GameManager* AddBattleManager() {
    engine::GameObject* battle = engine::GameObject::Create("Battle");
    battle->SetActive(false);
    GameManager* gm = battle->AddComponent<GameManager>();
    run->_gm = gm;
    return gm;
  }

  // Voices of the event path heard so far.
  static int Played(const std::string& path) {
    int n = 0;
    for (const auto& v : engine::Audio::Voices()) n += v.path == path;
    return n;
  }

  engine::GameObject* object = nullptr;
  GameManager_Gauntlet* run = nullptr;
  UIGauntletMenuBar* bar = nullptr;
  std::vector<std::string> events;
  std::vector<void*> senders;
  std::vector<std::function<void()>> unsubscribe;
};

}  // namespace runstate_test
