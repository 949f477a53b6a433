#pragma once
// A whole seeded campaign run played headless through the game's own path, the AI on both sides:
// the title scene's team builder takes the first three owned heroes and the seed and starts the
// run; the run scene loads behind its progress bar and Continue enters it; the squad starts in
// Vaviru (or Uzir) and walks node by node (a reachable battle first, else the nearest unused node,
// round the fallen shards' nodes while it can), every battle is fought by the enemy AI and an AI
// controller on the squad's side, and the result panel's button leads on: back to the map after a
// victory, to the run's end after a defeat. Once a boss stands on the map (a rift, or the final
// island's last battle) the squad walks the shortest way to it; the portal after a province boss
// is taken to the final island, and the game-over screen (its unlock screen looked at, when it
// offers one) leads back to the title scene. It stops when the run ends or after the battles
// asked for. The whole-run test, the campaign sweep and the run bench share it. Header only: this
// folder holds no test of its own.
//
// Every popup the map shows is answered from a table (PopupAnswers: the popup's kind, the node
// kinds that open it and the step a player takes in it). A popup the table does not know, or one
// that stays up long after its answer, stops the run with a fault that names it: never a silent
// wait.
//
// With a Coverage shared by several runs the squad also seeks what no run has met yet: a node
// kind, a story outcome's reward, a wheel (Coverage::met counts what each run met).
//
//   engine::Application app(options);   // the shipped content, the account signed in
//   test_support::AiRun run(seed, battles);
//   run.ShortenClock(2);     // optional: the cataclysm (and its rifts) after the first moves
//   run.StrikeBossesDown();  // optional: a boss battle is played a while, then its enemies struck down
//   while (!run.Done() && run.Frames() < limit) run.Step(app);
//   ASSERT_EQ(run.Fault(), "");

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/xp_manager.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/damage_commands.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings/settings.h"
#include "foundation/types/combat_types.h"
#include "persistence/hero_collection.h"
#include "persistence/save_game.h"
#include "support/ai_battle.h"
#include "ui/arena/arena_progress_popup.h"
#include "ui/battle/boss_info.h"
#include "ui/battle/reorder_heroes_window.h"
#include "ui/battle/result_panels.h"
#include "ui/campaign/game_over_screen.h"
#include "ui/campaign/game_over_unlock.h"
#include "ui/collection/roster_entries.h"
#include "ui/front/team_builder.h"
#include "ui/map/run_scene.h"
#include "ui/map/welcome_message.h"
#include "ui/popups/battle_popup.h"
#include "ui/popups/boss_popup.h"
#include "ui/popups/camp_popup.h"
#include "ui/popups/capital_popup.h"
#include "ui/popups/cleanse_popup.h"
#include "ui/popups/corruption_popup.h"
#include "ui/popups/essence_popups.h"
#include "ui/popups/event_popup.h"
#include "ui/popups/event_wheel.h"
#include "ui/popups/explore_popup.h"
#include "ui/popups/fragment_popup.h"
#include "ui/popups/free_cards_popup.h"
#include "ui/popups/hazard_popup.h"
#include "ui/popups/landmark_popup.h"
#include "ui/popups/loot_cache_popup.h"
#include "ui/popups/milestone_popup.h"
#include "ui/popups/oracle_popup.h"
#include "ui/popups/pick3_popup.h"
#include "ui/popups/popup_queue.h"
#include "ui/popups/shrine_popup.h"
#include "ui/popups/storyline_popup.h"
#include "ui/popups/tutorial_hero_unlock_popup.h"
#include "ui/popups/vekor_boss_popup.h"
#include "ui/popups/waypoint_popup.h"
#include "ui/quests/quest_picker_popup.h"
#include "ui/quests/quest_reward_popup.h"
#include "ui/quests/quest_screens.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/rewards/card_picker.h"
#include "ui/shell/message_box.h"
#include "ui/shop/shop_unlock_popup.h"
#include "ui/shop/town_popup.h"
#include "ui/widgets/ui_card.h"

