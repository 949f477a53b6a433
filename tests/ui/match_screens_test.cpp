// The training match and the match-based front end on the shipped content, reached the way a
// player reaches them: Home's Training through the team builder into the training ground with
// its cheat panel; the shell's Map Select window (the chapter map) with the profile's progress;
// the team picker with its entries, details and matchmaking wait; the match history's paging; the
// match-ended score screen; the legacy screens; the settings screen's volume labels and its
// collection reset; and the title's signboard menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "campaign/first_battle_support.h"
#include "campaign/home_screen_fixture.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/world/camera.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localization_components.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "persistence/save_game.h"
#include "persistence/squad.h"
#include "support/floating_text.h"
#include "support/screen_readability.h"
#include "ui/collection/hero_display.h"
#include "ui/front/legacy_screens.h"
#include "ui/front/match_screens.h"
#include "ui/front/team_builder.h"
#include "ui/front/training_ground.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/message_box.h"
#include "ui/shell/settings_screen.h"
#include "ui/shell/shell_widgets.h"
#include "ui/shell/start_menu_visual.h"
#include "ui/shell/ui_controller.h"
#include "ui/start_up.h"

namespace match_screens_test {
namespace {

using Match = UIController::MatchType;

class MatchScreensTest : public first_battle_support::HomeScreenFixture {
 protected:
  template <class T>
  static T* Live() {
    for (T* t : engine::GameObject::FindObjectsOfType<T>())
      if (t->gameObject()->activeInHierarchy() && !t->gameObject()->destroying()) return t;
    return nullptr;
  }

