/*
 * Filters the content's consumables by rarity and draws one of them for a reward, after rolling
 * the rarity if none is given and perhaps raising it one step.
 */
#include "campaign/rewards/reward_consumables.h"

#include <string>

#include "engine/core/random.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/roll_table.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "persistence/artifact_collection.h"

namespace reward_consumables {

std::vector<std::shared_ptr<GauntletItem>> OfRarity(Artifact::Rarity rarity) {
  std::vector<std::shared_ptr<GauntletItem>> out;
  if (const GlobalSettings* gs = GlobalSettings::Instance())
    for (const auto& ref : gs->ConsumableList)
      if (std::shared_ptr<GauntletItem> item = ref.get())
        if (item->Rarity == rarity) out.push_back(item);
  return out;
}

std::shared_ptr<GauntletItem> Draw(Artifact::Rarity rarity, bool* upgraded) {
  if (rarity == Artifact::Rarity::None) rarity = RollTable::Rarity();
  // With a chance of 0.25, a roll of 0.1 raises the rarity and a roll of 0.25 does not.
  const bool up = ArtifactCollection::Instance().AbilityUpgradeChance > engine::Random::value();
  if (up) rarity = static_cast<Artifact::Rarity>(static_cast<int>(rarity) + 1);
  // Set before the lookup, so it can be true even when null is returned.
  if (upgraded) *upgraded = up;
  const auto candidates = OfRarity(rarity);
  if (candidates.empty()) {
    GameLog::Normal("Reward consumable: the content has no consumable of rarity " +
                    std::to_string(static_cast<int>(rarity)) + "; none is given");
    return nullptr;
  }
  // The upper bound is exclusive, so size() never comes up as an index.
  return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace reward_consumables
