#pragma once
// Consumables given as rewards: the catalogue's consumables of a rarity and one drawn for a reward
// card (the rarity raised a step by the catalogue's upgrade chance). Its card laid face up on a
// reward card is a screen's (UIGauntletConsumableCard::Grant).

#include <memory>
#include <vector>

class GauntletItem;
namespace Artifact {
enum class Rarity : int;
}

namespace reward_consumables {

// The consumables of the content's list that have the rarity, in the list's order.
std::vector<std::shared_ptr<GauntletItem>> OfRarity(Artifact::Rarity rarity);

// One consumable for a reward card: the rarity (None: drawn from the run's odds) is raised a step
// when a random value falls below the catalogue's upgrade chance (upgraded then tells so), and one
// of that rarity is drawn uniformly. None when the list has no consumable of the rarity.
std::shared_ptr<GauntletItem> Draw(Artifact::Rarity rarity, bool* upgraded = nullptr);

}  // namespace reward_consumables
