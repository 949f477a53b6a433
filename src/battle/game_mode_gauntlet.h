#pragma once
// The run manager of the campaign and the Arena, as far as the battle manager and the sides need
// it today: activation (the two side ids and the current team on the local side), the end of the
// run, the end of a turn, the match clock and the initiation draws. The run itself (waves, turns,
// the map) is not here; each of these operations does its battle-side part and no more. While
// active it answers the objectives' questions of the run manager (it exists; a battle completes).

#include "battle/game_mode.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class Player;
enum class BattleCompleteReason : int;

class GameManager_Gauntlet : public engine::Component, public IGameManagerSpecific {
 public:
  // Set while the run manager is active in the scene.
  static GameManager_Gauntlet* Instance;

  // The pause between two initiation draws of the local side.
  static constexpr float LOCAL_DRAW_SPACING_SECS = 0.05f;

  GameManager* _gm = nullptr;
  int _matchTime = 0;
  // The last reason handed to GameOver; -1 until the run ends.
  int _gameOverReason = -1;
  // Turns ended through EndTurn.
  int _turnsEnded = 0;

  int MatchTime() const override { return _matchTime; }
  // Keeps the manager, gives the enemy side id 2 and the local side id 3, and loads the current
  // team of Settings onto the local side (health reset).
  void Activate(GameManager* manager) override;
  // Ends the run for that reason.
  void GameOver(GameOverReason reason);
  // Ends the current turn unless a pre-game runs.
  void EndTurn();
  // A battle's completion. At once: the reason kept, the local board's input and both sides'
  // minion attacks off, the AI stopped and the battle over. A frame later (where the result
  // shows): EventGauntletBattleCompleted with the reason, then, unless the battle was lost, every
  // downed local hero revived with a little health (REVIVE_FLAT_HP, 1 while the heroes-revive-
  // health bane is in force). The result screens and the return to the map are the run's.
  void BattleComplete(BattleCompleteReason reason);
  static constexpr int REVIVE_FLAT_HP = 5;
  // The last completion reason; -1 until a battle completes.
  int _battleCompleteReason = -1;

  // A side's initiation draws: for each living hero in lane order, as many turn draws as the hero
  // refreshes (its refresh ability cards plus its bonus draw), each DrawACard(lane, fast, no cost
  // reduction, turn draw). The local side waits LOCAL_DRAW_SPACING_SECS before every draw after
  // the first; the enemy side draws all at once.
  engine::Routine DrawTurnCards(Player* side);

 protected:
  void OnDestroy() override;

 private:
  engine::Routine BattleCompleteCO(BattleCompleteReason reason);

  bool _objectiveLinks = false;
};
