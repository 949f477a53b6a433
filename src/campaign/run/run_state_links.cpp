#include "campaign/run/run_state_links.h"

#include <functional>
#include <vector>

#include "battle/battle_objectives.h"
#include "battle/class_passives.h"
#include "board/hero_visual.h"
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
  link = answer;
  Link* where = &link;
  Installed().push_back([where] { *where = nullptr; });
}

GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }

}  // namespace

void InstallRunStateLinks() {
  Set(ObjectiveLinks::TurnPercent, [] { return Run() ? Run()->TurnPercent() : 0.0f; });
  Set(HeroVisualServices::Get().extraBossHealth, [] { return Run() ? Run()->ExtraBossHealth : 0; });
}

void UninstallRunStateLinks() {
  auto& undo = Installed();
  for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
  undo.clear();
}
