#include "campaign/rewards/reward_consumables.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/roll_table.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "persistence/artifact_collection.h"
#include "ui/widgets/consumable_card.h"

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
  const bool up = ArtifactCollection::Instance().AbilityUpgradeChance > engine::Random::value();
  if (up) rarity = static_cast<Artifact::Rarity>(static_cast<int>(rarity) + 1);
  if (upgraded) *upgraded = up;
  const auto candidates = OfRarity(rarity);
  if (candidates.empty()) {
    GameLog::Normal("Reward consumable: the content has no consumable of rarity " +
                    std::to_string(static_cast<int>(rarity)) + "; none is given");
    return nullptr;
  }
  return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

UIGauntletConsumableCard* Grant(const std::shared_ptr<GauntletItem>& item, engine::Transform* parent, float scale) {
  if (!item || !parent) return nullptr;
  UIGauntletConsumableCard* card = UIGauntletConsumableCard::Create(parent, "ConsumableCard");
  card->Show(static_cast<int>(item->ConsumableType), item, false, false, false);
  card->ToggleEquipButton(false);
  card->DraggingEnabled = false;
  card->transform()->localScale = {scale, scale, 1};
  const std::shared_ptr<GauntletItem> copy = item->Clone();
  EventGauntletItemPurchased::Trigger(card, EventGauntletItemPurchased(copy.get()));
  return card;
}

}  // namespace reward_consumables
