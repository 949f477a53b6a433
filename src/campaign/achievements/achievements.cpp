/*
 * Reads achievement records from content and ties each to its stored progress and its counting
 * behaviour. The asset holds no progress itself: Entry fetches the row by ID, so clones of one
 * asset share one count. Activate makes the behaviour for an unearned achievement, while Unlock
 * writes an earned row directly.
 */
#include "campaign/achievements/achievements.h"

#include <algorithm>
#include <map>

#include "campaign/run/run_screens_popups.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/events/base_event.h"
#include "foundation/localization/key_or_plain.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "persistence/profiles.h"

using namespace engine;

// ---------------------------------------------------------------- the asset

void AchievementAsset::Read(JsonReader& r) {
  r.Read("ID", ID);
  r.Read("_name", _name);
  r.Read("_description", _description);
  r.ReadInRange("_goal", _goal, 1, 1000000000);
  r.Read("_reward", _reward);
  r.Read("_script", _script);
  r.Read("Image", Image);
  r.Read("_keyName", _keyName);
  r.Read("_keyDescription", _keyDescription);
  r.Read("_keyReward", _keyReward);
  // The test has to come before EnsureId, which fills an empty ID and would hide the problem.
  if (ID.empty())
    r.Problem("ID", "the achievement has no ID: a new one is made, so its progress is not found again next time");
  EnsureId(ID);
}

AchievementDB::AchievementEntry AchievementAsset::Entry() const { return AchievementDB::Instance().Get(ID); }

float AchievementAsset::Progress() const {
  // A count of 3 with goal 4 gives 0.75, and 12 with goal 10 is cut to 1. The floor of 1 on the
  // goal prevents a division by zero.
  return std::clamp(static_cast<float>(Current()) / static_cast<float>(std::max(1, _goal)), 0.0f, 1.0f);
}

std::string AchievementAsset::Name() const { return KeyOrPlain(_keyName, _name); }
std::string AchievementAsset::Description() const { return KeyOrPlain(_keyDescription, _description); }
std::string AchievementAsset::Reward() const { return KeyOrPlain(_keyReward, _reward); }

// Copying does not carry over the source's shared ownership; make_shared gives the clone its own,
// which weak_from_this in Activate needs.
std::shared_ptr<AchievementAsset> AchievementAsset::Clone() const { return std::make_shared<AchievementAsset>(*this); }

void AchievementAsset::Activate(GameObject* host) {
  if (Entry().Earned) return;
  const std::string className = std::string(Achievements::AchievementRegistry::PREFIX) + _script;
  // Leaving before the object is made avoids an empty child, and ensures that Create below finds
  // the class.
  if (!Achievements::AchievementRegistry::Contains(className)) return;
  GameObject* go = GameObject::Create(name, host ? host->transform() : nullptr);
  Achievements::BaseAchievement* behaviour = Achievements::AchievementRegistry::Create(className, go);
  // The behaviour serves this working copy (a copy of it when nothing shares this one).
  behaviour->Asset = weak_from_this().lock();
  if (!behaviour->Asset) behaviour->Asset = Clone();
  behaviour->Init();
}

void AchievementAsset::Unlock() {
  AchievementDB::AchievementEntry row = Entry();
  row.Earned = true;
  row.Current = _goal;
  row.Save();
}

void AchievementAsset::ShowRewardNotification() {
  try {
    // Exceptions stop here, so a failing toast does not keep Set from updating its display values.
    if (AchievementToasts* toasts = AchievementToasts::Of(AchievementManager::Instance())) toasts->ShowEarned(*this);
  } catch (const std::exception& e) {
    GameLog::Error("Achievement " + _name + ": the toast cannot be shown: " + e.what());
  }
}

void RegisterAchievementAssetType() {
  AssetTypes::Register("AchievementAsset", [] { return std::make_unique<AchievementAsset>(); });
}