  // From the home screen as a player goes: Training, every unlocked hero offered to the team
  // builder (the first three make the squad), Play and Continue, then the training ground's
  // countdown until the battle stands. firstHero takes the id of the squad's first hero.
  void EnterTrainingGround(std::string* firstHero) {
    Home()->OnTraining_Clicked();
    EXPECT_EQ(Settings::GameMode, GameModeID::Training);
    UIGauntletTeamBuilder* tb = UIGauntletTeamBuilder::Instance();
    ASSERT_TRUE(tb && tb->gameObject()->activeInHierarchy()) << "Training opened no team builder";
    const auto heroes = HeroCollection::Instance().All(HeroCollection::Source::Unlocked);
    ASSERT_GE(heroes.size(), 3u);
    for (const auto& hero : heroes) tb->OnHeroEntry_Clicked(hero);
    *firstHero = Settings::CurrentTeam()->Heroes()[0]->Asset->ID;
    tb->OnPlay_Clicked();
    ASSERT_TRUE(Until([&] { return tb && tb->_continueBtn->gameObject()->activeSelf(); }));
    ClickObject(tb->_continueBtn->gameObject());
    ASSERT_TRUE(Until([] { return Live<UITraining>() != nullptr && GameManager::Instance; }));
    GameManager* gm = GameManager::Instance;
    ASSERT_TRUE(Until([&] { return gm->InBattle; }, 60 * 8)) << "the countdown did not start the battle";
  }
};

// Home's Training sets the training mode and opens the team builder; its Play loads the training
// ground in the run scene's place (and leaves the campaign's save slot alone): the chosen squad
// against three dummies, counted down into battle. The cheat panel's first frame is its Reset:
// the AI level stored Off, the enemy kept alive, every other cheat off. Its loops and switches
// act on the battle, and its Quit ends the battle as a win.
TEST_F(MatchScreensTest, TrainingFromHomeFightsDummiesWithTheCheatPanel) {
  display.Open(1280, 720);
  ASSERT_TRUE(BootToHome());
  Settings::AI::SetDifficulty(Settings::AI::AI_Difficulty::Hard);
  std::string firstHero;
  ASSERT_NO_FATAL_FAILURE(EnterTrainingGround(&firstHero));
  EXPECT_FALSE(SaveGame::Get(SaveGameSlot::One)->Exists()) << "a training match wrote the campaign's save";

  GameManager* gm = GameManager::Instance;
  UITraining* panel = Live<UITraining>();
  EXPECT_TRUE(gm->Training);
  EXPECT_EQ(gm->Gauntlet(), nullptr) << "the training ground started a run";
  Player* local = gm->LocalPlayer();
  Player* enemy = gm->RemotePlayer();
  ASSERT_TRUE(local && enemy);
  EXPECT_EQ(panel->LocalPlayer(), local);
  EXPECT_EQ(local->heroes->List()[0]->heroAsset->ID, firstHero);
  for (HeroVisual* dummy : enemy->heroes->List()) EXPECT_EQ(dummy->heroAsset->name, "Marsh Pilferer");

  // Reset, done on the first frame.
  EXPECT_EQ(Settings::AI::Difficulty(), Settings::AI::AI_Difficulty::Off);
  EXPECT_TRUE(panel->HealEnemiesRunning());
  EXPECT_TRUE(panel->_enemyHeroesTgl->isOn());
  EXPECT_FALSE(panel->HealMyHeroesRunning() || panel->InfiniteAPRunning());
  EXPECT_FALSE(local->MinionsAttack() || enemy->MinionsAttack());

  // Dummies at full health are healed by nothing: no heal number rises over them, pass after pass.
  test_support::ClearFloatingTexts();
  Frames(60 * 4 + 5);
  EXPECT_EQ(test_support::FloatingTexts(), std::vector<std::string>{}) << "the heal loop shows numbers for no heal";
  // The enemy's heal loop brings a wounded dummy back within its two seconds, by what it lacks;
  // the own side's does nothing until switched on.
  HeroVisual* dummy = enemy->heroes->List()[0];
  HeroVisual* mine = local->heroes->List()[0];
  HeroVisual::Testing_SetHealth(dummy, 1);
  HeroVisual::Testing_SetHealth(mine, 1);
  Frames(60 * 2 + 5);
  EXPECT_EQ(dummy->Health(), dummy->MaxHealth());
  EXPECT_EQ(mine->Health(), 1);
  EXPECT_EQ(test_support::FloatingTexts(), std::vector<std::string>{"+" + std::to_string(dummy->MaxHealth() - 1)})
      << "the heal shows what it healed";
  panel->_myHeroesTgl->SetIsOn(true);
  Frame();
  EXPECT_EQ(mine->Health(), mine->MaxHealth()) << "the first pass heals at once";
  panel->_myHeroesTgl->SetIsOn(false);
  EXPECT_FALSE(panel->HealMyHeroesRunning());

  // Infinite AP tops both sides up at once; switched off, the AP left is the player's to spend.
  panel->_infiniteAPTgl->SetIsOn(true);
  EXPECT_EQ(local->APLeft(), UITraining::INFINITE_AP);
  EXPECT_EQ(enemy->APLeft(), UITraining::INFINITE_AP);
  panel->_infiniteAPTgl->SetIsOn(false);
  local->SetAPLeft(3);
  Frames(60);
  EXPECT_LT(local->APLeft(), UITraining::INFINITE_AP);

  panel->_minionAITgl->SetIsOn(true);
  EXPECT_TRUE(local->MinionsAttack() && enemy->MinionsAttack());
  // The enemy's AI by level; Off leaves it without one.
  panel->OnAIDifficulty_Changed(static_cast<int>(Settings::AI::AI_Difficulty::Medium));
  AIController* ai = enemy->gameObject()->GetComponent<AIController>();
  ASSERT_TRUE(ai);
  EXPECT_NE(ai->Current(), nullptr);
  panel->OnAIDifficulty_Changed(0);
  EXPECT_EQ(ai->Current(), nullptr);

  // Reset again puts every cheat back, toggles included.
  panel->OnReset_Clicked();
  EXPECT_FALSE(local->MinionsAttack() || panel->_minionAITgl->isOn() || panel->InfiniteAPRunning());
  EXPECT_TRUE(panel->HealEnemiesRunning());

  panel->OnMenu_Clicked();
  ASSERT_TRUE(panel->_menu->activeSelf());
  // The heals' numbers (a thousand each, drawn as large as the board draws any heal) are taken off
  // for the shot of the panel over the board.
  test_support::ClearFloatingTexts();
  Frames(2);
  display.Keep("training_ground");
  const auto faults = test_support::FaultsUnder({panel->gameObject()});
  EXPECT_TRUE(faults.empty()) << faults.front();
  panel->OnPointerLeaveMenu();
  EXPECT_FALSE(panel->_menu->activeSelf());

  // Escape opens the in-game menu over the practice battle (there is no run to pause), whose exit
  // only leaves; Escape closes it again.
  ASSERT_TRUE(gm->_menuScreen);
  engine::ScriptedInput::KeyDown(engine::KeyCode::Escape);
  Frame();
  engine::ScriptedInput::KeyUp(engine::KeyCode::Escape);
  Frame();
  EXPECT_TRUE(gm->_menuScreen->activeInHierarchy()) << "Escape opened no menu";
  auto* menu = gm->_menuScreen->GetComponent<UIInGameMenu>();
  ASSERT_TRUE(menu && menu->_saveBtnLbl);
  EXPECT_EQ(menu->_saveBtnLbl->text(), Localizer::Get("Menu_ExitToTitle")) << "nothing of a practice battle is saved";
  engine::ScriptedInput::KeyDown(engine::KeyCode::Escape);
  Frame();
  engine::ScriptedInput::KeyUp(engine::KeyCode::Escape);
  Frame();
  EXPECT_FALSE(gm->_menuScreen->activeInHierarchy());

  // Quit ends the battle as a win and takes the player back to the title.
  panel->OnQuit_Clicked();
  EXPECT_TRUE(gm->GameOver());
  EXPECT_FALSE(local->Board->ControlsON);
  ASSERT_TRUE(Until([] { return Live<UITraining>() == nullptr; })) << "Quit left the player on the practice board";
  ASSERT_TRUE(engine::SceneManager::GetActiveScene());
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), Settings::Scenes::MATCH_ENDED_SCENE);
}

