#pragma once
// The run reaches many neighbours that are not in the game yet (screens, saves, quests) through
// settable links. An unset link does nothing, and a link that throws is logged while the caller
// carries on, so no neighbour can stop a run from starting or a battle from being prepared.

#include <exception>
#include <functional>
#include <utility>

#include "foundation/log/game_log.h"

template <class F, class... A>
void CallGuarded(const std::function<F>& link, A&&... args) {
  if (!link) return;
  try {
    link(std::forward<A>(args)...);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}
