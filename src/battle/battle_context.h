#pragma once
// The battle-wide questions, answered in one place from the running battle: the battle manager
// (GameManager::Instance), the shared board (BoardManager::instance) and the cast queue
// (BattleQueue::Instance). Any battle class asks here instead of keeping its own answer; outside
// a battle scene every question has the answer of "no battle": no manager, not in battle, no
// sides, no board, no queue.
//
// Nothing here is stored: each call reads the live objects, so an answer is never stale.

#include <vector>

class BattleQueue;
class BoardManager;
class GameManager;
class HeroVisual;
class Player;

struct BattleContext {
  // The battle manager of the loaded battle scene, or null.
  static GameManager* Manager();
  static bool Exists() { return Manager() != nullptr; }

  // ---- the battle manager's flags (all false without one) ----
  static bool InBattle();
  static bool IsPreGame();
  static bool TurnHold();
  static bool TakeNoDamage();
  static bool GamePaused();
  static bool GameOver();

  // ---- the sides ----
  // The player's side (id 3) and the enemy side at the top of the board (id 2); null without
  // a battle manager or before the scene gave them.
  static Player* LocalSide();
  static Player* RemoteSide();
  static bool IsLocalSide(const Player* side);
  static bool IsRemoteSide(const Player* side);
  // The side with that id (GameManager::GetPlayer, which logs a miss); null without a manager.
  static Player* Side(int id);
  // hero1..hero3 of the side's line-up, missing ones left out.
  static std::vector<HeroVisual*> HeroesOf(const Player* side);
  static std::vector<HeroVisual*> LocalHeroes() { return HeroesOf(LocalSide()); }

  // ---- the shared board and the cast queue ----
  static BoardManager* Board();
  static BattleQueue* Queue();
};
