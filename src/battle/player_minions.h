#pragma once
// A side's minions: the summons standing in its summon row, found when asked. Minions live on the
// board slots, not here, so the list is made afresh on every call.

#include <vector>

class Minion;
class Player;

class PlayerMinions {
 public:
  explicit PlayerMinions(Player* owner) : _owner(owner) {}
  PlayerMinions(const PlayerMinions&) = delete;
  PlayerMinions& operator=(const PlayerMinions&) = delete;

  // The minions in the side's summon slots, in slot order; empty slots and other characters are
  // skipped.
  std::vector<Minion*> GetMinions() const;
  void Dispose() {}

  Player* _owner;
};
