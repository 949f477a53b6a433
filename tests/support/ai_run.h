#pragma once
// A whole seeded campaign run played headless through the game's own path, the AI on both sides:
// the title scene's team builder takes the first three owned heroes and the seed and starts the
// run; the run scene loads behind its progress bar and Continue enters it; the squad starts in
// Vaviru and walks node by node (a reachable battle first, else the nearest unused node), every
// popup is answered as a player would (the battle popup's Fight, the node popups' leave button),
// every battle is fought by the enemy AI and an AI controller on the squad's side, and the result
// panel's button leads on: back to the map after a victory, to the run's end after a defeat. It
// stops when the run ends or after the battles asked for. The whole-run test and the run bench
// share it. Header only: this folder holds no test of its own.
//
//   engine::Application app(options);   // the shipped content, the account signed in
//   test_support::AiRun run(seed, battles);
//   while (!run.Done() && run.Frames() < limit) run.Step(app);

#include <memory>
#include <string>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "campaign/battle/battle_hud.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/xp_manager.h"
#include "campaign/map/battle_popup.h"
#include "campaign/map/map_node.h"
#include "campaign/map/popup_queue.h"
#include "campaign/map/run_scene.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/team_builder.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"
#include "persistence/save_game.h"
#include "support/ai_battle.h"

namespace test_support {

class AiRun {
 public:
  static constexpr float DT = 1.0f / 60.0f;

  // One battle of the run: the wave's heroes by asset id and how it ended.
  struct Battle {
    std::vector<std::string> wave;
    BattleCompleteReason reason = BattleCompleteReason::Victory;
    bool operator==(const Battle&) const = default;
  };
  // What the run did, in the order it happened; two runs of one seed give equal records.
  struct Record {
    std::vector<std::string> path;  // node keys, from the start node on
    std::vector<Battle> battles;
    std::vector<int> xpAfterBattle, goldAfterBattle;
    int autosavesFound = 0;         // chain ends whose save the store holds
    int gameOverReason = -1;
    bool operator==(const Record& o) const {
      return path == o.path && battles == o.battles && xpAfterBattle == o.xpAfterBattle &&
             goldAfterBattle == o.goldAfterBattle && gameOverReason == o.gameOverReason;
    }
  };

  AiRun(int seed, int battles) : seed_(seed), battlesWanted_(battles) {
    engine::SceneManager::Register(Settings::Scenes::MATCH_ENDED_SCENE, [](engine::Scene&) {
      UIGauntletTeamBuilder::Build(engine::GameObject::Create("Start")->transform());
    });
    engine::SceneManager::Register(Settings::Scenes::MATCH_READY_SCENE, [](engine::Scene&) { BuildRunScene(); });
    Settings::GameMode = GameModeID::Gauntlet;
    Settings::LoadSavedGame = false;
    SaveGame::Delete(Settings::CurrentSaveSlot);
    engine::SceneManager::LoadScene(Settings::Scenes::MATCH_ENDED_SCENE);
    EventGauntletBattleCompleted::Subcribe(onCompleted_);
    EventExplorationReady::Subcribe(onReady_);
  }
  ~AiRun() {
    EventGauntletBattleCompleted::Unsubcribe(onCompleted_);
    EventExplorationReady::Unsubcribe(onReady_);
  }
  AiRun(const AiRun&) = delete;
  AiRun& operator=(const AiRun&) = delete;

  void Step(engine::Application& app) {
    app.Step(DT);
    ++frames_;
    Drive();
  }
  bool Done() const { return done_; }
  int Frames() const { return frames_; }
  const Record& record() const { return record_; }
  // What stopped the run when it is not done: the step it waits on.
  const std::string& Waiting() const { return waiting_; }

 private:
  enum class Stage { TeamBuilder, Loading, Entering, Choosing, Walking, Fighting, Result };

