#pragma once
// Sets the settable links (std::function or boundary answers) of other classes and remembers what
// each held, so that whoever installed them can put every one back, newest first, when it goes.

#include <functional>
#include <utility>
#include <vector>

#include "foundation/boundary/boundary_answer.h"

class LinkRestorer {
 public:
  template <class F, class A>
  void Set(std::function<F>& slot, A&& answer) {
    std::function<F> previous = slot;
    slot = std::function<F>(std::forward<A>(answer));
    _restores.push_back([&slot, previous] { slot = previous; });
  }

  template <class F, class A>
  void Set(BoundaryAnswer<F>& slot, A&& answer) {
    typename BoundaryAnswer<F>::Function previous = slot.function();
    slot = typename BoundaryAnswer<F>::Function(std::forward<A>(answer));
    _restores.push_back([&slot, previous] { slot = previous; });
  }

  void RestoreAll() {
    for (auto it = _restores.rbegin(); it != _restores.rend(); ++it) (*it)();
    _restores.clear();
  }

 private:
  std::vector<std::function<void()>> _restores;
};
