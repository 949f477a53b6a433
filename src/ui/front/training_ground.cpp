/*
 * Sets up the practice battle and runs its cheat panel. BuildTrainingGround pits the player's
 * current squad against three dummies, fills in the map, message label and in-game menu, and then
 * builds the panel. The panel's AP and healing toggles work by starting and stopping endless
 * routines that refill values at intervals; each routine has its own handle, so that at most one
 * of its kind runs. Start remembers the local player and applies the defaults through
 * OnReset_Clicked, which sets both the behaviour and the widgets that show it.
 */
#include "ui/front/training_ground.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/battle_scene.h"
#include "battle/game_manager.h"
#include "battle/game_mode.h"
#include "battle/heroes.h"
#include "battle/map_database.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/hero_visual.h"
#include "board/map_visual.h"
#include "campaign/run/run_manager_builder.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "foundation/types/combat_types.h"
#include "persistence/hero_collection.h"
#include "persistence/squad.h"
#include "ui/battle/first_battle.h"
#include "ui/shell/settings_screen.h"
#include "ui/shell/small_panels.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

// The hero every enemy lane holds: a dummy that fights back with little.
constexpr const char* DUMMY = "Marsh Pilferer";
const Color PANEL_COLOR(0.08f, 0.09f, 0.13f, 0.92f);
const Color TRACK_COLOR(0.2f, 0.22f, 0.28f, 1);
const Color CHECK_COLOR(0.86f, 0.68f, 0.26f, 1);

// The menu hides once the pointer leaves it.
class PointerLeave : public Component, public IPointerExitHandler {
 public:
  std::function<void()> onLeave;
  void OnPointerExit(PointerEventData&) override {
    if (onLeave) onLeave();
  }
};

// Builds a labelled checkbox. The key serves both as the localization key and as the base of the
// object names, and the handler is reached through a Ref that is tested on each change.
Toggle* MenuToggle(Transform* parent, const std::string& key, float y, Ref<UITraining> self,
                   void (UITraining::*onChanged)(bool)) {
  Label(parent, key, 20, {-40, y}, {250, 40}, TextAnchor::MiddleLeft)->SetText(Localizer::Get(key));
  Image* box = Box(parent, key + "Toggle", {0.5f, 0.5f}, {120, y}, {34, 34}, TRACK_COLOR);
  Image* check = Box(box->transform(), "Check", {0.5f, 0.5f}, {0, 0}, {22, 22}, CHECK_COLOR);
  // The mark lies over the box; without raycasts it leaves the pointer to the box, which carries
  // the Toggle.
  check->raycastTarget = false;
  Toggle* t = box->gameObject()->AddComponent<Toggle>();
  t->graphic = check;
  t->SetIsOnWithoutNotify(false);
  t->onValueChanged.AddListener([self, onChanged](bool on) {
    if (UITraining* s = self.get()) (s->*onChanged)(on);
  });
  return t;
}

// The listener holds a Ref, so a click after the panel has gone is ignored.
Button* MenuButton(Transform* parent, const std::string& name, Vector2 at, const std::string& key, Ref<UITraining> self,
                   void (UITraining::*onClick)()) {
  Button* b = TextButton(parent, name, {0.5f, 0.5f}, at, {150, 44}, Localizer::Get(key), 20);
  b->onClick.AddListener([self, onClick] {
    if (UITraining* s = self.get()) (s->*onClick)();
  });
  return b;
}

}  // namespace

// ---------------------------------------------------------------- the cheat panel

