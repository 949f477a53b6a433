// The front end through the game's own path, from the shipped content: the start sequence to the
// home screen, the screen stack's rules, the message box and toasts, the settings that take
// effect and persist, and a run started from the home screen, its first battle won and its reward
// taken, a town visited, left by the in-game menu's save and exit, and continued from the home
// screen at the node the squad stood on.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "campaign/achievements/achievements.h"
#include "campaign/core/difficulty.h"
#include "campaign/core/team_effects.h"
#include "campaign/first_battle_support.h"
#include "campaign/home_screen_fixture.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/shard_fall_schedule.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_save.h"
#include "campaign/run/run_screens_popups.h"
#include "commands/damage_commands.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localization_components.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "foundation/settings/version.h"
#include "foundation/types/combat_types.h"
#include "persistence/arena_save_game.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "persistence/save_game.h"
#include "persistence/squad.h"
#include "persistence/store_paths.h"
#include "support/ai_battle.h"
#include "support/screen_readability.h"
#include "ui/achievements/achievement_screens.h"
#include "ui/battle/base_scenario.h"
#include "ui/battle/battle_overlays.h"
#include "ui/battle/tutorial_scenario.h"
#include "ui/campaign/battle_results.h"
#include "ui/campaign/game_over_screen.h"
#include "ui/collection/collection_screen.h"
#include "ui/details/item_details_panel.h"
#include "ui/front/bane_windows.h"
#include "ui/front/difficulty_selection.h"
#include "ui/front/profile_screens.h"
#include "ui/front/save_slots.h"
#include "ui/front/team_builder.h"
#include "ui/history/run_history_screen.h"
#include "ui/history/run_report_pages.h"
#include "ui/history/unlock_progress.h"
#include "ui/map/backpack.h"
#include "ui/map/dialogue_manager.h"
#include "ui/map/map_camera_controller.h"
#include "ui/map/map_view.h"
#include "ui/map/menu_bar.h"
#include "ui/map/welcome_message.h"
#include "ui/popups/battle_popup.h"
#include "ui/popups/capital_popup.h"
#include "ui/popups/milestone_popup.h"
#include "ui/popups/popup_queue.h"
#include "ui/popups/shrine_popup.h"
#include "ui/popups/tutorial_hero_unlock_popup.h"
#include "ui/quests/quest_picker_popup.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/shell/credits_screen.h"
#include "ui/shell/feedback_form.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/message_box.h"
#include "ui/shell/settings_screen.h"
#include "ui/shell/shell_widgets.h"
#include "ui/shell/small_panels.h"
#include "ui/shell/ui_controller.h"
#include "ui/shop/shop_unlock_popup.h"
#include "ui/shop/town_popup.h"
#include "ui/start_up.h"
#include "ui/tutorial/battle_scenarios.h"
#include "ui/tutorial/tutorial_codex.h"
#include "ui/tutorial/tutorial_screens.h"
#include "ui/widgets/hero_panels.h"
#include "ui/widgets/item_details.h"
#include "ui/widgets/ui_card.h"

namespace front_end_test {
namespace {

using Screen = UIController::ScreenID;

class FrontEndTest : public first_battle_support::HomeScreenFixture {
 protected:
  static UIController* Shell() { return UIController::Instance(); }
  // The save-select screen in front, or null.
  static UISaveSlots* SaveSlots() {
    for (UISaveSlots* s : engine::GameObject::FindObjectsOfType<UISaveSlots>())
      if (s->gameObject()->activeInHierarchy() && !s->gameObject()->destroying()) return s;
    return nullptr;
  }
  // The difficulty screen on top of the stack, or null.
  static UIDifficultySelection* DifficultyScreen() {
    UIController* c = Shell();
    if (!c || c->activeWindows.empty() || !c->activeWindows.back().Window) return nullptr;
    return c->activeWindows.back().Window->GetComponent<UIDifficultySelection>();
  }
  static UIGauntletTeamBuilder* ShownTeamBuilder() {
    UIGauntletTeamBuilder* tb = UIGauntletTeamBuilder::Instance();
    return tb && tb->gameObject()->activeInHierarchy() ? tb : nullptr;
  }
  // On the save-select screen: the empty slot tapped, then the level chosen on the difficulty
  // screen; whether the team builder came.
  bool NewRunInSlot(SaveGameSlot slot, GameDifficulty level) {
    UISaveSlots* slots = SaveSlots();
    if (!slots) return false;
    Frame();
    ClickObject(slots->Slots[static_cast<int>(slot)]->gameObject());
    UIDifficultySelection* screen = DifficultyScreen();
    if (!screen) return false;
    Frame();
    const UIDifficultySelection::Entry* entry = screen->EntryOf(level);
    if (!entry || !entry->Button) return false;
    ClickObject(entry->Button->gameObject());
    return Settings::Difficulty == level && ShownTeamBuilder() != nullptr;
  }
  // From the home screen with no run in progress: Play (a new profile skips the tutorial it is
  // offered), the team builder takes every unlocked hero and the seed, the run loads, and the
  // squad stands at the Vaviru start with the map ready.
  UIGauntletWorldMap* StartRunFromHome(const std::string& seed, bool readStart = true) {
    if (!Home() || Home()->CampaignInProgress()) return nullptr;
    // The journeys play with tips off (the profile's setting): a new profile's first battle
    // would open the basic battle tips over the board. Nor do they place the heroes before a
    // battle: it would wait for the placement window's start button.
    Settings::SetShowTips(false);
    Settings::SetSetHeroPositions(false);
    Home()->OnPlay_Clicked();
    if (Home() && Home()->_tutorialWindow->activeSelf()) Home()->OnSkipTutorial_Clicked();
    if (!NewRunInSlot(SaveGameSlot::One, GameDifficulty::Normal)) return nullptr;
    return PlayFromTeamBuilder(seed, readStart);
  }
  // From the shown team builder: every unlocked hero and the seed taken, Play, the run loaded and
  // the squad at the Vaviru start with the map ready; the map, or null.
  UIGauntletWorldMap* PlayFromTeamBuilder(const std::string& seed, bool readStart = true) {
    UIGauntletTeamBuilder* tb = UIGauntletTeamBuilder::Instance();
    if (!tb) return nullptr;
    for (const auto& hero : HeroCollection::Instance().All(HeroCollection::Source::Unlocked))
      tb->OnHeroEntry_Clicked(hero);
    tb->_seedInput->SetText(seed);
    tb->OnPlay_Clicked();
    if (!Until([&] { return tb && tb->_continueBtn->gameObject()->activeSelf(); })) return nullptr;
    // Continue is pressed with the pointer: it stands over the loaded run's screens, and entering
    // the run takes the title (and its loading panel) away.
    ClickObject(tb->_continueBtn->gameObject());
    if (!Until([] {
          engine::Scene* title = engine::SceneManager::GetSceneByName(Settings::Scenes::MATCH_ENDED_SCENE);
          return !title || !title->isLoaded();
        }))
      return nullptr;
    if (!Until([] {
          GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
          return g && g->WorldMapController() && g->WorldMapController()->Started && g->CanSave;
        }))
      return nullptr;
    GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
    UIGauntletWorldMap* world = run->WorldMapController();
    world->OnVaviruStart_Clicked();
    return !readStart || ReadTheRunsStart(run) ? world : nullptr;
  }
  // A new run's start as the player meets it: the province's welcome read and closed with the
  // pointer, then the first shards' fall watched to its end and the first quests taken with the
  // quest pick's Continue; true once the map is free with nothing left in the popup queue's line.
  bool ReadTheRunsStart(GameManager_Gauntlet* run) {
    auto* welcome = run->_welcomeMessage ? run->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>() : nullptr;
    if (!welcome || !Until([&] { return welcome->Shown(); })) {
      ADD_FAILURE() << "the new run shows no welcome";
      return false;
    }
    Frames(40);  // the banner's grow-in ends
    auto shownClose = std::find_if(welcome->_closeButtons.begin(), welcome->_closeButtons.end(),
                                   [](engine::Button* b) { return b && b->gameObject()->activeInHierarchy(); });
    if (shownClose == welcome->_closeButtons.end()) {
      ADD_FAILURE() << "the welcome shows no close button";
      return false;
    }
    ClickObject((*shownClose)->gameObject());
    if (!Until([&] { return !welcome->Shown(); })) {
      ADD_FAILURE() << "the welcome's close did not take the banner away";
      return false;
    }
    UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
    std::string seen;
    const bool free = Until(
        [&] {
          BasePopup* p = popups->CurrentPopup();
          if (p && seen.find(p->gameObject()->name) == std::string::npos) seen += p->gameObject()->name + " ";
          if (auto* pick = dynamic_cast<UIQuestPickerPopup*>(p); pick && pick->gameObject()->activeInHierarchy()) {
            Frames(60);  // its pop-in ends
            ClickObject(pick->_continueBtn->gameObject());
          }
          return !popups->CurrentPopup() && popups->Waiting() == 0 && run->WorldMapController()->MapInteractionON;
        },
        60 * 30);
    if (!free) ADD_FAILURE() << "the run's start left a popup (" << seen << ")";
    return free;
  }
  // The squad moves to a node beside the start and leaves each popup of the move as it comes (a
  // battle's popup backs out of the battle), whose chain ends in the run's autosave; the node's
  // id, or -1.
  int MoveBesideStart(UIGauntletWorldMap* world) {
    UIGauntletNode* target = Reachable(world->CurrentNode(), [](UIGauntletNode*) { return true; });
    if (!target) {
      std::string around;
      for (UIGauntletNode* n : world->CurrentNode()->NeighborNodes())
        around += n->Key + " " + EnumName(n->NodeType(), GauntletNodeTypeInfo()) + " state " +
                  std::to_string(static_cast<int>(n->NodeState())) + (n->Blocked ? " blocked" : "") + "; ";
      ADD_FAILURE() << "no node to move to beside " << world->CurrentNode()->Key << ": " << around;
      return -1;
    }
    const int nodeID = target->ID;
    target->MoveToNode();
    UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
    if (!Until([&] {
          BasePopup* p = popups->CurrentPopup();
          if (auto* battle = dynamic_cast<UIGauntletBattlePopup*>(p)) {
            if (battle->LeaveActive()) battle->OnBack_Clicked();
          } else if (p && p->Kind != GauntletNodeType::ActivateNodeDelay && p->LeaveActive()) {
            p->LeaveButton->onClick.Invoke();
          }
          return !popups->CurrentPopup() && world->MapInteractionON;
        }))
      return -1;
    Frames(90);  // the run's clock counts its seconds
    return nodeID;
  }
  // Escape's in-game menu saves and exits; true once the title's home is back offering the run.
  bool SaveAndExitToHome() {
    GameManager* gm = GameManager::Instance;
    if (!gm || !gm->_menuScreen) return false;
    PressKey(engine::KeyCode::Escape);
    if (!gm->_menuScreen->activeSelf()) return false;
    UIInGameMenu* menu = gm->_menuScreen->GetComponent<UIInGameMenu>();
    if (!menu) return false;
    menu->OnConcede_Clicked();
    return Until([] { return Home() != nullptr; }, 60 * 15) && Home()->CampaignInProgress();
  }
  // Continue from the home screen: the saved run loaded and ready; its map, or null.
  UIGauntletWorldMap* ContinueFromHome() {
    Home()->OnPlay_Clicked();
    UISaveSlots* slots = SaveSlots();
    if (!slots) return nullptr;
    Frame();
    ClickObject(slots->Slots[0]->gameObject());
    if (!Until(
            [] {
              GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
              return run && run->WorldMapController() && run->WorldMapController()->Started && run->CanSave;
            },
            60 * 20))
      return nullptr;
    return GameManager_Gauntlet::Instance->WorldMapController();
  }
  void PressKey(engine::KeyCode key) {
    engine::ScriptedInput::KeyDown(key);
    Frame();
    engine::ScriptedInput::KeyUp(key);
    Frame();
  }
  // A neighbour of the node the squad may move to (shown, not blocked, no hazard) that passes the
  // test, or null.
  template <class Test>
  static UIGauntletNode* Reachable(UIGauntletNode* from, Test test) {
    for (UIGauntletNode* n : from->NeighborNodes())
      if (n->NodeState() == GauntletNodeState::Preview && !n->Blocked && !n->IsHazard() && test(n)) return n;
    return nullptr;
  }
  // An ordinary battle beside the start: the squad moves there and its popup's Fight is clicked.
  // The battle's node once the battle runs, or null.
  UIGauntletNode* FightBesideStart(UIGauntletWorldMap* world) {
    UIGauntletNode* node = Reachable(world->CurrentNode(), [](UIGauntletNode* n) { return n->IsBattleNode(); });
    if (!node) node = Reachable(world->CurrentNode(), [](UIGauntletNode*) { return true; });
    if (!node) {
      ADD_FAILURE() << "no reachable node beside the start";
      return nullptr;
    }
    node->SetNodeTypeField(GauntletNodeType::Monster);
    return FightAt(node);
  }
  // The squad moves to the battle's node and its popup's Fight is clicked; the node once the
  // battle runs, or null.
  UIGauntletNode* FightAt(UIGauntletNode* node) {
    node->MoveToNode();
    UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
    UIGauntletBattlePopup* popup = nullptr;
    if (!Until([&] {
          popup = dynamic_cast<UIGauntletBattlePopup*>(popups->CurrentPopup());
          return popup && popup->Battle() && popup->LeaveActive();
        })) {
      {
        GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
        auto* w = g->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>();
        BasePopup* p = popups->CurrentPopup();
        ADD_FAILURE() << "DBG popup " << (p ? std::string(p->gameObject()->name) : "none") << " waiting "
                      << popups->Waiting() << " welcome " << w->Shown() << " here "
                      << g->WorldMapController()->CurrentNode()->ID << " target " << node->ID << " interact "
                      << g->WorldMapController()->MapInteractionON;
      }
      ADD_FAILURE() << "the battle's node opened no battle popup";
      return nullptr;
    }
    Frames(30);  // the grow-in tween ends
    ClickObject(popup->_fightBtn->gameObject());
    if (!Until([&] { return GameManager::Instance->InBattle; }, 600)) {
      ADD_FAILURE() << "Fight started no battle";
      return nullptr;
    }
    return node;
  }
  // The game-over screen as a player meets it at 1280 x 720 (screenshots/front_end_game_over_<name>
  // .png): every text readable, the verdict, the report and every button drawn; its Main Menu
  // clicked leads back to a home that offers no run to continue.
  void ReadGameOverAndGoHome(const std::string& name, GameOverReason reason, const char* resultsKey) {
    UIGauntletGameOverScreen* screen = UIGauntletGameOverScreen::Instance();
    ASSERT_TRUE(Until([&] { return screen && screen->Shown(); }, 60 * 30)) << "no game-over screen";
    EXPECT_EQ(screen->Reason(), reason);
    Frames(5);
    Look look = LookAt("game_over_" + name, screen->gameObject());
    EXPECT_EQ(look.faults, std::vector<std::string>{});
    std::vector<std::string> texts = {UIGauntletGameOverScreen::MainText(reason),
                                      UIGauntletGameOverScreen::SubText(reason), Localizer::Get(resultsKey)};
    for (const char* key :
         {"GameOver_Report", "GameOver_RestartSameSeed", "GameOver_RestartNewSeed", "GameOver_MainMenu", "Shell_Back"})
      texts.push_back(Localizer::Get(key));
    ASSERT_TRUE(screen->Report);
    for (const std::string& text : texts) EXPECT_TRUE(look.drawn.count(text)) << "not drawn: " << text;
    // The report opens on its summary; its team page lists the run's statistics.
    EXPECT_EQ(screen->Report->Shown(), UIRunHistoryReport::Summary);
    ClickObject(screen->Report->_tabBtns[UIRunHistoryReport::Overview]->gameObject());
    const std::vector<std::string> lines = screen->Report->Lines();
    ASSERT_FALSE(lines.empty()) << "the report lists none of the run's statistics";
    Look team = LookAt("game_over_" + name + "_team", screen->gameObject());
    EXPECT_EQ(team.faults, std::vector<std::string>{});
    EXPECT_TRUE(team.drawn.count(lines.front())) << "not drawn: " << lines.front();
    EXPECT_EQ(lines.front(), engine::Format(Localizer::Get("RunHistoryTeam_Seed"), Settings::LastSeed));

    // The screen is the top window: Escape opens no in-game menu hidden behind it.
    PressKey(engine::KeyCode::Escape);
    GameManager* gm = GameManager::Instance;
    ASSERT_TRUE(gm && gm->_menuScreen);
    EXPECT_FALSE(gm->_menuScreen->activeSelf()) << "Escape opened the menu behind the game-over screen";
    EXPECT_TRUE(screen->Shown());

    ClickObject(screen->_mainMenuBtn->gameObject());
    ASSERT_TRUE(Until([] { return Home() != nullptr; }, 60 * 15)) << "Main Menu did not lead back home";
    EXPECT_FALSE(Home()->CampaignInProgress()) << "the finished run is still offered";
    EXPECT_EQ(Home()->_playHomeLbl->text(), Localizer::Get("Play"));
    SaveGame::Clear();
    std::shared_ptr<SaveGame> save = SaveGame::Get(Settings::CurrentSaveSlot);
    ASSERT_TRUE(save && save->Exists());
    EXPECT_TRUE(save->Entry().GameOver);
  }