// The training ground deals the party its hand as a battle's turn does, with the turn's AP that
// lets a card be picked up: every hero holds its start cards, and a card dragged from the hand
// onto a dummy (or onto its own hero, for a card cast on the party) is played and leaves the hand.
// A hero dragged onto its neighbour trades lanes with it.
TEST_F(MatchScreensTest, TheTrainingGroundDealsAHandPlaysACardFromItAndSwapsLanes) {
  display.Open(1280, 720);
  ASSERT_TRUE(BootToHome());
  std::string firstHero;
  ASSERT_NO_FATAL_FAILURE(EnterTrainingGround(&firstHero));
  GameManager* gm = GameManager::Instance;
  Player* local = gm->LocalPlayer();
  Player* enemy = gm->RemotePlayer();
  Frames(60);
  const std::vector<HeroVisual*> party = local->heroes->List();
  ASSERT_EQ(party.size(), 3u);
  for (HeroVisual* hero : party) {
    ASSERT_TRUE(hero && hero->handVis);
    EXPECT_EQ(static_cast<int>(hero->handVis->CardsInHand.size()), hero->StartAbilityCards())
        << hero->gameObject()->name;
    EXPECT_EQ(hero->HeroAP(), hero->RefreshAP) << hero->gameObject()->name;
  }
  // The dummies' thousand-point heals are taken off for the shot of the dealt hand.
  test_support::ClearFloatingTexts();
  Frames(2);
  display.Keep("training_ground_hand");

  // The first card with a cost that its hero's AP covers, dragged onto the one it is cast at in
  // that lane.
  engine::GameObject* card = nullptr;
  size_t lane = 0;
  for (size_t i = 0; i < party.size() && !card; ++i)
    for (engine::GameObject* held : party[i]->handVis->CardsInHand) {
      OneCardManager* view = HandVisual::ViewOf(held);
      const CardLogic* heldLogic = HandVisual::LogicOf(held);
      if (view && view->CanBePlayedNow() && heldLogic && heldLogic->CurrentAPCost() > 0) {
        card = held, lane = i;
        break;
      }
    }
  ASSERT_TRUE(card) << "no card in the training ground's hands can be played";
  CardLogic* logic = HandVisual::LogicOf(card);
  ASSERT_TRUE(logic && logic->CardAsset);
  const int id = logic->ID;
  std::vector<int> played;
  EventCardPlayed::Handler onPlayed{[&](void*, EventCardPlayed& e) {
    if (e.Card && e.Caster && e.Caster->Owner() == local) played.push_back(e.Card->ID);
  }};
  EventCardPlayed::Subcribe(onPlayed);
  scene.camera = engine::Camera::main()->gameObject();
  HeroVisual* target = (logic->CardAsset->TargetsEnemyBoard() ? enemy : local)->heroes->List()[lane];
  DragCard(card, target);
  Frames(90);
  EventCardPlayed::Unsubcribe(onPlayed);
  EXPECT_EQ(played, std::vector<int>{id});
  // The card's own effect may draw another, so the hand is searched for the played card itself.
  for (engine::GameObject* held : party[lane]->handVis->CardsInHand) {
    const CardLogic* heldLogic = HandVisual::LogicOf(held);
    EXPECT_FALSE(heldLogic && heldLogic->ID == id) << "the played card stayed in the hand";
  }

  // The middle hero pressed and slid onto its left neighbour, released: the two trade lanes as in
  // a battle, for 1 AP of the one dragged, each taking its hand along.
  HeroVisual* middle = party[1];
  HeroVisual* left = party[0];
  ASSERT_TRUE(middle->boardSlot() && left->boardSlot());
  BoardSlot* middleSlot = middle->boardSlot();
  BoardSlot* leftSlot = left->boardSlot();
  middle->SetHeroAP(3);
  left->SetHeroAP(3);
  Frames(30);
  const engine::Vector3 from = middle->transform()->position(), to = left->transform()->position();
  engine::ScriptedInput::Move(ScreenOf(from));
  Frame();
  engine::ScriptedInput::Press(ScreenOf(from));
  Frame();
  for (int i = 1; i <= 4; ++i) {
    engine::ScriptedInput::Move(ScreenOf(from + (to - from) * (static_cast<float>(i) / 4.0f)));
    Frame();
  }
  engine::ScriptedInput::Release(ScreenOf(to));
  Frames(30);
  EXPECT_EQ(middle->boardSlot(), leftSlot) << "the dragged hero did not move";
  EXPECT_EQ(left->boardSlot(), middleSlot);
  EXPECT_EQ(middle->HeroAP(), 2);
  EXPECT_EQ(left->HeroAP(), 3);
  for (HeroVisual* hero : {middle, left})
    EXPECT_NEAR(hero->handVis->transform()->position().x, hero->boardSlot()->transform()->position().x, 0.01f)
        << hero->gameObject()->name << "'s cards stayed under the lane it left";
}

