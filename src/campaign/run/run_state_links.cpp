/*
 * Keeps an undo list for links filled through Set, which leaves an occupied link alone;
 * uninstalling runs the undos newest first.
 */
#include "campaign/run/run_state_links.h"

#include <functional>
#include <vector>

#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/assets/economy_asset.h"

namespace {

std::vector<std::function<void()>>& Installed() {
  static std::vector<std::function<void()>> undo;
  return undo;
}

template <class Link, class Answer>
void Set(Link& link, Answer answer) {
  if (link) return;
  // The undo stores the link's address, so the link must outlive it.
  link = answer;
  Link* where = &link;
  Installed().push_back([where] { *where = nullptr; });
}

}  // namespace

void InstallRunStateLinks() {}

void UninstallRunStateLinks() {
  auto& undo = Installed();
  for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
  undo.clear();
}
