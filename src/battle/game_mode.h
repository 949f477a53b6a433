#pragma once
// The mode objects of a battle scene. The battle manager picks one from the current game mode of
// Settings on its first update and hands itself to it; from then on the mode drives the battle.
// The campaign and the Arena share the run manager (GameManager_Gauntlet); the three real-time
// modes below run a match clock of their own.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

class GameManager;
class HeroAsset;
class HeroVisual;

// Why a battle or a run ended.
enum class GameOverReason : int { Battle = 0, Hearts = 1, QuitBattle = 2, QuitMap = 3, Victory = 4 };

// The seconds of the pre-game countdowns of the real-time modes.
inline constexpr int PREGAME_SECS = 5;
inline constexpr int ARRANGE_SECS = 5;

class IGameManagerSpecific {
 public:
  virtual ~IGameManagerSpecific() = default;
  // Seconds of match time.
  virtual int MatchTime() const = 0;
  virtual void Activate(GameManager* manager) = 0;
  // What the battle manager's end and its buttons ask of a run's mode (the other modes do nothing):
  // the run's game over, and the turn ended.
  virtual void GameOver(GameOverReason reason) {}
  virtual void EndTurn() {}
};

// Singleplayer against the AI.
class GameManager_SP : public engine::Component, public IGameManagerSpecific {
 public:
  engine::Ref<GameManager> _gm;
  int _matchTime = 0;
  int _pregameTime = 5;

  int MatchTime() const override { return _matchTime; }
  void Activate(GameManager* gm) override;

  // The countdown before the battle: decks built, "Prepare for Battle... {n}" for _pregameTime
  // seconds, the heroes land and the local board opens, "Arrange your heroes... {n}" for 5
  // seconds, then the match clock starts and, one second later, the match.
  engine::Routine PreGame();
  // Every second: one more second of match time, raised as a match-time record.
  engine::Routine SP_MatchTime();
};

// Multiplayer against a remote peer.
class GameManager_MP : public engine::Component, public IGameManagerSpecific {
 public:
  engine::Ref<GameManager> _gm;
  float _currentWaveTimer = 20;
  int _matchTime = 0;
  int _suddenDeathDamageTime = 3;
  int _suddenDeathDamageIncreaseTime = 0;
  int _suddendDeathDamageMultiplier = 1;
  bool _showSuddenDeathMsg = true;
  bool _showDoubleAPMsg = true;

  int MatchTime() const override { return _matchTime; }
  void Activate(GameManager* gm) override;
  // The enemy side leaving ends the battle as a win.
  void OnPlayerDisconnect(int id);
  // Outside the pre-game and before the battle ends: one more second on the wave timer and a
  // match-time record with the match time as it is.
  void TimeUpdate();

  // One frame later the decks load and the pre-game starts.
  engine::Routine WaitForPlayers();
  // As the singleplayer countdown with a fixed five seconds, "FIGHT!" one second before the
  // match; no match clock.
  engine::Routine PreGame();
};

// Training against dummies.
class GameManager_Training : public engine::Component, public IGameManagerSpecific {
 public:
  // Every local hero's energy when the training starts; the dummies reset once this many are
  // beaten.
  static constexpr float START_ENERGY = 4;
  static constexpr int DUMMY_COUNT = 3;

  std::shared_ptr<HeroAsset> _trainingDummy;
  engine::Ref<GameManager> _gm;
  int _matchTime = 0;
  std::vector<engine::Ref<HeroVisual>> _dummies;

  int MatchTime() const override { return _matchTime; }
  void Activate(GameManager* gm) override;

  static constexpr const char* TICK_SOUND = "event:/SFX/ui/combat/ui_pregame_timer_tick";
  // "Position your heroes... {n}" in the centre for five seconds with a tick on the first four,
  // then the battle starts at once: in battle, the local board open, the decks shuffled, every
  // local hero at 4 energy, the party given its turn's AP and dealt its hand as a battle's turn
  // deals it, "FIGHT!" for 2 s, the clock on.
  engine::Routine PreGame();
  // The match clock; after each second, once every dummy is beaten (its health handicap at 1 or
  // more), all of them are revived at full health with no handicap.
  engine::Routine SP_MatchTime();
  void ResetBeatenDummies();
};
