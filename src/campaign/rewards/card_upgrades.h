#pragma once
// Upgrading the squad's abilities: the story encounter's random upgrades and the card-upgrade
// picker of towns both change a card the same way, here.

#include <memory>
#include <vector>

#include "engine/core/math.h"

class ArtifactAsset;

namespace CardUpgrades {

// The squad's abilities that can be upgraded, in order: those in the backpack, then those the
// heroes carry (the backpack holds only the cards no hero carries); not yet upgraded (no "+" in
// the name), not ultimates, with an upgrade in the catalogue. Each once.
std::vector<std::shared_ptr<ArtifactAsset>> Candidates();

// The ability upgraded in place: on the hero that carries it (taken off, the upgrade put on) or in
// the backpack (its card flying from `from`). A card every class may carry stays so once upgraded.
// Returns the new artifact, or null when the card has no upgrade (nothing changes then).
std::shared_ptr<ArtifactAsset> Upgrade(const std::shared_ptr<ArtifactAsset>& artifact, const engine::Vector3& from);

}  // namespace CardUpgrades
