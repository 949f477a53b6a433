#pragma once
// Small answers shared by the minion's own source files (minion.cpp, minion_attack.cpp): the
// optional display and audio links, and the battle questions a minion asks of the battle manager
// unless a link answers them.

#include <utility>

class Minion;
class Player;

namespace minion_detail {

// Calls an optional link; an unset link does nothing.
template <class F, class... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

// A one-shot sound at the minion.
void PlayAudio(Minion* m, const char* path);

// A battle is running.
bool InBattle();

// The side is the battle manager's local side.
bool IsLocalSide(Player* side);

}  // namespace minion_detail