UITraining* UITraining::Build(Transform* parent, GameObject* settingsWindow) {
  GameObject* root = GameObject::Create("UITraining", parent);
  screen::MakeScreenCanvas(root, 150);
  UITraining* t = root->AddComponent<UITraining>();
  Ref<UITraining> self = t;
  // The same window is opened by the Settings button and checked by Update before Escape opens the
  // menu.
  t->_settings = settingsWindow;
  Transform* r = root->transform();
  // The menu button at the top left opens the panel below it.
  Button* menuBtn =
      TextButton(r, "TrainingMenuButton", {0, 1}, {90, -34}, {160, 48}, Localizer::Get("Training_Menu"), 22);
  menuBtn->onClick.AddListener([self] {
    if (UITraining* s = self.get()) s->OnMenu_Clicked();
  });
  Image* panel = Box(r, "TrainingMenu", {0, 1}, {210, -330}, {400, 540}, PANEL_COLOR);
  Transform* p = panel->transform();
  Label(p, "Title", 26, {0, 235}, {380, 44})->SetText(Localizer::Get("Shell_Screen_Training"));
  t->_infiniteAPTgl = MenuToggle(p, "Training_InfiniteAP", 175, self, &UITraining::OnInfiniteAP_Toggled);
  t->_minionAITgl = MenuToggle(p, "Training_MinionAI", 120, self, &UITraining::OnMinionAI_Toggled);
  t->_myHeroesTgl =
      MenuToggle(p, "Training_MyHeroesInvulnerable", 65, self, &UITraining::OnMyHeroesInvulnerable_Toggled);
  t->_enemyHeroesTgl =
      MenuToggle(p, "Training_EnemyHeroesInvulnerable", 10, self, &UITraining::OnEnemyHeroesInvulnerable_Toggled);
  Label(p, "Training_AIDifficulty", 20, {-40, -50}, {250, 40}, TextAnchor::MiddleLeft)
      ->SetText(Localizer::Get("Training_AIDifficulty"));
  Image* ddBox = Box(p, "AIDifficultyDropdown", {0.5f, 0.5f}, {90, -95}, {200, 40}, TRACK_COLOR);
  Dropdown* dd = ddBox->gameObject()->AddComponent<Dropdown>();
  dd->captionText = Label(ddBox->transform(), "Caption", 18, {0, 0}, {190, 36});
  dd->itemHeight = 36;
  dd->itemFontSize = 18;
  // The position in this list is cast straight to AI_Difficulty, so the order has to follow that
  // enum: choosing "Hard" passes 3. The reset likewise relies on "Off" being entry 0.
  dd->AddOptions(std::vector<std::string>{"Off", "Easy", "Medium", "Hard", "Impossible"});
  dd->onValueChanged.AddListener([self](int index) {
    if (UITraining* s = self.get()) s->OnAIDifficulty_Changed(index);
  });
  t->_aiDropdown = dd;
  MenuButton(p, "ResetButton", {-90, -160}, "Training_Reset", self, &UITraining::OnReset_Clicked);
  MenuButton(p, "SettingsButton", {90, -160}, "Shell_Settings", self, &UITraining::OnSettings_Clicked);
  MenuButton(p, "QuitButton", {0, -220}, "Training_Quit", self, &UITraining::OnQuit_Clicked);
  panel->gameObject()->AddComponent<PointerLeave>()->onLeave = [self] {
    if (UITraining* s = self.get()) s->OnPointerLeaveMenu();
  };
  // The panel starts closed; OnMenu_Clicked opens it.
  panel->gameObject()->SetActive(false);
  t->_menu = panel->gameObject();
  return t;
}

Player* UITraining::LocalPlayer() const { return _player.get(); }

// Looked up anew on each call, while LocalPlayer returns the one remembered in Start. Either can
// be null, so callers check.
Player* UITraining::EnemyPlayer() { return GameManager::Instance ? GameManager::Instance->RemotePlayer() : nullptr; }

void UITraining::Start() {
  _player = GameManager::Instance ? GameManager::Instance->LocalPlayer() : nullptr;
  OnReset_Clicked();
}

// Puts the practice defaults in force: AI setting Off, no infinite AP, minion AI off, the player's
// heroes unaided and the enemy's heroes healed. The Off setting is saved at once.
void UITraining::OnReset_Clicked() {
  Settings::AI::SetDifficulty(Settings::AI::AI_Difficulty::Off);
  Settings::Save();
  // The handlers are called directly because the widgets below are set without notifying.
  // Notifying as well would run each changed handler twice and restart the healing routine just
  // started.
  OnInfiniteAP_Toggled(false);
  OnMinionAI_Toggled(false);
  OnMyHeroesInvulnerable_Toggled(false);
  OnEnemyHeroesInvulnerable_Toggled(true);
  // The panel shows what is now in force.
  if (_infiniteAPTgl) _infiniteAPTgl->SetIsOnWithoutNotify(false);
  if (_minionAITgl) _minionAITgl->SetIsOnWithoutNotify(false);
  if (_myHeroesTgl) _myHeroesTgl->SetIsOnWithoutNotify(false);
  if (_enemyHeroesTgl) _enemyHeroesTgl->SetIsOnWithoutNotify(true);
  if (_aiDropdown) _aiDropdown->SetValueWithoutNotify(0);
}

