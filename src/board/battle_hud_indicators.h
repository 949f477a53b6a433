#pragma once
// Small indicators of the battle screen and the menus: the press-and-hold ring, the end-turn
// button's look, the real-time modes' AP bar and the three school gems of a side.
//
// The ring: StartRing shows it at the press after a tenth of a second and fills it at _speed per
// second; full, HoldReady is true until two frame ends after StopRing, so a widget that checks it
// every frame sees the release's readiness once more. The AP bar fills by itself outside the
// pre-game phase, at speedMultiplier points a second, up to MAX_AP, and shows whole points.

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class HeroVisual;
class Player;
enum class ComboType : int;
namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

class TouchHoldRingVisual : public engine::Component {
 public:
  engine::Image* _ringImg = nullptr;
  float _speed = 3;

  bool HoldReady() const { return _holdReady; }
  void StartRing(engine::Vector3 pos);
  void StopRing();
  void HideRing();

 private:
  engine::Routine Fill();
  engine::Routine ClearReadyLater();
  bool _holdReady = false, _running = false;
  engine::RoutineHandle _co;
};

class EndTurnButtonVisual : public engine::Component {
 public:
  static constexpr const char* PLAYER_TURN_KEY = "Button_EndTurn";
  static constexpr const char* ENEMY_TURN_KEY = "Button_EnemyTurn";
  engine::Animator* anim = nullptr;
  engine::Text* _endTurnText = nullptr;
  // The player's turn: "Pause_Off" and the end-turn label; the enemy's: "Pause_On" and its label.
  void ToggleEndTurn(bool player);

 protected:
  void Start() override;
};

class APPoolVisual : public engine::Component {
 public:
  static constexpr float MAX_AP = 10.0f;
  Player* owner = nullptr;
  engine::Text* apText = nullptr;
  engine::Image* apLiquid = nullptr;
  engine::Image* apFlashImage = nullptr;
  float speedMultiplier = 0.45f;

  float CurrentAP() const { return _currentAP; }
  void SetCurrentAP(float value);
  // Spends the amount when it is there ("Cast Ability"), else logs "Can't Afford that Ability".
  void UseMana(float amount);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine Flash();
  float _currentAP = 0;
  int _prevAP = 0;
};

class SpecialsVisual : public engine::Component {
 public:
  Player* Owner = nullptr;
  engine::Image* _gem1 = nullptr;
  engine::Image* _gem2 = nullptr;
  engine::Image* _gem3 = nullptr;
  ComboType _gem1Color{}, _gem2Color{}, _gem3Color{};
  bool gem1Full = false, gem2Full = false, gem3Full = false;

  // The gems take the primary schools of the side's three heroes (without a side they keep
  // theirs); a pair of equal schools moves to gems 1 and 2; the fills are emptied.
  void SetAllGems();

 protected:
  void Start() override;
};
