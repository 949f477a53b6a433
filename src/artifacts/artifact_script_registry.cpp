/*
 * Maps artifact script class names to factories, so that a script can be made for a hero from a
 * name held as text. The shared registry is filled on first use by running the Register function
 * of each script family, and is read-only from then on. A wrong registration throws while the
 * registry is being filled, an unknown name only when a script is asked for.
 */
#include "artifacts/artifact_script_registry.h"

#include <stdexcept>

#include "artifacts/arena_injuries.h"
#include "artifacts/artifact_blow_scripts.h"
#include "artifacts/artifact_card_scripts.h"
#include "artifacts/artifact_cast_scripts.h"
#include "artifacts/artifact_combat_scripts.h"
#include "artifacts/artifact_fate_scripts.h"
#include "artifacts/artifact_flag_scripts.h"
#include "artifacts/artifact_hand_scripts.h"
#include "artifacts/artifact_hit_scripts.h"
#include "artifacts/artifact_minion_scripts.h"
#include "artifacts/artifact_owner_card_scripts.h"
#include "artifacts/artifact_play_scripts.h"
#include "artifacts/artifact_round_scripts.h"
#include "artifacts/artifact_rule_scripts.h"
#include "artifacts/artifact_start_scripts.h"
#include "artifacts/artifact_strike_scripts.h"
#include "artifacts/artifact_turn_scripts.h"

void ArtifactScriptRegistry::Add(const std::string& className, Factory factory) {
  if (!factory) throw std::logic_error("Artifact script " + className + " has no factory");
  // When the name is taken, emplace keeps the first factory and returns false in second, so a
  // later family can't silently replace an earlier one's script.
  if (!_factories.emplace(className, std::move(factory)).second)
    throw std::logic_error("Artifact script " + className + " is listed twice");
}

std::vector<std::string> ArtifactScriptRegistry::Names() const {
  std::vector<std::string> out;
  out.reserve(_factories.size());
  for (const auto& [name, factory] : _factories) out.push_back(name);
  return out;
}

// The caller owns the script returned; owner and artifact go to the factory unchecked.
std::unique_ptr<BaseArtifactScript> ArtifactScriptRegistry::Create(const std::string& className, HeroVisual* owner,
                                                                   ArtifactAsset* artifact) const {
  auto it = _factories.find(className);
  if (it == _factories.end()) throw std::out_of_range("No artifact script class named \"" + className + "\"");
  return it->second(owner, artifact);
}

const ArtifactScriptRegistry& ArtifactScriptRegistry::Shared() {
  // The lambda fills a local registry so that the static can be const. Initialisation runs once
  // even with several threads; if a registration throws, the next call starts again from an empty
  // registry.
  static const ArtifactScriptRegistry shared = [] {
    ArtifactScriptRegistry r;
    RegisterArtifactScripts(r);
    return r;
  }();
  return shared;
}

void RegisterArtifactScripts(ArtifactScriptRegistry& registry) {
  // The script families add their Register functions here as they arrive.
  RegisterArtifactFlagScripts(registry);
  RegisterArtifactTurnScripts(registry);
  RegisterArtifactCardScripts(registry);
  RegisterArtifactCombatScripts(registry);
  RegisterArtifactRuleScripts(registry);
  RegisterArenaInjuries(registry);
  RegisterArtifactHandScripts(registry);
  RegisterArtifactCastScripts(registry);
  RegisterArtifactHitScripts(registry);
  RegisterArtifactStartScripts(registry);
  RegisterArtifactMinionScripts(registry);
  RegisterArtifactBlowScripts(registry);
  RegisterArtifactTurnStartScripts(registry);
  RegisterArtifactPlayScripts(registry);
  RegisterArtifactFateScripts(registry);
  RegisterArtifactOwnerCardScripts(registry);
  RegisterArtifactStrikeScripts(registry);
  RegisterArtifactRoundScripts(registry);
}
