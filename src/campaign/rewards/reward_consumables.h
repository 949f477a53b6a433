#pragma once
// Consumables given as rewards: the catalogue's consumables of a rarity, one drawn for a reward
// card (the rarity raised a step by the catalogue's upgrade chance), and its card laid face up on a
// reward card, which puts a copy into the run's consumables.

#include <memory>
#include <vector>

class GauntletItem;
class UIGauntletConsumableCard;
namespace Artifact {
enum class Rarity : int;
}
namespace engine {
class Transform;
}

namespace reward_consumables {

// The consumables of the content's list that have the rarity, in the list's order.
std::vector<std::shared_ptr<GauntletItem>> OfRarity(Artifact::Rarity rarity);

// One consumable for a reward card: the rarity (None: drawn from the run's odds) is raised a step
// when a random value falls below the catalogue's upgrade chance (upgraded then tells so), and one
// of that rarity is drawn uniformly. None when the list has no consumable of the rarity.
std::shared_ptr<GauntletItem> Draw(Artifact::Rarity rarity, bool* upgraded = nullptr);

// The consumable's card under parent at the scale, face up (no equip group, no dragging); a copy
// of the consumable is raised as gained, which puts it into the run's consumables.
UIGauntletConsumableCard* Grant(const std::shared_ptr<GauntletItem>& item, engine::Transform* parent, float scale);

}  // namespace reward_consumables
