#pragma once
// A side's minions: the summons standing in its summon row, found when asked. Minions live on the
// board slots, not here, so the list is made afresh on every call.

#include <functional>
#include <vector>

class ICharacter;
class Minion;
class Player;

// How a character is told to be a minion, installed by the minion code when it starts. Unset, no
// character is a minion.
struct PlayerMinionsLinks {
  static std::function<Minion*(ICharacter*)> MinionOf;
  static void Reset();
};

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
