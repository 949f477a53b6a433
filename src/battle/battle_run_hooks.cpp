/*
 * Keeps the installed implementation in one shared pointer, which Install, Uninstall and the
 * application's reset hook change; while it is empty, Current answers with a static null object.
 */
#include "battle/battle_run_hooks.h"

#include <utility>

#include "engine/core/application.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/types/campaign_types.h"

namespace {

std::shared_ptr<BattleRunHooks>& Installed() {
  static std::shared_ptr<BattleRunHooks> installed;
  // Initialised once, so the first access registers the reset hook and later ones do not repeat
  // it.
  static const bool hooked = (engine::Application::AddResetHook([] { installed.reset(); }), true);
  (void)hooked;
  return installed;
}

}  // namespace

BattleRunHooks& BattleRunHooks::Current() {
  static NullBattleRunHooks none;
  const auto& hooks = Installed();
  return hooks ? *hooks : static_cast<BattleRunHooks&>(none);
}

void BattleRunHooks::Install(std::shared_ptr<BattleRunHooks> hooks) { Installed() = std::move(hooks); }

void BattleRunHooks::Uninstall(const BattleRunHooks* hooks) {
  // Compares identity, so a run torn down after another was installed leaves the newer one in
  // place.
  if (Installed().get() == hooks) Installed().reset();
}

bool BattleRunHooks::RunInstalled() { return Installed() != nullptr; }

bool BattleRunHooks::ShowArtifactCardPreview(const std::shared_ptr<ArtifactAsset>& artifact,
                                             engine::GameObject* anchor) {
  return artifact && ShowArtifactPreview(artifact->name, anchor);
}

// Defined here because the header only forward-declares these enums, without their enumerators.
ActID NullBattleRunHooks::CurrentAct() const { return ActID::One; }
GauntletNodeType NullBattleRunHooks::NodeType() const { return GauntletNodeType::None; }
NodeBattleID NullBattleRunHooks::NodeBattleType() const { return NodeBattleID::Last_Not_A_Battle_Type; }
