#pragma once
// The script table's families: each answers the script of the kinds it owns, null for the others.
// Internal to the bane asset.

#include <memory>

#include "foundation/banes/bane_asset.h"

// Campaign, economy and Arena scripts.
std::unique_ptr<BaneAsset::BaseBane> MakeCampaignBaneScript(BaneAsset* data, BaneAsset::ID id);
// Scripts that act on a battle.
std::unique_ptr<BaneAsset::BaseBane> MakeBattleBaneScript(BaneAsset* data, BaneAsset::ID id);