namespace test_support {

// What a set of runs met, by kind, and what they are to seek: a run given a coverage prefers the
// node kinds, rewards and wheels it has not counted yet.
struct Coverage {
  // Kind name -> how often the runs met it. Nodes: the kinds of the nodes the squad entered;
  // popups: the answer table's kinds; bosses: the boss heroes fought; quests: the kinds of the
  // quests begun; rewards: the story outcomes' reward kinds and scripts; wheels: the wheels spun.
  std::map<std::string, int> nodes, popups, bosses, quests, rewards, wheels;
  // The node kinds the runs' maps placed (every node of every province, seen as the squad walks).
  std::set<std::string> placedNodes;
  // The popup kinds of the answer table the runs' content can show without a node kind opening
  // them (each row's own test, asked while a run is on).
  std::set<std::string> flowPopups;
  // What the runs' content defines, read as each run starts: the bosses of the provinces' stages
  // (the final island's in any form as "Final boss"), the kinds of the quest collection's quests,
  // and the reward kinds of the stories the map's provinces and shards can tell.
  std::set<std::string> definedBosses, definedQuests, definedRewards;
  // The wheels the map's screens spin.
  static std::set<std::string> DefinedWheels() { return {"Battle", "Pass / fail", "Camping", "Corruption"}; }
};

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
    int autosavesFound = 0;  // chain ends whose save the store holds
    int gameOverReason = -1;
    bool reachedFinalIsland = false;
    bool leftToTitle = false;  // the game-over panel's button loaded the title scene
    bool operator==(const Record& o) const {
      return path == o.path && battles == o.battles && xpAfterBattle == o.xpAfterBattle &&
             goldAfterBattle == o.goldAfterBattle && gameOverReason == o.gameOverReason;
    }
  };

  // One row of the popup table: the popup's kind (as the sweep names it), the node kinds that open
  // it, whether the run's content shows it without such a node (asked while a run is on; null for
  // a popup only its nodes open), how to know it, and one step of a player's answer (called each
  // frame while it is the current popup).
  struct PopupAnswer {
    const char* kind;
    std::vector<GauntletNodeType> openedBy;
    std::function<bool()> inFlow;
    std::function<bool(BasePopup&)> is;
    std::function<void(AiRun&, BasePopup&)> answer;
  };

  AiRun(int seed, int battles, Coverage* coverage = nullptr, Clock clock = Clock::Jumping)
      : seed_(seed), battlesWanted_(battles), coverage_(coverage), clock_(clock) {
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
    EventQuestStarted::Subcribe(onQuest_);
  }
  ~AiRun() {
    EventGauntletBattleCompleted::Unsubcribe(onCompleted_);
    EventExplorationReady::Unsubcribe(onReady_);
    EventQuestStarted::Unsubcribe(onQuest_);
  }
  AiRun(const AiRun&) = delete;
  AiRun& operator=(const AiRun&) = delete;

  // One frame, then the driver looks at what the screens show. With the jump, the quiet frames
  // before the next one that does something pass too, but only while the driver waits for a
  // battle's end (it looked and did nothing, so the same look after each quiet frame would do
  // nothing either), and never past a frame it strikes in.
  void Step(engine::Application& app) {
    passed_ = StepClock(app, clock_, DT, idle_ ? FramesToNextStrike() : 1, &pacer_);
    frames_ += passed_;
    idle_ = false;
    if (done_) return;
    const auto before = Progress();
    Drive();
    // Away from a battle nothing may hold the run for long: a step, a popup, a count or a stage.
    stillFrames_ = Progress() == before && stage_ != Stage::Fighting ? stillFrames_ + 1 : 0;
    if (stillFrames_ > STILL_FRAMES) Give("the run stalled waiting for " + waiting_);
  }
  // The threat clock of the run shortened to that many steps once the run has started.
  void ShortenClock(int maxTurns) { shortClock_ = maxTurns; }
  // A boss battle is played by the AIs for a while, then every enemy still standing is struck
  // down (again every few seconds until the battle ends), so the run goes on past its bosses.
  void StrikeBossesDown() { strikeBosses_ = true; }
  // Every battle is played by the AIs for that long, then struck down as a boss battle is.
  void StrikeEveryBattleAfter(float seconds) { strikeAllAfterFrames_ = static_cast<int>(seconds * 60); }
  // The squad starts in Uzir rather than Vaviru.
  void StartInUzir() { startInUzir_ = true; }
  bool Done() const { return done_; }
  int Frames() const { return frames_; }
  const Record& record() const { return record_; }
  // What stopped the run when it is not done: the step it waits on.
  const std::string& Waiting() const { return waiting_; }
  // Why the driver gave the run up ("" when it did not): a popup it has no answer for, or one
  // that stayed up after its answer. A faulted run is Done.
  const std::string& Fault() const { return fault_; }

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
      if (h && (h->Health() > 0 || (h->State() == HeroState::Exposed)))
        std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, h->ID(), striker->ID(), 99999, false,
                                            nullptr, false, false, true)
            ->AddToQueue();
  }

  // The popup table: every popup the map can show and the step a player takes in it.
  static const std::vector<PopupAnswer>& PopupAnswers() {
    using T = GauntletNodeType;
    // clang-format off
    static const std::vector<PopupAnswer> table = {
        Row<UIGauntletBattlePopup>("Battle", {T::Monster, T::MonsterElite, T::HeroBattle, T::MonsterSuperElite,
                                               T::WorldEvent_SuperElite, T::Quest},
                                   nullptr, &AiRun::AnswerBattle),
        Row<UIGauntletBossPopup>("Boss", {T::WorldEvent_MonsterBoss, T::Vekor}, nullptr, &AiRun::AnswerBoss),
        Row<UIGauntletEventPopup>("Story", {T::Event, T::ShardEvent, T::Event_HeroQuest}, nullptr, &AiRun::AnswerStory),
        Row<UIStorylinePopup>("Storyline", {T::ShardEvent}, nullptr, &AiRun::AnswerStoryline),
        Row<UIGauntletLootCachePopup>("Loot cache", {T::LootCache}, nullptr, &AiRun::AnswerLootCache),
        Row<UICampPopup>("Camp", {T::Camp}, nullptr, &AiRun::AnswerCamp),
        Row<UIGauntletShrinePopup>("Shrine", {T::Shrine}, nullptr, &AiRun::AnswerShrine),
        Row<UIOraclePopup>("Oracle", {T::Oracle}, nullptr, &AiRun::AnswerOracle),
        Row<UIGauntletPick3CardPopup>("Pick of three", {T::Pick3}, nullptr, &AiRun::AnswerPick3),
        Row<UIGauntletFreeCardsPopup>("Free cards", {T::FreeCards}, nullptr, &AiRun::AnswerFreeCards),
        Row<UIGauntletShopUnlockPopup>("Shop found", {T::Forge, T::Mentor, T::Trader, T::Outpost, T::Alchemist,
                                                      T::Trainer},
                                       nullptr, &AiRun::AnswerShopFound),
        Row<UIGauntletVillagePopup>("Town", {T::Village, T::Town, T::Forge, T::Mentor, T::Trader, T::Outpost,
                                             T::Alchemist, T::Trainer},
                                    nullptr, &AiRun::AnswerTown),
        Row<UICapitalPopup>("Capital", {T::Capital}, nullptr, &AiRun::AnswerCapital),
        Row<UIGauntletExplorePopup>("Explore", {T::Explore}, nullptr, &AiRun::AnswerExplore),
        Row<UIGauntletEssenceUnlockPopup>("Essence gem", {T::EssenceUnlock}, nullptr, &AiRun::AnswerEssenceGem),
        Row<UIGauntletEssenceAPPopup>("Essence reward", {T::EssenceUnlock}, nullptr, &AiRun::AnswerEssenceReward),
        Row<UIGauntletWaypointPopup>("Waypoint", {T::Waypoint, T::Harbor}, nullptr, &AiRun::AnswerWaypoint),
        Row<UILandmarkPopup>("Landmark", {T::Landmark}, nullptr, &AiRun::AnswerLandmark),
        Row<UIHazardPopup>("Hazard", {T::Hazard_Vaviru_SnakePit, T::Hazard_Vaviru_WanderingSpirits,
                                      T::Hazard_Vaviru_SpiderWebs, T::Hazard_Uzir_BandofTheives,
                                      T::Hazard_Uzir_QuickSand, T::Hazard_Uzir_SandStorm},
                           nullptr, &AiRun::AnswerHazard),
        Row<UIGauntletCleanseNodePopup>("Cleansing", {T::CleanseNode}, nullptr, &AiRun::AnswerWaitsForItself),
        // The corruption clock corrupts nodes of every province; the squad steps on one now and then.
        Row<UIGauntletCorruptionPopup>("Corruption", {}, [] { return true; }, &AiRun::AnswerCorruption),
        Row<UIQuestPickerPopup>("Quest picker", {}, [] { return !UIQuestPickerPopup::StartingQuests().empty(); },
                                &AiRun::AnswerQuestPicker),
        Row<UIQuestRewardPopup>("Quest reward", {T::Quest}, nullptr, &AiRun::AnswerQuestReward),
        Row<UIGauntletFragmentPopup>("Fragments", {}, nullptr, &AiRun::AnswerFragments),
        Row<UIShardsFallingPopup>("Shards falling", {}, [] { return true; }, &AiRun::AnswerWaitsForItself),
        Row<UIGauntletActivateNodePopup>("Arrival", {}, [] { return true; }, &AiRun::AnswerWaitsForItself),
        Row<UIGauntletVekorPortalPopup>("Final island portal", {}, [] { return true; }, &AiRun::AnswerVekorPortal),
        Row<UIVkeorsIslandPopup>("Final island arrival", {}, nullptr, &AiRun::AnswerLeave),
        Row<UICataclysmPopup>("Cataclysm", {}, [] { return true; }, &AiRun::AnswerLeave),
        Row<UIGauntletPortalPopup>("Portal", {T::Portal}, nullptr, &AiRun::AnswerLeave),
        Row<UIGauntletVekorBossPopup>("Final boss", {}, nullptr, &AiRun::AnswerVekorBoss),
        Row<UIGauntletNodePopup>("Node", {}, nullptr, &AiRun::AnswerLeave),
        // The Arena's and the tutorial's own popups: no campaign run shows them.
        Row<UIArenaProgressPopup>("Arena progress", {}, nullptr, &AiRun::AnswerLeave),
        Row<UIArenaHealPopup>("Arena rest", {}, nullptr, &AiRun::AnswerLeave),
        Row<UITutorialHeroUnlockPopup>("Tutorial hero unlock", {}, nullptr, &AiRun::AnswerLeave),
    };
    // clang-format on
    return table;
  }
  // The row of the popup's kind, or null.
  static const PopupAnswer* AnswerFor(BasePopup& popup) {
    for (const PopupAnswer& row : PopupAnswers())
      if (row.is(popup)) return &row;
    return nullptr;
  }

 private:
  enum class Stage { TeamBuilder, Loading, Entering, Choosing, Walking, Fighting, Result, GameOver };

  template <class P>
  static PopupAnswer Row(const char* kind, std::vector<GauntletNodeType> openedBy, std::function<bool()> inFlow,
                         void (AiRun::*answer)(BasePopup&)) {
    return PopupAnswer{kind, std::move(openedBy), std::move(inFlow),
                       [](BasePopup& p) { return dynamic_cast<P*>(&p) != nullptr; },
                       [answer](AiRun& run, BasePopup& p) { (run.*answer)(p); }};
  }

  // A pick panel's first offer taken, or its gold when it offers nothing.
  static void TakePick(UIBattleWonPick& pick) {
    if (!pick.Entries().empty()) pick.SelectCard(pick.Entries().front().get());
    else pick.OnGoldClicked();
    pick.OnOk_Clicked(true);
  }

  static bool IsBoss(GauntletNodeType t) {
    return t == GauntletNodeType::WorldEvent_MonsterBoss || t == GauntletNodeType::Vekor;
  }
  static void Press(engine::Button* b) {
    if (b && b->interactable && b->gameObject()->activeInHierarchy()) b->onClick.Invoke();
  }

 public:
  // The popup kinds a sweep of these runs must meet: the rows its content shows in a run's own
  // flow, and those of the node kinds its maps placed.
  static std::set<std::string> DefinedPopups(const Coverage& c) {
    std::set<std::string> kinds = c.flowPopups;
    for (const PopupAnswer& row : PopupAnswers())
      for (GauntletNodeType t : row.openedBy)
        if (c.placedNodes.count(NodeKindName(t))) kinds.insert(row.kind);
    return kinds;
  }
  static std::string NodeKindName(GauntletNodeType t) { return EnumName(t, GauntletNodeTypeInfo()); }

 private:
  std::tuple<int, size_t, const void*, int, std::string> Progress() const {
    return {static_cast<int>(stage_), record_.path.size(), popup_.get(), counted_, waiting_};
  }

  void Count(std::map<std::string, int> Coverage::*table, const std::string& kind) {
    ++counted_;
    ++(met_.*table)[kind];
    if (coverage_) ++(coverage_->*table)[kind];
  }
  bool Met(std::map<std::string, int> Coverage::*table, const std::string& kind) const {
    const Coverage& c = coverage_ ? *coverage_ : met_;
    return (c.*table).count(kind) != 0;
  }
  void Give(const std::string& why) {
    if (fault_.empty()) fault_ = why;
    done_ = true;
  }

  void Drive() {
    switch (stage_) {
      case Stage::TeamBuilder: {
        UIGauntletTeamBuilder* tb = UIGauntletTeamBuilder::Instance();
        waiting_ = "the team builder";
        if (!tb) return;
        tb->Show();
        for (const auto& hero : HeroCollection::Instance().All(HeroCollection::Source::Unlocked))
          tb->OnHeroEntry_Clicked(hero);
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
        if (coverage_) NoteDefinedKinds(*world);
        if (startInUzir_) world->OnUzirStart_Clicked();
        else world->OnVaviruStart_Clicked();
        if (shortClock_ > 0) g->MaxTurns = shortClock_;
        stage_ = Stage::Choosing;
        return;
      }
      case Stage::Choosing:
      case Stage::Walking: Walk(); return;
      case Stage::Fighting:
        if (ReadBossDialogue()) return;
        if (StartPlacedBattle()) return;
        waiting_ = "the battle's end";
        fightFrames_ += passed_;
        if (StrikeDue()) StrikeEnemies();
        else idle_ = true;
        return;  // the completion handler moves on
      case Stage::Result: {
        if (ReadBossDialogue()) return;
        // The final battle won: the run's victory opens the game-over screen at once.
        GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
        if (UIGauntletGameOverScreen* screen = UIGauntletGameOverScreen::Instance();
            run && run->_gameOverReason >= 0 && screen && screen->Shown()) {
          record_.gameOverReason = run->_gameOverReason;
          stage_ = Stage::GameOver;
          return;
        }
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
        // The game-over screen: the unlock screen it offers is looked at (a hero's question
        // answered No) and left, then its main-menu button saves the finished run and loads the
        // title.
        waiting_ = "the game-over screen";
        UIGauntletGameOverScreen* screen = UIGauntletGameOverScreen::Instance();
        if (!screen || !screen->Shown() || screen->Loading()) return;
        if (LookAtUnlockScreen(*screen)) return;
        screen->OnMainMenu_Clicked();
        record_.leftToTitle = true;
        done_ = true;
        return;
      }
    }
  }

  // One step of looking at the unlock screen; false once it is done with (or none is offered).
  bool LookAtUnlockScreen(UIGauntletGameOverScreen& screen) {
    UIGauntletGameOverUnlock* unlock = screen._unlockPanel;
    if (unlockSeen_ || !unlock || !screen._unlockBtn || !screen._unlockBtn->gameObject()->activeSelf()) return false;
    waiting_ = "the unlock screen";
    if (!unlock->gameObject()->activeInHierarchy()) {
      Press(screen._unlockBtn);
      return true;
    }
    UIMessageBox* box = unlock->MessageBox();
    if (box && box->Shown()) {
      box->OnNo_Clicked();
      Count(&Coverage::popups, "Unlock screen");
      unlockSeen_ = true;
      unlock->OnBack_Clicked();
      return true;
    }
    if (unlock->Entries().empty()) {
      unlockSeen_ = true;
      unlock->OnBack_Clicked();
      return true;
    }
    unlock->OnHero_Clicked(unlock->Entries().front()->HeroAsset());
    return true;
  }

  // The battle frame the strikes begin at, 0 when the driver never strikes in this battle.
  int StrikesFrom() const {
    int after = bossFight_ && strikeBosses_ ? STRIKE_AFTER_FRAMES : 0;
    if (strikeAllAfterFrames_ > 0) after = after > 0 ? std::min(after, strikeAllAfterFrames_) : strikeAllAfterFrames_;
    return after;
  }
  bool StrikeDue() const {
    const int after = StrikesFrom();
    return after > 0 && fightFrames_ >= after && (fightFrames_ - after) % STRIKE_EVERY_FRAMES == 0;
  }
  // The frames the clock may pass before the driver strikes again (counted in the battle's
  // frames, as the strikes are); unbounded otherwise.
  uint64_t FramesToNextStrike() const {
    const int after = StrikesFrom();
    if (after <= 0 || stage_ != Stage::Fighting) return engine::Application::kMaxJump + 1;
    const int next = fightFrames_ < after
                         ? after
                         : fightFrames_ + STRIKE_EVERY_FRAMES - (fightFrames_ - after) % STRIKE_EVERY_FRAMES;
    return static_cast<uint64_t>(next - fightFrames_);
  }

  static UIBattleResultPanels* ResultPanels() {
    GameManager* gm = GameManager::Instance;
    engine::Transform* root = gm && gm->_defeatPanel ? gm->_defeatPanel->transform()->parent() : nullptr;
    return root ? root->gameObject()->GetComponent<UIBattleResultPanels>() : nullptr;
  }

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

  // A boss's dialogue is read through with Next, a line a frame; true while one is open.
  bool ReadBossDialogue() {
    GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
    UIGauntletBossInfo* display = g ? UIGauntletBossInfo::Instance() : nullptr;
    if (!display || !display->ChatOpen()) return false;
    waiting_ = "the boss's dialogue";
    display->OnClick_Next();
    return true;
  }

  // A battle begins: counted, and fought from the next frame on.
  void BeginBattle(std::vector<std::string> wave, bool boss) {
    record_.battles.push_back(Battle{std::move(wave)});
    stage_ = Stage::Fighting;
    fightFrames_ = 0;
    bossFight_ = boss;
  }

  // ---- the answers, one per popup kind ----

  void AnswerBattle(BasePopup& p) {
    auto& battle = static_cast<UIGauntletBattlePopup&>(p);
    if (!battle.Battle()) {  // a stage without a battle to give: its Fight only leaves
      if (battle.LeaveActive()) battle.OnFight_Clicked();
      return;
    }
    if (!battle.LeaveActive()) return;
    std::vector<std::string> wave;
    for (const auto& h : battle.Battle()->ToSquad()) wave.push_back(h ? h->ID : "");
    // A player tries the battle wheel now and then: whenever no run has spun it yet, and every
    // third ordinary battle.
    const bool wheel = battle._wheelBtn && battle._wheelBtn->gameObject()->activeSelf() &&
                       (!Met(&Coverage::wheels, "Battle") || ++ordinaryBattles_ % 3 == 0);
    BeginBattle(std::move(wave), false);
    if (wheel) {
      battle.OnBattleWheel_Clicked();
      if (UI_RandomWheel* w = battle.BattleWheel(); w && w->ResultsApplied() > 0) Count(&Coverage::wheels, "Battle");
    } else {
      battle.OnFight_Clicked();
    }
  }

  void AnswerBoss(BasePopup& p) {
    auto& boss = static_cast<UIGauntletBossPopup&>(p);
    if (boss.Fighting || !boss.LeaveActive()) return;
    BeginBattle({}, IsBoss(boss.Kind));
    boss.OnClick_Fight();
    GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
    if (std::shared_ptr<GauntletWave> wave = g ? g->GetCurrentBattle() : nullptr) {
      for (const auto& h : wave->ToSquad()) record_.battles.back().wave.push_back(h ? h->ID : "");
      if (wave->Middle)
        Count(&Coverage::bosses, wave->NodeType == GauntletNodeType::Vekor ? FINAL_BOSS : wave->Middle->name);
    }
  }

  void AnswerVekorBoss(BasePopup& p) {
    auto& boss = static_cast<UIGauntletVekorBossPopup&>(p);
    if (!boss.LeaveActive()) return;
    boss.OnBtnAClick();
  }

  // A story: the choice a player would take to see something new (the first whose outcome holds a
  // reward no run has met yet), else the first the squad can take; then what its outcome offers or
  // lists, then Continue. A shard story's battle follows at once.
  void AnswerStory(BasePopup& p) {
    auto& story = static_cast<UIGauntletEventPopup&>(p);
    if (UIBattleWonPick* pick = story.Pick3(); pick && pick->Shown()) {
      TakePick(*pick);
      return;
    }
    if (UICardPicker* list = story.CardPicker(); list && list->Shown()) {
      if (!list->Cards().empty()) list->OnCard_Clicked(list->Cards().front().get());
      list->OnClicked();
      return;
    }
    if (!story.ChoiceTaken()) {
      const UIGauntletEventPopup::ChoiceButton* take = nullptr;
      for (const auto& b : story.ChoiceButtons())
        if (b.button && b.button->interactable) {
          if (!take) take = &b;
          if (story.Story && NewReward(story.Story->Choices[static_cast<size_t>(b.choice)])) {
            take = &b;
            break;
          }
        }
      if (take) {
        const int choice = take->choice;
        std::shared_ptr<GauntletStory> told = story.Story;
        const int spun = story.PassFailWheel() ? story.PassFailWheel()->ResultsApplied() : 0;
        story.OnChoice_Clicked(choice);
        if (UI_RandomWheel* w = story.PassFailWheel(); w && w->ResultsApplied() > spun)
          Count(&Coverage::wheels, "Pass / fail");
        if (told && story.ShownOutcome()) {
          const GauntletStory::Choice& c = told->Choices[static_cast<size_t>(choice)];
          for (const std::string& kind : RewardKinds(*story.ShownOutcome() ? c.Success() : c.Failure()))
            Count(&Coverage::rewards, kind);
        }
        return;
      }
    }
    if (!story.LeaveActive()) return;
    const bool shardBattle =
        story.Story && story.Story->TypeID() == GauntletStory::StoryType::Shard && story.ChoiceTaken();
    story.OnBtnLeave_Clicked();
    if (shardBattle) BeginBattle({}, false);
  }

 public:
  // The reward kinds an outcome grants: each entry's reward type (but None) and its script.
  static std::vector<std::string> RewardKinds(const GauntletStory::Reward& outcome) {
    std::vector<std::string> kinds;
    for (const GauntletStory::RewardEntry& e : outcome.Rewards) {
      if (e.Reward() != GauntletStory::RewardType::None) kinds.push_back(EnumName(e.Reward(), RewardTypeInfo()));
      if (!e._customScript.empty()) kinds.push_back(e._customScript);
    }
    return kinds;
  }

 private:
  // Whether the choice's outcomes hold a reward no run has met, or (while no run has faced the
  // corruption) corrupt places of the map the squad may then step on.
  bool NewReward(const GauntletStory::Choice& c) const {
    const std::string drop = EnumName(GauntletStory::RewardType::ShardDrop, RewardTypeInfo());
    for (const GauntletStory::Reward* outcome : {&c.Success(), &c.Failure()})
      for (const std::string& kind : RewardKinds(*outcome))
        if (!Met(&Coverage::rewards, kind) || (kind == drop && !Met(&Coverage::popups, "Corruption"))) return true;
    return false;
  }

  static bool Clickable(engine::Button* b) { return b && b->interactable && b->gameObject()->activeInHierarchy(); }

  void AnswerStoryline(BasePopup& p) {
    auto& end = static_cast<UIStorylinePopup&>(p);
    if (Clickable(end._choice1Btn)) end.OnChoice1_Clicked();
    else if (Clickable(end._healTeamBtn)) end.OnHealTeam_Clicked();
    else if (Clickable(end._choice2Btn)) end.OnChoice2_Clicked();
  }

  void AnswerLootCache(BasePopup& p) {
    auto& cache = static_cast<UIGauntletLootCachePopup&>(p);
    if (!cache.Opened()) {
      cache.OnChest_Clicked();
      return;
    }
    if (UIBattleWonPick* pick = cache._pickPanel.get(); pick && pick->Shown()) {
      TakePick(*pick);
      return;
    }
    for (UIBattleWonFlip* flip : cache.Flips())
      if (!flip->Revealed()) {
        flip->OnClick();
        return;
      }
    if (cache.CloseShown()) cache.OnClose_Clicked();
  }

  // The whole squad camps (the camping wheel turns), then leaves.
  void AnswerCamp(BasePopup& p) {
    auto& camp = static_cast<UICampPopup&>(p);
    if (camp.Upgrading()) return;
    if (camp.OffersShown()) {
      camp.OnClick_TeamHeal();
      if (UI_RandomWheel* w = camp.CampingWheel(); w && w->ResultsApplied() > 0) Count(&Coverage::wheels, "Camping");
      return;
    }
    camp.OnClose_Clicked();
  }

  void AnswerShrine(BasePopup& p) {
    auto& shrine = static_cast<UIGauntletShrinePopup&>(p);
    if (shrine.ChoicesShown() && !shrine.Cards().empty() && !shrine.SelectedCard()) {
      shrine.OnClick_Card(shrine.Cards().front().get());
      return;
    }
    if (shrine.OkEnabled()) shrine.OnOK_Clicked();
    else shrine.OnClick_Leave();
  }

  void AnswerOracle(BasePopup& p) {
    auto& oracle = static_cast<UIOraclePopup&>(p);
    if (oracle.Upgrading()) return;
    if (oracle.OffersShown() && upgrade_offers::CanUpgradeRandom()) {
      oracle.OnRandomUpgrade_Clicked();
      return;
    }
    oracle.OnLeave_Clicked();
  }

  void AnswerPick3(BasePopup& p) {
    auto& pick3 = static_cast<UIGauntletPick3CardPopup&>(p);
    if (pick3.Pick() && pick3.Pick()->Shown()) TakePick(*pick3.Pick());
    else if (pick3.ChoicesShown()) pick3.OnHeroChosen(pick3._heroes[0]);
    else if (pick3.LeaveShown()) pick3.OnClose_Clicked();
  }

  void AnswerFreeCards(BasePopup& p) {
    auto& free = static_cast<UIGauntletFreeCardsPopup&>(p);
    if (free.ChoicesShown()) free.OnHeroChosen(free._heroes[0]);
    else if (free.LeaveShown()) free.OnClose_Clicked();
  }

  // A shop's discovery: the squad's heal, then on into the shop.
  void AnswerShopFound(BasePopup& p) {
    auto& found = static_cast<UIGauntletShopUnlockPopup&>(p);
    if (found.OffersShown()) found.OnClick_HealTeam();
    else found.OnLeave_Clicked();
  }

  // A town: a capital's quest board is read once (an offer of a kind no run has begun is taken),
  // then the squad leaves.
  void AnswerTown(BasePopup& p) {
    auto& town = static_cast<UIGauntletVillagePopup&>(p);
    const std::string key = p.Node ? p.Node->Key : std::string();
    if (UIQuestBoard* board = town._questBoard.get(); board && board->Shown()) {
      for (const UIQuestBoard::Offer& offer : board->_offers)
        if (offer.quest && Clickable(offer.button) &&
            !Met(&Coverage::quests, EnumName(offer.quest->OriginalType(), QuestTypeInfo()))) {
          offer.button->onClick.Invoke();
          return;
        }
      board->OnClose_Clicked();
      return;
    }
    if (!boardsRead_.count(key) && Clickable(town._questBoardButton)) {
      boardsRead_.insert(key);
      town.OnBtnQuestBoardClick();
      return;
    }
    town.OnBtnLeaveClick();
  }
  // A capital the squad stands on is visited once (its town holds the capital's quest board),
  // then left; one seen from afar is left at once.
  void AnswerCapital(BasePopup& p) {
    auto& capital = static_cast<UICapitalPopup&>(p);
    const std::string key = p.Node ? p.Node->Key : std::string();
    if (!capital._capitalBrowse && !boardsRead_.count(key) && Clickable(capital._capitalBtn))
      capital.OnCapital_Clicked();
    else capital.OnExit_Clicked();
  }
  void AnswerExplore(BasePopup& p) { static_cast<UIGauntletExplorePopup&>(p).OnClose(); }
  void AnswerEssenceGem(BasePopup& p) { static_cast<UIGauntletEssenceUnlockPopup&>(p).OnClick_Close(); }
  void AnswerEssenceReward(BasePopup& p) {
    auto& essence = static_cast<UIGauntletEssenceAPPopup&>(p);
    if (!essence.SelectionMade()) essence.OnClick_Heal();
  }
  // A waypoint or harbour: the squad travels on when the journey is open to it.
  void AnswerWaypoint(BasePopup& p) {
    auto& way = static_cast<UIGauntletWaypointPopup&>(p);
    if (way.Travelling()) return;
    if (way.TravelEnabled()) way.OnBtnAClick();
    else way.OnBtnBClick();
  }
  void AnswerLandmark(BasePopup& p) { static_cast<UILandmarkPopup&>(p).OnLeave_Clicked(); }
  void AnswerHazard(BasePopup& p) { static_cast<UIHazardPopup&>(p).OnOK_Clicked(); }
  // The corruption: the wheel spun, and its Continue once the arrow has stopped.
  void AnswerCorruption(BasePopup& p) {
    auto& corruption = static_cast<UIGauntletCorruptionPopup&>(p);
    UI_RandomWheel* wheel = corruption._wheel.get();
    if (!wheel || !wheel->gameObject()->activeSelf()) {
      corruption.OnCorrupt_Clicked();
      return;
    }
    if (wheel->Spinning() || !wheel->_closeButton->interactable) return;
    wheel->_closeButton->onClick.Invoke();
    if (wheel->ResultsApplied() > 0) Count(&Coverage::wheels, "Corruption");
  }
  void AnswerQuestPicker(BasePopup& p) { static_cast<UIQuestPickerPopup&>(p).OnContine_Clicked(); }
  // A quest's reward: its chest is opened first; Next shows once it is.
  void AnswerQuestReward(BasePopup& p) {
    auto& reward = static_cast<UIQuestRewardPopup&>(p);
    if (!reward.ChestOpened()) reward.OnChest_Clicked();
    else reward.OnNext_Clicked();
  }
  // The fragment picker: its first boon, equipped on the first hero.
  void AnswerFragments(BasePopup& p) {
    auto& fragments = static_cast<UIGauntletFragmentPopup&>(p);
    if (fragments.Confirmed()) return;
    if (!fragments.HeroesShown() && !fragments.Cards().empty()) {
      fragments.OnClick_Card(fragments.Cards().front().get());
      return;
    }
    if (fragments.HeroesShown()) {
      fragments.OnHero_Clicked(0);
      fragments.OnClick_Confirm();
      return;
    }
    if (fragments.CloseShown()) fragments.OnClick_Close();
  }
  void AnswerVekorPortal(BasePopup& p) { static_cast<UIGauntletVekorPortalPopup&>(p).OnClick_Teleport(); }
  void AnswerWaitsForItself(BasePopup&) {}
  void AnswerLeave(BasePopup& p) { Press(p.LeaveButton); }

  // ---- the map ----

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
    // A new act's chapter panel: read and closed.
    if (UIGauntletMilestonePopup* chapter = UIGauntletMilestonePopup::Instance();
        chapter && chapter->gameObject()->activeInHierarchy()) {
      waiting_ = "the chapter panel";
      chapter->OnBtnClose_Click();
      return;
    }
    if (BasePopup* popup = pm->CurrentPopup()) {
      if (popup != popup_.get()) {
        popup_ = popup;
        popupFrames_ = 0;
        const PopupAnswer* row = AnswerFor(*popup);
        if (!row) {
          Give(std::string("the driver has no answer for the popup ") + typeid(*popup).name() + " (\"" +
               popup->gameObject()->name + "\")");
          return;
        }
        popupKind_ = row->kind;
        Count(&Coverage::popups, popupKind_);
        // The node under the squad may have become another kind since it stepped on it (a quest
        // completed turns it into its battle): that kind is met too.
        if (UIGauntletNode* n = popup->Node.get(); n && n->Key == stepKey_) {
          const std::string kind = NodeKindName(n->NodeType());
          if (kind != stepKind_ && n->NodeType() != GauntletNodeType::Empty &&
              n->NodeType() != GauntletNodeType::None) {
            stepKind_ = kind;
            Count(&Coverage::nodes, kind);
          }
        }
      }
      waiting_ = "the popup " + popupKind_ + " (\"" + popup->gameObject()->name + "\")";
      if (++popupFrames_ > POPUP_STALL_FRAMES) {
        Give("the popup " + popupKind_ + " (\"" + popup->gameObject()->name + "\") did not close after its answer");
        return;
      }
      if (!popup->gameObject()->activeSelf()) return;
      if (const PopupAnswer* row = AnswerFor(*popup)) row->answer(*this, *popup);
      return;
    }
    popup_ = nullptr;
    waiting_ = "the map";
    if (!world->MapInteractionON || !world->CurrentNode() || (GameManager::Instance && GameManager::Instance->InBattle))
      return;
    UIGauntletNode* here = world->CurrentNode();
    if (record_.path.empty()) {
      record_.path.push_back(here->Key);
      Entered(here);
    }
    NotePlacedNodes(*world);
    if (here->Province && here->Province->Map() == ::Province::Boss) record_.reachedFinalIsland = true;
    UIGauntletNode* next = StepTowardBoss(here);
    // A player looks ahead: a node it can step on, with room to go on from there (a used node
    // cannot be entered again, so a pocket of the map could hold the squad for good).
    auto open = [here](UIGauntletNode* n) { return Enterable(n, here); };
    // A reachable battle first (a battle passed by bars the nodes beside it for good), then a node
    // that holds something no run has met, else an unused node (shard nodes, the fallen shards'
    // stories and battles, are walked round while other nodes lead on).
    for (UIGauntletNode* n : here->NeighborNodes()) {
      if (next) break;
      if (open(n) && (n->NodeType() == GauntletNodeType::Monster || n->NodeType() == GauntletNodeType::MonsterElite))
        next = n;
    }
    if (!next) next = NewKindBeside(here);
    for (UIGauntletNode* n : here->NeighborNodes()) {
      if (next) break;
      if (open(n) && !n->Used() && !n->StoreUsed() && !n->IsHazard() && n->NodeType() != GauntletNodeType::ShardEvent)
        next = n;
    }
    if (!next) next = StepTowardNewKind(here);
    // Else a fresh node before a shard node before one already used, and among them the one the
    // squad has stood on least, so it never paces between two shops.
    auto rank = [this](UIGauntletNode* n) {
      return std::make_pair((n->Used() || n->StoreUsed()                     ? 2
                             : n->NodeType() == GauntletNodeType::ShardEvent ? 1
                                                                             : 0),
                            visits_[n->Key]);
    };
    if (!next)
      for (UIGauntletNode* n : here->NeighborNodes())
        if (open(n) && (!next || rank(n) < rank(next))) next = n;
    // Nothing leads on: a battle still may, then any node at all, by the same order.
    for (UIGauntletNode* n : here->NeighborNodes())
      if (!next && n->NodeState() == GauntletNodeState::Preview && !n->Blocked && n->IsBattleNode()) next = n;
    if (!next)
      for (UIGauntletNode* n : here->NeighborNodes())
        if (n->NodeState() == GauntletNodeState::Preview && !n->Blocked && (!next || rank(n) < rank(next))) next = n;
    if (!next) {
      waiting_ = "a reachable node beside " + here->Key;
      if (++mapFrames_ > MAP_STALL_FRAMES) {
        std::string around;
        for (UIGauntletNode* n : here->NeighborNodes())
          around += " " + n->Key + " (" + NodeKindName(n->NodeType()) + ", " + "state " +
                    std::to_string(static_cast<int>(n->NodeState())) + (n->Blocked ? ", blocked" : "") + ")";
        Give("the squad found no reachable node beside " + here->Key + " (" + NodeKindName(here->NodeType()) +
             "):" + around);
      }
      return;
    }
    mapFrames_ = 0;
    // A squad that only paces between nodes it has stood on, the clock standing still, is trapped.
    if (visits_[next->Key] > 0 && g->Turns() == turnsAtMove_) {
      if (++pacing_ > PACING_STEPS) {
        Give("the squad is trapped pacing between the used nodes round " + here->Key);
        return;
      }
    } else {
      pacing_ = 0;
    }
    turnsAtMove_ = g->Turns();
    ++visits_[next->Key];
    record_.path.push_back(next->Key);
    Entered(next);
    next->MoveToNode();
    stage_ = Stage::Walking;
  }

  // The squad steps on n: its kind is met.
  void Entered(UIGauntletNode* n) {
    stepKey_ = n->Key;
    stepKind_ = NodeKindName(n->NodeType());
    Count(&Coverage::nodes, stepKind_);
  }

  // What the content defines for the sweep to meet (see Coverage).
  void NoteDefinedKinds(UIGauntletWorldMap& world) {
    Coverage& c = *coverage_;
    for (const PopupAnswer& row : PopupAnswers())
      if (row.inFlow && row.inFlow()) c.flowPopups.insert(row.kind);
    std::vector<std::string> storyLists{UIGauntletEventPopup::DEFAULT_STORY_LIST,
                                        "Gauntlet/Act 1 Shards",
                                        "Gauntlet/Act 2 Shards",
                                        "Gauntlet/Act 3 Shards",
                                        "Gauntlet/Act 4 Shards",
                                        "Gauntlet/Stories/Hero Quest Stories"};
    if (world.VekorsIsland()) c.definedBosses.insert(FINAL_BOSS);
    for (UIGauntletProvince* province : world.AllProvinces()) {
      if (!province) continue;
      if (std::shared_ptr<GauntletStage> stage = GauntletStage::ForProvince(province->Map()))
        for (const auto& wave : stage->Bosses())
          if (wave && wave->Middle) c.definedBosses.insert(wave->Middle->name);
      storyLists.push_back(UIGauntletEventPopup::StoryListPath(province->Map()));
    }
    for (const std::string& path : storyLists)
      if (std::shared_ptr<ExtraDataAsset> list = engine::Resources::Load<ExtraDataAsset>(path))
        for (const auto& ref : list->Objects)
          if (auto story = std::dynamic_pointer_cast<GauntletStory>(ref.get()))
            for (const GauntletStory::Choice& choice : story->Choices)
              for (const GauntletStory::Reward* outcome : {&choice.Success(), &choice.Failure()})
                for (const std::string& kind : RewardKinds(*outcome)) c.definedRewards.insert(kind);
    for (const auto& quest : QuestCollection::Instance().Templates())
      if (quest) c.definedQuests.insert(EnumName(quest->Type(), QuestTypeInfo()));
  }

  // The provinces' node kinds, and the final island's final battle (the island's other nodes are
  // passed by on the way to it).
  void NotePlacedNodes(UIGauntletWorldMap& world) {
    if (!coverage_) return;
    for (UIGauntletProvince* province : world.AllProvinces())
      if (province)
        for (UIGauntletNode* n : province->Nodes())
          if (n) coverage_->placedNodes.insert(NodeKindName(n->NodeType()));
    if (world.VekorsIsland()) coverage_->placedNodes.insert(NodeKindName(GauntletNodeType::Vekor));
  }

  // With a coverage: a reachable neighbour of a kind no run has entered yet (or a corrupted one,
  // while no run has faced the corruption).
  // A node the squad can step on from `from`, with room to go on from there.
  static bool Enterable(UIGauntletNode* n, UIGauntletNode* from) {
    return n->NodeState() == GauntletNodeState::Preview && !n->Blocked && WayOn(n, from);
  }
  // Whether the squad, once on n, has a way on: a fresh neighbour that will not be blocked then
  // (a battle the squad sees beside a node blocks it), with fresh nodes beyond it, reached without
  // stepping back through n or `from` or over a used node (a used node cannot be entered again, so
  // a pocket of the map could hold the squad for good).
  static bool WayOn(UIGauntletNode* n, UIGauntletNode* from) {
    constexpr size_t ROOM = 3;
    const std::vector<UIGauntletNode*> ring = n->NeighborNodes();
    auto seenBattle = [&](UIGauntletNode* b) {
      return b != n && b->IsBattleNode() && !b->Used() &&
             (b->NodeState() == GauntletNodeState::Preview || std::find(ring.begin(), ring.end(), b) != ring.end());
    };
    for (UIGauntletNode* first : ring) {
      if (first == from || first->Used() || first->Province != n->Province) continue;
      bool blocked = false;
      if (!first->IsBattleNode())
        for (UIGauntletNode* b : first->NeighborNodes()) blocked = blocked || seenBattle(b);
      if (blocked) continue;
      std::set<UIGauntletNode*> seen{n, from, first};
      std::deque<UIGauntletNode*> open{first};
      size_t fresh = 0;
      while (!open.empty() && fresh < ROOM) {
        UIGauntletNode* at = open.front();
        open.pop_front();
        for (UIGauntletNode* m : at->NeighborNodes()) {
          if (!seen.insert(m).second || m->Used() || m->Province != n->Province) continue;
          ++fresh;
          open.push_back(m);
        }
      }
      if (fresh >= ROOM) return true;
    }
    return false;
  }

  UIGauntletNode* NewKindBeside(UIGauntletNode* here) const {
    if (!coverage_) return nullptr;
    for (UIGauntletNode* n : here->NeighborNodes())
      if (n->NodeState() == GauntletNodeState::Preview && !n->Blocked && ToFace(n)) return n;
    for (UIGauntletNode* n : here->NeighborNodes())
      if (Enterable(n, here) && Sought(n)) return n;
    return nullptr;
  }

  // With a coverage, what a node holds that no run has met: its kind; a corruption to face; a
  // story to tell while the stories' rewards are not all met; a shard story whose rewards or quest
  // are not.
  bool Sought(UIGauntletNode* n) const {
    if (n->IsCorrupted && !n->IsCorruptionRift) return ToFace(n);
    if (n->Used()) return false;
    if (!Met(&Coverage::nodes, NodeKindName(n->NodeType()))) return true;
    if (n->NodeType() == GauntletNodeType::Event)
      for (const std::string& kind : coverage_->definedRewards)
        if (!Met(&Coverage::rewards, kind)) return true;
    if (n->NodeType() == GauntletNodeType::ShardEvent && n->ShardBattle) {
      for (const GauntletStory::Choice& c : n->ShardBattle->Choices)
        if (NewReward(c)) return true;
      if (std::shared_ptr<ExtraDataAsset> extra = n->ShardBattle->ExtraData(); extra && extra->Objects.size() > 1)
        if (auto q = std::dynamic_pointer_cast<QuestAsset>(extra->Objects[1].get()))
          if (!Met(&Coverage::quests, EnumName(q->Type(), QuestTypeInfo()))) return true;
    }
    return false;
  }

  // With a coverage: the first step of the shortest way, within the squad's province, to an
  // unused node of a kind no run has entered yet.
  UIGauntletNode* StepTowardNewKind(UIGauntletNode* here) const {
    if (!coverage_) return nullptr;
    // A corruption to face is worth a step into a pocket: a squad walled in there may step back.
    UIGauntletNode* step = StepToward(
        here, [this](UIGauntletNode* m, UIGauntletNode* from) { return Sought(m) && (ToFace(m) || WayOn(m, from)); });
    return step && (ToFace(step) || WayOn(step, here)) ? step : nullptr;
  }
  // A corrupted node the squad can step on while no run has faced the corruption.
  bool ToFace(UIGauntletNode* n) const {
    return n->IsCorrupted && !n->IsCorruptionRift && (!n->Used() || n->NodeState() == GauntletNodeState::Preview) &&
           !Met(&Coverage::popups, "Corruption");
  }

  // The first step of the shortest way, within the squad's province, to a boss not yet beaten;
  // null when there is none or the step cannot be taken.
  static UIGauntletNode* StepTowardBoss(UIGauntletNode* here) {
    return StepToward(here, [](UIGauntletNode* m, UIGauntletNode*) { return IsBoss(m->NodeType()) && !m->Used(); });
  }

  static UIGauntletNode* StepToward(UIGauntletNode* here,
                                    const std::function<bool(UIGauntletNode*, UIGauntletNode*)>& wanted) {
    std::map<UIGauntletNode*, UIGauntletNode*> cameFrom{{here, nullptr}};
    std::deque<UIGauntletNode*> open{here};
    UIGauntletNode* target = nullptr;
    while (!open.empty() && !target) {
      UIGauntletNode* n = open.front();
      open.pop_front();
      for (UIGauntletNode* m : n->NeighborNodes()) {
        if (cameFrom.count(m) || m->Province != here->Province) continue;
        cameFrom[m] = n;
        if (wanted(m, n)) {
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
  EventQuestStarted::Handler onQuest_{[this](void*, EventQuestStarted& e) {
    if (e.Quest) Count(&Coverage::quests, EnumName(e.Quest->OriginalType(), QuestTypeInfo()));
  }};

  static constexpr const char* FINAL_BOSS = "Final boss";
  static constexpr int STRIKE_AFTER_FRAMES = 60 * 20;
  static constexpr int STRIKE_EVERY_FRAMES = 60 * 5;
  // How long a popup may stay current, and the squad stand with nowhere to go, before the driver
  // gives the run up.
  static constexpr int POPUP_STALL_FRAMES = 60 * 90;
  static constexpr int MAP_STALL_FRAMES = 60 * 60;
  static constexpr int STILL_FRAMES = 60 * 120;
  static constexpr int PACING_STEPS = 30;

  int seed_;
  int battlesWanted_;
  Coverage* coverage_ = nullptr;
  Coverage met_;
  int shortClock_ = 0;
  bool strikeBosses_ = false;
  int strikeAllAfterFrames_ = 0;
  bool startInUzir_ = false;
  bool bossFight_ = false;
  bool unlockSeen_ = false;
  int fightFrames_ = 0;
  int ordinaryBattles_ = 0;
  engine::Ref<BasePopup> popup_;
  std::string popupKind_;
  int popupFrames_ = 0;
  int mapFrames_ = 0;
  int stillFrames_ = 0;
  int counted_ = 0;
  std::map<std::string, int> visits_;
  std::set<std::string> boardsRead_;
  std::string stepKey_, stepKind_;
  int pacing_ = 0, turnsAtMove_ = -1;
  Stage stage_ = Stage::TeamBuilder;
  Clock clock_;
  JumpPacer pacer_;
  int passed_ = 1;     // the frames the last step passed
  bool idle_ = false;  // the driver's last look found it waiting for a battle's end
  int frames_ = 0;
  bool done_ = false;
  std::string waiting_;
  std::string fault_;
  Record record_;
};

}  // namespace test_support