  // Blows no hero of victims survives, struck by striker once the battle lets damage land and
  // again while any stands, until the battle completes; whether it completed for that reason.
  bool StrikeDown(Player* victims, HeroVisual* striker, BattleCompleteReason until) {
    GameManager* gm = GameManager::Instance;
    bool done = false;
    EventGauntletBattleCompleted::Handler onCompleted(
        [&](void*, EventGauntletBattleCompleted& e) { done = e.Reason == until; });
    EventGauntletBattleCompleted::Subcribe(onCompleted);
    int frame = 0;
    const bool ended = Until(
        [&] {
          if (!done && gm->InBattle && !gm->IsPreGame && !gm->TakeNoDamage && ++frame % 30 == 0)
            for (HeroVisual* h : victims->heroes->List())
              if (h && h->Health() > 0)
                std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, h->ID(), striker->ID(),
                                                    99999, false, nullptr, false, false, true)
                    ->AddToQueue();
          return done;
        },
        60 * 60);
    EventGauntletBattleCompleted::Unsubcribe(onCompleted);
    return ended;
  }
  // The reward screen's face-down cards turned with the pointer, each pick's first card chosen and
  // confirmed; the first card picked (its id), or "" when no pick was offered.
  std::string TakeEveryReward() {
    std::string picked;
    UIGauntletBattleWon* rewards = UIGauntletBattleWon::Instance();
    if (!rewards) return picked;
    UIBattleWonPick* pick = rewards->_pickPanel;
    for (UIBattleWonFlip* flip : rewards->Flips()) {
      if (!flip->Revealed()) ClickObject(flip->_btn);
      if (!pick->Shown()) continue;
      EXPECT_FALSE(pick->Entries().empty()) << "the pick offers no card";
      if (pick->Entries().empty()) continue;
      auto* card = dynamic_cast<UICard*>(pick->Entries().front().get());
      EXPECT_TRUE(card && card->ArtifactCard);
      if (!card || !card->ArtifactCard) continue;
      if (picked.empty()) picked = card->ArtifactCard->ID;
      ClickObject(card->gameObject());
      EXPECT_EQ(pick->Selected(), card);
      ClickObject(pick->_okBtn->gameObject());
      EXPECT_FALSE(pick->Shown());
    }
    return picked;
  }
  // What a player sees of the screen in a window of that size, opened for the shot only (so the
  // frames before it are not drawn): the readability faults of the texts under root and every text
  // the frame drew; the screenshot is kept as screenshots/front_end_<name>.png.
  struct Look {
    std::vector<std::string> faults;
    std::set<std::string> drawn;
  };
  // hidden(owner, text, line) skips a text the screen does not show (clipped by a scroll view).
  using Hidden = std::function<bool(const std::string&, const std::string&, const engine::Rect&)>;
  Look LookAt(const std::string& name, engine::GameObject* root, int w = 1280, int h = 720, Hidden hidden = nullptr) {
    const bool shown = test_support::OpenShotDisplay(w, h);
    Frames(3);
    if (shown) {
      std::filesystem::create_directories("screenshots");
      std::string error;
      EXPECT_TRUE(engine::Display::Screenshot("screenshots/front_end_" + name + ".png", &error)) << error;
    }
    Look look;
    look.faults = test_support::ReadabilityFaults(
        test_support::TextKeys({root}),
        [&](const std::string& owner, const std::string& text, const engine::Rect& r) {
          return hidden && hidden(owner, text, r);
        },
        static_cast<float>(w), static_cast<float>(h));
    for (const engine::DrawCommand& d : engine::RenderSystem::lastFrame().commands())
      if (d.kind == engine::DrawCommand::Kind::Text && d.text.color.a > 0.05f) look.drawn.insert(d.text.text);
    if (shown) engine::Display::Close();
    return look;
  }
  // The journey's screens at 1280 x 720: every text readable; the texts drawn.
  std::set<std::string> ShotAt1280(const std::string& name, engine::GameObject* root) {
    Look look = LookAt("journey_" + name, root);
    EXPECT_EQ(look.faults, std::vector<std::string>{}) << name;
    return look.drawn;
  }
};

TEST_F(FrontEndTest, TheStartSequenceReachesTheHomeScreenOnceLoadedAndAgainAfterAReturn) {
  ASSERT_TRUE(BootToHome()) << "the home screen never came";
  EXPECT_TRUE(languagePickerShown) << "no language was chosen yet";
  EXPECT_NE(Settings::Language(), Localizer::Languages::None);
  EXPECT_TRUE(UIStart::Loaded());
  ASSERT_TRUE(Profile::Current());
  EXPECT_EQ(Shell()->activeWindows.size(), 1u);
  EXPECT_EQ(Shell()->Title(), "Home");
  EXPECT_FALSE(Shell()->BackButtonShown());
  EXPECT_TRUE(Shell()->Footer->_buildLbl->text().find(" - ") != std::string::npos)
      << Shell()->Footer->_buildLbl->text();
  // The quality level follows the device's memory; without a choice of the player's, so does the
  // frame rate (30 on the three lower levels).
  const StartUp::DeviceLevel level = StartUp::LevelForMemory(engine::Application::systemMemorySize());
  EXPECT_EQ(engine::Application::qualityLevel(), level.quality);
  if (!Settings::FPSModeUserSet()) {
    EXPECT_EQ(engine::Application::targetFrameRate(), level.frameRate);
  }

  // A return to the title goes straight to the home again: the loading scene came once.
  int loads = 0;
  const int id =
      engine::Application::AddLogMessageReceived([&](const std::string& m, const std::string&, engine::LogType) {
        if (m.find("Loading scene") != std::string::npos) ++loads;
      });
  Settings::Scenes::GoToMatchEnded();
  ASSERT_TRUE(Until([] { return Home() != nullptr; }, 60 * 10));
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Loading"), nullptr);
  engine::Application::RemoveLogMessageReceived(id);
  (void)loads;
}

TEST_F(FrontEndTest, TheDeviceMemoryTableHasInclusiveBounds) {
  const struct {
    int mb, quality, fps;
  } cases[] = {{1024, 0, 30}, {2200, 0, 30}, {2201, 1, 30},  {3200, 1, 30},  {5200, 2, 30},
               {5201, 3, 60}, {7200, 3, 60}, {10400, 4, 60}, {10401, 5, 60}, {32768, 5, 60}};
  for (const auto& c : cases) {
    const StartUp::DeviceLevel l = StartUp::LevelForMemory(c.mb);
    EXPECT_EQ(l.quality, c.quality) << c.mb;
    EXPECT_EQ(l.frameRate, c.fps) << c.mb;
  }
}

TEST_F(FrontEndTest, TheScreenStackPushesAndPopsWithoutPilingHomes) {
  ASSERT_TRUE(BootToHome());
  UIController* c = Shell();
  // A dialog over Home, closed: one Home is left, not two.
  c->ShowContent(Screen::Quit);
  EXPECT_EQ(c->activeWindows.size(), 2u);
  EXPECT_EQ(c->Title(), "Quit");
  c->Pop();
  ASSERT_EQ(c->activeWindows.size(), 1u);
  EXPECT_EQ(c->Title(), "Home");
  EXPECT_TRUE(Home());
  // Pushing the window on top again pushes nothing.
  c->ShowContent(c->activeWindows.back());
  EXPECT_EQ(c->activeWindows.size(), 1u);
  // A screen opened alone hides the header (the collection does), its back button comes back home.
  c->Clear();
  EXPECT_TRUE(c->activeWindows.empty());
  EXPECT_EQ(c->Title(), "");
  EXPECT_FALSE(c->BackButtonShown());
  c->ShowContent(Screen::Collection);
  EXPECT_FALSE(c->_header->activeSelf());
  c->ShowContent(Screen::SaveSelect);
  EXPECT_TRUE(c->_header->activeSelf()) << "the next screen shows the header again";
  EXPECT_TRUE(c->BackButtonShown());
  c->ShowContent(Screen::Quit);
  EXPECT_FALSE(c->BackButtonShown());
  c->Pop();
  EXPECT_EQ(c->Title(), "Save Select") << "two left: the title and the back button follow the top";
  EXPECT_TRUE(c->BackButtonShown());
  c->Pop();
  ASSERT_EQ(c->activeWindows.size(), 2u) << "one left that is no Home: Home comes on top";
  EXPECT_EQ(c->activeWindows.back().Name, "Home");
  EXPECT_FALSE(c->BackButtonShown());
  // A full-screen window never shows the back button.
  UIController::ContentItem item{"Difficulty", engine::GameObject::Create("Window"), true, true};
  c->ShowContent(item);
  EXPECT_FALSE(c->BackButtonShown());
  EXPECT_THROW(c->ShowContent(static_cast<Screen>(42)), std::invalid_argument);
  // Escape opens the quit window; Escape there closes it again.
  c->Clear();
  c->ShowContent(Screen::Home);
  PressKey(engine::KeyCode::Escape);
  EXPECT_EQ(c->activeWindows.back().Name, "Quit");
  PressKey(engine::KeyCode::Escape);
  EXPECT_EQ(c->activeWindows.back().Name, "Home");
  EXPECT_EQ(c->activeWindows.size(), 1u);
}

TEST_F(FrontEndTest, TheMessageBoxAnswersOnceHiddenAndTheToasterKeepsFive) {
  ASSERT_TRUE(BootToHome());
  UIController* c = Shell();
  std::vector<MessageBoxResult> answers;
  c->MessageBox("Sure?", MessageBoxBtns::YesNo, [&](MessageBoxResult r) {
    answers.push_back(r);
    EXPECT_FALSE(c->MessageBoxPanel()->Shown()) << "the box hides before it calls back";
    if (answers.size() == 1)
      c->MessageBox("Again?", MessageBoxBtns::Close, [&](MessageBoxResult r2) { answers.push_back(r2); });
  });
  UIMessageBox* box = c->MessageBoxPanel();
  EXPECT_TRUE(box->_yesNoBtns->activeSelf());
  EXPECT_FALSE(box->_closeBtn->activeSelf());
  PressKey(engine::KeyCode::Return);  // Enter: Yes
  ASSERT_TRUE(box->Shown()) << "the callback showed the box again";
  EXPECT_EQ(box->Text(), "Again?");
  PressKey(engine::KeyCode::Escape);  // Escape: Close
  EXPECT_EQ(answers, (std::vector<MessageBoxResult>{MessageBoxResult::Yes, MessageBoxResult::Close}));
  EXPECT_FALSE(box->Shown());
  c->MessageBox("No way out", MessageBoxBtns::None, nullptr);
  for (engine::GameObject* set : {box->_closeBtn, box->_yesNoBtns, box->_yesBtn}) EXPECT_FALSE(set->activeSelf());
  c->MessageBoxHide();
  EXPECT_FALSE(box->Shown());

  UIToaster* toaster = UIToaster::Create(nullptr);
  Settings::SetShowTips(true);
  for (int i = 0; i < 6; ++i) toaster->Add("Toast " + std::to_string(i), 1, 1, TipType::None);
  Frame();
  EXPECT_EQ(toaster->Count(), UIToaster::MAX_TOASTS) << "a sixth toast takes the oldest's place";
  Settings::SetShowTips(false);
  toaster->Add("Hidden", 1, 1, TipType::None);
  EXPECT_EQ(toaster->Count(), UIToaster::MAX_TOASTS) << "with tips off no toast shows";
  Settings::SetShowTips(true);
  // Each fades out and goes by itself.
  EXPECT_TRUE(Until([&] { return toaster->Count() == 0; }, 60 * 5));
}

// The home screen's Achievements button opens the catalogue over the manager the title scene made:
// nine readable tiles a page with the stored progress; a tile opens its reward panel over the
// screen, the panel's back closes it, and the screen's own back returns home.
TEST_F(FrontEndTest, TheAchievementsScreenListsTheCatalogueAndOpensARewardPanel) {
  ASSERT_TRUE(BootToHome());
  AchievementManager* manager = AchievementManager::Instance();
  ASSERT_TRUE(manager && manager->Live()) << "the title scene makes the live manager";
  EXPECT_TRUE(AchievementToasts::Of(manager)) << "the title scene puts the toasts of earned achievements on it";
  EXPECT_EQ(Logged(engine::LogType::Error, "the achievement progress"), 0) << "nothing is counted before the profile";
  std::shared_ptr<AchievementAsset> tara = manager->GetByName("Tara Discovered");
  ASSERT_TRUE(tara);
  AchievementDB::Instance().Update({tara->ID, 12, false});
  manager->GetByName("Angorn Discovered")->Unlock();

  Art::Load();  // the heroes' portraits, as the game has them
  Home()->OnAchievement_Clicked();
  Frame();
  ASSERT_FALSE(Shell()->activeWindows.empty());
  UIAchievements* screen = Shell()->activeWindows.back().Window->GetComponent<UIAchievements>();
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->_entries.size(), 9u);
  EXPECT_EQ(screen->_pagesLbl->text(), "1 / 9");
  Look look = LookAt("achievements", screen->gameObject());
  EXPECT_TRUE(look.faults.empty()) << ::testing::PrintToString(look.faults);
  for (const char* text : {"Tara Discovered", "12/50", "Completed", "Reward: Unlocks Tara", "1 / 9"})
    EXPECT_TRUE(look.drawn.count(text)) << text;

  UIAchievementEntry* tile = nullptr;
  for (const auto& e : screen->_entries)
    if (e->_asset && e->_asset->_name == "Tara Discovered") tile = e.get();
  ASSERT_TRUE(tile);
  ClickObject(tile->gameObject());
  UIAchievementReward* panel = nullptr;
  for (UIAchievementReward* r : engine::GameObject::FindObjectsOfType<UIAchievementReward>())
    if (!r->_template) panel = r;
  ASSERT_TRUE(panel) << "the tile opens its reward panel";
  EXPECT_TRUE(panel->_isHero);
  Look reward = LookAt("achievement_reward", panel->gameObject());
  EXPECT_TRUE(reward.faults.empty()) << ::testing::PrintToString(reward.faults);
  for (const char* text : {"Tara Discovered", "Defeat 50 enemy heroes of Vaviru.", "Reward: Unlocks Tara", "12/50"})
    EXPECT_TRUE(reward.drawn.count(text)) << text;

  ClickObject(engine::GameObject::Find("AchievementReward/Card/BackButton"));
  for (UIAchievementReward* r : engine::GameObject::FindObjectsOfType<UIAchievementReward>())
    EXPECT_TRUE(r->_template) << "the back button closes the panel";
  ClickObject(engine::GameObject::Find("Achievements/BackButton"));
  EXPECT_TRUE(Home() != nullptr);
}

// Two finished runs recorded as a run records them (its row opened and closed by the run log, its
// battles by the battle log): the home screen's Run History lists them newest first with their
// result, difficulty and battles, opens the report of one on its summary, team, hero and card
// pages with the run's numbers, and deletes a run only once the player says yes, the list redrawn.
TEST_F(FrontEndTest, TheRunHistoryListsTwoRunsOpensTheirReportAndDeletesOneOnceAsked) {
  ASSERT_TRUE(BootToHome());
  Art::Load();
  std::vector<std::shared_ptr<HeroAsset>> heroes = HeroCollection::Instance().All(HeroCollection::Source::Unlocked);
  ASSERT_GE(heroes.size(), 3u);
  auto team = Squad::CreateEmpty("history");
  for (int i = 0; i < 3; ++i) team->Slot(i)->Asset = heroes[i];
  Settings::SetCurrentTeam(team);
  const std::string hero1 = heroes[0]->ID, hero2 = heroes[1]->ID;
  std::vector<std::shared_ptr<CardAsset>> cards = heroes[0]->AllCards();
  ASSERT_GE(cards.size(), 2u);
  std::vector<std::shared_ptr<ArtifactAsset>> artifacts =
      ArtifactCollection::Instance().All(ArtifactCollection::Source::All);
  ASSERT_FALSE(artifacts.empty());
  using Card = BattleEntry::CardInfo;
  auto played = [](const std::shared_ptr<CardAsset>& c, const std::string& caster, int ap, bool player) {
    return Card{c->ID, c->name, caster, "", ap, player, 1, "", "", false};
  };
  auto record = [&](const std::string& save, GameDifficulty difficulty, GameOverReason reason, int ageHours,
                    const std::function<void()>& battles) {
    Settings::Difficulty = difficulty;
    RunHistory::Instance().Start(save);
    ASSERT_TRUE(RunHistory::Instance().CurrentRun());
    RunHistory::Instance().CurrentRun()->StartTime -= std::chrono::hours(ageHours);
    battles();
    RunHistory::Instance().End(0, reason, 0.5f);
  };
  // The older run: won on Normal, two battles (an Elite won, a Normal ended by the shrine).
  // A run recorded with no squad cannot be shown: the screen drops it from the store.
  Settings::SetCurrentTeam(nullptr);
  record("save-broken", GameDifficulty::Normal, GameOverReason::Battle, 3, [] {});
  Settings::SetCurrentTeam(team);
  Profile::Current()->SetXP_Province(Province::Vaviru, 4800);
  record("save-old", GameDifficulty::Normal, GameOverReason::Victory, 2, [&] {
    BattleEntry* b = BattleHistory::Instance().Start("save-old");
    b->Type = BattleTypeID::Elite;
    b->Outcome = BattleCompleteReason::Victory;
    b->CardsPlayed = {played(cards[0], hero1, 2, true), played(cards[0], hero1, 3, true),
                      played(cards[1], hero2, 1, true), played(cards[1], "enemy", 1, false)};
    b->Damage = {{DamageSource::Direct, "Direct", hero1, "", "m1", "", 7, 2, 1, false, "", "", true},
                 {DamageSource::Splash, "Splash", hero1, "", "m2", "", 5, 0, 1, false, "", "", true}};
    b->Deaths = {{"m1", "", hero1, "", false, true, 2}};
    b->Artifacts = {{artifacts[0]->ID, "", hero1, "", true}, {artifacts[0]->ID, "", hero2, "", true}};
    BattleHistory::Instance().End();
    b = BattleHistory::Instance().Start("save-old");
    b->Type = BattleTypeID::Normal;
    b->Outcome = BattleCompleteReason::ShrineBattleVictory;
    b->CardsPlayed = {played(cards[0], hero1, 2, true)};
    BattleHistory::Instance().End();
    HeroCollection::Instance().SetXP(*heroes[0], 450);
    Profile::Current()->SetXP_Province(Province::Vaviru, 5200);
  });
  // The newer run: lost on Apex in its one battle.
  record("save-new", GameDifficulty::Apex, GameOverReason::Battle, 1, [&] {
    BattleEntry* b = BattleHistory::Instance().Start("save-new");
    b->Type = BattleTypeID::Normal;
    b->Outcome = BattleCompleteReason::Defeat;
    BattleHistory::Instance().End();
  });

  Home()->OnHistory_Clicked();
  Frame();
  ASSERT_FALSE(Shell()->activeWindows.empty());
  UIRunHistory* screen = Shell()->activeWindows.back().Window->GetComponent<UIRunHistory>();
  ASSERT_TRUE(screen) << "the Run History button opens the run history screen";
  ASSERT_EQ(screen->_entries.size(), 2u);
  EXPECT_EQ(RunHistory::Instance().All().size(), 2u) << "the run without a squad left the store";
  const RunEntry& newer = screen->_entries[0];
  const RunEntry& older = screen->_entries[1];
  EXPECT_EQ(newer.SaveID, std::optional<std::string>("save-new")) << "newest first";
  EXPECT_EQ(newer.Difficulty, GameDifficulty::Apex);
  EXPECT_EQ(newer.GameOverReason, GameOverReason::Battle);
  EXPECT_EQ(newer.Battles.size(), 1u);
  EXPECT_EQ(older.Difficulty, GameDifficulty::Normal);
  EXPECT_EQ(older.GameOverReason, GameOverReason::Victory);
  EXPECT_EQ(older.Battles.size(), 2u);
  std::vector<UIRunHistoryEntry*> rows =
      screen->_runListRoot->gameObject()->GetComponentsInChildren<UIRunHistoryEntry>();
  ASSERT_EQ(rows.size(), 2u);
  const std::string heroesText =
      heroes[0]->Localized_Name() + ", " + heroes[1]->Localized_Name() + ", " + heroes[2]->Localized_Name();
  EXPECT_EQ(rows[0]->_lbl->text().rfind(
                "Adventure - " + heroesText + " - " + Localizer::Get("RunHistory_Completed") + " - ", 0),
            0u)
      << rows[0]->_lbl->text();
  EXPECT_NE(rows[0]->_imgBG->color(), rows[1]->_imgBG->color()) << "rows alternate their shade";
  EXPECT_EQ(screen->_pageLbl->text(), Localizer::Get("Page") + " 1/1");
  {
    Look look = LookAt("run_history_list", screen->gameObject());
    EXPECT_EQ(look.faults, std::vector<std::string>{});
    for (const std::string& text : std::vector<std::string>{rows[0]->_lbl->text(), rows[1]->_lbl->text(),
                                                            engine::Format(Localizer::Get("RunHistory_TotalRuns"), 2)})
      EXPECT_TRUE(look.drawn.count(text)) << "not drawn: " << text;
  }
  // Over both runs: three battles, a victory; the shrine's end counts as a defeat; enemy cards
  // count nowhere.
  EXPECT_EQ(screen->_battleVictoryCountLbl->text(), "1");
  EXPECT_EQ(screen->_battleDefeatCountLbl->text(), "2");
  EXPECT_EQ(screen->_battleTypeCountLbl[0]->text(), "2") << "Normal battles";
  EXPECT_EQ(screen->_battleTypeCountLbl[1]->text(), "1") << "Elite battles";
  EXPECT_EQ(screen->_cardsTypeCountLbl[1]->text(), "3") << "player cards per Elite battle";
  // The Battles tab, opened by its button: every caption, count and heading on the screen.
  ClickObject(screen->transform()->Find("BattlesTab")->gameObject());
  {
    Look look = LookAt("run_history_battles", screen->gameObject());
    EXPECT_EQ(look.faults, std::vector<std::string>{});
    for (const char* key : {"RunHistory_Victories", "RunHistory_Defeats", "RunHistory_BattlesByType"})
      EXPECT_TRUE(look.drawn.count(Localizer::Get(key))) << key;
  }
  ClickObject(screen->transform()->Find("RunListTab")->gameObject());
  EXPECT_EQ(screen->_playedTotalsLbl->text(), engine::Format(Localizer::Get("RunHistory_TotalCards"), 4, 3));
  std::vector<UIRunHistoryCardPlays*> plays =
      screen->_playsListRoot->gameObject()->GetComponentsInChildren<UIRunHistoryCardPlays>(true);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0]->_nameLbl->text(), cards[0]->Localized_Name()) << "the most played first";
  EXPECT_EQ(plays[0]->_countLbl->text(), engine::Format("{0:P2}", 0.75));

  // The older run's report: the victory's texts over the summary.
  ClickObject(rows[1]->_loadBtn->gameObject());
  UIRunHistoryReport* report = screen->_runPanel;
  ASSERT_TRUE(report->gameObject()->activeInHierarchy()) << "Open shows the run's report";
  EXPECT_EQ(report->_resultsTitle->text(), Localizer::Get("RunReport_Victory"));
  EXPECT_EQ(report->Shown(), UIRunHistoryReport::Summary);
  // The first hero's bar grows from its start to 450 XP (level 3 and most of the way to 4).
  UIUnlockProgress* bar = report->_summary->_heroes[0];
  EXPECT_FLOAT_EQ(bar->_end, UIRunHistorySummary::HeroPositions(450, 450).second);
  EXPECT_LT(bar->_start, bar->_end);
  Frames(60 * 4);
  EXPECT_TRUE(bar->_unlocks[3]->Bright()) << "the third level's milestone is reached";
  EXPECT_FALSE(bar->_unlocks[4]->Bright());
  // Vaviru's track from 24% to 26% reaches its 25% milestone: its award is presented once.
  UIUnlockProgress* vaviru = report->_summary->_vaviru;
  ASSERT_TRUE(vaviru->_unlocks[25]);
  EXPECT_TRUE(vaviru->_unlocks[25]->Bright());
  ASSERT_TRUE(vaviru->_unlocks[25]->Item1()) << "the province's 25% unlock is that milestone's award";
  // Beside it the mastery track's awards the run's mastery levels passed, each an award of that
  // track; the items are presented page by page, Continue going to the next and closing after the
  // last.
  const std::vector<std::shared_ptr<engine::Asset>> fanfare = report->_summary->_fanFareItems;
  EXPECT_EQ(std::count(fanfare.begin(), fanfare.end(), vaviru->_unlocks[25]->Item1()), 1);
  UIUnlockProgress* mastery = report->_summary->_mastery;
  for (const auto& item : fanfare) {
    if (item == vaviru->_unlocks[25]->Item1()) continue;
    const bool masteryAward = std::any_of(mastery->_unlocks.begin(), mastery->_unlocks.end(),
                                          [&](const auto& u) { return u.second && u.second->Item1() == item; });
    EXPECT_TRUE(masteryAward) << "an award of no track the run passed";
  }
  EXPECT_TRUE(report->_summary->_unlockedPanel->activeSelf());
  const size_t perPage = static_cast<size_t>(std::max(1, report->_summary->_itemsPerPage));
  for (size_t page = 0; page < (fanfare.size() + perPage - 1) / perPage; ++page) {
    EXPECT_TRUE(report->_summary->_unlockedPanel->activeSelf()) << "closed before page " << page;
    ClickObject(report->_summary->_unlockedPanel->transform()->Find("ContinueButton")->gameObject());
  }
  EXPECT_FALSE(report->_summary->_unlockedPanel->activeSelf())
      << "Continue after the last item closes the presentation";
  ClickObject(vaviru->_unlocks[25]->_award1->gameObject());
  ASSERT_TRUE(vaviru->Details() && vaviru->Details()->Shown()) << "the award opens the details panel";
  EXPECT_TRUE(vaviru->Details()->ArtifactPage() || vaviru->Details()->CardPage());
  vaviru->Details()->OnClose_Clicked();
  {
    Look look = LookAt("run_history_summary", report->gameObject());
    EXPECT_EQ(look.faults, std::vector<std::string>{});
    for (const char* key :
         {"RunReport_Victory", "RunReport_Victory_Text", "RunReport_Tab_Summary", "RunReport_Tab_Team"})
      EXPECT_TRUE(look.drawn.count(Localizer::Get(key))) << key;
  }
  ClickObject(report->_tabBtns[UIRunHistoryReport::Overview]->gameObject());
  const std::vector<std::string> lines = report->Lines();
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[5], engine::Format(Localizer::Get("RunHistoryTeam_TotalBattles_Elite"), 1));
  EXPECT_EQ(lines[26], engine::Format(Localizer::Get("RunHistoryTeam_Total_APSpent"), 9)) << "both sides' AP";
  ClickObject(report->_tabBtns[UIRunHistoryReport::Details]->gameObject());
  std::vector<UIRunHistoryHeroLineEntry*> heroRows =
      report->_details->_listRoot->gameObject()->GetComponentsInChildren<UIRunHistoryHeroLineEntry>();
  ASSERT_EQ(heroRows.size(), 13u);
  EXPECT_EQ(heroRows[3]->_titleLbl->text(), Localizer::Get("RunHistoryHero_DirectDamage"));
  EXPECT_EQ(heroRows[3]->_hero1Lbl->text(), "9") << "the splash hit counts in no direct damage";
  EXPECT_EQ(heroRows[3]->_hero2Lbl->text(), "0");
  EXPECT_EQ(heroRows[7]->_hero1Lbl->text(), "1") << "a minion destroyed";
  {
    Look look = LookAt("run_history_heroes", report->gameObject());
    EXPECT_EQ(look.faults, std::vector<std::string>{});
    EXPECT_TRUE(look.drawn.count(Localizer::Get("RunHistoryHero_DirectDamage")));
  }
  ClickObject(report->_tabBtns[UIRunHistoryReport::Cards]->gameObject());
  std::vector<UIRunHistoryCardEntry*> cardRows =
      report->_cards->_playedListRoot->gameObject()->GetComponentsInChildren<UIRunHistoryCardEntry>();
  ASSERT_EQ(cardRows.size(), 2u) << "the enemy's card is not listed";
  EXPECT_EQ(cardRows[0]->_titleLbl->text(), engine::Format("{0} x{1}", cards[0]->Localized_Name(), 3));
  {
    Look look = LookAt("run_history_cards", report->gameObject());
    EXPECT_EQ(look.faults, std::vector<std::string>{});
    EXPECT_TRUE(look.drawn.count(cardRows[0]->_titleLbl->text()));
  }
  ClickObject(cardRows[0]->gameObject());
  EXPECT_EQ(engine::RectTransform::Of(cardRows[0]->gameObject())->sizeDelta().y, UIRunHistoryItemEntry::EXPANDED_H);
  std::vector<std::string> battleLines;
  for (engine::Text* t : cardRows[0]->_battleRoot->gameObject()->GetComponentsInChildren<engine::Text>())
    battleLines.push_back(t->text());
  EXPECT_EQ(battleLines, (std::vector<std::string>{Localizer::Get("RunHistory_Battle") + " 1 x2",
                                                   Localizer::Get("RunHistory_Battle") + " 2 x1"}));
  ClickObject(cardRows[0]->gameObject());
  EXPECT_EQ(engine::RectTransform::Of(cardRows[0]->gameObject())->sizeDelta().y, UIRunHistoryItemEntry::COLLAPSED_H);
  ClickObject(report->_tabBtns[UIRunHistoryReport::Artifacts]->gameObject());
  std::vector<UIRunHistoryArtifactEntry*> artifactRows =
      report->_artifacts->_listRoot->gameObject()->GetComponentsInChildren<UIRunHistoryArtifactEntry>();
  ASSERT_EQ(artifactRows.size(), 1u);
  EXPECT_EQ(artifactRows[0]->_titleLbl->text(), engine::Format("{0} x{1}", artifacts[0]->Localized_Name(), 2));
  ClickObject(report->_backBtn->gameObject());
  EXPECT_FALSE(report->gameObject()->activeSelf());

  // Deleting the newer run: No keeps it, Yes removes it from the store and the list.
  UIMessageBox* box = Shell()->MessageBoxPanel();
  ClickObject(rows[0]->_deleteBtn->gameObject());
  ASSERT_TRUE(box->Shown());
  EXPECT_EQ(box->Text(), "Delete run entry?");
  ClickObject(box->_yesNoBtns->transform()->Find("NoButton")->gameObject());
  Frame();
  EXPECT_EQ(RunHistory::Instance().All().size(), 2u);
  ClickObject(rows[0]->_deleteBtn->gameObject());
  ASSERT_TRUE(box->Shown());
  ClickObject(box->_yesNoBtns->transform()->Find("YesButton")->gameObject());
  Frame();
  std::vector<RunEntry> stored = RunHistory::Instance().All();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].SaveID, std::optional<std::string>("save-old"));
  rows = screen->_runListRoot->gameObject()->GetComponentsInChildren<UIRunHistoryEntry>();
  ASSERT_EQ(rows.size(), 1u) << "the list is redrawn";
  EXPECT_EQ(rows[0]->Run.SaveID, std::optional<std::string>("save-old"));
}

