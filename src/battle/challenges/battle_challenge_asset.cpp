/*
 * Reads a challenge's title, type and goal from JSON, and registers the factory with which the
 * engine's asset types make an empty record to read into.
 */
#include "battle/challenges/battle_challenge_asset.h"

#include <memory>

#include "engine/core/json_reader.h"

void BattleChallengeAsset::Read(engine::JsonReader& r) {
  r.Read("_title", _title);
  r.ReadEnum("_typeID", _typeID, {"NoHeroSwap", "NoHeroDeaths", "ComboGoal", "MatchTimeGoal"});
  r.Read("_goal", _goal);
}

void RegisterBattleChallengeAssetTypes() {
  engine::AssetTypes::Register("BattleChallengeAsset", [] { return std::make_unique<BattleChallengeAsset>(); });
}