// The shell's Map Select window is the chapter map: Vaviru's bar and label show the profile's
// progress of the province; Chapter 1 pushes the Vaviru window over everything, without back
// button, and its back returns to the map; the pointer over the province lights it.
TEST_F(MatchScreensTest, TheChapterMapShowsTheProvinceProgressAndOpensVaviru) {
  const struct {
    float progress;
    const char* text;
  } texts[] = {{0, "0.0%"}, {0.125f, "12.5%"}, {0.5f, "50.0%"}, {1, "100.0%"}};
  for (const auto& row : texts) EXPECT_EQ(UIMapChapterSelect::ProgressText(row.progress), row.text);

  display.Open(1280, 720);
  // Without a profile the map shows nothing earned.
  ASSERT_EQ(Profile::Current(), nullptr);
  UIMapChapterSelect* orphan = UIMapChapterSelect::Build(nullptr);
  Frames(2);
  EXPECT_EQ(orphan->_vaviruSliderLbl->text(), "0%");
  EXPECT_EQ(orphan->_vaviruSlider->fillAmount(), 0);
  engine::DestroyImmediate(orphan->gameObject());

  ASSERT_TRUE(BootToHome());
  Profile* profile = Profile::Current();
  ASSERT_TRUE(profile);
  profile->SetXP_Province(::Province::Vaviru, 5000);
  UIController* c = UIController::Instance();
  c->ShowContent(UIController::ScreenID::MapSelect);
  Frames(2);
  UIMapChapterSelect* map = c->activeWindows.back().Window->GetComponent<UIMapChapterSelect>();
  ASSERT_TRUE(map) << "Map Select is still a stand-in";
  EXPECT_FLOAT_EQ(map->_vaviruSlider->fillAmount(), 0.25f);
  EXPECT_EQ(map->_vaviruSliderLbl->text(), "25.0%");
  map->OnWelcomeOk_Clicked();
  EXPECT_FALSE(map->_popupWelcome->activeSelf());
  Frames(2);
  display.Keep("map_select");
  const auto faults = test_support::FaultsUnder({map->gameObject()});
  EXPECT_TRUE(faults.empty()) << faults.front();

  engine::GameObject* glow = map->_worldMap->transform()->Find("Vaviru/Hover")->gameObject();
  map->OnMouse_Enter(glow);
  EXPECT_TRUE(glow->activeSelf());
  map->OnMouse_Leave();
  EXPECT_FALSE(glow->activeSelf());

  const size_t depth = c->activeWindows.size();
  map->OnVaviruChapter1_Clicked();
  ASSERT_EQ(c->activeWindows.size(), depth + 1);
  EXPECT_EQ(c->activeWindows.back().Name, UIMapChapterSelect::VAVIRU_WINDOW);
  EXPECT_TRUE(c->activeWindows.back().FullScreen);
  EXPECT_FALSE(c->BackButtonShown());
  map->OnLocationBack_Clicked();
  EXPECT_EQ(c->activeWindows.size(), depth);
}

