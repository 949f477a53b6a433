#pragma once
// A whole seeded campaign run played headless through the game's own path, the AI on both sides:
// the title scene's team builder takes the first three owned heroes and the seed and starts the
// run; the run scene loads behind its progress bar and Continue enters it; the squad starts in
// Vaviru and walks node by node (a reachable battle first, else the nearest unused node, round the
// fallen shards' nodes while it can), every popup is answered as a player would (the battle
// popup's Fight, a story's first choice the squad can take and the first card its outcome offers or
// lists, then Continue, the node popups' leave button),
// every battle is fought by the enemy AI and an AI controller on the squad's side, and the result
// panel's button leads on: back to the map after a victory, to the run's end after a defeat. Once
// a boss stands on the map (a rift, or the final island's last battle) the squad walks the
// shortest way to it; the portal after a province boss is taken to the final island, and the
// game-over panel's button leads back to the title scene. It stops when the run ends or after the
// battles asked for. The whole-run test and the run bench share it. Header only: this folder
// holds no test of its own.
//
//   engine::Application app(options);   // the shipped content, the account signed in
//   test_support::AiRun run(seed, battles);
//   run.ShortenClock(2);     // optional: the cataclysm (and its rifts) after the first moves
//   run.StrikeBossesDown();  // optional: a boss battle is played a while, then its enemies struck down
//   while (!run.Done() && run.Frames() < limit) run.Step(app);

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/ai_controller.h"
#include "campaign/quests/quest_reward_popup.h"
#include "campaign/rewards/battle_won.h"
#include "campaign/rewards/battle_won_pick.h"
#include "campaign/rewards/card_picker.h"
#include "campaign/widgets/ui_card.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "ui/battle/result_panels.h"
#include "ui/campaign/game_over_screen.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/xp_manager.h"
#include "campaign/map/battle_popup.h"
#include "campaign/map/boss_popup.h"
#include "campaign/map/event_popup.h"
#include "campaign/map/map_node.h"
#include "campaign/map/pick3_popup.h"
#include "campaign/map/popup_queue.h"
#include "campaign/map/run_scene.h"
#include "campaign/map/shop_unlock_popup.h"
#include "campaign/map/welcome_message.h"
#include "campaign/map/world_map.h"
#include "campaign/map/province.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/damage_commands.h"
#include "foundation/types/combat_types.h"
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
#include "ui/battle/boss_info.h"
#include "ui/battle/reorder_heroes_window.h"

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
    bool reachedFinalIsland = false;
    bool leftToTitle = false;       // the game-over panel's button loaded the title scene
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
  // The threat clock of the run shortened to that many steps once the run has started.
  void ShortenClock(int maxTurns) { shortClock_ = maxTurns; }
  // A boss battle is played by the AIs for a while, then every enemy still standing is struck
  // down (again every few seconds until the battle ends), so the run goes on past its bosses.
  void StrikeBossesDown() { strikeBosses_ = true; }
  bool Done() const { return done_; }
  int Frames() const { return frames_; }
  const Record& record() const { return record_; }
  // What stopped the run when it is not done: the step it waits on.
  const std::string& Waiting() const { return waiting_; }

  // One step of taking a reward screen's rewards (the next card turned, or a pick's first offer or
  // its gold taken); true once Continue may be pressed.
  static bool TakeRewards(UIGauntletBattleWon& rewards) {
    UIBattleWonPick* pick = rewards._pickPanel;
    if (pick && pick->Shown()) {
      TakePick(*pick);
      return false;
    }
    for (UIBattleWonFlip* flip : rewards.Flips())
      if (!flip->Revealed()) {
        flip->OnClick();
        return false;
      }
    return rewards.ContinueClickable();
  }

  // Every enemy hero still standing is struck down by the party's first hero.
  static void StrikeEnemies() {
    GameManager* gm = GameManager::Instance;
    Player* enemy = gm ? gm->RemotePlayer() : nullptr;
    Player* local = gm ? gm->LocalPlayer() : nullptr;
    HeroVisual* striker = local && local->heroes ? local->heroes->hero1 : nullptr;
    if (!enemy || !enemy->heroes || !striker) return;
    for (HeroVisual* h : {enemy->heroes->hero1, enemy->heroes->hero2, enemy->heroes->hero3})
      if (h && h->Health() > 0)
        std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, h->ID(), striker->ID(), 99999, false,
                                            nullptr, false, false, true)
            ->AddToQueue();
  }

 private:
  enum class Stage { TeamBuilder, Loading, Entering, Choosing, Walking, Fighting, Result, GameOver };

  // A pick panel's first offer taken, or its gold when it offers nothing.
  static void TakePick(UIBattleWonPick& pick) {
    if (!pick.Entries().empty()) pick.SelectCard(pick.Entries().front().get());
    else pick.OnGoldClicked();
    pick.OnOk_Clicked(true);
  }

  static bool IsBoss(GauntletNodeType t) {
    return t == GauntletNodeType::WorldEvent_MonsterBoss || t == GauntletNodeType::Vekor;
  }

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
        if (shortClock_ > 0) g->MaxTurns = shortClock_;
        stage_ = Stage::Choosing;
        return;
      }
      case Stage::Choosing:
      case Stage::Walking:
        Walk();
        return;
      case Stage::Fighting:
        if (ReadBossDialogue()) return;
        if (StartPlacedBattle()) return;
        waiting_ = "the battle's end";
        ++fightFrames_;
        if (strikeBosses_ && bossFight_ && fightFrames_ >= STRIKE_AFTER_FRAMES &&
            (fightFrames_ - STRIKE_AFTER_FRAMES) % STRIKE_EVERY_FRAMES == 0)
          StrikeEnemies();
        return;  // the completion handler moves on
      case Stage::Result: {
        if (ReadBossDialogue()) return;
        // A victory's rewards: every card turned, each pick's first offer (or its gold) taken,
        // then Continue.
        if (UIGauntletBattleWon* rewards = UIGauntletBattleWon::Instance(); rewards && rewards->Shown()) {
          waiting_ = "the reward screen";
          if (rewards->Closing() || !TakeRewards(*rewards)) return;
          GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
          record_.xpAfterBattle.push_back(XPManager::Instance().RunTotal);
          record_.goldAfterBattle.push_back(g ? g->TotalGold() : 0);
          rewards->OnContinue_Clicked();
          if (static_cast<int>(record_.battles.size()) >= battlesWanted_) done_ = true;
          stage_ = Stage::Walking;
          return;
        }
        // A defeat's panel, or a victory's without rewards: its button.
        waiting_ = "the result panel";
        UIBattleResultPanels* panels = ResultPanels();
        if (!panels) return;
        engine::Button* button = nullptr;
        if (panels->_defeatPanel->activeSelf()) button = panels->_defeatContinueBtn;
        else if (panels->_victoryPanel->activeSelf() && panels->_victoryContinueBtn->gameObject()->activeSelf())
          button = panels->_victoryContinueBtn;
        if (!button) return;
        GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
        record_.xpAfterBattle.push_back(XPManager::Instance().RunTotal);
        record_.goldAfterBattle.push_back(g ? g->TotalGold() : 0);
        button->onClick.Invoke();
        if (g && g->_gameOverReason >= 0) {
          record_.gameOverReason = g->_gameOverReason;
          stage_ = Stage::GameOver;
          return;
        }
        if (static_cast<int>(record_.battles.size()) >= battlesWanted_) done_ = true;
        stage_ = Stage::Walking;
        return;
      }
      case Stage::GameOver: {
        // The game-over screen: its main-menu button saves the finished run and loads the title.
        waiting_ = "the game-over screen";
        UIGauntletGameOverScreen* screen = UIGauntletGameOverScreen::Instance();
        if (!screen || !screen->Shown() || screen->Loading()) return;
        screen->OnMainMenu_Clicked();
        record_.leftToTitle = true;
        done_ = true;
        return;
      }
    }
  }

  static UIBattleResultPanels* ResultPanels() {
    GameManager* gm = GameManager::Instance;
    engine::Transform* root = gm && gm->_defeatPanel ? gm->_defeatPanel->transform()->parent() : nullptr;
    return root ? root->gameObject()->GetComponent<UIBattleResultPanels>() : nullptr;
  }

  // A boss's dialogue is read through with Next, a line a frame; true while one is open.
  // The heroes' placement window before a battle: the player leaves them where they stand and
  // starts the battle.
  bool StartPlacedBattle() {
    GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
    engine::GameObject* go = g ? g->ReorderHeroesWindow : nullptr;
    UIReorderHeroesWindow* window = go ? go->GetComponent<UIReorderHeroesWindow>() : nullptr;
    if (!window || !window->Shown()) return false;
    waiting_ = "the heroes' placement";
    window->_startButton->onClick.Invoke();
    return true;
  }

  bool ReadBossDialogue() {
    GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
    UIGauntletBossInfo* display = g ? g->BossInfoView.get() : nullptr;
    if (!display || !display->ChatOpen()) return false;
    waiting_ = "the boss's dialogue";
    display->OnClick_Next();
    return true;
  }


  void Walk() {
    GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
    // The reward screen fades out before the battle's popup closes: nothing moves meanwhile.
    if (UIGauntletBattleWon* rewards = UIGauntletBattleWon::Instance(); rewards && rewards->Shown()) {
      waiting_ = "the reward screen's close";
      return;
    }
    UIGauntletWorldMap* world = g ? g->WorldMapController() : nullptr;
    UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
    if (!world || !pm) return;
    // A new run's province welcome: its button, as a player closes it (the popups wait behind it).
    if (auto* welcome = g->_welcomeMessage ? g->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>() : nullptr;
        welcome && welcome->Shown()) {
      waiting_ = "the province's welcome";
      for (engine::Button* close : welcome->_closeButtons)
        if (close && close->interactable && close->gameObject()->activeInHierarchy()) close->onClick.Invoke();
      return;
    }
    if (BasePopup* popup = pm->CurrentPopup()) {
      waiting_ = "the popup " + popup->gameObject()->name;
      if (!popup->gameObject()->activeSelf()) return;
      if (auto* battle = dynamic_cast<UIGauntletBattlePopup*>(popup)) {
        if (!battle->Battle() || !battle->LeaveActive()) return;
        Battle b;
        for (const auto& h : battle->Battle()->ToSquad()) b.wave.push_back(h ? h->ID : "");
        record_.battles.push_back(b);
        stage_ = Stage::Fighting;
        fightFrames_ = 0;
        bossFight_ = false;
        battle->OnFight_Clicked();
        return;
      }
      if (auto* boss = dynamic_cast<UIGauntletBossPopup*>(popup)) {
        if (boss->Fighting || !boss->LeaveActive()) return;
        Battle b;
        record_.battles.push_back(b);
        stage_ = Stage::Fighting;
        fightFrames_ = 0;
        bossFight_ = IsBoss(boss->Kind);
        boss->OnClick_Fight();
        if (std::shared_ptr<GauntletWave> wave = g ? g->GetCurrentBattle() : nullptr)
          for (const auto& h : wave->ToSquad()) record_.battles.back().wave.push_back(h ? h->ID : "");
        return;
      }
      if (auto* gate = dynamic_cast<UIGauntletVekorPortalPopup*>(popup)) {
        gate->OnClick_Teleport();
        return;
      }
      if (popup->Kind == GauntletNodeType::ActivateNodeDelay || dynamic_cast<UIShardsFallingPopup*>(popup))
        return;  // closes itself
      if (auto* story = dynamic_cast<UIGauntletEventPopup*>(popup)) {
        // A story: the first choice the squad can take, then what its outcome offers, then
        // Continue; a shard story's battle follows at once.
        if (UIBattleWonPick* pick = story->Pick3(); pick && pick->Shown()) {
          TakePick(*pick);
          return;
        }
        if (UICardPicker* list = story->CardPicker(); list && list->Shown()) {
          if (!list->Cards().empty()) list->OnCard_Clicked(list->Cards().front().get());
          list->OnClicked();
          return;
        }
        if (!story->ChoiceTaken())
          for (const auto& b : story->ChoiceButtons())
            if (b.button && b.button->interactable) {
              story->OnChoice_Clicked(b.choice);
              return;
            }
        if (!story->LeaveActive()) return;
        const bool shardBattle = story->Story && story->Story->TypeID() == GauntletStory::StoryType::Shard;
        story->OnBtnLeave_Clicked();
        if (shardBattle) {
          record_.battles.push_back(Battle{});
          stage_ = Stage::Fighting;
          fightFrames_ = 0;
          bossFight_ = false;
        }
        return;
      }
      // A hero's cards: the first hero, then the first card of its pick; a shop's discovery: the heal.
      if (auto* pick3 = dynamic_cast<UIGauntletPick3CardPopup*>(popup); pick3 && pick3->Pick() && pick3->Pick()->Shown()) {
        TakePick(*pick3->Pick());
        return;
      }
      if (auto* choice = dynamic_cast<UIHeroChoicePopup*>(popup); choice && choice->ChoicesShown()) {
        choice->OnHeroChosen(choice->_heroes[0]);
        return;
      }
      if (auto* found = dynamic_cast<UIGauntletShopUnlockPopup*>(popup); found && found->OffersShown()) {
        found->OnClick_HealTeam();
        return;
      }
      // A quest's reward: its chest is opened first; Next shows once it is.
      if (auto* reward = dynamic_cast<UIQuestRewardPopup*>(popup); reward && !reward->ChestOpened()) {
        reward->OnChest_Clicked();
        return;
      }
      if (popup->LeaveButton && popup->LeaveActive()) popup->LeaveButton->onClick.Invoke();
      return;
    }
    waiting_ = "the map";
    if (!world->MapInteractionON || !world->CurrentNode() || (GameManager::Instance && GameManager::Instance->InBattle))
      return;
    UIGauntletNode* here = world->CurrentNode();
    if (record_.path.empty()) record_.path.push_back(here->Key);
    if (here->Province && here->Province->Map() == ::Province::Boss) record_.reachedFinalIsland = true;
    UIGauntletNode* next = StepTowardBoss(here);
    const bool towardBoss = next != nullptr;
    for (UIGauntletNode* n : here->NeighborNodes()) {
      if (towardBoss) break;
      if (n->NodeState() != GauntletNodeState::Preview || n->Blocked) continue;
      const bool battle = n->NodeType() == GauntletNodeType::Monster || n->NodeType() == GauntletNodeType::MonsterElite;
      if (battle) {
        next = n;
        break;
      }
      // Shard nodes are the fallen shards' stories and battles: walked round while other nodes lead on.
      if (!next && !n->Used() && !n->IsHazard() && n->NodeType() != GauntletNodeType::ShardEvent) next = n;
    }
    for (bool shards : {false, true})
      for (UIGauntletNode* n : here->NeighborNodes())
        if (!next && n->NodeState() == GauntletNodeState::Preview && !n->Blocked &&
            (shards || n->NodeType() != GauntletNodeType::ShardEvent))
          next = n;
    if (!next) {
      waiting_ = "a reachable node beside " + here->Key;
      return;
    }
    record_.path.push_back(next->Key);
    next->MoveToNode();
    stage_ = Stage::Walking;
  }

  // The first step of the shortest way, within the squad's province, to a boss not yet beaten;
  // null when there is none or the step cannot be taken.
  static UIGauntletNode* StepTowardBoss(UIGauntletNode* here) {
    std::map<UIGauntletNode*, UIGauntletNode*> cameFrom{{here, nullptr}};
    std::deque<UIGauntletNode*> open{here};
    UIGauntletNode* target = nullptr;
    while (!open.empty() && !target) {
      UIGauntletNode* n = open.front();
      open.pop_front();
      for (UIGauntletNode* m : n->NeighborNodes()) {
        if (cameFrom.count(m) || m->Province != here->Province) continue;
        cameFrom[m] = n;
        if (IsBoss(m->NodeType()) && !m->Used()) {
          target = m;
          break;
        }
        open.push_back(m);
      }
    }
    if (!target) return nullptr;
    UIGauntletNode* step = target;
    while (cameFrom[step] != here) step = cameFrom[step];
    return step->NodeState() == GauntletNodeState::Preview && !step->Blocked ? step : nullptr;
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

  static constexpr int STRIKE_AFTER_FRAMES = 60 * 20;
  static constexpr int STRIKE_EVERY_FRAMES = 60 * 5;

  int seed_;
  int battlesWanted_;
  int shortClock_ = 0;
  bool strikeBosses_ = false;
  bool bossFight_ = false;
  int fightFrames_ = 0;
  Stage stage_ = Stage::TeamBuilder;
  int frames_ = 0;
  bool done_ = false;
  std::string waiting_;
  Record record_;
};

}  // namespace test_support
