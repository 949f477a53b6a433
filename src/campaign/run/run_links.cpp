#include "campaign/run/run_links.h"

#include "campaign/run/run_state_links.h"
#include "campaign/squad.h"
#include "engine/core/object.h"
#include "persistence/store_answers.h"
#include "spells/game_fx_manager.h"
#include "spells/spell_effect_base.h"

namespace {

class RunLinksOwner : public engine::Component {
 protected:
  void OnDestroy() override { run_links::Uninstall(); }
};

}  // namespace

namespace run_links {

void Install(engine::GameObject* root) {
  store_answers::Install();
  InstallSquadLinks();
  InstallRunStateLinks();
  InstallGameFXManagerLinks();
  if (root && !root->GetComponent<RunLinksOwner>()) root->AddComponent<RunLinksOwner>();
}

void Uninstall() {
  UninstallGameFXManagerLinks();
  UninstallRunStateLinks();
  UninstallSquadLinks();
  store_answers::Uninstall();
}

}  // namespace run_links