void UITraining::OnMenu_Clicked() {
  if (!_menu) return;
  _menu->SetActive(!_menu->activeSelf());
}

void UITraining::OnPointerLeaveMenu() {
  if (_menu) _menu->SetActive(false);
}

// Stopping the old routine first means that switching on twice still leaves one loop. Switching
// off only ends the refilling; the AP already given is not taken back.
void UITraining::OnInfiniteAP_Toggled(bool on) {
  _ap.Stop();
  _ap = {};
  if (on) _ap = StartCoroutine(InfinteAPCO());
}

// Applies to the minions of both sides, not just the enemy's.
void UITraining::OnMinionAI_Toggled(bool on) {
  if (GameManager* gm = GameManager::Instance)
    for (Player* side : {gm->LocalPlayer(), gm->RemotePlayer()})
      if (side) side->ToggleMinions(on);
}

// Nothing here blocks damage: the heroes are healed every HEAL_EVERY seconds, and one that dies
// between two rounds is passed over by HealSide.
void UITraining::OnMyHeroesInvulnerable_Toggled(bool on) {
  _healHeroes.Stop();
  _healHeroes = {};
  if (on) _healHeroes = StartCoroutine(HealMyHeroesCO());
}

// Works like the toggle for the player's heroes but has its own handle, so the two sides can be
// switched independently.
void UITraining::OnEnemyHeroesInvulnerable_Toggled(bool on) {
  _healEnemies.Stop();
  _healEnemies = {};
  if (on) _healEnemies = StartCoroutine(HealEnemyHeroesCO());
}

// Changes the AI of the running battle only; unlike the reset, it does not write the level to the
// settings. An index outside the enum's range is logged and ignored, and without an enemy player
// nothing happens.
void UITraining::OnAIDifficulty_Changed(int index) {
  if (index < 0 || index > static_cast<int>(Settings::AI::AI_Difficulty::Gauntlet)) {
    GameLog::Error("Training: no AI level " + std::to_string(index));
    return;
  }
  Player* enemy = EnemyPlayer();
  if (!enemy) return;
  const auto level = static_cast<Settings::AI::AI_Difficulty>(index);
  // An AI already on the enemy just changes its level. Adding another on each choice would leave
  // several controllers on one player.
  if (AIController* ai = enemy->gameObject()->GetComponent<AIController>()) {
    ai->SetDifficulty(level);
    return;
  }
  AIController::AddTo(enemy);
  // The controller is looked up again after being added, and Setup ties it to the enemy, the
  // manager and the chosen level.
  if (AIController* ai = enemy->gameObject()->GetComponent<AIController>())
    ai->Setup(enemy, GameManager::Instance, level);
}

void UITraining::OnSettings_Clicked() {
  if (_settings) _settings->SetActive(true);
}

void UITraining::OnQuit_Clicked() {
  // The scene change below does not depend on this: it runs even when there is no manager to end
  // the battle.
  if (GameManager* gm = GameManager::Instance) gm->EndGame(true, GameOverReason::QuitMap);
  // The practice battle ends as a win, and the player is taken back to the title, where Play
  // leads home again; ending alone would leave them on a board that no longer answers.
  Settings::Scenes::GoToMatchEnded();
}

void UITraining::Update() {
  // The run's Escape opens its pause menu only where a run is being played; the practice battle
  // has none, so its own Escape opens the same menu (whose Escape closes it again).
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  GameManager* gm = GameManager::Instance;
  // With the menu already open this steps aside, so the menu's own Escape can close it.
  if (!gm || !gm->_menuScreen || gm->_menuScreen->activeSelf()) return;
  // An open settings window also keeps Escape from opening the menu.
  if (_settings && _settings->activeSelf()) return;
  gm->OnMainMenu_Clicked();
}

// Heals one side's living heroes once; the two healing routines call it in a loop. A side without
// a player or heroes is skipped.
void UITraining::HealSide(Player* side) {
  if (!side || !side->heroes) return;
  // A hero is healed back to full, by no more than HEAL_AMOUNT: one at full health gets nothing,
  // so an untouched dummy shows no heal number every two seconds.
  for (HeroVisual* hero : side->heroes->List()) {
    // Empty places and dead heroes are passed over, so the cheat does not try to heal a fallen
    // hero.
    if (!hero || hero->IsDead()) continue;
    // A hero at 22 of 30 is missing 8 and gets 8, or HEAL_AMOUNT if that is smaller. At or above
    // full health the result is 0 or less, and the test below skips the heal.
    const int missing = std::min(HEAL_AMOUNT, hero->MaxHealth() - hero->Health());
    if (missing > 0) hero->Heal(HealType::Direct, missing, 0, true);
  }
}

