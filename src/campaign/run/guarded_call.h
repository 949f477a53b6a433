#pragma once
// The run reaches parts that are not in the game yet (screens, saves, quests) through their
// placeholders' boundary answers. An unset answer does nothing, and an answer that throws is
// logged while the caller carries on, so no such part can stop a run from starting or a battle
// from being prepared.

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "foundation/boundary/boundary_answer.h"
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

template <class F, class... A>
void CallGuarded(const BoundaryAnswer<F>& answer, A&&... args) {
  if (!answer) return;
  try {
    answer(std::forward<A>(args)...);
  } catch (const std::exception& e) {
    GameLog::Error(std::string(answer.name()) + ": " + e.what());
  }
}