// The team picker empties its list each time; an entry loaded by name holds an empty squad, so
// selecting it is refused with a message. A complete team shows its details, whose Ready goes by
// the match type: a multiplayer match waits on the matchmaking panel, whose bar fills a step a
// second to its maximum and then makes no match; Cancel leaves it. The chapter picker names the
// province and leads to the difficulty screen.
TEST_F(MatchScreensTest, TheTeamPickerRefusesAnEmptyTeamAndAMultiplayerMatchWaitsForNoOne) {
  display.Open(1280, 720);
  ASSERT_TRUE(BootToHome());
  UIController* c = UIController::Instance();
  UISelectTeamForMatch* picker = UISelectTeamForMatch::Build(c->transform());
  UISelectTeamForMatchEntry::Build(picker->_teamListRoot, picker);
  picker->Show(Match::SinglePlayer);
  Frames(2);
  EXPECT_TRUE(picker->gameObject()->activeSelf());
  EXPECT_EQ(picker->_teamListRoot->childCount(), 0);
  EXPECT_TRUE(picker->_difficultySelect->activeSelf());
  picker->Show(Match::Multiplayer);
  EXPECT_FALSE(picker->_difficultySelect->activeSelf());

  UISelectTeamForMatchEntry* entry = UISelectTeamForMatchEntry::Build(picker->_teamListRoot, picker);
  entry->Load("Alpha");
  EXPECT_EQ(entry->_nameLbl->text(), "Alpha");
  entry->OnSelect_Clicked();
  UIMessageBox* box = c->MessageBoxPanel();
  ASSERT_TRUE(box->gameObject()->activeSelf());
  EXPECT_EQ(box->Text(), "Alpha is an incomplete team and not usable");
  box->Hide();

  std::shared_ptr<Squad> team = Squad::CreateEmpty("Bravo");
  const auto heroes = HeroCollection::Instance().All(HeroCollection::Source::All);
  for (int i = 0; i < 3; ++i) team->SetHero(i, heroes[static_cast<size_t>(i)]->ID);
  picker->ShowTeamDetails(team);
  UITeamDetails* details = picker->_teamDetails.get();
  ASSERT_TRUE(details->gameObject()->activeSelf());
  EXPECT_EQ(details->_nameLbl->text(), "Bravo");
  // Each hero stands on its own hero card, loaded from the team's hero.
  for (size_t i = 0; i < 3; ++i) {
    DB_HeroVisual* card = details->_heroes[i].Hero;
    ASSERT_TRUE(card && card->gameObject()->activeSelf());
    EXPECT_EQ(card->heroAsset, heroes[i]);
    EXPECT_EQ(card->NameText->text(), heroes[i]->name);
    EXPECT_EQ(card->HealthText->text(), std::to_string(heroes[i]->MaxHealth));
  }
  EXPECT_FLOAT_EQ(details->_offenseFill->fillAmount(), team->OffenseRating());
  EXPECT_FLOAT_EQ(details->_ccFill->fillAmount(), team->CCRating());
  Frames(2);
  display.Keep("team_details");
  const auto faults = test_support::FaultsUnder({details->gameObject()});
  EXPECT_TRUE(faults.empty()) << faults.front();
  // A team short of its third hero shows no card in that lane, rather than the last team's hero.
  std::shared_ptr<Squad> pair = Squad::CreateEmpty("Pair");
  for (int i = 0; i < 2; ++i) pair->SetHero(i, heroes[static_cast<size_t>(i)]->ID);
  picker->ShowTeamDetails(pair);
  EXPECT_TRUE(details->_heroes[1].Hero->gameObject()->activeSelf());
  EXPECT_FALSE(details->_heroes[2].Hero->gameObject()->activeSelf());

  details->OnReady_Clicked();
  UIMatchMaking* wait = picker->_matchMaking.get();
  ASSERT_TRUE(wait->gameObject()->activeSelf());
  wait->_slider->maxValue = 3;
  Frames(30);
  // Retry starts the search over; the one already running gives way to it.
  wait->OnRetry_Clicked();
  EXPECT_EQ(wait->_slider->value(), 0);
  Frames(60 + 5);
  EXPECT_EQ(wait->_slider->value(), 1);
  Frames(60 * 4);
  EXPECT_EQ(wait->_slider->value(), 3);
  EXPECT_FALSE(wait->_closeRetryHolder->activeSelf()) << "a full bar made a match";
  EXPECT_FALSE(picker->_loadingPanel->activeSelf());
  wait->OnCancel_Clicked();
  EXPECT_FALSE(wait->gameObject()->activeSelf());
  // A bar without room ends the search at once.
  wait->gameObject()->SetActive(true);
  wait->_slider->maxValue = 0;
  wait->OnRetry_Clicked();
  Frames(90);
  EXPECT_EQ(wait->_slider->value(), 0);

  // Training's Ready does nothing.
  picker->Show(Match::Training);
  details->OnReady_Clicked();
  Frames(80);
  EXPECT_FALSE(picker->_loadingPanel->activeSelf());

  UIChapterSelect* chapters = UIChapterSelect::Build(c->transform());
  chapters->Show();
  EXPECT_EQ(chapters->_titleLbl->text(), "Select Chapter for Vaviru");
  chapters->OnChapter1_Clicked();
  EXPECT_EQ(c->Title(), "Difficulty");

  // A single-player match's Ready shows the loading panel at once; the match scene follows a
  // second later (the picker is taken away first here).
  picker->Show(Match::SinglePlayer);
  details->OnReady_Clicked();
  EXPECT_TRUE(picker->_loadingPanel->activeSelf());
  engine::DestroyImmediate(picker->gameObject());
}

