#include "campaign/run/run_links.h"

#include "campaign/run/run_state_links.h"
#include "campaign/squad.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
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
  static bool owns = (engine::Application::AddResetHook([] { OwnsStoreAnswers() = false; }), false);
  return owns;
}

}  // namespace

namespace run_links {

void Install(engine::GameObject* root) {
  if (!store_answers::Installed()) {
    store_answers::Install();
    OwnsStoreAnswers() = true;
  }
  InstallSquadLinks();
  InstallRunStateLinks();
  InstallGameFXManagerLinks();
  if (root && !root->GetComponent<RunLinksOwner>()) root->AddComponent<RunLinksOwner>();
}

void Uninstall() {
  UninstallGameFXManagerLinks();
  UninstallRunStateLinks();
  UninstallSquadLinks();
  if (OwnsStoreAnswers()) {
    store_answers::Uninstall();
    OwnsStoreAnswers() = false;
  }
}

}  // namespace run_links
