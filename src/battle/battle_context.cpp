/*
 * Forwards battle questions to the live manager, board and queue singletons. The manager is looked
 * up anew on each call and tested for null first, so callers may ask without checking that a
 * battle is loaded.
 */
#include "battle/battle_context.h"

#include "battle/battle_queue.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"

GameManager* BattleContext::Manager() { return GameManager::Instance; }

bool BattleContext::InBattle() { return Manager() && Manager()->InBattle; }
bool BattleContext::IsPreGame() { return Manager() && Manager()->IsPreGame; }
bool BattleContext::TurnHold() { return Manager() && Manager()->TurnHold; }
bool BattleContext::TakeNoDamage() { return Manager() && Manager()->TakeNoDamage; }
bool BattleContext::GamePaused() { return Manager() && Manager()->GamePaused; }
bool BattleContext::GameOver() { return Manager() && Manager()->GameOver(); }

Player* BattleContext::LocalSide() { return Manager() ? Manager()->LocalPlayer() : nullptr; }
Player* BattleContext::RemoteSide() { return Manager() ? Manager()->RemotePlayer() : nullptr; }
// A null side belongs to nobody: without the first test, null would equal the null LocalSide() of
// "no battle" and count as local.
bool BattleContext::IsLocalSide(const Player* side) { return side && side == LocalSide(); }
bool BattleContext::IsRemoteSide(const Player* side) { return side && side == RemoteSide(); }
Player* BattleContext::Side(int id) { return Manager() ? Manager()->GetPlayer(id) : nullptr; }

std::vector<HeroVisual*> BattleContext::HeroesOf(const Player* side) {
  std::vector<HeroVisual*> out;
  // Gives an empty list for a null side or one without heroes, so callers can loop over the result
  // unchecked.
  if (side && side->heroes)
    for (HeroVisual* h : side->heroes->List())
      if (h) out.push_back(h);
  return out;
}

BoardManager* BattleContext::Board() { return BoardManager::instance; }
BattleQueue* BattleContext::Queue() { return BattleQueue::Instance(); }