// The settings screen, opened from the sidebar, shows each stored volume as a whole percent
// (halves to even); its reset of the collection asks first, and only Yes forgets the heroes
// unlocked.
TEST_F(MatchScreensTest, SettingsShowTheVolumesAsPercentsAndTheCollectionResetAsksFirst) {
  ASSERT_TRUE(BootToHome());
  Settings::Audio::SetMasterVolume(0.555f);
  Settings::Audio::SetFXVolume(0.125f);
  Settings::Audio::SetAmbienceVolume(0);
  Settings::Audio::SetMusicVolume(1);
  UIController* c = UIController::Instance();
  c->Sidebar->OnSettings_Clicked();
  Frames(3);
  UISettings* settings = Live<UISettings>();
  ASSERT_TRUE(settings);
  const struct {
    engine::Slider* slider;
    engine::Text* label;
    float value;
    const char* text;
  } rows[] = {{settings->_sldMaster, settings->_masterVolumeText, 0.555f, "56%"},
              {settings->_sldFX, settings->_fxVolumeText, 0.125f, "12%"},
              {settings->_sldAmbience, settings->_ambienceVolumeText, 0, "0%"},
              {settings->_sldMusic, settings->_musicVolumeText, 1, "100%"}};
  for (const auto& row : rows) {
    EXPECT_FLOAT_EQ(row.slider->value(), row.value) << row.text;
    EXPECT_EQ(row.label->text(), row.text);
  }

  HeroCollection::Instance().UnlockAll();
  const size_t all = HeroCollection::Instance().All(HeroCollection::Source::Unlocked).size();
  UIMessageBox* box = c->MessageBoxPanel();
  settings->OnResetAccount_Clicked();
  ASSERT_TRUE(box->gameObject()->activeSelf());
  EXPECT_EQ(box->Text(), "Warning all discovered heroes and artifacts will be lost!\n\nReset Collection?");
  box->OnNo_Clicked();
  EXPECT_EQ(HeroCollection::Instance().All(HeroCollection::Source::Unlocked).size(), all);
  settings->OnResetAccount_Clicked();
  box->OnYes_Clicked();
  EXPECT_LT(HeroCollection::Instance().All(HeroCollection::Source::Unlocked).size(), all);
}

