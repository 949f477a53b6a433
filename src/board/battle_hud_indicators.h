#pragma once
// Small indicators of the battle screen and the menus: the press-and-hold ring, the end-turn
// button's look, the power orb a player drags onto a hero, the real-time modes' AP bar and the
// three school gems of a side.
//
// The ring: StartRing shows it at the press after a tenth of a second and fills it at _speed per
// second; full, HoldReady is true until two frame ends after StopRing, so a widget that checks it
// every frame sees the release's readiness once more. The AP bar fills by itself outside the
// pre-game phase, at speedMultiplier points a second, up to MAX_AP, and shows whole points.

#include <string>

#include "engine/core/kept_ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class DragUpgradeOnHero;
class HeroVisual;
class IDHolder;
class Player;
enum class ComboType : int;
namespace engine {
class Animator;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

class TouchHoldRingVisual : public engine::Component {
 public:
  // Drawn over every screen but the loading panel and the console.
  static constexpr int SORTING_ORDER = 450;
  // The ring on a screen canvas of its own under parent: a radial fill round the finger, hidden
  // until a hold has lasted a tenth of a second.
  static TouchHoldRingVisual* Create(engine::Transform* parent);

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

enum class OrbTypes : int { Power = 0, Haste = 1, AP = 2, Health = 3, XP = 4, Armor = 5 };

// A power orb on the local side's board: dropped on a hero (its drag, DragUpgradeOnHero) it gives
// that hero its boost and goes; otherwise it goes back where it stood. An orb on the enemy's side
// hides itself.
class OrbPowerVisual : public engine::Component {
 public:
  engine::KeptRef<Player> owner;
  engine::Image* orbImage = nullptr;
  engine::Color orbColor;
  engine::Text* orbText = nullptr;
  engine::ParticleSystem* p_clouds = nullptr;
  engine::GameObject* potionSpawnPoint = nullptr;
  int orbLevel = 1;
  int orbEffectAmount = 1;
  OrbTypes orbType = OrbTypes::Power;
  int dropLane = 0;
  engine::Color orbColor_power, orbColor_haste, orbColor_ap, orbColor_hp, orbColor_rage, orbColor_armor;
  engine::Vector3 startingPosition;
  DragUpgradeOnHero* dragUpgrade = nullptr;
  IDHolder* _id = nullptr;

  // A random boost other than Power of the given size step, shown with a punch.
  void DropRandomOrb(int orbLevel);
  // The boost of the orb's type goes to the hero with its floating text; the orb goes.
  void AddOrbToHero(HeroVisual* hero, bool send);
  void ReturnOrbToStartingLocation();
  // 1 -> 1, 2 -> 1.2, 3 -> 1.4, any other -> 1.6.
  static float ScaleOf(int orbLevel);

 protected:
  void Start() override;

 private:
  void SetLook();
};

class APPoolVisual : public engine::Component {
 public:
  static constexpr float MAX_AP = 10.0f;
  engine::KeptRef<Player> owner;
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
  engine::KeptRef<Player> Owner;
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