// Has no end of its own and runs until its handle is stopped. It fills both sides before the first
// wait, so the cheat acts without the delay of AP_EVERY, and it fetches the players anew each
// round.
Routine UITraining::InfinteAPCO() {
  while (true) {
    for (Player* side : {LocalPlayer(), EnemyPlayer()})
      if (side) side->SetAPLeft(INFINITE_AP);
    co_await Seconds{AP_EVERY};
  }
}

Routine UITraining::HealMyHeroesCO() {
  while (true) {
    // Healing comes before the wait, so switching the toggle on helps at once rather than after
    // HEAL_EVERY seconds.
    HealSide(LocalPlayer());
    co_await Seconds{HEAL_EVERY};
  }
}

Routine UITraining::HealEnemyHeroesCO() {
  while (true) {
    // The enemy is fetched on each round, so a round without one does nothing and the loop carries
    // on.
    HealSide(EnemyPlayer());
    co_await Seconds{HEAL_EVERY};
  }
}

// ---------------------------------------------------------------- the scene

void BuildTrainingGround() {
  // The setup has to be complete before BuildBattleScene takes it; later additions go onto the
  // finished scene.
  BattleSceneSetup setup;
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  // Null places in the squad are left out rather than passed on, so a squad with only its first
  // and third places filled gives two local heroes in a row. Without a current squad the local
  // side gets none from here. The as_const picks the const overload of Heroes, as the squad is
  // only read.
  if (team)
    for (const Squad::Hero* hero : std::as_const(*team).Heroes())
      if (hero) setup.localHeroes.push_back(hero->Asset);
  // A dummy that cannot be found is logged, and the build carries on.
  std::shared_ptr<HeroAsset> dummy = HeroCollection::Instance().FromName(DUMMY);
  if (!dummy) GameLog::Error(std::string("Training: the dummy hero \"") + DUMMY + "\" is not in the content");
  // All three lanes share the one asset.
  for (int i = 0; i < 3; ++i) setup.enemyHeroes.push_back(dummy);
  setup.testing = false;
  setup.training = true;
  setup.views = true;
  // The run manager and the board's recycle overlay, as every scene with the run's screens has them.
  run_manager_builder::AddTo(setup);
  setup.boardParts = UIRecycle::BuildOn;
  BattleScene battle = BuildBattleScene(setup);
  // Everything below hangs under the root, so without one there is nothing to attach to.
  if (!battle.root) {
    GameLog::Error("Training: the battle scene could not be built");
    return;
  }
  Transform* root = battle.root->transform();
  AddCardEffectIndex(battle.root);
  if (battle.training) battle.training->_trainingDummy = dummy;
  // A map is added only where the board has none, so one already set is kept.
  if (battle.board && !battle.board->BattlegroundMap) {
    GameObject* holder = GameObject::Create("Battleground", battle.board->transform());
    holder->transform()->SetLocalPosition({0, 0, 5});
    battle.board->BattlegroundMap = holder->AddComponent<MapVisual>();
    battle.board->BattlegroundMap->mapData = Resources::Load<MapDatabase>(FirstBattleSetup::BATTLEGROUNDS_PATH);
  }
  // The countdown and "FIGHT!" in the middle of the screen.
  GameObject* messages = GameObject::Create("TrainingMessages", root);
  screen::MakeScreenCanvas(messages, 140, false);
  Text* centre = Label(messages->transform(), "CenterMessage", 44, {0, 120}, {900, 70});
  // The label starts hidden; the manager receives it as its status text below.
  centre->gameObject()->SetActive(false);
  // Built before the manager is wired and the panel made, because both take this menu's settings
  // window and so open the same one.
  UIInGameMenu* menu = UIInGameMenu::Build(root);
  // The panel's Escape handling depends on _menuScreen: while that is null, Update returns without
  // opening anything.
  if (GameManager* gm = battle.manager) {
    gm->_statusTxt = centre;
    gm->_menuScreen = menu->gameObject();
    gm->_settingsWindow = menu->_settingsWindow;
  }
  UITraining::Build(root, menu->_settingsWindow);
}