// The history never leaves its loading state (no download exists); its pages wrap around both
// ways; a finished download would show its page and free its buttons.
TEST_F(MatchScreensTest, TheMatchHistoryStaysLoadingAndItsPagesWrap) {
  ASSERT_TRUE(BootToHome());
  UIMatchHistory* history = UIMatchHistory::Build(UIController::Instance()->transform());
  history->gameObject()->SetActive(true);
  Frames(3);
  EXPECT_TRUE(history->_loading->activeSelf());
  EXPECT_FALSE(history->_prevBtn->interactable || history->_nextBtn->interactable);
  history->_totalPages = 3;
  const struct {
    int from;
    bool next;
    int to;
  } steps[] = {{0, true, 1}, {2, true, 0}, {0, false, 2}, {2, false, 1}};
  for (const auto& s : steps) {
    history->_currentPage = s.from;
    s.next ? history->OnNextPage_Clicked() : history->OnPrevPage_Clicked();
    EXPECT_EQ(history->_currentPage, s.to) << s.from << (s.next ? " next" : " prev");
    EXPECT_TRUE(history->_loading->activeSelf());
  }
  history->OnMatchDownloadComplete();
  EXPECT_EQ(history->_pageLbl->text(), "Page 2 of 3");
  EXPECT_TRUE(history->_prevBtn->interactable && history->_nextBtn->interactable);
  EXPECT_FALSE(history->_loading->activeSelf());
}