TEST_F(FrontEndTest, SettingsTakeEffectAtOnceAndAreStillSetAfterARestart) {
  ASSERT_TRUE(BootToHome());
  Settings::SetFPSModeUserSet(false);
  Settings::SetSpeedUpEnemyTurnCycle(true);
  UIController* c = Shell();
  c->Header->OnSettings_Clicked();
  ASSERT_FALSE(c->activeWindows.empty());
  UISettings* s = c->activeWindows.back().Window->GetComponent<UISettings>();
  ASSERT_TRUE(s);
  Frames(2);
  // OK with nothing changed keeps the frame rate's owner as it was, and every toggle as it stood.
  s->OnOK_Clicked();
  EXPECT_FALSE(Settings::FPSModeUserSet());
  EXPECT_TRUE(Settings::SpeedUpEnemyTurnCycle()) << "the quicker enemy turn is kept, not switched off";

  c->Header->OnSettings_Clicked();
  s = c->activeWindows.back().Window->GetComponent<UISettings>();
  Frames(2);
  // A slider is heard at once; Cancel stores nothing.
  s->_sldMusic->SetValue(0.25f);
  EXPECT_FLOAT_EQ(engine::Audio::GetBus("bus:/Music").GetVolume(), 0.25f);
  EXPECT_EQ(s->_musicVolumeText->text(), "25%");
  s->OnCancel_Clicked();
  EXPECT_FLOAT_EQ(Settings::Audio::MusicVolume(), 1.0f);

  c->Header->OnSettings_Clicked();
  s = c->activeWindows.back().Window->GetComponent<UISettings>();
  Frames(2);
  const bool fps30 = Settings::FPSMode30();
  s->_sldMusic->SetValue(0.4f);
  s->_tglFPSMode->SetIsOn(!fps30);
  s->_tglSpeedUpEnemyTurnCycle->SetIsOn(false);
  s->_tglShowTips->SetIsOn(false);
  s->OnOK_Clicked();
  EXPECT_EQ(c->Title(), "Home") << "OK closes the window";
  EXPECT_TRUE(Settings::FPSModeUserSet());
  EXPECT_EQ(engine::Application::targetFrameRate(), fps30 ? 60 : 30);
  // Stored: a fresh read of the preferences (a restart) finds them.
  engine::Preferences::Save();
  EXPECT_FLOAT_EQ(engine::Preferences::GetFloat(Settings::Audio::MUSIC_VOLUME, 1), 0.4f);
  EXPECT_FLOAT_EQ(Settings::Audio::MusicVolume(), 0.4f);
  EXPECT_EQ(Settings::FPSMode30(), !fps30);
  EXPECT_FALSE(Settings::SpeedUpEnemyTurnCycle());
  EXPECT_FALSE(Settings::ShowTips());
  // The profile holds them too, and the next start, which loads the profile anew from its row,
  // applies the stored volume to its bus.
  ASSERT_TRUE(Profile::Current());
  EXPECT_FLOAT_EQ(ProfilesManager::Get(Profile::Current()->Slot)->Volume_Music, 0.4f);
  engine::Audio::GetBus("bus:/Music").SetVolume(1);
  Settings::Scenes::GoToMatchEnded();
  ASSERT_TRUE(Until([] { return Home() != nullptr; }, 60 * 10));
  EXPECT_FLOAT_EQ(Settings::Audio::MusicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(engine::Audio::GetBus("bus:/Music").GetVolume(), 0.4f);
  Settings::SetShowTips(true);
}

// The home screen's Play opens the mode panel (Back and Escape close it, Escape opening no quit
// window); the screens the game does not have yet open their stand-ins, each with a way back
// home; a new profile's Play offers the tutorial, and skipping it marks it beaten in the stored
// profile and goes on to a new run.
TEST_F(FrontEndTest, TheHomeScreensButtonsLeadToTheModesAndTheScreensTheGameHas) {
  ASSERT_TRUE(BootToHome());
  UIController* c = Shell();
  Home()->OnPlayHome_Clicked();
  ASSERT_TRUE(Home()->_selectModeGO->activeSelf());
  EXPECT_EQ(Home()->_playLbl->text(), Localizer::Get("Play"));
  PressKey(engine::KeyCode::Escape);
  EXPECT_FALSE(Home()->_selectModeGO->activeSelf());
  EXPECT_EQ(c->activeWindows.size(), 1u) << "the Escape that closed the panel opened the quit window";
  Home()->OnPlayHome_Clicked();
  Home()->OnModeBack_Clicked();
  EXPECT_FALSE(Home()->_selectModeGO->activeSelf());
  // An abandon panel opened from the mode panel stands in front of it; its Escape is its own.
  Home()->OnPlayHome_Clicked();
  Home()->OnConcede_Clicked();
  EXPECT_GT(Home()->_deleteRunWindow->transform()->GetSiblingIndex(),
            Home()->_selectModeGO->transform()->GetSiblingIndex());
  PressKey(engine::KeyCode::Escape);
  EXPECT_FALSE(Home()->_deleteRunWindow->gameObject()->activeSelf());
  EXPECT_EQ(c->activeWindows.size(), 1u);
  Home()->OnModeBack_Clicked();

  const struct {
    void (UIHome::*click)();
    const char* title;
  } standIns[] = {{&UIHome::OnBestiary_Clicked, "Collection"}};
  for (const auto& row : standIns) {
    SCOPED_TRACE(row.title);
    ASSERT_TRUE(Home());
    (Home()->*row.click)();
    EXPECT_EQ(c->Title(), row.title);
    EXPECT_NE(Localizer::Get(std::string("Shell_Screen_") + row.title), std::string("Shell_Screen_") + row.title);
    c->Header->OnBack_Clicked();
    ASSERT_TRUE(Until([] { return Home() != nullptr; }, 5));
    EXPECT_EQ(c->Title(), "Home");
  }

  Profile* profile = Profile::Current();
  ASSERT_TRUE(profile);
  ASSERT_EQ(profile->HighestDifficultyBeaten, GameDifficulty::None) << "a new profile";
  // Play offers a new profile the tutorial first; skipping it goes on to the campaign.
  Home()->OnPlay_Clicked();
  ASSERT_TRUE(Home()->_tutorialWindow->activeSelf()) << "a new profile is not offered the tutorial";
  EXPECT_FALSE(c->Loading());
  Home()->OnSkipTutorial_Clicked();
  EXPECT_FALSE(Home()->_tutorialWindow->activeSelf());
  EXPECT_EQ(ProfilesManager::Get(profile->Slot)->HighestDifficultyBeaten, GameDifficulty::Tutorial);
  EXPECT_TRUE(SaveSlots()) << "skipping goes on to the save slots";
}

// The credits from the home screen's button: over the whole screen, the game's credits first;
// on the timer the backers follow, their list scrolling down to its end, then the thanks, and
// then Home is back. A click moves on at once: from the first screen to the backers, and the
// third click from there closes the credits. Each screen can be read at 1280 x 720.
TEST_F(FrontEndTest, TheCreditsRollFromHomeOnTheirTimerOrByClicksAndGoBackHome) {
  Art::Load();
  ASSERT_TRUE(BootToHome());
  UIController* c = Shell();
  auto credits = [&]() -> UICredits* {
    return c->activeWindows.empty() || !c->activeWindows.back().Window
               ? nullptr
               : c->activeWindows.back().Window->GetComponent<UICredits>();
  };
  Home()->OnCredits_Clicked();
  UICredits* roll = credits();
  ASSERT_TRUE(roll) << "the credits button opened no credits";
  EXPECT_EQ(c->activeWindows.size(), 1u) << "the stack was not cleared first";
  EXPECT_FALSE(c->_header->activeSelf());
  EXPECT_EQ(roll->Showing(), 0);
  Frames(40);  // faded in
  EXPECT_EQ(LookAt("credits_game", roll->gameObject()).faults, std::vector<std::string>{});

  // On the timer: the backers, scrolling to the end of their list.
  ASSERT_TRUE(Until([&] { return roll->Showing() == 1; }, 60 * 8));
  auto* scroll = roll->_screens[1]->GetComponent<UICreditsScroll>();
  ASSERT_TRUE(scroll && scroll->_scrollView);
  Frames(40);
  const float start = scroll->_scrollView->verticalNormalizedPosition();
  Look backers = LookAt("credits_backers", roll->gameObject());
  // The names scrolled out of the list's view are clipped away: only the ones in it are read.
  const auto view = engine::RectTransform::Of(scroll->_scrollView->gameObject())->GetWorldCorners();
  const float viewTop = 720 - view[2].y, viewBottom = 720 - view[0].y;
  const auto listed = test_support::TextKeys({scroll->_contentRoot.get()});
  EXPECT_EQ(
      test_support::ReadabilityFaults(test_support::TextKeys({roll->gameObject()}),
                                      [&](const std::string& owner, const std::string& text, const engine::Rect& r) {
                                        return listed.count({owner, text}) && (r.y < viewTop || r.yMax() > viewBottom);
                                      }),
      std::vector<std::string>{});
  EXPECT_TRUE(backers.drawn.count(Localizer::Get("Credits_Tier_Legendary")));
  Frames(120);
  EXPECT_LT(scroll->_scrollView->verticalNormalizedPosition(), start) << "the backers' list did not scroll";
  ASSERT_TRUE(Until([&] { return credits() == nullptr || roll->Showing() == 2; }, 60 * 30));
  ASSERT_EQ(roll->Showing(), 2) << "the thanks never came";
  ASSERT_TRUE(Until([] { return Home() != nullptr; }, 60 * 10)) << "Home did not come back after the last screen";
  EXPECT_TRUE(c->_header->activeSelf());
  EXPECT_EQ(c->activeWindows.size(), 1u);

  // By clicks: the first screen to the backers, then the thanks, then Home.
  Home()->OnCredits_Clicked();
  roll = credits();
  ASSERT_TRUE(roll);
  ClickObject(roll->transform()->Find("Background")->gameObject());
  EXPECT_EQ(roll->Showing(), 1);
  roll->OnClicked();
  EXPECT_EQ(roll->Showing(), 2);
  roll->OnClicked();
  ASSERT_TRUE(Until([] { return Home() != nullptr; }, 5)) << "the third click did not close the credits";
}

// The shell's bars through their buttons: the header's back, settings (the stack cleared first)
// and quit; the sidebar's home and collection (each alone on the stack), settings (stacked on the
// top window) and feedback; the footer's build; both clocks; the home's mastery badge and the
// window it opens; the shared item details and the save select, which stays off the stack.
TEST_F(FrontEndTest, TheShellsHeaderSidebarFooterAndBadgeLeadWhereTheySay) {
  ASSERT_TRUE(BootToHome());
  UIController* c = Shell();
  ASSERT_TRUE(c->Header && c->Sidebar && c->Footer);
  EXPECT_EQ(c->Footer->_buildLbl->text(), Version().Full());
  const struct {
    int hour, minute;
    const char* text;
  } times[] = {{0, 5, "12:05 AM"}, {9, 7, "9:07 AM"}, {12, 0, "12:00 PM"}, {13, 30, "1:30 PM"}, {23, 59, "11:59 PM"}};
  for (const auto& t : times) {
    std::tm local{};
    local.tm_year = 126, local.tm_mon = 11, local.tm_mday = 29, local.tm_hour = t.hour, local.tm_min = t.minute;
    local.tm_isdst = -1;
    EXPECT_EQ(ShellClockText(std::chrono::system_clock::from_time_t(std::mktime(&local))), t.text);
  }
  const auto now = std::chrono::system_clock::now();
  for (engine::Text* clock : {c->Header->_clockLbl, c->Sidebar->_clockLbl})
    EXPECT_TRUE(clock->text() == ShellClockText(now) || clock->text() == ShellClockText(now - std::chrono::minutes(1)))
        << clock->text();

  ClickObject(c->Header->_quitBtn->gameObject());
  EXPECT_EQ(c->activeWindows.back().Name, "Quit");
  EXPECT_EQ(c->activeWindows.size(), 2u);
  ClickObject(c->Sidebar->_settingsBtn->gameObject());
  EXPECT_EQ(c->activeWindows.size(), 3u) << "the sidebar's settings stack on the top window";
  EXPECT_EQ(c->Title(), "Settings");
  ClickObject(c->Header->_settingsBtn->gameObject());
  ASSERT_EQ(c->activeWindows.size(), 1u) << "the header's settings clear the stack first";
  EXPECT_EQ(c->Title(), "Settings");
  ClickObject(c->Sidebar->_collectionBtn->gameObject());
  ASSERT_EQ(c->activeWindows.size(), 1u);
  EXPECT_EQ(c->Title(), "Collection");
  ASSERT_TRUE(UICollection::Shown());
  EXPECT_EQ(UICollection::Shown()->Visible(), UICollection::Tab::Abilities)
      << "the sidebar's collection opens on a tab, as Home's does, not on a blank page";
  EXPECT_FALSE(c->_header->activeSelf());
  ClickObject(c->Sidebar->_homeBtn->gameObject());
  ASSERT_EQ(c->activeWindows.size(), 1u);
  ASSERT_TRUE(Home());
  EXPECT_TRUE(c->_header->activeSelf());
  c->ShowContent(Screen::SaveSelect);
  ClickObject(c->Header->_backBtn->gameObject());
  ASSERT_TRUE(Home());
  EXPECT_EQ(c->activeWindows.size(), 1u);

  ClickObject(c->Sidebar->_feedbackBtn->gameObject());
  ASSERT_TRUE(c->Feedback());
  EXPECT_TRUE(c->Feedback()->gameObject()->activeInHierarchy());
  UIFeedback* form = c->Feedback();
  c->ShowFeedback();
  EXPECT_EQ(c->Feedback(), form) << "one form, kept";
  form->OnCancel_Clicked();

  // The badge: the profile's mastery level; its unlock overview stands over the shell without a
  // back button of the header's and closes with its own. The overview holds a track per province
  // of the content and per unlocked hero, each growing from nothing: after the growth the marks
  // below the profile's progress are lit, and nothing is collected (no run summary owns them).
  Profile* profile = Profile::Current();
  ASSERT_TRUE(profile);
  UIPlayerInfo* badge = Home()->_playerInfo.get();
  ASSERT_TRUE(badge && badge->gameObject()->activeInHierarchy());
  EXPECT_EQ(badge->_lbl->text(), std::to_string(profile->MasteryLevel));
  const int vaviruXP = profile->GetXP_Province(Province::Vaviru);
  profile->SetXP_Province(Province::Vaviru, 5200);
  profile->MasteryLevel = 17;
  c->Clear();
  c->ShowContent(Screen::Home);
  EXPECT_EQ(Home()->_playerInfo->_lbl->text(), "17");
  ClickObject(Home()->_playerInfo->gameObject());
  ASSERT_EQ(c->activeWindows.size(), 2u);
  EXPECT_EQ(c->activeWindows.back().Name, UIPlayerInfo::WINDOW_NAME);
  EXPECT_TRUE(c->activeWindows.back().FullScreen);
  EXPECT_FALSE(c->BackButtonShown());
  UIAllUnlockProgress* overview = c->activeWindows.back().Window->GetComponent<UIAllUnlockProgress>();
  ASSERT_TRUE(overview);
  Frame();
  EXPECT_EQ(overview->_provinceTracks.size(), ArtifactCollection::Instance().Provinces().size());
  EXPECT_EQ(overview->_heroTracks.size(), HeroCollection::Instance().All(HeroCollection::Source::Unlocked).size());
  ASSERT_FALSE(overview->_provinceTracks.empty());
  ASSERT_FALSE(overview->_heroTracks.empty());
  EXPECT_EQ(overview->_titleLbl->text(), Localizer::Get("All Province Progress"));
  EXPECT_TRUE(overview->_provincesGO->activeSelf());
  EXPECT_FALSE(overview->_heroesGO->activeSelf());
  UIUnlockProgress* vaviru = overview->_provinceTracks.front().get();
  ASSERT_TRUE(vaviru && vaviru->_province && vaviru->_province->Province() == Province::Vaviru);
  EXPECT_EQ(vaviru->_xpLbl->text(), "5200xp");
  EXPECT_FLOAT_EQ(vaviru->_end, 0.26f);
  EXPECT_FALSE(vaviru->_unlocks[5]->Bright()) << "the overview grows from nothing";
  Frames(60 * 4);
  for (auto [key, lit] : {std::pair{25, true}, std::pair{30, false}})
    EXPECT_EQ(vaviru->_unlocks[key]->Bright(), lit) << key;
  {
    Look look = LookAt("unlock_overview_provinces", overview->gameObject());
    EXPECT_EQ(look.faults, std::vector<std::string>{});
    EXPECT_TRUE(look.drawn.count(Localizer::Get("All Province Progress")));
  }
  ClickObject(overview->transform()->Find("HeroesTab")->gameObject());
  EXPECT_EQ(overview->_titleLbl->text(), Localizer::Get("All Hero Progress"));
  EXPECT_TRUE(overview->_heroesGO->activeSelf());
  EXPECT_FALSE(overview->_provincesGO->activeSelf());
  Frames(60 * 4);  // a tab's tracks grow once it shows
  for (const auto& track : overview->_heroTracks) {
    ASSERT_TRUE(track && track->_hero);
    const int level = static_cast<int>(track->_hero->Level());
    EXPECT_TRUE(track->_unlocks[level]->Bright()) << track->_hero->ID << ": grown to its level";
    if (level < UIUnlockProgress::HERO_LEVELS) {
      EXPECT_FALSE(track->_unlocks[level + 1]->Bright()) << track->_hero->ID;
    }
  }
  {
    Look look = LookAt("unlock_overview_heroes", overview->gameObject());
    EXPECT_EQ(look.faults, std::vector<std::string>{});
  }
  ClickObject(overview->transform()->Find("CloseButton")->gameObject());
  EXPECT_EQ(c->activeWindows.size(), 1u);
  EXPECT_TRUE(Home());
  profile->SetXP_Province(Province::Vaviru, vaviruXP);

  UIItemDetails* details = c->ItemDetails();
  ASSERT_TRUE(details);
  EXPECT_EQ(c->ItemDetails(), details);
  EXPECT_EQ(details->transform()->parent(), c->transform()) << "the shared panel lives under the shell";
  EXPECT_FALSE(details->Shown()) << "made hidden, shown by its callers";

  engine::GameObject* saves = c->ShowSaveSelect();
  ASSERT_TRUE(saves && saves->activeInHierarchy());
  EXPECT_EQ(c->activeWindows.size(), 1u) << "the save select is not pushed";
  engine::Ref<engine::GameObject> savesRef = saves;
  ClickObject(saves->transform()->Find("BackButton")->gameObject());
  EXPECT_FALSE(savesRef);
  EXPECT_TRUE(Home());
}

// The numeric field of the developer panels: what a text reads as under each type, the steps
// (a share is clamped when read, not when written) and the change notice.
TEST_F(FrontEndTest, TheNumericFieldReadsItsTextByTypeAndSteps) {
  using T = UINumericUpDown::TypeID;
  const struct {
    const char* text;
    T type;
    float value;
  } cases[] = {
      {"3", T::Int, 3},           {" 7 ", T::Int, 7},          {"-4", T::Int, -4},          {"1.5", T::Int, 0},
      {"99999999999", T::Int, 0}, {"2.5", T::Float, 2.5f},     {"-0.75", T::Float, -0.75f}, {"1.5", T::Percent, 1},
      {"-0.2", T::Percent, 0},    {"0.25", T::Percent, 0.25f}, {"abc", T::Float, 0},        {"", T::Percent, 0},
      {"nan", T::Float, 0},       {"inf", T::Percent, 0},      {"1e3", T::Float, 1000},     {"3x", T::Int, 0}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(UINumericUpDown::Parse(c.text, c.type), c.value)
        << '"' << c.text << "\" as " << static_cast<int>(c.type);

  engine::GameObject* root = engine::GameObject::Create("Panel");
  screen::MakeScreenCanvas(root, 10);
  UINumericUpDown* field = UINumericUpDown::Build(root->transform(), {0, 0}, T::Percent);
  int changes = 0;
  field->OnValueChanged = [&] { ++changes; };
  field->_input->SetText("1.5");
  EXPECT_EQ(changes, 1);
  field->OnUp_Clicked();
  EXPECT_EQ(field->_input->text(), "2") << "read clamped to 1, written as it came";
  EXPECT_FLOAT_EQ(field->Value(), 1);
  EXPECT_EQ(changes, 2);
  field->NumberType = T::Float;
  field->_input->SetText("0.5");
  field->OnDown_Clicked();
  EXPECT_EQ(field->_input->text(), "-0.5");
  field->NumberType = T::Int;
  field->_input->SetText("word");
  field->OnUp_Clicked();
  EXPECT_EQ(field->_input->text(), "1") << "no number reads 0";

  UINameSquad* name = UINameSquad::Build(root->transform(), {0, -100}, {240, 40});
  EXPECT_FALSE(name->_input->gameObject()->activeSelf());
  name->OnClicked();
  EXPECT_TRUE(name->_input->gameObject()->activeSelf());
  EXPECT_FALSE(name->_lbl->gameObject()->activeInHierarchy());
  engine::Destroy(root);
}

// The feedback form keeps the text on this machine: one file named by the submission's binary
// date, the e-mail line then the text; a folder it cannot write into leaves the form open.
TEST_F(FrontEndTest, FeedbackIsWrittenToItsFileAndAFailedWriteKeepsTheForm) {
  EXPECT_EQ(UIFeedback::BinaryDate(std::chrono::system_clock::time_point{}), 5233041986427387904LL)
      << "1970-01-01 with the UTC bit";
  ASSERT_TRUE(BootToHome());
  UIController* c = Shell();
  c->ShowFeedback();
  UIFeedback* form = c->Feedback();
  ASSERT_TRUE(form);
  EXPECT_EQ(std::filesystem::path(form->_path).filename(), "feedback");
  std::filesystem::remove_all(form->_path);
  PressKey(engine::KeyCode::Escape);
  EXPECT_EQ(c->activeWindows.size(), 1u) << "no quit window behind the open form";
  form->_inputEmail->SetText("player@example.com");
  form->_inputFeedback->SetText("The third lane is hard to read.");
  const std::string file = form->SaveOffline();
  ASSERT_FALSE(file.empty());
  std::ifstream in(file, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "player@example.com\nThe third lane is hard to read.\n");
  const std::string stem = std::filesystem::path(file).stem().string();
  EXPECT_EQ(std::stoll(stem) >> 62, 1) << stem;
  EXPECT_FALSE(form->gameObject()->activeSelf());
  EXPECT_EQ(form->_inputFeedback->text(), "");
  EXPECT_TRUE(c->MessageBoxPanel()->Shown());
  c->MessageBoxHide();

  // A file where the folder should be: nothing written, logged, the form still open with its text.
  std::filesystem::remove_all(form->_path);
  { std::ofstream(form->_path) << "x"; }
  c->ShowFeedback();
  form->_inputFeedback->SetText("kept");
  const size_t before = logs.size();
  EXPECT_EQ(form->SaveOffline(), "");
  EXPECT_TRUE(form->gameObject()->activeSelf());
  EXPECT_EQ(form->_inputFeedback->text(), "kept");
  bool logged = false;
  for (size_t i = before; i < logs.size(); ++i) logged |= logs[i].second.find("Feedback:") != std::string::npos;
  EXPECT_TRUE(logged);
  std::filesystem::remove_all(form->_path);
}

// Abandoning the Arena run deletes the Arena save of slot One only; the campaign's stays.
TEST_F(FrontEndTest, TheLoadingPanelShowsAShippedTipInABoxAsTallAsItsLines) {
  ASSERT_TRUE(BootToHome());
  UIController* c = Shell();
  ASSERT_TRUE(c->_loadingPanel);
  auto* tips = c->_loadingPanel->GetComponentInChildren<UILoadingTips>(true);
  ASSERT_TRUE(tips);
  std::set<std::string> shipped;
  for (int i = 1; i <= 8; ++i) shipped.insert(Localizer::Get("Tip_Game_" + std::to_string(i)));
  EXPECT_EQ(tips->_lbl->text(), "") << "no tip is picked before the panel shows";
  c->_loadingPanel->SetActive(true);
  Frame();
  EXPECT_TRUE(shipped.count(tips->_lbl->text())) << tips->_lbl->text();
  tips->_lbl->SetText("");
  tips->OnClick();
  EXPECT_TRUE(shipped.count(tips->_lbl->text())) << "a click picks a tip again";

  // A tip of three lines grows the box to three lines on the next frame.
  engine::RectTransform* box = engine::RectTransform::Of(tips->gameObject());
  const float oneLine = box->sizeDelta().y;
  tips->_lbl->SetText("One line of the tip\nand a second\nand a third");
  Frame();
  EXPECT_FLOAT_EQ(box->sizeDelta().y, tips->_lbl->preferredHeight());
  EXPECT_GT(box->sizeDelta().y, 2.5f * oneLine);
  EXPECT_FLOAT_EQ(box->sizeDelta().x, 760) << "the width stays";
  c->_loadingPanel->SetActive(false);
}

// The academy pushes the lesson picker and the compendium as windows with the back button; a
// panel popped by the back button is gone with its window, and asking again pushes a new one.
// Training pushes nothing.
TEST_F(FrontEndTest, TheAcademyPushesItsPanelsAndMakesAPoppedOneAnew) {
  ASSERT_TRUE(BootToHome());
  UIController* c = Shell();
  UIAcademy* academy = UIAcademy::Build(c->transform());
  c->ShowContent(UIController::ContentItem{UIAcademy::WINDOW_NAME, academy->gameObject(), true, false});
  const std::size_t base = c->activeWindows.size();
  const struct {
    const char* button;
    const char* title;
    std::function<bool(engine::GameObject*)> isPanel;
  } cases[] = {
      {"CompendiumButton", UIAcademy::COMPENDIUM,
       [](engine::GameObject* w) { return w->GetComponent<UICollection>(); }},
      {"TutorialsButton", UIAcademy::TUTORIALS, [](engine::GameObject* w) { return w->GetComponent<UITutorials>(); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.title);
    engine::Ref<engine::GameObject> first;
    for (int round = 0; round < 2; ++round) {
      ClickObject(academy->transform()->Find(k.button)->gameObject());
      ASSERT_EQ(c->activeWindows.size(), base + 1);
      const UIController::ContentItem& top = c->activeWindows.back();
      EXPECT_EQ(top.Name, k.title);
      EXPECT_TRUE(top.ShowBackBtn);
      EXPECT_FALSE(top.FullScreen);
      ASSERT_TRUE(top.Window && k.isPanel(top.Window.get()));
      EXPECT_TRUE(c->BackButtonShown());
      EXPECT_NE(c->_headerTitle->text(), std::string("Shell_Screen_") + k.title);
      if (round == 0) first = top.Window;
      else EXPECT_FALSE(first) << "the popped panel is gone; this one is new";
      ClickObject(c->Header->_backBtn->gameObject());
      ASSERT_EQ(c->activeWindows.size(), base);
    }
  }
  ClickObject(academy->transform()->Find("TrainingButton")->gameObject());
  EXPECT_EQ(c->activeWindows.size(), base);
  Look look = LookAt("academy", academy->gameObject());
  EXPECT_EQ(look.faults, std::vector<std::string>{});
  EXPECT_TRUE(look.drawn.count(Localizer::Get("Academy_Compendium")));
  EXPECT_TRUE(look.drawn.count(Localizer::Get("Shell_Screen_Academy")));
}

TEST(JournalTimeTest, TheSpanShowsDaysHoursMinutesAndSecondsThatAreThere) {
  struct Case {
    int seconds;
    const char* text;
  };
  const Case cases[] = {
      {0, "0mins, 0secs"},
      {59, "0mins, 59secs"},
      {3725, "1hrs, 2mins, 5secs"},
      {90061, "1 Days1hrs, 1mins, 1secs"},
      {86400 + 61, "1 Days1mins, 1secs"},  // no hours, no hour part
  };
  for (const Case& c : cases) EXPECT_EQ(UIJournal::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(FrontEndTest, AbandoningTheArenaRunDeletesOnlyTheArenaSave) {
  ASSERT_TRUE(BootToHome());
  const GameModeID mode = Settings::GameMode;
  Settings::CurrentSaveSlot = SaveGameSlot::One;
  for (GameModeID m : {GameModeID::Gauntlet, GameModeID::Arena}) {
    Settings::GameMode = m;
    if (m == GameModeID::Arena) {
      ArenaSaveGame::Get(SaveGameSlot::One)->MutableEntry().RunSeconds = 90;
      ASSERT_TRUE(RunSave::SaveArena(false));
    } else {
      SaveGame::Get(SaveGameSlot::One)->MutableEntry().RunSeconds = 90;
      ASSERT_TRUE(RunSave::SaveCampaign(false));
    }
  }
  Settings::GameMode = mode;
  SaveGame::Clear();
  ArenaSaveGame::Clear();
  Home()->Refresh();
  ASSERT_TRUE(Home()->_arenaConedeBtn->activeSelf());
  Home()->OnPlayHome_Clicked();
  ClickObject(Home()->_arenaConedeBtn);
  UIConcedeRunMenu* panel = Home()->_deleteArenaRunWindow.get();
  ASSERT_TRUE(panel->gameObject()->activeSelf());
  ClickObject(panel->transform()->Find("Panel")->Find("YesButton")->gameObject());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  ArenaSaveGame::Clear();
  SaveGame::Clear();
  EXPECT_FALSE(ArenaSaveGame::Get(SaveGameSlot::One)->Exists());
  EXPECT_TRUE(SaveGame::Get(SaveGameSlot::One)->Exists()) << "the campaign's save is not the Arena's";
  EXPECT_FALSE(Home()->_arenaConedeBtn->activeSelf()) << "the home screen was refreshed";
  EXPECT_TRUE(Home()->_conedeBtn->activeSelf());
}

// The display mode: picked in the settings it switches the engine's window at once (the dummy
// driver has no window to switch, so the engine keeps and reports the state it was asked for),
// it is stored as it is picked, and the next start puts the window in it again.
TEST_F(FrontEndTest, TheDisplayModeSwitchesTheWindowAtOnceAndComesBackAtTheNextStart) {
  ASSERT_TRUE(BootToHome());
  ASSERT_FALSE(engine::Display::fullscreen()) << "a first start opens a window";
  UIController* c = Shell();
  c->Header->OnSettings_Clicked();
  UISettings* s = c->activeWindows.back().Window->GetComponent<UISettings>();
  ASSERT_TRUE(s && s->_fullscreenDropdown);
  Frames(2);
  EXPECT_EQ(s->_fullscreenDropdown->value(), static_cast<int>(UISettings::DisplayMode::Windowed));
  s->_fullscreenDropdown->SetValue(static_cast<int>(UISettings::DisplayMode::FullScreen));
  EXPECT_TRUE(engine::Display::fullscreen());
  EXPECT_EQ(Logged(engine::LogType::Log, "Display: full screen on asked of the"), 1);
  // Cancel keeps it: the choice was stored as it was made.
  s->OnCancel_Clicked();
  EXPECT_EQ(engine::Preferences::GetInt(Settings::Display::DISPLAY_MODE, -1),
            static_cast<int>(UISettings::DisplayMode::FullScreen));

  // The next start: a new window, put in the stored mode by the start sequence.
  engine::Display::Close();
  ASSERT_FALSE(engine::Display::fullscreen());
  Settings::Scenes::GoToMatchEnded();
  ASSERT_TRUE(Until([] { return Home() != nullptr; }, 60 * 10));
  EXPECT_TRUE(engine::Display::fullscreen());
  c = Shell();
  c->Header->OnSettings_Clicked();
  s = c->activeWindows.back().Window->GetComponent<UISettings>();
  Frames(2);
  EXPECT_EQ(s->_fullscreenDropdown->value(), static_cast<int>(UISettings::DisplayMode::FullScreen));
  s->_fullscreenDropdown->SetValue(static_cast<int>(UISettings::DisplayMode::Windowed));
  EXPECT_FALSE(engine::Display::fullscreen());
  EXPECT_EQ(Settings::Display::FullscreenMode(), static_cast<int>(UISettings::DisplayMode::Windowed));
}

// A run from the home screen: Play opens the team builder, the run loads and the squad makes a
// move whose chain ends in its autosave; Escape's menu saves and exits to the title; the home then
// offers Continue, which puts the squad back on its node.
TEST_F(FrontEndTest, ARunStartedFromHomeIsSavedByTheMenuAndContinuedFromHome) {
  ASSERT_TRUE(BootToHome());
  ASSERT_FALSE(Home()->CampaignInProgress());
  UIGauntletWorldMap* world = StartRunFromHome("4242");
  ASSERT_TRUE(world) << "Play without a saved run did not start a new run through the team builder";
  const int nodeID = MoveBesideStart(world);
  ASSERT_GE(nodeID, 0) << "no move to a node beside the start";

  // Escape opens the in-game menu; its save and exit leaves for the title, which offers the run.
  ASSERT_TRUE(SaveAndExitToHome()) << "the menu's save and exit did not bring back a home offering the run";
  EXPECT_EQ(Home()->_playHomeLbl->text(), Localizer::Get("Continue")) << "the home's own Play offers the run too";

  // Continue: the same run, the squad on the node it stood on.
  ASSERT_TRUE(ContinueFromHome());
  UIGauntletNode* here = GameManager_Gauntlet::Instance->WorldMapController()->CurrentNode();
  ASSERT_TRUE(here);
  EXPECT_EQ(here->ID, nodeID);
  EXPECT_EQ(Settings::LastSeed, 4242);
}

// A run left by the menu's save and exit while its province's welcome still shows (the first
// shards' fall waits behind the banner) is continued on the squad's node, and its first shards
// fall then, once: saved as fallen before they landed, the continued run would never have them.
TEST_F(FrontEndTest, ARunSavedBeforeItsWelcomeIsReadIsContinuedWithItsFirstShards) {
  ASSERT_TRUE(BootToHome());
  UIGauntletWorldMap* world = StartRunFromHome("4242", false);
  ASSERT_TRUE(world);
  auto* welcome = GameManager_Gauntlet::Instance->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>();
  ASSERT_TRUE(Until([&] { return welcome->Shown(); }));
  Frames(60);
  ASSERT_GE(UIGauntletPopupManager::Instance()->Waiting(), 1u)
      << "the first shards' fall is not held behind the banner";
  auto shardNodes = [](UIGauntletWorldMap* w) {
    const std::vector<UIGauntletNode*> all = w->AllNodes();
    return std::count_if(all.begin(), all.end(),
                         [](UIGauntletNode* n) { return n->NodeType() == GauntletNodeType::ShardEvent; });
  };
  ASSERT_EQ(shardNodes(world), 0) << "the shards fell over the banner";
  ASSERT_TRUE(world->CurrentNode());
  const int nodeID = world->CurrentNode()->ID;

  ASSERT_TRUE(SaveAndExitToHome());
  world = ContinueFromHome();
  ASSERT_TRUE(world);
  ASSERT_TRUE(world->CurrentNode()) << "the continued run opened the start choice";
  EXPECT_EQ(world->CurrentNode()->ID, nodeID);
  ASSERT_TRUE(Until(
      [&] {
        UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
        return shardNodes(world) > 0 && !popups->CurrentPopup() && popups->Waiting() == 0 && world->MapInteractionON;
      },
      60 * 30))
      << "the continued run lost its first shards";
  ShardFallSchedule* schedule = ShardFallSchedule::Instance();
  ASSERT_TRUE(schedule);
  EXPECT_TRUE(schedule->EasyActivated());
  EXPECT_FALSE(schedule->NormalActivated()) << "the first shards fell twice";
  EXPECT_EQ(world->CurrentNode()->ID, nodeID);
}

// The front end as a player meets it, from the first start to a continued run: the home screen,
// a setting changed, a new run, its first battle fought and won (the squad's side played by the
// AI driver the battle tests use, as a full pointer-driven battle would be slow; the popup's Fight,
// the reward cards, the pick, Continue and the town's buttons clicked with the pointer, which
// reaches the run scene though the title that loaded it is gone), the reward screen's card turned
// and picked, the map back with the card in the backpack, a town on the way where a card is
// bought with the run's gold, the menu's save and exit, and on the next start Continue brings back
// the same run with both cards. The home, the reward screen and the town are read at 1280 x 720
// (screenshots/front_end_journey_*.png in the build folder).
TEST_F(FrontEndTest, AVictoryItsRewardAndATownFromHomeAreContinuedFromHome) {
  Art::Load();
  ASSERT_TRUE(BootToHome());
  UIController* c = Shell();
  c->Header->OnSettings_Clicked();
  UISettings* s = c->activeWindows.back().Window->GetComponent<UISettings>();
  ASSERT_TRUE(s);
  Frames(2);
  s->_sldMusic->SetValue(0.3f);
  s->OnOK_Clicked();
  EXPECT_FLOAT_EQ(Settings::Audio::MusicVolume(), 0.3f);

  UIGauntletWorldMap* world = StartRunFromHome("777");
  ASSERT_TRUE(world);
  GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
  auto* pilot = g->gameObject()->AddComponent<test_support::LocalAutopilot>();
  pilot->local = GameManager::Instance->LocalPlayer();
  pilot->ai = g->gameObject()->AddComponent<AIController>();
  pilot->ai->Setup(pilot->local, GameManager::Instance, AI_Difficulty::Gauntlet);

  // The first battle: an ordinary battle beside the start, its popup's Fight clicked.
  UIGauntletNode* battleNode = FightBesideStart(world);
  ASSERT_TRUE(battleNode);
  UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();

  // A victory opens the reward screen: every face-down card turned, the pick's first card chosen
  // and confirmed, Continue.
  auto rewards = [] { return UIGauntletBattleWon::Instance(); };
  ASSERT_TRUE(Until([&] { return rewards() && rewards()->Shown(); }, 60 * 240))
      << "the battle was not won (its defeat panel: "
      << (GameManager::Instance->_defeatPanel && GameManager::Instance->_defeatPanel->activeSelf()) << ")";
  std::vector<UIBattleWonFlip*> flips = rewards()->Flips();
  ASSERT_FALSE(flips.empty());
  ClickObject(flips[0]->_btn);
  Frames(40);  // the backdrop faded in: the shot shows the rewards as a player reads them
  {
    const std::set<std::string> drawn = ShotAt1280("reward", rewards()->gameObject());
    for (const char* key : {"Battle_Victory", "Battle_Continue"}) EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
    for (UIBattleWonFlip* flip : flips) EXPECT_TRUE(drawn.count(flip->_lbl->text())) << flip->_lbl->text();
  }
  // The battle's details from the reward screen: the squad that fought on the first page, the
  // cards it played and its artifacts on the others, read at 1280 x 720; Close leaves the rewards.
  {
    UIGauntletBattleWon* r = rewards();
    ClickObject(r->_normalLootWindow->transform()->Find("BattleDetailsButton")->gameObject());
    UIBattleResults* details = r->_battleResults;
    ASSERT_TRUE(details && details->Shown());
    EXPECT_EQ(details->ShownPage(), UIBattleResults::Page::Details);
    // The heroes' page is the run history's view of this one battle: the squad's portraits over
    // the thirteen statistics.
    UIRunHistoryHeroDetails* heroes = details->HeroDetails();
    ASSERT_TRUE(heroes && heroes->gameObject()->activeInHierarchy());
    const std::set<std::string> drawn = ShotAt1280("battle_details", details->gameObject());
    for (const Squad::Hero* h : std::as_const(*Settings::CurrentTeam()).Heroes())
      EXPECT_TRUE(drawn.count(h->Asset->Localized_Name())) << h->Asset->Localized_Name();
    for (const char* key : UIRunHistoryHeroDetails::KEYS) EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
    details->OnCards_Clicked();
    EXPECT_TRUE(details->_pages[1]->activeSelf() && details->_tabHighlights[1]->activeSelf());
    EXPECT_FALSE(details->_pages[0]->activeSelf() || details->_tabHighlights[0]->activeSelf());
    const auto cards =
        details->CardDetails()->_playedListRoot->gameObject()->GetComponentsInChildren<UIRunHistoryCardEntry>(false);
    EXPECT_FALSE(cards.empty()) << "the won battle played cards";
    {
      // The rows scrolled below the list's view are clipped by it (a line's y runs down the screen).
      engine::RectTransform* view =
          engine::RectTransform::Of(details->CardDetails()->_playedListRoot->parent()->gameObject());
      auto clipped = [view](const std::string&, const std::string&, const engine::Rect& r) {
        auto corners = view->GetWorldCorners();
        return r.yMax() > 720 - corners[0].y + 0.5f || r.y < 720 - corners[2].y - 0.5f;
      };
      Look look = LookAt("journey_battle_details_cards", details->gameObject(), 1280, 720, clipped);
      EXPECT_EQ(look.faults, std::vector<std::string>{});
    }
    details->OnArtifacts_Clicked();
    EXPECT_TRUE(details->ArtifactDetails()->gameObject()->activeInHierarchy());
    ClickObject(details->transform()->Find("Panel")->Find("CloseButton")->gameObject());
    EXPECT_FALSE(details->Shown());
    EXPECT_TRUE(r->Shown());
  }
  const std::string picked = TakeEveryReward();
  ASSERT_FALSE(picked.empty()) << "no reward card was there to pick";
  ASSERT_TRUE(rewards()->ContinueClickable());
  ClickObject(rewards()->_continueButton->gameObject());
  ASSERT_TRUE(Until([&] { return !rewards()->Shown() && !popups->CurrentPopup() && world->MapInteractionON; }))
      << "the map did not come back after the rewards";
  Frames(30);  // the neighbours of the won node open
  auto inPack = [](GameManager_Gauntlet* run, const std::string& id) {
    const auto& pack = run->BackpackArtifacts;
    return std::any_of(pack.begin(), pack.end(), [&](const auto& a) { return a && a->ID == id; });
  };
  EXPECT_TRUE(inPack(g, picked)) << "the picked reward card is not in the backpack";
  EXPECT_EQ(world->CurrentNode(), battleNode);

  // A trainer beside the battle: its first card bought with the run's gold.
  UIGauntletNode* target = Reachable(battleNode, [](UIGauntletNode* n) { return !n->IsBattleNode(); });
  ASSERT_TRUE(target) << "no reachable node beside the battle";
  target->SetNodeTypeField(GauntletNodeType::Trainer);
  // The trainer's stock comes from a fixed state of the shared generator, so what the run drew
  // before it (the shards that fell, the rewards) does not change the cards read here.
  engine::Random::InitState(1234);
  const int nodeID = target->ID;
  target->MoveToNode();
  // The trainer's first visit finds it: its free gift (the squad's heal) taken, Continue opens it.
  ASSERT_TRUE(Until([&] { return dynamic_cast<UIGauntletShopUnlockPopup*>(popups->CurrentPopup()) != nullptr; }))
      << "the trainer's first visit did not find it";
  auto* found = dynamic_cast<UIGauntletShopUnlockPopup*>(popups->CurrentPopup());
  Frames(30);
  ClickObject(found->_buttons.back());
  ClickObject(found->LeaveButton->gameObject());
  ASSERT_TRUE(Until([&] { return dynamic_cast<UIGauntletVillagePopup*>(popups->CurrentPopup()) != nullptr; }))
      << "the trainer's node opened no town";
  auto* town = dynamic_cast<UIGauntletVillagePopup*>(popups->CurrentPopup());
  Frames(30);
  UIGauntletVillagePopup::ShopPage& trainer = town->PageParts(UIGauntletVillagePopup::Page::Trainer);
  ASSERT_FALSE(trainer.placed.empty());
  const std::string bought = trainer.placed[0]->ArtifactCard->ID;
  g->SetTotalGold(trainer.price[0] + 5);
  ClickObject(trainer.buy[0]->gameObject());
  EXPECT_EQ(g->TotalGold(), 5);
  // The bought card's copy flies to the backpack; the shot shows the town once it has landed.
  EXPECT_EQ(g->FlightsInAir(), 1);
  ASSERT_TRUE(Until([&] { return g->FlightsInAir() == 0; }, 60 * 5)) << "the bought card never reached the backpack";
  {
    const std::set<std::string> drawn = ShotAt1280("town", town->gameObject());
    EXPECT_TRUE(drawn.count(trainer.buyLabel[0]->text())) << trainer.buyLabel[0]->text();
    EXPECT_TRUE(drawn.count(trainer.rerollLabel->text())) << trainer.rerollLabel->text();
    // Titled by the kind it serves, not by the labels the node had before it became a trainer.
    EXPECT_EQ(town->TitleText->text(), Localizer::Get("GauntletNodeType_Trainer"));
    EXPECT_TRUE(drawn.count(town->TitleText->text()));
  }
  ClickObject(town->_leaveButton->gameObject());
  ASSERT_TRUE(Until([&] { return !popups->CurrentPopup() && world->MapInteractionON; }));

  ASSERT_TRUE(SaveAndExitToHome());
  {
    // The title and the line of the saved run (its threat and gold) under Play.
    const std::set<std::string> drawn = ShotAt1280("home", Shell()->gameObject());
    EXPECT_TRUE(drawn.count(Localizer::Get("Home_Title")));
    ASSERT_TRUE(Home() && Home()->_saveDetailsLbl);
    EXPECT_NE(Home()->_saveDetailsLbl->text(), Localizer::Get("Empty"));
    EXPECT_TRUE(drawn.count(Home()->_saveDetailsLbl->text())) << Home()->_saveDetailsLbl->text();
  }
  ASSERT_TRUE(ContinueFromHome());
  GameManager_Gauntlet* again = GameManager_Gauntlet::Instance;
  ASSERT_TRUE(again->WorldMapController()->CurrentNode());
  EXPECT_EQ(again->WorldMapController()->CurrentNode()->ID, nodeID);
  EXPECT_EQ(again->TotalGold(), 5);
  EXPECT_TRUE(inPack(again, picked)) << "the reward card is not in the continued run's backpack";
  EXPECT_TRUE(inPack(again, bought)) << "the card bought in the town is not in the continued run's backpack";
  EXPECT_EQ(Settings::LastSeed, 777);
  // The music volume set on the home screen is the profile's, in the run as on the title.
  EXPECT_FLOAT_EQ(Settings::Audio::MusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(engine::Audio::GetBus("bus:/Music").GetVolume(), 0.3f);
}

// A run started from home and lost in its first battle: the party struck down, the defeat's
// Continue opens the game-over screen with the defeat's verdict and the run's report, and its
// Main Menu leaves the finished run behind.
TEST_F(FrontEndTest, ARunLostInItsFirstBattleEndsOnTheGameOverScreenAndHomeOffersNoContinue) {
  Art::Load();
  ASSERT_TRUE(BootToHome());
  UIGauntletWorldMap* world = StartRunFromHome("31337");
  ASSERT_TRUE(world);
  ASSERT_TRUE(FightBesideStart(world));
  GameManager* gm = GameManager::Instance;
  Player* local = gm->LocalPlayer();
  Player* enemy = gm->RemotePlayer();
  ASSERT_TRUE(local && local->heroes && enemy && enemy->heroes && enemy->heroes->hero2);
  ASSERT_TRUE(StrikeDown(local, enemy->heroes->hero2, BattleCompleteReason::Defeat))
      << "the party did not fall: health " << local->heroes->hero1->Health() << ", " << local->heroes->hero2->Health()
      << ", " << local->heroes->hero3->Health();
  GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
  // The defeat panel over the board; its Continue ends the run.
  ASSERT_TRUE(gm->_defeatPanel);
  ASSERT_TRUE(Until([&] { return gm->_defeatPanel->activeInHierarchy(); }, 60 * 10)) << "no defeat panel";
  EXPECT_LT(g->_gameOverReason, 0) << "the run ended before its defeat panel was left";
  {
    Look look = LookAt("defeat_panel", gm->_defeatPanel);
    EXPECT_EQ(look.faults, std::vector<std::string>{});
    for (const char* key : {"Battle_Defeat", "Battle_Continue"})
      EXPECT_TRUE(look.drawn.count(Localizer::Get(key))) << key;
  }
  engine::Transform* panel = gm->_defeatPanel->transform();
  ASSERT_TRUE(panel->Find("ContinueButton"));
  ClickObject(panel->Find("ContinueButton")->gameObject());
  ReadGameOverAndGoHome("defeat", GameOverReason::Battle, "RunReport_Defeat");
}

// The run's end: the final province completed, the victory's verdict and report, the won
// difficulty recorded in the profile, and home with no run to continue.
TEST_F(FrontEndTest, TheRunsVictoryEndsOnTheGameOverScreenAndRecordsTheWonDifficulty) {
  Art::Load();
  ASSERT_TRUE(BootToHome());
  ASSERT_TRUE(StartRunFromHome("2026"));
  Profile* profile = Profile::Current();
  ASSERT_TRUE(profile);
  profile->HighestDifficultyBeaten = GameDifficulty::Tutorial;
  profile->MaxApexLevels = 0;
  Settings::Difficulty = GameDifficulty::Normal;
  GameManager_Gauntlet::Instance->OnClick_GameOver_CompletedDemo();
  EXPECT_EQ(profile->HighestDifficultyBeaten, GameDifficulty::Normal);
  EXPECT_EQ(profile->MaxApexLevels, 1) << "a first Normal victory opens the first apex level";
  // Every verdict fits, the longest ones (hearts, a party resting on the map) and on a large screen.
  UIGauntletGameOverScreen* screen = UIGauntletGameOverScreen::Instance();
  ASSERT_TRUE(screen && screen->Shown());
  for (const auto& [reason, w, h] :
       {std::tuple{GameOverReason::Hearts, 1280, 720}, std::tuple{GameOverReason::QuitMap, 1280, 720},
        std::tuple{GameOverReason::Victory, 2560, 1440}}) {
    SCOPED_TRACE(static_cast<int>(reason));
    screen->ShowGameOver(reason);
    EXPECT_EQ(LookAt("game_over_" + std::to_string(static_cast<int>(reason)), screen->gameObject(), w, h).faults,
              std::vector<std::string>{});
  }
  EXPECT_EQ(profile->MaxApexLevels, 1) << "only the first Normal victory opens an apex level";
  // With Vaviru taken from 24% to 26%, the award at its 25% milestone opens its details in front of
  // the game-over screen: drawn after the report and the first to meet the pointer.
  RunEntry* run = RunHistory::Instance().LastRun();
  ASSERT_TRUE(run);
  const std::pair<int, int> vaviruXP{run->VaviruStartXP, run->VaviruEndXP};
  run->VaviruStartXP = 4800;
  run->VaviruEndXP = 5200;
  screen->OnReport_Clicked();
  Frame();
  UIUnlockProgress* vaviru = screen->Report->_summary->_vaviru;
  ASSERT_TRUE(vaviru->_unlocks[25] && vaviru->_unlocks[25]->Item1());
  ClickObject(vaviru->_unlocks[25]->_award1->gameObject());
  UIItemDetails* details = vaviru->Details();
  ASSERT_TRUE(details && details->Shown()) << "the award opens the details panel";
  Frame();
  const std::vector<test_support::DrawnText> drawn = test_support::DrawnTexts();
  auto at = [&](const std::string& text) {
    return std::distance(drawn.begin(),
                         std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.text == text; }));
  };
  ASSERT_LT(at(Localizer::Get("ItemDetails_Close")), std::ssize(drawn)) << "the panel draws no Close";
  EXPECT_LT(at(screen->Report->_resultsTitle->text()), at(Localizer::Get("ItemDetails_Close")))
      << "the details panel is drawn under the report";
  ClickObject(details->_closeBtn->gameObject());
  EXPECT_FALSE(details->Shown()) << "the panel's Close met the game-over screen instead";
  std::tie(run->VaviruStartXP, run->VaviruEndXP) = vaviruXP;
  screen->OnReport_Clicked();
  ReadGameOverAndGoHome("victory", GameOverReason::Victory, "RunReport_Victory");
}

// A run ended by its hearts, started again from the game-over screen with a new seed: the old
// save is gone and the same squad starts a new run on the map.
TEST_F(FrontEndTest, RestartWithANewSeedStartsTheSquadOnANewRun) {
  ASSERT_TRUE(BootToHome());
  ASSERT_TRUE(StartRunFromHome("555"));
  const std::string oldRun = Settings::RunID;
  std::vector<std::string> squad;
  for (const Squad::Hero* h : std::as_const(*Settings::CurrentTeam()).Heroes()) squad.push_back(h->Asset->ID);
  GameManager_Gauntlet::Instance->GameOver(GameOverReason::Hearts);
  UIGauntletGameOverScreen* screen = UIGauntletGameOverScreen::Instance();
  ASSERT_TRUE(screen && screen->Shown());
  EXPECT_EQ(screen->_mainText->text(), UIGauntletGameOverScreen::MainText(GameOverReason::Hearts));
  ClickObject(screen->_restartNewBtn->gameObject());
  ASSERT_TRUE(Until(
      [&] {
        GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
        return g && !UIGauntletGameOverScreen::Instance()->Shown() && g->WorldMapController() &&
               g->WorldMapController()->Started && g->CanSave;
      },
      60 * 20))
      << "no new run after the restart";
  EXPECT_NE(Settings::LastSeed, 555);
  EXPECT_NE(Settings::RunID, oldRun) << "the restart continued the old run";
  std::vector<std::string> again;
  for (const Squad::Hero* h : std::as_const(*Settings::CurrentTeam()).Heroes()) again.push_back(h->Asset->ID);
  EXPECT_EQ(again, squad);
}

// The home and settings screens as a player sees them at 1280 x 720 and on a phone's wide screen:
// every text whole, unclipped, apart from the others and at least 14 pixels high. Screenshots go to
// screenshots/front_end_*.png in the build folder under SDL's dummy video driver.
class FrontEndScreenTest : public FrontEndTest {};

TEST_F(FrontEndScreenTest, EveryTextAndButtonOfHomeAndSettingsCanBeRead) {
  Art::Load();
  ASSERT_TRUE(BootToHome());
  for (const auto& [w, h, name] : {std::tuple{1280, 720, "1280x720"}, std::tuple{2340, 1080, "phone"}}) {
    SCOPED_TRACE(name);
    UIController* c = Shell();
    c->Clear();
    c->ShowContent(Screen::Home);
    EXPECT_EQ(LookAt(std::string("home_") + name, c->gameObject(), w, h).faults, std::vector<std::string>{});
    Home()->OnPlayHome_Clicked();
    EXPECT_EQ(LookAt(std::string("home_modes_") + name, Home()->_selectModeGO, w, h).faults,
              std::vector<std::string>{});
    Home()->OnModeBack_Clicked();
    c->ShowFeedback();
    EXPECT_EQ(LookAt(std::string("feedback_") + name, c->Feedback()->gameObject(), w, h).faults,
              std::vector<std::string>{});
    c->Feedback()->OnCancel_Clicked();
    c->Header->OnSettings_Clicked();
    EXPECT_EQ(LookAt(std::string("settings_") + name, c->activeWindows.back().Window.get(), w, h).faults,
              std::vector<std::string>{});
    c->Pop();
  }
}

// The tutorial run from the home screen, as a new player meets it: Play offers the tutorial, its
// button loads the tutorial scene on the tutorial island with Milady alone in the middle place and
// the tutorial's selections; the shards fall and the welcome shows over the blackout (read at
// 1280 x 720), Milady's lines on the landing are read through the dialogue's Next, the menu bar and
// the backpack show Milady alone. A hint sends the squad to the event node whose popup unlocks
// Aurora into the first place with three copies of each of her cards (the popup read at 1280 x
// 720); the backpack lesson then lights the backpack's button alone over the blackout, and opening
// the backpack moves the chain on. The three battles are won (the first played out by the party,
// with two heroes, through its guided turns and Milady's lines, as is the second, the third with
// three), the companions' lines read at their turns and after; the town's hint follows the first
// and the capital's popup releases it; after the second, Leon joins the third place the same way,
// and a further unlock with the squad complete only shows itself. The farewell's continue records the
// tutorial as beaten, the options come back and the title's next Play opens the campaign's team
// builder. A fallen hero of the party comes back at once with 5% of its health; an enemy stays down.
TEST_F(FrontEndTest, TheTutorialFromHomeIsPlayedToItsEndAndMarkedBeaten) {
  Art::Load();
  ASSERT_TRUE(BootToHome());
  Settings::SetSetHeroPositions(true);
  Home()->OnPlay_Clicked();
  ASSERT_TRUE(Home()->_tutorialWindow->activeSelf()) << "a new profile is not offered the tutorial";
  {
    const std::set<std::string> drawn = ShotAt1280("tutorial_offer", Home()->_tutorialWindow);
    for (const char* key : {"Home_TutorialQuestion", "Home_SkipTutorial", "Home_PlayTutorial"})
      EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
  }
  ClickObject(Home()->_tutorialWindow->transform()->Find("Panel/PlayTutorialButton")->gameObject());
  Tutorial_Scenario* scenario = nullptr;
  ASSERT_TRUE(Until(
      [&] {
        GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
        scenario = engine::GameObject::FindObjectOfType<Tutorial_Scenario>();
        return scenario && run && run->WorldMapController() && run->WorldMapController()->Started;
      },
      60 * 20))
      << "the tutorial scene did not load";
  GameManager* gm = GameManager::Instance;
  EXPECT_TRUE(gm->Tutorial);
  EXPECT_EQ(Settings::Difficulty, GameDifficulty::Tutorial);
  EXPECT_EQ(Settings::GameMode, GameModeID::Gauntlet);
  EXPECT_FALSE(Settings::SetHeroPositions()) << "the hero-positions window is on in the tutorial";
  EXPECT_TRUE(Settings::HideCharacterDialogues());
  Player* local = gm->LocalPlayer();
  Player* enemy = gm->RemotePlayer();
  ASSERT_TRUE(local && local->heroes && enemy && enemy->heroes);
  // The squad's places and the battle heroes shown: "" for an empty place.
  auto squadNames = [&] {
    std::vector<std::string> names;
    for (const Squad::Hero* slot : Settings::CurrentTeam()->Heroes())
      names.push_back(slot->Asset ? slot->Asset->name : "");
    return names;
  };
  auto shownHeroes = [&] {
    std::vector<std::string> names;
    for (HeroVisual* h : local->heroes->List())
      names.push_back(h && h->gameObject()->activeSelf() && h->heroAsset ? h->heroAsset->name : "");
    return names;
  };
  EXPECT_EQ(squadNames(), (std::vector<std::string>{"", "Milady", ""}));
  EXPECT_EQ(shownHeroes(), (std::vector<std::string>{"", "Milady", ""}));
  UIGauntletWorldMap* world = GameManager_Gauntlet::Instance->WorldMapController();
  ASSERT_TRUE(world->TutorialIsland());
  EXPECT_FALSE(world->Vaviru()) << "the campaign's provinces are in the tutorial's world";
  ASSERT_TRUE(world->CurrentNode());
  EXPECT_EQ(world->CurrentNode()->Province, world->TutorialIsland());

  // The shards fall; their close shows the welcome over the blackout, the map's bars hidden.
  UIInstructionPopup* instructions = scenario->InstructionPopUp.get();
  ASSERT_TRUE(instructions);
  ASSERT_TRUE(Until([&] { return instructions->Shown(); }, 60 * 20)) << "the welcome never showed";
  EXPECT_TRUE(scenario->Blackout->activeSelf());
  EXPECT_TRUE(GameManager_Gauntlet::Instance->NoElusives);
  EXPECT_EQ(local->heroes->hero2->StartAbilityCards(), Tutorial_Scenario::TUTORIAL_START_CARDS);
  {
    const std::set<std::string> drawn = ShotAt1280("tutorial_welcome", instructions->gameObject());
    for (const char* key : {"Tutorial_Title_Welcome", "Tutorial_Text_Welcome", "Tutorial_Continue"})
      EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
    EXPECT_TRUE(drawn.count("1 / 1"));
  }
  ClickObject(instructions->_continueBtn->gameObject());
  EXPECT_FALSE(scenario->Blackout->activeSelf());
  ASSERT_TRUE(GameManager_Gauntlet::Instance->MenuBar());
  EXPECT_TRUE(GameManager_Gauntlet::Instance->MenuBar()->activeSelf()) << "the menu bar stays hidden on the map";
  auto stepNamed = [&](const char* name) {
    return scenario->CurrentStep() && scenario->CurrentStep()->gameObject()->name == std::string("Step_") + name;
  };
  // A companion's line as the dialogue shows it, read (at 1280 x 720 when shot is given) and left
  // with the dialogue's Next, which moves the chain on.
  UIGauntletDialogueManager* dm = UIGauntletDialogueManager::Instance();
  ASSERT_TRUE(dm && dm->_nextButton);
  auto readLine = [&](const char* key, const char* speaker, const char* shot = nullptr) {
    const std::string line = Localizer::Get(key);
    ASSERT_TRUE(Until([&] { return dm->DialogueOpen() && dm->_dialogueTxt->text() == line; }, 60 * 120))
        << "the line " << key << " never showed (the chain is at "
        << (scenario->CurrentStep() ? scenario->CurrentStep()->gameObject()->name : std::string("its end")) << ")";
    const std::string name = HeroCollection::Instance().FromName(speaker)->Localized_Name();
    EXPECT_TRUE(dm->_heroLeftNameTxt->text() == name || dm->_heroRightNameTxt->text() == name)
        << key << " not by " << speaker;
    if (shot) {
      Frames(30);  // the window's fade-in
      const Look look = LookAt(std::string("journey_") + shot, gm->gameObject());
      EXPECT_TRUE(look.drawn.count(line)) << "not drawn: " << line;
      EXPECT_TRUE(look.drawn.count(name)) << "the speaker's name is not drawn: " << name;
      // The window stands over the round's banner (which it hides while it shows): no other text
      // may cross the line or its Next.
      for (const std::string& fault : look.faults)
        if (fault.find("(TurnCountText)") == std::string::npos && fault.find("(TurnText)") == std::string::npos) {
          EXPECT_TRUE(fault.find(line) == std::string::npos && fault.find("\"Next\"") == std::string::npos) << fault;
        }
    }
    ClickObject(dm->_nextButton->gameObject());
  };
  for (const char* key :
       {"Tutorial_Dialog_Step3", "Tutorial_Dialog_Step4", "Tutorial_Dialog_Step5", "Tutorial_Dialog_Step6"})
    readLine(key, "Milady");

  // A companion waits on the event node beside the landing: the hint shows at once.
  auto companionHint = [&](const char* shot, const char* title, const char* text, const char* page) {
    ASSERT_TRUE(Until([&] { return instructions->Shown(); }, 60 * 5)) << "no hint " << title;
    const std::set<std::string> drawn = ShotAt1280(shot, instructions->gameObject());
    for (const char* key : {title, text, "Tutorial_Continue"}) EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
    EXPECT_EQ(instructions->_countLbl->text(), page);
    ClickObject(instructions->_continueBtn->gameObject());
    EXPECT_FALSE(instructions->Shown());
  };
  companionHint("tutorial_companion_hint", "Tutorial_Title_Companion", "Tutorial_Text_Companion", "2 / 8");
  ASSERT_TRUE(Until([&] { return world->MapInteractionON; }));
  {
    // The island as the player sees it at 1280 x 720: every text of the map readable, the squad's
    // node and the first battle's drawn, once the lens is back from the first shards' fall.
    UIGauntletMapView* view = engine::GameObject::FindObjectOfType<UIGauntletMapView>();
    ASSERT_TRUE(view);
    MapCameraController* cam = MapCameraController::Instance();
    ASSERT_TRUE(cam);
    ASSERT_TRUE(Until([&] { return cam->FieldOfView() == cam->_normalMapFOV; }));
    const std::set<std::string> drawn = ShotAt1280("tutorial_map", view->gameObject());
    EXPECT_TRUE(drawn.count(Localizer::Get("NodeText_CurrentNode"))) << "the squad's node is not drawn";
    // The island fills the view as the other provinces do: every tile whole on the screen, together
    // spread over most of its width and half its height.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (UIGauntletNode* n : world->TutorialIsland()->Nodes()) {
      engine::Transform* tile = view->transform()->Find("Content/Nodes/" + n->Key);
      ASSERT_TRUE(tile) << n->Key;
      const auto corners = engine::RectTransform::Of(tile->gameObject())->GetWorldCorners();
      for (const auto& c : corners) {
        EXPECT_TRUE(c.x >= 0 && c.x <= 1280 && c.y >= 0 && c.y <= 720) << n->Key << " stands off the screen";
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
      }
    }
    EXPECT_GT(x1 - x0, 0.7f * 1280) << "the island is narrow on the screen";
    EXPECT_GT(y1 - y0, 0.5f * 620) << "the island is a strip on the screen";
  }
  GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  UIGauntletBackpack* backpack = UIGauntletBackpack::Instance();
  ASSERT_TRUE(bar && backpack);
  // The menu bar's panels and the backpack's portraits stand for the squad's heroes only.
  auto squadScreens = [&](const char* when) {
    const std::vector<std::string> shown = shownHeroes();
    for (int place = 0; place < 3; ++place) {
      const bool filled = !shown[static_cast<size_t>(place)].empty();
      UIGauntletHeroMini* panel = bar->HeroMini(place);
      ASSERT_TRUE(panel);
      EXPECT_EQ(panel->gameObject()->activeInHierarchy(), filled) << when << ": the menu bar's panel " << place + 1;
      if (filled) {
        EXPECT_EQ(panel->Hero(), local->heroes->GetInLane(place + 1)) << when;
      }
      engine::GameObject* portrait =
          backpack->_heroBtns[static_cast<size_t>(place)]->transform()->parent()->gameObject();
      EXPECT_EQ(portrait->activeSelf(), filled) << when << ": the backpack's portrait " << place + 1;
    }
    // The backpack opens on a hero of the squad and lets the player leave again.
    backpack->gameObject()->SetActive(true);
    Frames(5);
    EXPECT_TRUE(backpack->CurrentHero() && backpack->CurrentHero()->gameObject()->activeSelf()) << when;
    backpack->CloseBackpack_OnClick();
    EXPECT_FALSE(backpack->Shown()) << when << ": the backpack keeps itself open";
  };
  squadScreens("Milady alone");

  auto node = [&](const char* key) -> UIGauntletNode* {
    for (UIGauntletNode* n : world->TutorialIsland()->Nodes())
      if (n->Key == key) return n;
    ADD_FAILURE() << "the island has no node " << key;
    return nullptr;
  };
  UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
  auto winAndContinue = [&](const char* what) {
    auto rewards = [] { return UIGauntletBattleWon::Instance(); };
    ASSERT_TRUE(Until([&] { return rewards() && rewards()->Shown(); }, 60 * 240)) << what << " was not won";
    TakeEveryReward();
    ASSERT_TRUE(rewards()->ContinueClickable());
    ClickObject(rewards()->_continueButton->gameObject());
    ASSERT_TRUE(Until([&] { return !rewards()->Shown() && !popups->CurrentPopup() && world->MapInteractionON; }))
        << "the map did not come back after " << what;
  };
  // Moves to the event node; its popup once it shows, grown in.
  auto unlockAt = [&](const char* key) -> UITutorialHeroUnlockPopup* {
    node(key)->MoveToNode();
    UITutorialHeroUnlockPopup* unlock = nullptr;
    if (!Until(
            [&] { return (unlock = dynamic_cast<UITutorialHeroUnlockPopup*>(popups->CurrentPopup())) != nullptr; })) {
      ADD_FAILURE() << "the event node " << key << " opened no hero unlock";
      return nullptr;
    }
    Frames(40);  // the grow-in ends
    EXPECT_NEAR(unlock->transform()->localScale().x, UITutorialHeroUnlockPopup::SHOWN_SCALE, 1e-3);
    return unlock;
  };
  // The hero in place (0 or 2) holds three copies of each of its few squad cards but its ultimate
  // (which comes once) in its deck, the backpack as many more, and the backpack shows the hero.
  auto startingCards = [&](int place, size_t backpackBefore) {
    const Squad::Hero* slot = Settings::CurrentTeam()->Slot(place);
    ASSERT_TRUE(slot && slot->Cards);
    ASSERT_LT(slot->Cards->size(), UITutorialHeroUnlockPopup::FEW_CARDS) << "the starting cards are no longer few";
    HeroVisual* hero = local->heroes->GetInLane(place + 1);
    ASSERT_TRUE(hero && hero->heroDeck);
    const auto& items = hero->heroDeck->Artifacts();
    size_t given = 0;
    for (const auto& card : *slot->Cards) {
      const size_t copies = card->Ultimate() ? 1 : 3;
      given += copies;
      EXPECT_EQ(static_cast<size_t>(std::count_if(
                    items.begin(), items.end(),
                    [&](const auto& a) { return a && a->ActiveCard.get() && a->ActiveCard.get()->ID == card->ID; })),
                copies)
          << card->name;
    }
    EXPECT_EQ(items.size(), given) << "the deck holds cards that are not the hero's";
    EXPECT_EQ(g->BackpackArtifacts.size(), backpackBefore + given);
    EXPECT_EQ(backpack->HeroNum(), place + 1) << "the backpack is not on the new hero";
  };

  size_t backpackBefore = g->BackpackArtifacts.size();
  UITutorialHeroUnlockPopup* unlock = unlockAt("Grove");
  ASSERT_TRUE(unlock);
  {
    // The unlock as the player reads it at 1280 x 720: the hero's name in its title and text, its
    // window and the continue button.
    const std::set<std::string> drawn = ShotAt1280("tutorial_hero_unlock", unlock->gameObject());
    const std::string name = HeroCollection::Instance().FromName("Aurora")->Localized_Name();
    for (const std::string& text :
         {Localizer::Get("Tutorial_HeroFoundPopup_Title"),
          engine::Format(Localizer::Get("Tutorial_HeroFoundPopup_Subtitle"), name),
          engine::Format(Localizer::Get("Tutorial_HeroFoundPopup_Body"), name),
          Localizer::Get("Tutorial_HeroFoundPopup_Aurora"), Localizer::Get("Tutorial_Continue")})
      EXPECT_TRUE(drawn.count(text)) << "not drawn: " << text;
    EXPECT_FALSE(drawn.count(Localizer::Get("Tutorial_HeroFoundPopup_Leon"))) << "Leon's window shows for Aurora";
    EXPECT_FALSE(unlock->_eventImg->sprite().empty());
  }
  EXPECT_EQ(unlock->UnlockedPlace(), 0);
  EXPECT_EQ(squadNames(), (std::vector<std::string>{"Aurora", "Milady", ""}));
  EXPECT_EQ(shownHeroes(), (std::vector<std::string>{"Aurora", "Milady", ""}));
  startingCards(0, backpackBefore);
  ClickObject(unlock->LeaveButton->gameObject());
  ASSERT_TRUE(Until([&] { return !popups->CurrentPopup() && world->MapInteractionON; }));

  // The backpack lesson: its text over the blackout, the menu bar hidden but for the backpack's
  // button lit above the shade; the continue is not clickable, opening the backpack moves on.
  ASSERT_TRUE(Until([&] { return stepNamed("Backpack") && instructions->Shown(); })) << "no backpack lesson";
  EXPECT_EQ(instructions->_titleLbl->text(), Localizer::Get("Tutorial_Title_Backpack"));
  EXPECT_EQ(instructions->_countLbl->text(), "3 / 8");
  EXPECT_FALSE(instructions->_continueBtn->interactable) << "the lesson's continue skips the backpack";
  EXPECT_TRUE(scenario->Blackout->activeSelf());
  EXPECT_FALSE(g->MenuBar()->activeSelf());
  ASSERT_TRUE(bar->_backpackBtn->activeInHierarchy()) << "the backpack's button went with the hidden bar";
  {
    const std::set<std::string> drawn = ShotAt1280("tutorial_backpack_lesson", gm->gameObject());
    for (const char* key : {"Tutorial_Title_Backpack", "Tutorial_Text_Backpack", "MenuBar_Backpack"})
      EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
    // The button is not under the lesson's panel.
    struct Box {
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    };
    auto box = [](engine::GameObject* go) {
      Box b;
      for (const auto& c : engine::RectTransform::Of(go)->GetWorldCorners())
        b = {std::min(b.x0, c.x), std::min(b.y0, c.y), std::max(b.x1, c.x), std::max(b.y1, c.y)};
      return b;
    };
    const Box button = box(bar->_backpackBtn);
    const Box panel = box(instructions->transform()->Find("Panel")->gameObject());
    EXPECT_TRUE(button.x0 > panel.x1 || button.x1 < panel.x0 || button.y0 > panel.y1 || button.y1 < panel.y0)
        << "the lesson's panel covers the backpack's button";
  }
  ClickObject(instructions->_continueBtn->gameObject());
  EXPECT_TRUE(stepNamed("Backpack")) << "the lesson moved on before the backpack opened";
  ClickObject(bar->_backpackBtn);
  ASSERT_TRUE(Until([&] { return backpack->Shown(); })) << "the lit button opened no backpack";
  EXPECT_TRUE(stepNamed("ToTheBattle")) << "opening the backpack did not end the lesson";
  EXPECT_FALSE(scenario->Blackout->activeSelf());
  EXPECT_FALSE(instructions->Shown());
  EXPECT_TRUE(g->MenuBar()->activeSelf()) << "the menu bar stays hidden after the lesson";
  EXPECT_TRUE(bar->_backpackBtn->transform()->IsChildOf(g->MenuBar()->transform())) << "the button was not put back";
  backpack->CloseBackpack_OnClick();
  squadScreens("with Aurora");

  // The battle's heroes by name as the board draws them; whether each hero shown is drawn and no
  // hero of an empty place is.
  auto onBoard = [&](const char* shot, const std::vector<std::string>& expected) {
    Look look = LookAt(shot, gm->gameObject());
    EXPECT_EQ(shownHeroes(), expected) << shot;
    for (const std::string& name : expected)
      if (!name.empty()) {
        EXPECT_TRUE(look.drawn.count(HeroCollection::Instance().FromName(name)->Localized_Name())) << name;
      }
    if (std::find(expected.begin(), expected.end(), "Leon") == expected.end()) {
      EXPECT_FALSE(look.drawn.count(HeroCollection::Instance().FromName("Leon")->Localized_Name())) << "Leon is drawn";
    }
    // The party's AP box holds nothing over from the cards of an earlier battle.
    UIGauntletAPBar* ap = UIGauntletAPBar::Instance();
    ASSERT_TRUE(ap);
    EXPECT_EQ(ap->_localAPLeftText->text().find('-'), std::string::npos)
        << shot << ": " << ap->_localAPLeftText->text();
  };
  // The first battle, played out by the party's own autopilot.
  auto* pilot = g->gameObject()->AddComponent<test_support::LocalAutopilot>();
  pilot->local = local;
  pilot->ai = g->gameObject()->AddComponent<AIController>();
  pilot->ai->Setup(local, gm, AI_Difficulty::Gauntlet);
  // The guided turns: the hand's lesson, Milady's lines as cards are cast, the turn ended and the
  // enemy's passed. The pilot waits while the lesson and the first line are read.
  pilot->paused = true;
  ASSERT_TRUE(FightAt(node("Shore")));
  ASSERT_TRUE(Until([&] { return stepNamed("Hand") && instructions->Shown(); }, 60 * 30))
      << "no lesson at the first turn";
  EXPECT_EQ(instructions->_titleLbl->text(), Localizer::Get("Tutorial_Title_Battle"));
  EXPECT_EQ(instructions->_countLbl->text(), "4 / 8");
  onBoard("tutorial_battle", {"Aurora", "Milady", ""});
  Frames(90);  // read, as the round's banners go
  ClickObject(instructions->_continueBtn->gameObject());
  // Milady's line asks for a card; the end of a spell effect (any side's: the enemy's strikes land
  // in the player's turn too) gives her second line, which may come before the first is left.
  ASSERT_TRUE(stepNamed("CastCard")) << "the lesson's continue did not start the guided cast";
  ASSERT_TRUE(dm->DialogueOpen());
  const bool askedFirst = dm->_dialogueTxt->text() == Localizer::Get("Tutorial_Dialog_Step15");
  EXPECT_TRUE(askedFirst || dm->_dialogueTxt->text() == Localizer::Get("Tutorial_Dialog_Step15_2"))
      << dm->_dialogueTxt->text();
  if (askedFirst) readLine("Tutorial_Dialog_Step15", "Milady", "tutorial_battle_line");
  pilot->paused = false;
  readLine("Tutorial_Dialog_Step15_2", "Milady", askedFirst ? nullptr : "tutorial_battle_line");
  for (const char* key : {"Tutorial_Dialog_Step19", "Tutorial_Dialog_Step20"}) readLine(key, "Milady");
  EXPECT_TRUE(stepNamed("FirstBattle")) << "the battle is not the player's after the guided turns";
  winAndContinue("the first battle");
  readLine("Tutorial_Dialog_Step21", "Milady");
  EXPECT_TRUE(g->MenuBar()->activeSelf()) << "the menu bar stays hidden after the first battle";
  // The shrine on the road: its hint, then the chain waits for its popup and for the squad to
  // leave it with a blessing.
  ASSERT_TRUE(Until([&] { return instructions->Shown(); }, 60 * 5)) << "no hint for the shrine";
  EXPECT_EQ(instructions->_titleLbl->text(), Localizer::Get("Tutorial_Title_Shrine"));
  EXPECT_EQ(instructions->_countLbl->text(), "5 / 8");
  ClickObject(instructions->_continueBtn->gameObject());
  EXPECT_TRUE(stepNamed("ShrineVisit")) << "the chain does not wait for the shrine";
  node("Shrine")->MoveToNode();
  UIGauntletShrinePopup* shrine = nullptr;
  ASSERT_TRUE(Until([&] { return (shrine = dynamic_cast<UIGauntletShrinePopup*>(popups->CurrentPopup())) != nullptr; }))
      << "the shrine opened no shrine popup";
  EXPECT_TRUE(stepNamed("ShrineLeft")) << "the shrine's popup did not release its step";
  ASSERT_FALSE(shrine->Cards().empty()) << "the island's shrine offers nothing";
  Frames(40);
  ClickObject(shrine->Cards()[0]->gameObject());
  ClickObject(shrine->transform()->Find("OkButton")->gameObject());
  EXPECT_EQ(g->TeamEffects->Blessings().size(), 1u) << "the blessing taken is not the squad's";
  ASSERT_TRUE(Until([&] { return instructions->Shown(); }, 60 * 5)) << "no hint for the town";
  {
    const std::set<std::string> drawn = ShotAt1280("tutorial_town_hint", instructions->gameObject());
    for (const char* key : {"Tutorial_Title_Town", "Tutorial_Text_Town"})
      EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
  }
  EXPECT_EQ(instructions->_titleLbl->text(), Localizer::Get("Tutorial_Title_Town"));
  EXPECT_EQ(instructions->_countLbl->text(), "6 / 8");
  ClickObject(instructions->_continueBtn->gameObject());
  EXPECT_FALSE(instructions->Shown());
  EXPECT_TRUE(stepNamed("TownVisit")) << "the chain does not wait for the capital";

  // The town: the capital's popup opened, its visit taken to the town, which is left; the
  // capital's popup moved the chain on.
  node("Town")->MoveToNode();
  UICapitalPopup* capital = nullptr;
  ASSERT_TRUE(Until([&] { return (capital = dynamic_cast<UICapitalPopup*>(popups->CurrentPopup())) != nullptr; }))
      << "the capital opened no capital popup";
  EXPECT_TRUE(stepNamed("TownLeft")) << "the capital's popup did not release the town's step";
  EXPECT_EQ(capital->_capitalLbl->text(), Localizer::Get("Capital_Popup_Visit"));
  Frames(30);
  ClickObject(capital->_capitalBtn->gameObject());
  auto* town = dynamic_cast<UIGauntletVillagePopup*>(popups->CurrentPopup());
  ASSERT_TRUE(town) << "the capital's visit opened no town";
  EXPECT_FALSE(town->BrowseMode);
  Frames(30);
  // The capital closed with its town after it: the visit is not over yet.
  EXPECT_FALSE(scenario->CurrentStep()->ProceedToNextStep) << "the capital's close released the step";
  EXPECT_FALSE(dm->DialogueOpen());
  ClickObject(town->_leaveButton->gameObject());
  readLine("Tutorial_Dialog_Step69", "Aurora");
  EXPECT_TRUE(stepNamed("SecondBattleTurn")) << "the line's Next did not move the chain on";
  ASSERT_TRUE(Until([&] { return !popups->CurrentPopup() && world->MapInteractionON; }));
  EXPECT_FALSE(instructions->Shown());

  // The second battle: the fallen-hero rule first, then the enemies struck down.
  ASSERT_TRUE(FightAt(node("Ridge")));
  ASSERT_TRUE(Until([&] { return !gm->IsPreGame && !gm->TakeNoDamage; }, 60 * 20));
  readLine("Tutorial_Dialog_Step28", "Milady");
  EXPECT_TRUE(stepNamed("SecondBattle"));
  Frames(40);
  onBoard("tutorial_battle_two_heroes", {"Aurora", "Milady", ""});
  HeroVisual* fallen = local->heroes->hero2;
  HeroVisual* foe = enemy->heroes->hero2;
  ASSERT_TRUE(fallen && foe);
  const int foeHealth = foe->Health();
  for (HeroVisual* h : {fallen, foe}) {
    EventHeroDied died(h, 0, EventHeroDied::Death::KnockedDown);
    EventHeroDied::Trigger(nullptr, &died);
  }
  EXPECT_EQ(fallen->Health(), static_cast<int>(std::lround(0.05 * fallen->MaxHealth())));
  EXPECT_EQ(foe->Health(), foeHealth) << "an enemy was revived";
  ASSERT_TRUE(StrikeDown(enemy, local->heroes->hero1, BattleCompleteReason::Victory));
  winAndContinue("the second battle");
  readLine("Tutorial_Dialog_Step40", "Aurora");

  companionHint("tutorial_second_companion_hint", "Tutorial_Title_SecondCompanion", "Tutorial_Text_SecondCompanion",
                "7 / 8");
  backpackBefore = g->BackpackArtifacts.size();
  unlock = unlockAt("Ford");
  ASSERT_TRUE(unlock);
  EXPECT_EQ(unlock->UnlockedPlace(), 2);
  EXPECT_EQ(squadNames(), (std::vector<std::string>{"Aurora", "Milady", "Leon"}));
  startingCards(2, backpackBefore);
  // The popup's Continue shortcut closes it (the top of the shortcut stack is the popup's).
  ASSERT_EQ(KeyboardShortcuts::Instance()->Listeners().back().Owner,
            static_cast<const void*>(static_cast<BasePopup*>(unlock)));
  KeyboardShortcuts::Instance()->Listeners().back().Callback(KeyboardShortcuts::Commands::Continue);
  ASSERT_TRUE(Until([&] { return !popups->CurrentPopup() && world->MapInteractionON; }))
      << "Continue left the unlock open";
  readLine("Tutorial_Dialog_Step41", "Leon");
  readLine("Tutorial_Dialog_Step42", "Milady");
  squadScreens("the full squad");

  // With the squad complete an unlock only grows in and waits to be closed.
  backpackBefore = g->BackpackArtifacts.size();
  popups->Queue(GauntletNodeType::Event, nullptr, nullptr);
  auto* extra = dynamic_cast<UITutorialHeroUnlockPopup*>(popups->CurrentPopup());
  ASSERT_TRUE(extra);
  Frames(40);
  EXPECT_NEAR(extra->transform()->localScale().x, UITutorialHeroUnlockPopup::SHOWN_SCALE, 1e-3);
  EXPECT_FALSE(extra->Unlocked());
  EXPECT_EQ(squadNames(), (std::vector<std::string>{"Aurora", "Milady", "Leon"}));
  EXPECT_EQ(g->BackpackArtifacts.size(), backpackBefore);
  ClickObject(extra->LeaveButton->gameObject());
  ASSERT_TRUE(Until([&] { return !popups->CurrentPopup() && world->MapInteractionON; }));

  ASSERT_TRUE(FightAt(node("Keep")));
  ASSERT_TRUE(Until([&] { return !gm->IsPreGame && !gm->TakeNoDamage; }, 60 * 20));
  // The island's third battle opens the run's second chapter: its popup comes over the line first.
  UIGauntletMilestonePopup* chapter = UIGauntletMilestonePopup::Instance();
  ASSERT_TRUE(chapter);
  if (Until([&] { return chapter->_closeButton->gameObject()->activeInHierarchy(); }, 60 * 5))
    ClickObject(chapter->_closeButton->gameObject());
  readLine("Tutorial_Dialog_Step53", "Leon");
  readLine("Tutorial_Dialog_Step54", "Aurora");
  readLine("Tutorial_Dialog_Step55", "Milady");
  EXPECT_TRUE(stepNamed("ThirdBattleWon"));
  Frames(40);
  onBoard("tutorial_battle_three_heroes", {"Aurora", "Milady", "Leon"});
  for (HeroVisual* h : local->heroes->List())
    EXPECT_EQ(h->StartAbilityCards(), Tutorial_Scenario::TUTORIAL_START_CARDS) << h->heroAsset->name;
  ASSERT_TRUE(StrikeDown(enemy, local->heroes->hero1, BattleCompleteReason::Victory));
  winAndContinue("the third battle");
  for (const auto& [key, speaker] :
       std::vector<std::pair<const char*, const char*>>{{"Tutorial_Dialog_Step75", "Milady"},
                                                        {"Tutorial_Dialog_Step76", "Leon"},
                                                        {"Tutorial_Dialog_Step77", "Aurora"},
                                                        {"Tutorial_Dialog_Step78", "Leon"},
                                                        {"Tutorial_Dialog_Step79", "Milady"}})
    readLine(key, speaker);

  // The farewell; its continue ends the tutorial.
  ASSERT_TRUE(Until([&] { return instructions->Shown(); }, 60 * 5)) << "no farewell";
  {
    const std::set<std::string> drawn = ShotAt1280("tutorial_farewell", instructions->gameObject());
    for (const char* key : {"Tutorial_Title_End", "Tutorial_Text_End", "Tutorial_Continue"})
      EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
  }
  EXPECT_EQ(instructions->_countLbl->text(), "8 / 8");
  Profile* profile = Profile::Current();
  ASSERT_TRUE(profile);
  const ProfileSlotID slot = profile->Slot;
  ClickObject(instructions->_continueBtn->gameObject());
  ASSERT_TRUE(Until([] { return Home() != nullptr; }, 60 * 15)) << "the tutorial's end did not lead home";
  EXPECT_EQ(ProfilesManager::Get(slot)->HighestDifficultyBeaten, GameDifficulty::Tutorial);
  EXPECT_TRUE(Settings::SetHeroPositions()) << "the hero-positions option was not put back";
  EXPECT_FALSE(Settings::HideCharacterDialogues());
  EXPECT_FALSE(Home()->CampaignInProgress()) << "the tutorial left a run to continue";
  Home()->OnPlay_Clicked();
  EXPECT_FALSE(Home()->_tutorialWindow->activeSelf()) << "the tutorial is offered again";
  EXPECT_TRUE(SaveSlots()) << "Play does not go on to the campaign";
}

// ---------------------------------------------------------------- save slots, difficulty, banes

class RunSetUpScreensTest : public FrontEndTest {
 protected:
  static Profile& SetProgress(GameDifficulty beaten, int apexLevels) {
    Profile* profile = Profile::Current();
    EXPECT_TRUE(profile);
    profile->HighestDifficultyBeaten = beaten;
    profile->MaxApexLevels = apexLevels;
    profile->Save();
    return *profile;
  }
  UIDifficultySelection* OpenDifficulty() {
    // Over Home, as a player meets it.
    Shell()->Clear();
    Shell()->ShowContent(Screen::Home);
    Shell()->ShowContent(Screen::Difficulty);
    Frame();
    return DifficultyScreen();
  }
  // With Apex open and that many apex levels, the bane window that button of the difficulty
  // screen opens, started; null when none opened.
  template <class W>
  W* OpenBaneWindow(int apexLevels, engine::Ref<engine::Button> UIDifficultySelection::*button,
                    engine::Ref<W> UIDifficultySelection::*window) {
    SetProgress(GameDifficulty::Nightmare, apexLevels);
    UIDifficultySelection* screen = OpenDifficulty();
    if (!screen) return nullptr;
    ClickObject((screen->*button)->gameObject());
    W* w = (screen->*window).get();
    if (w) Frame();
    return w;
  }
  static UIBaneEntry* Entry(UIBanes* w, const std::string& bane) {
    for (const auto& e : w->_baneEntries)
      if (e && e->Bane()->name == bane) return e.get();
    ADD_FAILURE() << "no entry for " << bane;
    return nullptr;
  }
  // A run's row written into the slot of the current profile's database.
  static void WriteSave(SaveEntry e) {
    auto path = store_paths::SlotDatabase(Settings::Ludavox_ProfileID(), ProfilesManager::CurrentProfileID());
    ASSERT_TRUE(path);
    db::Connection db(path->string());
    db.CreateTable(SaveEntry::Map());
    db.InsertOrReplace(SaveEntry::Map(), e);
  }
};

// The new-run road a player takes: home's Play, an empty save slot, the difficulty screen, where a
// level above the profile's progress refuses and a usable one is stored and opens the team builder.
TEST_F(RunSetUpScreensTest, ANewRunGoesFromHomeThroughAnEmptySlotAndAChosenLevelToTheTeamBuilder) {
  ASSERT_TRUE(BootToHome());
  SetProgress(GameDifficulty::Tutorial, 0);
  Home()->OnPlay_Clicked();
  UISaveSlots* slots = SaveSlots();
  ASSERT_TRUE(slots) << "Play shows no save slots";
  Frame();
  UISaveSlot* three = slots->Slots[2].get();
  EXPECT_EQ(three->_slotLbl->text(), "THREE");
  EXPECT_EQ(three->_dateTimeLbl->text(), Localizer::Get("Empty"));
  ClickObject(three->gameObject());
  EXPECT_EQ(Settings::CurrentSaveSlot, SaveGameSlot::Three);
  EXPECT_FALSE(Settings::LoadSavedGame);
  EXPECT_FALSE(SaveSlots()) << "the save slots stay in front of the difficulty screen";
  UIDifficultySelection* screen = DifficultyScreen();
  ASSERT_TRUE(screen) << "an empty slot leads to no difficulty screen";
  Frame();
  {
    // The cards scrolled out of the level list's view are clipped by it.
    engine::RectTransform* view = engine::RectTransform::Of(screen->transform()->Find("Levels")->gameObject());
    auto clipped = [view](const std::string&, const std::string&, const engine::Rect& r) {
      auto corners = view->GetWorldCorners();
      return r.x < corners[0].x - 0.5f || r.xMax() > corners[2].x + 0.5f;
    };
    Look look = LookAt("difficulty", screen->gameObject(), 1280, 720, clipped);
    EXPECT_EQ(look.faults, std::vector<std::string>{});
    for (const std::string& text : {Localizer::Get("Difficulty_NoModifiers"), Localizer::Get("Locked"),
                                    Localizer::Get("Difficulty_Banes"), Localizer::Get("Difficulty_Choose")})
      EXPECT_TRUE(look.drawn.count(text)) << "not drawn: " << text;
  }
  Settings::Difficulty = GameDifficulty::None;
  ClickObject(screen->EntryOf(GameDifficulty::Hard)->Button->gameObject());
  screen->OnExpert_Clicked();
  EXPECT_EQ(Settings::Difficulty, GameDifficulty::None) << "a locked level was chosen";
  EXPECT_FALSE(ShownTeamBuilder());
  EXPECT_EQ(Logged(engine::LogType::Error, "is locked for this profile"), 1);
  ClickObject(screen->EntryOf(GameDifficulty::Normal)->Button->gameObject());
  EXPECT_EQ(Settings::Difficulty, GameDifficulty::Normal);
  EXPECT_TRUE(ShownTeamBuilder()) << "the chosen level opens no team builder";
}

// Levels open up to one above the highest beaten (the tutorial counts as Casual), each with its
// modifiers and XP; the arrows stop at the bar's ends; choosing Apex leaves no banes behind.
TEST_F(RunSetUpScreensTest, LevelsOpenUpToOneAboveTheHighestBeatenAndShowTheirModifiers) {
  ASSERT_TRUE(BootToHome());
  const struct Case {
    GameDifficulty beaten, highestOpen;
  } cases[] = {{GameDifficulty::None, GameDifficulty::None},
               {GameDifficulty::Tutorial, GameDifficulty::Normal},
               {GameDifficulty::Normal, GameDifficulty::Hard},
               {GameDifficulty::Nightmare, GameDifficulty::Apex}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.beaten));
    SetProgress(c.beaten, 1);
    UIDifficultySelection* screen = OpenDifficulty();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->_difficulties.size(), 9u);
    for (const UIDifficultySelection::Entry& e : screen->_difficulties) {
      const bool open = static_cast<int>(e.Difficulty) <= static_cast<int>(c.highestOpen);
      EXPECT_EQ(e.Button->interactable, open) << static_cast<int>(e.Difficulty);
      EXPECT_EQ(e.LockGO->activeSelf(), !open) << static_cast<int>(e.Difficulty);
    }
    EXPECT_EQ(screen->_banesBtn->interactable, c.highestOpen == GameDifficulty::Apex);
    EXPECT_TRUE(BaneAsset::ActiveBanes.empty()) << "the labels left the levels' banes behind";
  }
  UIDifficultySelection* screen = DifficultyScreen();
  const UIDifficultySelection::Entry* normal = screen->EntryOf(GameDifficulty::Normal);
  EXPECT_EQ(normal->ModifiersLbl->text(), Localizer::Get("Difficulty_NoModifiers"));
  EXPECT_EQ(normal->XPLbl->text(), Localizer::Get("Difficulty_Select_Normal_Description"));
  const UIDifficultySelection::Entry* apex = screen->EntryOf(GameDifficulty::Apex);
  EXPECT_EQ(apex->ModifiersLbl->text(), MakeDifficulty(GameDifficulty::Apex)->ModifiersToString());
  EXPECT_EQ(apex->XPLbl->text(), "+70% XP");
  BaneAsset::ClearBanes();

  engine::Scrollbar* bar = screen->_difficultySlider.get();
  bar->SetValue(0.9f);
  screen->OnRight_Clicked();
  Frames(40);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  bar->SetValue(0.1f);
  screen->OnLeft_Clicked();
  Frames(40);
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);

  BaneAsset::ActiveBanes.push_back(ReadBaneList(UIDifficultySelection::BANE_LIST).front()->Clone());
  screen->OnApex_Clicked();
  EXPECT_EQ(Settings::Difficulty, GameDifficulty::Apex);
  EXPECT_TRUE(BaneAsset::ActiveBanes.empty());
  EXPECT_TRUE(ShownTeamBuilder());
}

