#pragma once
// The training ground: a battle against three dummies in the run scene's place, for a squad chosen
// in the team builder while the game mode is Training. The battle manager's training mode runs it
// (its countdown, the dummies that stand up again once all three are beaten); the cheat panel
// (UITraining) stands over the board, and Escape opens the in-game menu, whose exit goes back to
// the title, as the panel's Quit does.
//
// The cheat panel: infinite AP for both sides, own or enemy heroes kept alive by large heals, the
// minions of both sides on or off, the enemy's AI level, the settings window, and Quit, which ends
// the battle as a win and goes back to the title. The heals bring a hero back to full health. Reset (also on its first
// frame) stores the AI level Off, stops every loop, switches the minions off and keeps the enemy heroes alive, so a
// dummy never falls by accident.

#include "engine/core/object.h"
#include "engine/core/routine.h"

class Player;
class UIInGameMenu;
namespace engine {
class Dropdown;
class Toggle;
class Transform;
}  // namespace engine

class UITraining : public engine::Component {
 public:
  // The loops' amounts and intervals.
  static constexpr float INFINITE_AP = 100;
  static constexpr float AP_EVERY = 0.5f;
  static constexpr int HEAL_AMOUNT = 1000;
  static constexpr float HEAL_EVERY = 2;

  static UITraining* Build(engine::Transform* parent, engine::GameObject* settingsWindow);

  engine::GameObject* _menu = nullptr;
  engine::GameObject* _settings = nullptr;
  // The panel's toggles and the AI drop-down, kept in step with what Reset does.
  engine::Toggle *_infiniteAPTgl = nullptr, *_minionAITgl = nullptr, *_myHeroesTgl = nullptr,
                 *_enemyHeroesTgl = nullptr;
  engine::Dropdown* _aiDropdown = nullptr;

  // The local side, taken on the first frame.
  Player* LocalPlayer() const;
  bool InfiniteAPRunning() const { return _ap.running(); }
  bool HealMyHeroesRunning() const { return _healHeroes.running(); }
  bool HealEnemiesRunning() const { return _healEnemies.running(); }

  void OnReset_Clicked();
  void OnMenu_Clicked();
  void OnPointerLeaveMenu();
  void OnInfiniteAP_Toggled(bool on);
  void OnMinionAI_Toggled(bool on);
  void OnMyHeroesInvulnerable_Toggled(bool on);
  void OnEnemyHeroesInvulnerable_Toggled(bool on);
  void OnAIDifficulty_Changed(int index);
  void OnSettings_Clicked();
  void OnQuit_Clicked();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine InfinteAPCO();
  engine::Routine HealMyHeroesCO();
  engine::Routine HealEnemyHeroesCO();
  static void HealSide(Player* side);
  static Player* EnemyPlayer();
  engine::Ref<Player> _player;
  engine::RoutineHandle _ap, _healHeroes, _healEnemies;
};

// Builds the training ground in the active scene: the current team's heroes (Settings::CurrentTeam;
// a lane without a hero stays empty) against three dummies, with the centre message, the cheat
// panel and the in-game menu.
void BuildTrainingGround();
