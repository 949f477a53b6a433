/*
 * Connects the links of a run scene in Install and takes them back in the reverse order in
 * Uninstall. A RunLinksOwner on the scene's root calls Uninstall when it is destroyed. The
 * OwnsStoreAnswers flag remembers whether Install put the store and achievement answers in place,
 * so that Uninstall leaves earlier ones alone.
 */
#include "campaign/run/run_links.h"

#include "campaign/achievements/achievement_answers.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_state_links.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "persistence/run_answers.h"
#include "persistence/squad.h"
#include "persistence/store_answers.h"
#include "spells/game_fx_manager.h"
#include "spells/spell_effect_base.h"

namespace {

class RunLinksOwner : public engine::Component {
 protected:
  void OnDestroy() override { run_links::Uninstall(); }
};

// Whether the store answers are the run's own (installed by it, not by the application).
bool& OwnsStoreAnswers() {
  // The comma expression adds the reset hook once, on the first call, and starts the flag at
  // false.
  static bool owns = (engine::Application::AddResetHook([] { OwnsStoreAnswers() = false; }), false);
  return owns;
}

// The stores' questions to the live run.
void InstallRunAnswers() {
  // Hands out a pointer into the run manager's own list, so it is good only while that manager
  // lives.
  RunAnswers::Backpack = []() -> const RunAnswers::ArtifactList* {
    const GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
    return run ? &run->BackpackArtifacts : nullptr;
  };
  RunAnswers::Place = [] {
    if (const GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) return run->Place();
    RunPlace place;
    place.Province = UIGauntletWorldMap::RunProvince();
    return place;
  };
}

void UninstallRunAnswers() {
  RunAnswers::Backpack = nullptr;
  RunAnswers::Place = nullptr;
}

}  // namespace

namespace run_links {

void Install(engine::GameObject* root) {
  if (!store_answers::Installed()) {
    store_answers::Install();
    achievement_answers::Install();
    OwnsStoreAnswers() = true;
  }
  InstallSquadLinks();
  InstallRunAnswers();
  InstallRunStateLinks();
  InstallGameFXManagerLinks();
  // A second Install on the same root adds no second owner, which would call Uninstall twice.
  if (root && !root->GetComponent<RunLinksOwner>()) root->AddComponent<RunLinksOwner>();
}

void Uninstall() {
  UninstallGameFXManagerLinks();
  UninstallRunStateLinks();
  UninstallRunAnswers();
  UninstallSquadLinks();
  if (OwnsStoreAnswers()) {
    achievement_answers::Uninstall();
    store_answers::Uninstall();
    OwnsStoreAnswers() = false;
  }
}

}  // namespace run_links
