#pragma once
// Upgrading the squad's abilities: the story encounter's random upgrades and the card-upgrade
// picker of towns both change a card the same way, here.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

class ArtifactAsset;
class HeroDeck;
class HeroVisual;

namespace CardUpgrades {

// The local hero whose deck holds the artifact, with that deck; both null when none does.
std::pair<HeroVisual*, HeroDeck*> CarrierOf(const std::shared_ptr<ArtifactAsset>& artifact);

// The squad's abilities that can be upgraded, in order: those in the backpack's list, then any the
// heroes carry that it does not hold; not yet upgraded (no "+" in the name), not ultimates, with an
// upgrade in the catalogue. Each once.
std::vector<std::shared_ptr<ArtifactAsset>> Candidates();

// Up to count different candidates drawn at random, for a run of random upgrades. With fewer
// candidates than count each is drawn once (drawing one again would upgrade its upgrade, or spend
// an upgrade on nothing) and `who` logs the shortfall.
std::vector<std::shared_ptr<ArtifactAsset>> DrawRandom(int count, const std::string& who);

// The ability upgraded in place: on the hero that carries it (taken off, the upgrade put on) and in
// the backpack's list (the old card out, the upgrade in); its card flies from `from` to the
// backpack's icon. A card every class may carry stays so once upgraded.
// Returns the new artifact, or null when the card has no upgrade (nothing changes then).
std::shared_ptr<ArtifactAsset> Upgrade(const std::shared_ptr<ArtifactAsset>& artifact, const engine::Vector3& from);

}  // namespace CardUpgrades
