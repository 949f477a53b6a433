#pragma once
// The run manager of the campaign and the Arena: one component in the run scene that keeps what a
// run carries between battles and drives the battle chain (wave loading, preparation, the turn
// sequences, completion). While active it answers the objectives' questions of the run manager
// (it exists; a battle completes).

#include "battle/game_mode.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class Player;
enum class BattleCompleteReason : int;

class GameManager_Gauntlet : public engine::Component, public IGameManagerSpecific {
 public:
  // Each group of the run manager's members lives in its own section and source file, named after
  // the group: keep a member in the section of the rule it serves.

  // ---- state: constants, fields, properties and their events, card-slot unlocks
  //      (game_manager_gauntlet.cpp) ----

  // ---- threat clock, day cycle and run timers (game_manager_gauntlet_clock.cpp) ----

  // ---- map node and keyword labels (game_manager_gauntlet_labels.cpp) ----

  // ---- activation, console commands and teardown (run_activation.cpp) ----

  // ---- run start and restore (run_start.cpp) ----

  // ---- battle set-up and wave loading (campaign/battle/battle_setup.cpp) ----

  // ---- battle preparation and start (campaign/battle/battle_preparation.cpp) ----

  // ---- turn sequences (campaign/battle/turn_sequences.cpp) ----

  // ---- battle overlays and board services (campaign/battle/battle_overlays.cpp) ----

  // ---- battle completion and return to the map (campaign/battle/battle_completion.cpp) ----

  // ---- battle pointer input (campaign/battle/battle_pointer_input.cpp) ----

  // ---- members kept from the battle's first stand-in; each group above takes over its own ----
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