// The free bane window: locked banes name their apex level, no slider, up button or Fill spends
// past the profile's apex levels or a bane's cost, and the XP line sums the ranks' bonus.
TEST_F(RunSetUpScreensTest, TheFreeBaneWindowNeverSpendsMoreApexLevelsThanTheProfileHas) {
  ASSERT_TRUE(BootToHome());
  UIBanes* w = OpenBaneWindow(3, &UIDifficultySelection::_banesBtn, &UIDifficultySelection::_banesWindow);
  ASSERT_TRUE(w) << "Banes opened no window";
  Profile& profile = *Profile::Current();
  const std::vector<UIController::ContentItem>& stack = Shell()->activeWindows;
  ASSERT_GE(stack.size(), 2u);
  UIDifficultySelection* screen = stack[stack.size() - 2].Window->GetComponent<UIDifficultySelection>();
  ASSERT_EQ(w->_baneEntries.size(), 7u);
  for (size_t i = 1; i < w->_baneEntries.size(); ++i)
    EXPECT_LE(w->_baneEntries[i - 1]->Bane()->UnlockedLevel(), w->_baneEntries[i]->Bane()->UnlockedLevel());
  UIBaneEntry* hardened = Entry(w, "Hardened Foes");
  ASSERT_TRUE(hardened);
  EXPECT_FALSE(hardened->Unlocked);
  EXPECT_TRUE(hardened->_locked->activeSelf());
  EXPECT_EQ(hardened->_lockLbl->text(), "Hardened Foes - Unlocks at Apex 5");

  UIBaneEntry* purses = Entry(w, "Lean Purses");
  UIBaneEntry* curses = Entry(w, "Lingering Curses");
  ASSERT_TRUE(purses && curses);
  purses->Slider()->SetValue(2);
  curses->Slider()->SetValue(2);
  EXPECT_EQ(purses->Bane()->CurrentRank(), 2);
  EXPECT_EQ(curses->Bane()->CurrentRank(), 1) << "the slider went past the apex levels";
  EXPECT_EQ(curses->Slider()->value(), 1.0f);
  EXPECT_EQ(w->_apexLevelsLbl->text(), "3/3");
  EXPECT_EQ(w->_bonusXPLbl->text(), "+30% XP");
  {
    Look look = LookAt("banes", w->gameObject());
    EXPECT_EQ(look.faults, std::vector<std::string>{});
    EXPECT_TRUE(look.drawn.count("Hardened Foes - Unlocks at Apex 5"));
  }
  for (const auto& e : w->_baneEntries) EXPECT_FALSE(e->Unlocked && e->_buttons[0]->interactable) << e->Bane()->name;
  w->OnFill_Clicked();
  Entry(w, "Price Hike")->OnUp_Clicked();
  EXPECT_EQ(bane_budget::SpentApexLevels(), 3);

  // A bane of cost 2 with one apex level left takes no rank.
  profile.MaxApexLevels = 5;
  w->OnClear_Clicked();
  EXPECT_EQ(w->_apexLevelsLbl->text(), "0/5");
  purses->Slider()->SetValue(3);
  curses->OnUp_Clicked();
  UIBaneEntry* shorter = Entry(w, "Shorter Acts");
  ASSERT_TRUE(shorter && shorter->Unlocked);
  EXPECT_FALSE(shorter->CanIncrease);
  EXPECT_FALSE(shorter->_buttons[0]->interactable);
  shorter->Slider()->SetValue(2);
  EXPECT_EQ(shorter->Bane()->CurrentRank(), 0);
  w->OnClear_Clicked();
  w->OnFill_Clicked();
  EXPECT_EQ(bane_budget::SpentApexLevels(), 5) << "Fill left apex levels unspent";
  for (const auto& e : w->_baneEntries)
    if (e->Bane()->CurrentRank() > 0) {
      EXPECT_TRUE(e->Unlocked) << e->Bane()->name;
    }

  profile.MaxApexLevels = 0;
  w->OnClear_Clicked();
  w->OnFill_Clicked();
  EXPECT_EQ(bane_budget::SpentApexLevels(), 0);
  for (const auto& e : w->_baneEntries) EXPECT_FALSE(e->CanIncrease) << e->Bane()->name;

  profile.MaxApexLevels = 3;
  w->Refresh();
  purses->OnUp_Clicked();
  ClickObject(w->transform()->Find("OkButton")->gameObject());
  EXPECT_TRUE(ShownTeamBuilder());
  EXPECT_EQ(Settings::Difficulty, GameDifficulty::Apex);
  EXPECT_EQ(purses->Bane()->CurrentRank(), 1) << "the ranks do not go on to the run";
  UIGauntletTeamBuilder::Instance()->gameObject()->SetActive(false);
  w->OnBack_Clicked();
  Frame();
  EXPECT_EQ(DifficultyScreen(), screen) << "Back does not return to the difficulty screen";
  BaneAsset::ClearBanes();
}

