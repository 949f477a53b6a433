#pragma once
// The campaign's run scene as the game builds it (BuildRunScene) from the shipped content: the
// world map with its provinces, the popup queue, the map view and camera over the battle's board,
// with the account signed in so that autosaves go to the real stores.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "campaign/first_battle_support.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/random.h"
#include "engine/ui/selectable.h"
#include "foundation/presentation/art.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/save_game.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/map/map_view.h"
#include "ui/map/run_scene.h"
#include "ui/map/welcome_message.h"
#include "ui/popups/popup_queue.h"
#include "ui/quests/quest_picker_popup.h"

namespace world_map_support {

// Presses the close button of a new run's province welcome banner as the player does; false when
// no banner shows.
inline bool PressWelcomeClose() {
  GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
  auto* welcome = g && g->_welcomeMessage ? g->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>() : nullptr;
  if (!welcome || !welcome->Shown()) return false;
  for (engine::Button* close : welcome->_closeButtons)
    if (close && close->interactable && close->gameObject()->activeInHierarchy()) close->onClick.Invoke();
  return true;
}

// A new run's quest picker on show is closed without beginning its quests, so a test that is not
// about quests keeps the map as it was typed; false when no picker shows. For a wait's condition:
// Until([&] { PutAwayQuestPicker(); return !Popup(); }).
inline bool PutAwayQuestPicker() {
  UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
  auto* picker = pm ? dynamic_cast<UIQuestPickerPopup*>(pm->CurrentPopup()) : nullptr;
  if (!picker) return false;
  picker->Close();
  return true;
}

class RunSceneFixture : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }

  void SetUp() override {
    FirstBattleFixture::SetUp();
    RegisterRunSceneContent();
    Settings::LoadSavedGame = false;
    engine::Random::InitState(1234);
  }
  void TearDown() override {
    DestroyRun();
    Settings::LoadSavedGame = false;
    FirstBattleFixture::TearDown();
  }

  // Builds the run scene and plays until the map has started (and, with ready, until the run's
  // start sequence allows saving).
  void BuildRun(bool ready = true) {
    DestroyRun();
    run = BuildRunScene();
    scene = run.battle;
    ASSERT_TRUE(Until([&] { return run.world->Started; })) << "the world map never started";
    if (ready) {
      ASSERT_TRUE(Until([&] { return scene.gauntlet->CanSave; })) << "the run start never finished";
    }
  }
  void DestroyRun() {
    if (scene.root) engine::DestroyImmediate(scene.root);
    scene = {};
    run = {};
  }
  // The run taken down and continued from the store, as a player does from the home screen.
  void ContinueSavedRun() {
    DestroyRun();
    Frame();
    SaveGame::Clear();
    ArtifactCollection::ChangeProfile();
    Settings::LoadSavedGame = true;
    BuildRun();
  }
  bool Until(const std::function<bool()>& done, int frames = 60 * 20) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  }

  // A new run's province welcome banner, closed by its button as the player does; waits until it
  // has gone (the popups queued behind it then show). Nothing when no banner shows.
  // Unless keepQuestPicker is set, the new run's quest picker that follows is put away unanswered
  // (no quest begins, so the map stays as it was typed).
  void CloseWelcome() {
    if (!PressWelcomeClose()) return;
    auto* welcome = scene.gauntlet->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>();
    ASSERT_TRUE(Until([&] { return !welcome->Shown(); })) << "the welcome banner never went";
    Frame();  // the queue takes up its line
    if (!keepQuestPicker) SkipQuestPicker();
  }
  bool keepQuestPicker = false;

  // Builds the run and starts it in Vaviru, the start province, its welcome read: the map takes
  // input, no popup shows.
  void StartInVaviru() {
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    CloseWelcome();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  }
  // The new run's quest picker, when it shows, closed without beginning its quests.
  void SkipQuestPicker() {
    Until([&] { return dynamic_cast<UIQuestPickerPopup*>(Popup()) || (run.world->MapInteractionON && !Popup()); });
    if (PutAwayQuestPicker()) Frame();
  }

  // The squad walks onto a reachable unused node made a node of that battle kind and takes its
  // battle; true once the party has its first turn.
  bool FightNearby(GauntletNodeType kind) {
    UIGauntletNode* node = Reachable([](UIGauntletNode* n) { return !n->Used(); });
    if (!node) return false;
    node->SetNodeTypeField(kind);
    node->MoveToNode();
    if (!Until([&] { return Popup() && Popup()->Kind == kind; }, 180)) return false;
    Popup()->KeyboardCommand(KeyboardShortcuts::Commands::Continue);
    return Until([&] { return scene.manager->InBattle && PlayersTurn(); }, 60 * 30);
  }

  UIGauntletNode* Current() const { return run.world->CurrentNode(); }
  BasePopup* Popup() const { return run.popups->CurrentPopup(); }
  // A reachable neighbour of the squad's node matching the test, or null.
  UIGauntletNode* Reachable(const std::function<bool(UIGauntletNode*)>& test) const {
    for (UIGauntletNode* n : Current()->NeighborNodes())
      if (n->NodeState() == GauntletNodeState::Preview && !n->Blocked && test(n)) return n;
    return nullptr;
  }
  // Node kind and used flag by id, for comparing two loads of the map.
  std::map<int, std::pair<GauntletNodeType, bool>> Snapshot() const {
    std::map<int, std::pair<GauntletNodeType, bool>> out;
    for (UIGauntletNode* n : run.world->AllNodes()) out[n->ID] = {n->NodeType(), n->Used()};
    return out;
  }

  RunScene run;
};

// The run scene drawn at 1280 x 720 with the shipped art, for the screens' screenshot tests: the
// screenshots are kept in the build folder's screenshots/.
class ShotRunSceneFixture : public RunSceneFixture {
 protected:
  void SetUp() override {
    RunSceneFixture::SetUp();
    display.Open(1280, 720);
  }
  void TearDown() override {
    RunSceneFixture::TearDown();
    display.Close();
  }
  // Keeps the last frame as screenshots/<file>.png (nothing where no display opened).
  void KeepShot(const std::string& file) { display.Keep(file); }

  test_support::ShotDisplay display;
};

// A run-scene fixture of a test's own with the 1280 x 720 screenshot display opened too, for the
// screens' screenshot tests of a fixture that has helpers of its own.
template <class Fixture>
class WithShotDisplay : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    display.Open(1280, 720);
  }
  void TearDown() override {
    Fixture::TearDown();
    display.Close();
  }
  test_support::ShotDisplay display;
};

}  // namespace world_map_support