// The score screen answers the match-ended event by its winner: the local side's win, the
// remote side's defeat, anyone else a loss with the labels left as they were. Its continue button
// shows after the cores' display.
TEST_F(MatchScreensTest, TheScoreScreenShowsTheWinnerThenItsContinueButton) {
  BattleSceneSetup setup;
  scene = BuildBattleScene(setup);
  Player* local = scene.local.player;
  Player* remote = scene.enemy.player;
  const struct {
    Player* winner;
    UIGameOverScreen::WinState state;
    const char* title;
    const char* stars;
  } rows[] = {{local, UIGameOverScreen::WinState::Win, "RunHistory_Victory", "Victory Stars x3"},
              {remote, UIGameOverScreen::WinState::Lose, "Battle_Defeated", "Victory Stars x1"},
              {nullptr, UIGameOverScreen::WinState::Lose, "", ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    UIGameOverScreen* screen = UIGameOverScreen::Build(nullptr);
    Frame();
    EventMatchEnded e(row.winner, nullptr, MatchResult{});
    EventMatchEnded::Trigger(this, e);
    EXPECT_EQ(screen->State(), row.state);
    EXPECT_EQ(screen->_lbl->text(), *row.title ? Localizer::Get(row.title) : std::string());
    EXPECT_EQ(screen->_victoryStarsText->text(), *row.stars ? Localizer::Get(row.stars) : std::string());
    EXPECT_FALSE(screen->_continueButton->activeSelf());
    Frames(40);
    EXPECT_TRUE(screen->_continueButton->activeSelf());
    EXPECT_EQ(screen->_fxConfetti->activeSelf(), row.state == UIGameOverScreen::WinState::Win);
    Frames(60);
    EXPECT_TRUE(screen->_scoreBG->activeSelf());
    engine::DestroyImmediate(screen->gameObject());
  }
}

// The legacy screens: the conversion offer's text, every waypoint of the solo track incomplete.
TEST_F(MatchScreensTest, TheLegacyScreensShowTheirOfferAndAnIncompleteTrack) {
  UICurrencyConversion* offer = UICurrencyConversion::Build(nullptr, 50, 1200);
  offer->OnConvert_Clicked();
  Frame();
  EXPECT_EQ(offer->_lbl->text(), "Convert\n50P to 1200G");
  UISoloCampaign* solo = UISoloCampaign::Build(nullptr);
  solo->_tutorialWaypoint2->SetSprite(UISoloCampaign::COMPLETED_SPRITE);
  solo->gameObject()->SetActive(true);
  for (engine::Image* point :
       {solo->_tutorialWaypoint1, solo->_tutorialWaypoint2, solo->_tutorialWaypoint3, solo->_tutorialWaypoint4})
    EXPECT_EQ(point->sprite(), UISoloCampaign::INCOMPLETE_SPRITE);
}

// The signboard menu slides its boards to their resting places when enabled and off the screen
// when disabled; the later move decides where a board ends, and the badge shows once the main
// board has landed.
TEST_F(MatchScreensTest, TheSignboardMenuOpensAndHidesAndTheLaterMoveWins) {
  engine::GameObject* root = engine::GameObject::Create("StartMenu");
  root->SetActive(false);
  StartMenuVisual* menu = root->AddComponent<StartMenuVisual>();
  auto board = [root](const char* name) { return engine::GameObject::Create(name, root->transform()); };
  menu->Sign_Main = board("Main");
  menu->Sign_Loot_Bar = board("Loot");
  menu->Sign_Shop_Bar = board("Shop");
  menu->Sign_Collection_Bar = board("Collection");
  menu->Sign_Journal_Bar = board("Journal");
  menu->_playerInfo = board("PlayerInfo");
  menu->_playerInfo->SetActive(false);
  menu->_mainMenuRestingPosY = 100;
  menu->_lootRestingPosX = -300;
  menu->_journalRestingPosX = 300;
  root->SetActive(true);
  Frames(30);
  EXPECT_FALSE(menu->_playerInfo->activeSelf()) << "the badge showed before the board landed";
  Frames(60);
  EXPECT_NEAR(menu->Sign_Main->transform()->localPosition().y, 100, 0.01f);
  EXPECT_NEAR(menu->Sign_Loot_Bar->transform()->localPosition().x, -300, 0.01f);
  EXPECT_NEAR(menu->Sign_Journal_Bar->transform()->localPosition().x, 300, 0.01f);
  EXPECT_TRUE(menu->_playerInfo->activeSelf());

  // Hidden and at once opened again: the boards end at rest.
  root->SetActive(false);
  EXPECT_FALSE(menu->_playerInfo->activeSelf());
  Frames(5);
  root->SetActive(true);
  Frames(90);
  EXPECT_NEAR(menu->Sign_Loot_Bar->transform()->localPosition().x, -300, 0.01f);
  root->SetActive(false);
  Frames(90);
  EXPECT_NEAR(menu->Sign_Main->transform()->localPosition().y, 720, 0.01f);
  EXPECT_NEAR(menu->Sign_Loot_Bar->transform()->localPosition().x, -640, 0.01f);
  EXPECT_NEAR(menu->Sign_Collection_Bar->transform()->localPosition().x, 640, 0.01f);

  menu->_loginPanel = board("Login");
  menu->_loginPanel->SetActive(false);
  root->SetActive(true);
  menu->OnLogout_Clicked();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_TRUE(menu->_loginPanel->activeSelf());
}

}  // namespace
}  // namespace match_screens_test
