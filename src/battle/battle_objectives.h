#pragma once
// The objectives of a campaign or Arena battle, one component on the run manager's object per
// battle: kill the enemy squad (Battle_Assault), survive four rounds (Battle_Defense) or break
// the enemy's shard (Battle_Breach). Beside every one of them stands the default defeat
// (Defeat_Default), which loses the battle when every local hero is down.
//
// An objective listens to battle events, keeps the menu bar's objective counter and the centre
// message up to date, and on success starts the run manager's battle completion with Victory and
// removes itself. Removal takes its handlers off at once, so a second event in the same frame
// cannot complete the battle twice. Texts are localization keys.
//
// What an objective asks of the run (its current battle and threat, the battle completion, the
// menu bar and the centre message) goes through BattleRunHooks; without a run there is nothing
// to complete and no current battle (the kill target stays 3, node type None, threat 0). The
// sides and the battle flags come from BattleContext, the breach bar from the battle hero and the
// explosions from the visual effects manager.

#include <string>
#include <vector>

#include "battle/first_update_component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/campaign_types.h"

class EventBattleEnded;
class EventBreachDamage;
class EventGauntletBattleCompleted;
class EventHeroDied;
class EventMatchStarted;
class EventTurnStarted;
class HeroVisual;
class Player;

// Adds the objective of the battle type (Assault, Defense, Breach; none for other types) and the
// default defeat to the run manager's object, as loading a wave does.
void AttachBattleObjective(engine::GameObject* runManagerObject, NodeBattleID battleType);
// The same for the current map node's battle type; without a map node only the default defeat.
void AttachBattleObjective(engine::GameObject* runManagerObject);
// Removes whichever objective is present (not the default defeat), as leaving a battle early does.
void RemoveBattleObjective(engine::GameObject* runManagerObject);

class Battle_Assault : public FirstUpdateComponent {
 public:
  ~Battle_Assault() override;

  // Shows the final progress, starts the battle completion with Victory and removes the
  // objective.
  void BattleOver();
  // Takes the handlers off at once and destroys the component.
  void Remove();

  int KilledCount() const { return _killedCount; }
  int KillTarget() const { return _killTarget; }

  void OnHeroDied(void* sender, EventHeroDied& e);
  void OnMatchStarted(void* sender, EventMatchStarted& e);

 protected:
  void OnDestroy() override;

 private:
  void FirstUpdate() override;
  void UpdateMenuBar() const;
  void Unsubscribe();

  int _killedCount = 0;
  int _killTarget = 3;
  GauntletNodeType _nodeType = GauntletNodeType::None;
  bool _over = false;
  EventSubscription<EventHeroDied> _onHeroDied;
  EventSubscription<EventMatchStarted> _onMatchStarted;
};

class Battle_Breach : public FirstUpdateComponent {
 public:
  static constexpr const char* EXPLOSION_MESSAGE = "Barrel explodes destroying all the loot";

  ~Battle_Breach() override;

  int CurrentShardHealth() const { return _currentShardHealth; }
  int MaxShardHealth() const { return _maxShardHealth; }
  bool EndingBattleExplosion() const { return _endingBattleExplosion; }

  // Starts the battle completion with Victory (once).
  void BattleOver();
  // Takes the handlers off at once and destroys the component.
  void Remove();
  // Starts the shard explosion: board interaction off, the message for 3 s; after 1 s every enemy
  // hero dies where it stands, and 0.5 s later the battle completes with Enemy_RunAway and the
  // objective goes. No battle operation calls it; the scene's animations and controls do.
  void ExplodeShard();

  void OnBreachDamage(void* sender, EventBreachDamage& e);
  void OnHeroDied(void* sender, EventHeroDied& e);
  void OnMatchStarted(void* sender, EventMatchStarted& e);
  void OnTurnStarted(void* sender, EventTurnStarted& e);
  void OnBattleCompleted(void* sender, EventGauntletBattleCompleted& e);

 protected:
  void OnDestroy() override;

 private:
  void FirstUpdate() override;
  void Unsubscribe();
  engine::Routine ExplodeCO();

  int _maxShardHealth = 0;
  int _currentShardHealth = 0;
  bool _endingBattleExplosion = false;
  bool _victoryStarted = false;
  bool _removed = false;
  EventSubscription<EventBreachDamage> _onBreachDamage;
  EventSubscription<EventHeroDied> _onHeroDied;
  EventSubscription<EventMatchStarted> _onMatchStarted;
  EventSubscription<EventTurnStarted> _onTurnStarted;
  EventSubscription<EventGauntletBattleCompleted> _onBattleCompleted;
};

class Battle_Defense : public FirstUpdateComponent {
 public:
  static constexpr int ROUNDS = 4;

  ~Battle_Defense() override;

  int TurnsLeft() const { return _turnsLeft; }
  int TotalTurns() const { return _totalTurns; }

  // Starts the battle completion with Victory and removes the objective.
  void BattleOver();
  // Takes the handlers off at once and destroys the component.
  void Remove();

  void OnTurnStarted(void* sender, EventTurnStarted& e);
  void OnMatchStarted(void* sender, EventMatchStarted& e);

 protected:
  void OnDestroy() override;

 private:
  void FirstUpdate() override;
  void Unsubscribe();

  int _turnsLeft = 0;
  int _totalTurns = 0;
  bool _over = false;
  EventSubscription<EventTurnStarted> _onTurnStarted;
  EventSubscription<EventMatchStarted> _onMatchStarted;
};

// Present in every battle. While a battle is being fought (not in the pre-game, not over, in
// battle), each death of a local hero plays the hero-death sound, and when the local side's three
// heroes are all below 1 health the battle completes as a Defeat and the objective removes itself,
// so the defeat is declared once. It also removes itself when the battle ends.
class Defeat_Default : public engine::Component {
 public:
  ~Defeat_Default() override;

  void OnHeroDied(void* sender, EventHeroDied& e);
  void OnBattleEnded(void* sender, EventBattleEnded& e);
  // Takes the handlers off at once and destroys the component.
  void Remove();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  bool _over = false;
  EventSubscription<EventHeroDied> _onHeroDied;
  EventSubscription<EventBattleEnded> _onBattleEnded;
};
