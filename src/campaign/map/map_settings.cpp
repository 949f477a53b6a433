/*
 * Picks a minion level's card: the scene's own if that slot is set, else the global settings'
 * default, or null without them.
 */
#include "campaign/map/map_settings.h"

#include "foundation/assets/card_asset.h"
#include "foundation/presentation/global_settings.h"

std::shared_ptr<CardAsset> MapSettings::MinionOfLevel(int level) const {
  // Keeps the index within 0 to 3: level 4 reads slot 3.
  if (level < 1 || level > 4) return nullptr;
  if (const auto& own = _minion_Level[static_cast<size_t>(level - 1)]) return own;
  GlobalSettings* gs = GlobalSettings::Instance();
  if (!gs) return nullptr;
  switch (level) {
    case 1: return gs->Minion_Level1.get();
    case 2: return gs->Minion_Level2.get();
    case 3: return gs->Minion_Level3.get();
    default: return gs->Minion_Level4.get();
  }
}