// The fixed window: opening it ranks the banes of lowest unlock level, one each, until the apex
// levels are spent; Decrease gives back the last one taken, Increase takes it again and no more.
TEST_F(RunSetUpScreensTest, TheFixedBaneWindowRanksOneBaneAfterAnotherInUnlockOrder) {
  ASSERT_TRUE(BootToHome());
  UIFixedBanes* w =
      OpenBaneWindow(3, &UIDifficultySelection::_fixedBanesBtn, &UIDifficultySelection::_fixedBanesWindow);
  ASSERT_TRUE(w) << "Fixed Banes opened no window";
  ASSERT_EQ(w->_baneEntries.size(), 7u);
  auto ranks = [&] {
    std::vector<int> r;
    for (const auto& e : w->_baneEntries) r.push_back(e->Bane()->CurrentRank());
    return r;
  };
  EXPECT_EQ(ranks(), (std::vector<int>{1, 1, 1, 0, 0, 0, 0}));
  EXPECT_TRUE(w->_maxLevelReachedInfo->activeSelf());
  EXPECT_EQ(w->_apexLevelsLbl->text(), "3");
  EXPECT_EQ(w->_bonusXPLbl->text(), Localizer::Get("Fixed_Apex_XP_Bonus") + " +30%");
  EXPECT_TRUE(w->_baneEntries[0]->_activeOnHeadImg->activeSelf());
  UIFixedBaneEntry* last = w->_baneEntries.back().get();
  EXPECT_FALSE(last->Unlocked);
  EXPECT_EQ(last->_lockedLevelLbl->text(), std::to_string(last->Bane()->UnlockedLevel()));
  {
    Look look = LookAt("fixed_banes", w->gameObject());
    EXPECT_EQ(look.faults, std::vector<std::string>{});
    EXPECT_TRUE(look.drawn.count(Localizer::Get("Banes_MaxLevelReached")));
  }
  w->OnDecrease_Clicked();
  EXPECT_EQ(ranks(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(w->_maxLevelReachedInfo->activeSelf());
  EXPECT_FALSE(w->_baneEntries[2]->_activeOnHeadImg->activeSelf());
  EXPECT_TRUE(w->OnIncrease_Clicked());
  EXPECT_FALSE(w->OnIncrease_Clicked()) << "a rank past the apex levels";
  EXPECT_EQ(ranks(), (std::vector<int>{1, 1, 1, 0, 0, 0, 0}));
  BaneAsset::ClearBanes();
}

// The ranks a player gives the banes on the way to a new Apex run are the run's: in force once the
// run has started (a bane left at rank 0 is not), written into its save, and in force again after
// save and exit and Continue.
TEST_F(RunSetUpScreensTest, TheBaneRanksChosenBeforeAnApexRunAreInForceSavedAndContinued) {
  ASSERT_TRUE(BootToHome());
  SetProgress(GameDifficulty::Nightmare, 3);
  Settings::SetShowTips(false);
  Settings::SetSetHeroPositions(false);
  Home()->OnPlay_Clicked();
  if (Home() && Home()->_tutorialWindow->activeSelf()) Home()->OnSkipTutorial_Clicked();
  UISaveSlots* slots = SaveSlots();
  ASSERT_TRUE(slots);
  Frame();
  ClickObject(slots->Slots[0]->gameObject());
  UIDifficultySelection* screen = DifficultyScreen();
  ASSERT_TRUE(screen);
  Frame();
  ClickObject(screen->_banesBtn->gameObject());
  UIBanes* w = screen->_banesWindow.get();
  ASSERT_TRUE(w) << "Banes opened no window";
  Frame();
  Entry(w, "Lean Purses")->Slider()->SetValue(2);
  Entry(w, "Lingering Curses")->Slider()->SetValue(1);
  ClickObject(w->transform()->Find("OkButton")->gameObject());
  ASSERT_TRUE(ShownTeamBuilder());

  // What the player chose, by bane and by kind.
  std::map<std::string, int> chosen;
  std::map<int, int> chosenByKind;
  std::map<BaneAsset::ID, std::pair<int, bool>> kinds;  // BaneValue, IsBaneActive
  for (const auto& b : BaneAsset::ActiveBanes) {
    chosen[b->name] = b->CurrentRank();
    chosenByKind[static_cast<int>(b->Effect())] = b->CurrentRank();
    kinds[b->Effect()] = {BaneAsset::BaneValue(b->Effect()), BaneAsset::IsBaneActive(b->Effect())};
  }
  ASSERT_EQ(chosen.size(), 7u);
  ASSERT_EQ(chosen["Lean Purses"], 2);
  ASSERT_EQ(chosen["Shorter Acts"], 0);
  auto ranksInForce = [] {
    std::map<std::string, int> ranks;
    for (const auto& b : BaneAsset::ActiveBanes) ranks[b->name] = b->CurrentRank();
    return ranks;
  };
  auto expectInForce = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(ranksInForce(), chosen);
    for (const auto& [kind, expected] : kinds) {
      EXPECT_EQ(BaneAsset::BaneValue(kind), expected.first) << static_cast<int>(kind);
      EXPECT_EQ(BaneAsset::IsBaneActive(kind), expected.second) << static_cast<int>(kind);
    }
  };

  UIGauntletWorldMap* world = PlayFromTeamBuilder("5150");
  ASSERT_TRUE(world) << "the Apex run did not start from the team builder";
  EXPECT_EQ(Settings::Difficulty, GameDifficulty::Apex);
  expectInForce("the run started");

  ASSERT_GE(MoveBesideStart(world), 0) << "no move to a node beside the start";
  ASSERT_TRUE(SaveAndExitToHome());
  auto saved = SaveGame::Get(SaveGameSlot::One)->Banes();
  ASSERT_TRUE(saved) << "the run's save holds no banes";
  // A saved bane is its record, without the asset's name: it goes by its kind.
  std::map<int, int> savedRanks;
  for (const auto& b : *saved) savedRanks[static_cast<int>(b->Effect())] = b->CurrentRank();
  EXPECT_EQ(savedRanks, chosenByKind) << "the save does not hold the chosen ranks";

  ASSERT_TRUE(ContinueFromHome());
  EXPECT_EQ(Settings::Difficulty, GameDifficulty::Apex);
  expectInForce("the run continued");
}

// Each slot shows its own run (or its save error), a finished run's slot shows empty and loses
// its row; deleting asks, a No keeps the slot, a Yes empties only that one, which then starts a
// new run; a slot with a run continues it.
TEST_F(RunSetUpScreensTest, SaveSlotsShowTheirRunsAndDeletingAsksThenEmptiesOnlyThatSlot) {
  ASSERT_TRUE(BootToHome());
  SetProgress(GameDifficulty::Tutorial, 0);
  std::shared_ptr<Squad> squad = Squad::CreateEmpty("Saved");
  std::vector<std::shared_ptr<HeroAsset>> heroes = HeroCollection::Instance().All(HeroCollection::Source::Unlocked);
  ASSERT_GE(heroes.size(), 3u);
  for (int i = 0; i < 3; ++i) squad->SetHero(i, heroes[i]->ID);
  const std::string names =
      heroes[0]->Localized_Name() + ", " + heroes[1]->Localized_Name() + ", " + heroes[2]->Localized_Name();
  const db::DateTime when = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  SaveEntry two;
  two.Slot = SaveGameSlot::Two;
  two.RunSeconds = 3725;
  two.Gold = 120;
  two.Hearts = 2.5f;
  two.Essence = 7;
  two.BossStones = 1;
  two.Seed = 4242;
  two.LastSave = when;
  two.SquadJSON = squad->ToJson();
  two.Difficulty = GameDifficulty::Normal;
  WriteSave(two);
  SaveEntry four = two;
  four.Slot = SaveGameSlot::Four;
  four.RunSeconds = 90000;
  four.SaveError = true;
  four.Seed = 99;
  WriteSave(four);
  SaveEntry five = two;
  five.Slot = SaveGameSlot::Five;
  five.GameOver = true;
  WriteSave(five);
  // A row without run time that still names an old run.
  SaveEntry three;
  three.Slot = SaveGameSlot::Three;
  three.RunID = "an-old-run";
  WriteSave(three);
  // The save cached for the slot in play is another slot's.
  Settings::CurrentSaveSlot = SaveGameSlot::Four;
  SaveGame::Get(SaveGameSlot::Four);

  Shell()->ShowSaveSelect();
  UISaveSlots* slots = SaveSlots();
  ASSERT_TRUE(slots);
  Frame();
  EXPECT_EQ(slots->Slots[1]->_dateTimeLbl->text(), UIProfileEntry::FormatLastPlayed(when));
  EXPECT_EQ(slots->Slots[1]->_detialsLbl->text(),
            names + " - Time: 01:02:05\nGold: 120 * Hearts: 2.5 * Fragments: 7 * Stones: 1\nSeed: 4242")
      << "the counters are named as the menu bar names them";
  EXPECT_EQ(slots->Slots[3]->_detialsLbl->text(),
            names + " - Time: 1.01:00:00\nSAVE ERROR - Save will load but last state not guaranteed * Seed: 99");
  EXPECT_EQ(slots->Slots[4]->_dateTimeLbl->text(), Localizer::Get("Empty"));
  EXPECT_FALSE(SaveGame::Get(SaveGameSlot::Five)->Exists()) << "the finished run kept its row";
  EXPECT_FALSE(slots->Slots[0]->_deleteBtn->activeSelf()) << "an empty slot offers a deletion";
  PressKey(engine::KeyCode::Escape);
  EXPECT_NE(Shell()->activeWindows.back().Name, "Quit") << "Escape opened the quit window behind the slots";
  {
    Look look = LookAt("save_slots", slots->gameObject());
    EXPECT_EQ(look.faults, std::vector<std::string>{});
    EXPECT_TRUE(look.drawn.count(slots->Slots[1]->_detialsLbl->text()));
  }

  UIMessageBox* box = Shell()->MessageBoxPanel();
  ClickObject(slots->Slots[1]->_deleteBtn.get());
  ASSERT_TRUE(box->Shown()) << "the deletion asks nothing";
  box->OnNo_Clicked();
  EXPECT_TRUE(SaveGame::Get(SaveGameSlot::Two)->Exists()) << "No deleted the save";
  ClickObject(slots->Slots[1]->_deleteBtn.get());
  box->OnYes_Clicked();
  EXPECT_FALSE(SaveGame::Get(SaveGameSlot::Two)->Exists());
  EXPECT_EQ(slots->Slots[1]->_dateTimeLbl->text(), Localizer::Get("Empty"));
  EXPECT_TRUE(SaveGame::Get(SaveGameSlot::Four)->Exists()) << "another slot's save went too";

  ClickObject(slots->Slots[1]->gameObject());
  EXPECT_TRUE(DifficultyScreen()) << "the deleted slot does not start a new run";
  Shell()->ShowSaveSelect();
  slots = SaveSlots();
  Frame();
  EXPECT_EQ(slots->Slots[2]->_dateTimeLbl->text(), Localizer::Get("Empty"));
  ClickObject(slots->Slots[2]->gameObject());
  EXPECT_TRUE(DifficultyScreen());
  EXPECT_FALSE(SaveGame::Get(SaveGameSlot::Three)->Exists()) << "the new run would take the old run's row";
  Shell()->ShowSaveSelect();
  slots = SaveSlots();
  Frame();
  ClickObject(slots->Slots[3]->gameObject());
  EXPECT_TRUE(Settings::LoadSavedGame);
  EXPECT_EQ(Settings::LastSeed, 99);
  EXPECT_EQ(Settings::CurrentSaveSlot, SaveGameSlot::Four);
  EXPECT_TRUE(Shell()->_loadingPanel->activeSelf()) << "the slot's run does not load";
}

// The battle lessons and the codex from the home screen's Tutorials button, as a player reaches
// them: the picker says "Not Ready" for a letter it has no scene for and loads a lesson by its
// button; the lesson's menu opens its settings and leaves for the title; the end panel's Continue
// leaves for the title too, with nothing recorded on the profile; the codex loads from the picker
// and its main-menu button goes back to the title behind its progress bar. Picker, lesson menu and
// end panel can be read at 1280 x 720.
TEST_F(FrontEndTest, TheTutorialsButtonLeadsToTheLessonsAndTheCodexAndBothLeadBackToTheTitle) {
  Art::Load();
  ASSERT_TRUE(BootToHome());
  auto picker = [] { return engine::GameObject::FindObjectOfType<UITutorials>(); };
  auto toPicker = [&] {
    ClickObject(Home()->transform()->Find("TutorialsButton")->gameObject());
    return Shell()->Title() == "Tutorials" && picker() && picker()->gameObject()->activeInHierarchy();
  };
  ASSERT_TRUE(toPicker()) << "the Tutorials button opens no picker";
  {
    const std::set<std::string> drawn = ShotAt1280("tutorials_picker", picker()->gameObject());
    for (const char* key : {"Tutorials_Title", "Tutorials_Scenario_A", "Tutorials_Scenario_E", "Tutorials_Codex"})
      EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
  }
  picker()->OnBtn_Clicked("F");
  UIMessageBox* box = Shell()->MessageBoxPanel();
  ASSERT_TRUE(box->Shown());
  EXPECT_EQ(box->Text(), "Not Ready");
  EXPECT_TRUE(box->_closeBtn->activeSelf());
  EXPECT_FALSE(box->_yesNoBtns->activeSelf());
  ClickObject(box->_closeBtn->transform()->Find("CloseButton")->gameObject());
  EXPECT_FALSE(box->Shown());
  EXPECT_TRUE(picker()) << "a letter without a scene loaded something";

  const GameDifficulty beaten = Profile::Current()->HighestDifficultyBeaten;
  ClickObject(picker()->transform()->Find("ScenarioCButton")->gameObject());
  ScenarioC* lesson = nullptr;
  ASSERT_TRUE(Until([&] {
    return (lesson = engine::GameObject::FindObjectOfType<ScenarioC>()) && lesson->CurrentStep();
  })) << "lesson C did not load";
  EXPECT_EQ(GameManager::Instance->Scenario, lesson);
  UIScenario* menu = engine::GameObject::FindObjectOfType<UIScenario>();
  ASSERT_TRUE(menu);
  ClickObject(menu->transform()->Find("MenuButton")->gameObject());
  ASSERT_TRUE(menu->_menu->activeSelf());
  {
    const std::set<std::string> drawn = ShotAt1280("lesson_menu", menu->gameObject());
    for (const char* key : {"Scenario_Resume", "Scenario_Settings", "Scenario_QuitScenario", "Shell_Quit"})
      EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
  }
  ClickObject(menu->_menu->transform()->Find("Panel/SettingsButton")->gameObject());
  EXPECT_TRUE(menu->_settings->activeSelf());
  menu->_settings->SetActive(false);
  ClickObject(menu->_menu->transform()->Find("Panel/ResumeButton")->gameObject());
  EXPECT_FALSE(menu->_menu->activeSelf());
  menu->OnMenu_Clicked();
  ClickObject(menu->_menu->transform()->Find("Panel/QuitScenarioButton")->gameObject());
  ASSERT_TRUE(Until([] { return Home() != nullptr; }, 60 * 15)) << "leaving the lesson did not reach the title";

  // The end panel: its text, and its Continue to the title; the profile is as it was.
  ASSERT_TRUE(toPicker());
  ClickObject(picker()->transform()->Find("ScenarioAButton")->gameObject());
  UITutorialEnd* end = nullptr;
  ASSERT_TRUE(Until([&] { return (end = engine::GameObject::FindObjectOfType<UITutorialEnd>(true)) != nullptr; }));
  end->ShowAlreadyCompleted();
  EXPECT_EQ(end->_titleLbl->text(), "Scenario Cleared!\nYou already got the reward.");
  end->ShowReward(25);
  {
    const std::set<std::string> drawn = ShotAt1280("lesson_end", end->gameObject());
    EXPECT_TRUE(drawn.count("Scenario Cleared!\nYou got 25 coins.")) << "the coins are only text";
  }
  ClickObject(end->transform()->Find("Panel/ContinueButton")->gameObject());
  ASSERT_TRUE(Until([] { return Home() != nullptr; }, 60 * 15));
  EXPECT_EQ(Profile::Current()->HighestDifficultyBeaten, beaten) << "a lesson recorded something";

  // The codex, from the picker, and back by its main-menu button.
  ASSERT_TRUE(toPicker());
  ClickObject(picker()->transform()->Find("CodexButton")->gameObject());
  Tutorial_Controller* codex = nullptr;
  ASSERT_TRUE(Until([&] { return (codex = engine::GameObject::FindObjectOfType<Tutorial_Controller>()) != nullptr; }))
      << "the codex did not load";
  ClickObject(codex->transform()->Find("MainMenuButton")->gameObject());
  EXPECT_TRUE(codex->_loadingPanel->activeSelf());
  ASSERT_TRUE(Until([] { return Home() != nullptr; }, 60 * 15)) << "the codex did not lead back to the title";
}

}  // namespace
}  // namespace front_end_test