  void Drive() {
    switch (stage_) {
      case Stage::TeamBuilder: {
        UIGauntletTeamBuilder* tb = UIGauntletTeamBuilder::Instance();
        waiting_ = "the team builder";
        if (!tb) return;
        tb->Show();
        for (const auto& hero : HeroCollection::Instance().All(HeroCollection::Source::Unlocked)) tb->OnHeroEntry_Clicked(hero);
        tb->_seedInput->SetText(std::to_string(seed_));
        tb->OnPlay_Clicked();
        stage_ = Stage::Loading;
        return;
      }
      case Stage::Loading: {
        UIGauntletTeamBuilder* tb = UIGauntletTeamBuilder::Instance();
        waiting_ = "the run scene's load";
        if (!tb || !tb->_continueBtn->gameObject()->activeSelf()) return;
        tb->OnContinueBtn_Clicked();
        stage_ = Stage::Entering;
        return;
      }
      case Stage::Entering: {
        GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
        UIGauntletWorldMap* world = g ? g->WorldMapController() : nullptr;
        waiting_ = "the run's start";
        if (!world || !world->Started || !g->CanSave) return;
        // The squad's side is played by an AI controller as the enemy's is.
        auto* pilot = g->gameObject()->AddComponent<LocalAutopilot>();
        pilot->local = GameManager::Instance->LocalPlayer();
        pilot->ai = g->gameObject()->AddComponent<AIController>();
        pilot->ai->Setup(pilot->local, GameManager::Instance, AI_Difficulty::Gauntlet);
        world->OnVaviruStart_Clicked();
        stage_ = Stage::Choosing;
        return;
      }
      case Stage::Choosing:
      case Stage::Walking:
        Walk();
        return;
      case Stage::Fighting:
        waiting_ = "the battle's end";
        return;  // the completion handler moves on
      case Stage::Result: {
        waiting_ = "the result panel";
        BattleHud* hud = BattleHud::Instance();
        if (!hud || !hud->resultPanel || !hud->resultPanel->activeSelf() || !hud->OnContinue) return;
        hud->OnContinue_Clicked();
        GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
        record_.xpAfterBattle.push_back(XPManager::Instance().RunTotal);
        record_.goldAfterBattle.push_back(g ? g->TotalGold() : 0);
        if (g && g->_gameOverReason >= 0) {
          record_.gameOverReason = g->_gameOverReason;
          done_ = true;
          return;
        }
        if (static_cast<int>(record_.battles.size()) >= battlesWanted_) done_ = true;
        stage_ = Stage::Walking;
        return;
      }
    }
  }

  void Walk() {
    GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
    UIGauntletWorldMap* world = g ? g->WorldMapController() : nullptr;
    UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
    if (!world || !pm) return;
    if (BasePopup* popup = pm->CurrentPopup()) {
      waiting_ = "the popup " + popup->gameObject()->name;
      if (!popup->gameObject()->activeSelf()) return;
      if (auto* battle = dynamic_cast<UIGauntletBattlePopup*>(popup)) {
        if (!battle->Battle() || !battle->LeaveActive()) return;
        Battle b;
        for (const auto& h : battle->Battle()->ToSquad()) b.wave.push_back(h ? h->ID : "");
        record_.battles.push_back(b);
        stage_ = Stage::Fighting;
        battle->OnFight_Clicked();
        return;
      }
      if (popup->Kind == GauntletNodeType::ActivateNodeDelay) return;  // closes itself
      if (popup->LeaveButton && popup->LeaveActive()) popup->LeaveButton->onClick.Invoke();
      return;
    }
    waiting_ = "the map";
    if (!world->MapInteractionON || !world->CurrentNode() || (GameManager::Instance && GameManager::Instance->InBattle))
      return;
    UIGauntletNode* here = world->CurrentNode();
    if (record_.path.empty()) record_.path.push_back(here->Key);
    UIGauntletNode* next = nullptr;
    for (UIGauntletNode* n : here->NeighborNodes()) {
      if (n->NodeState() != GauntletNodeState::Preview || n->Blocked) continue;
      const bool battle = n->NodeType() == GauntletNodeType::Monster || n->NodeType() == GauntletNodeType::MonsterElite;
      if (battle) {
        next = n;
        break;
      }
      if (!next && !n->Used() && !n->IsHazard()) next = n;
    }
    if (!next)
      for (UIGauntletNode* n : here->NeighborNodes())
        if (!next && n->NodeState() == GauntletNodeState::Preview && !n->Blocked) next = n;
    if (!next) {
      waiting_ = "a reachable node beside " + here->Key;
      return;
    }
    record_.path.push_back(next->Key);
    next->MoveToNode();
    stage_ = Stage::Walking;
  }

  EventGauntletBattleCompleted::Handler onCompleted_{[this](void*, EventGauntletBattleCompleted& e) {
    if (!record_.battles.empty()) record_.battles.back().reason = e.Reason;
    stage_ = Stage::Result;
  }};
  // A chain's end (and the return from a battle) autosaves: the store's save is the run's, at the
  // threat the run has reached.
  EventExplorationReady::Handler onReady_{[this](void*, EventExplorationReady&) {
    GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
    if (!g) return;
    SaveGame::Clear();
    auto save = SaveGame::Get(Settings::CurrentSaveSlot);
    if (save && save->Exists() && save->Entry().RunID == Settings::RunID && save->Entry().Turns == g->Turns())
      ++record_.autosavesFound;
  }};

  int seed_;
  int battlesWanted_;
  Stage stage_ = Stage::TeamBuilder;
  int frames_ = 0;
  bool done_ = false;
  std::string waiting_;
  Record record_;
};

}  // namespace test_support
