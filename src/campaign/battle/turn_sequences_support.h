#pragma once
// Small helpers the run manager's battle sequences share: raising a phase event so that a
// failing handler is logged and the sequence carries on, and a side's heroes and minions.

#include <exception>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "engine/core/object.h"
#include "foundation/log/game_log.h"

namespace turn_support {

// Raises the record with sender. A handler that throws ends that raise (the handlers after it
// are not reached) and is logged as an error naming the event; the caller goes on, so one broken
// listener can never stop the turn cycle.
template <class E, class... A>
void Raise(void* sender, A&&... args) {
  E record(std::forward<A>(args)...);
  try {
    E::Trigger(sender, record);
  } catch (const std::exception& e) {
    GameLog::Error(record.TypeName() + " handler failed: " + e.what());
  } catch (...) {
    GameLog::Error(record.TypeName() + " handler failed");
  }
}

// The side's heroes in lane order (missing ones left out).
inline std::vector<HeroVisual*> HeroesOf(Player* side) { return BattleContext::HeroesOf(side); }

// Whether any of the side's heroes, in lane order (missing ones left out), passes the test. The
// line-up is read in place: the turn's checks ask it several times a turn and need no list.
template <class Test>
bool AnyHeroOf(const Player* side, Test&& test) {
  if (!side || !side->heroes) return false;
  const Heroes& lineUp = *side->heroes;
  for (HeroVisual* hero : {lineUp.hero1, lineUp.hero2, lineUp.hero3})
    if (hero && test(hero)) return true;
  return false;
}

// The minions standing on the side's summon slots.
inline std::vector<Minion*> MinionsOf(Player* side) {
  std::vector<Minion*> out;
  if (!side || !side->Board) return out;
  for (BoardSlot* slot : side->Board->SummonPositions()) {
    if (!slot) continue;
    engine::GameObject* item = slot->Item();
    if (Minion* m = item ? item->GetComponent<Minion>() : nullptr) out.push_back(m);
  }
  return out;
}

}  // namespace turn_support
