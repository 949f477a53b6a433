#include "campaign/achievements/achievements.h"

#include <algorithm>
#include <map>

#include "battle/game_manager.h"
#include "engine/core/strings.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/events/base_event.h"
#include "foundation/localization/key_or_plain.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "persistence/profiles.h"
#include "ui/achievements/achievement_screens.h"
#include "ui/shell/message_box.h"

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
  if (ID.empty())
    r.Problem("ID", "the achievement has no ID: a new one is made, so its progress is not found again next time");
  EnsureId(ID);
}

AchievementDB::AchievementEntry AchievementAsset::Entry() const { return AchievementDB::Instance().Get(ID); }

float AchievementAsset::Progress() const {
  return std::clamp(static_cast<float>(Current()) / static_cast<float>(std::max(1, _goal)), 0.0f, 1.0f);
}

std::string AchievementAsset::Name() const { return KeyOrPlain(_keyName, _name); }
std::string AchievementAsset::Description() const { return KeyOrPlain(_keyDescription, _description); }
std::string AchievementAsset::Reward() const { return KeyOrPlain(_keyReward, _reward); }

std::shared_ptr<AchievementAsset> AchievementAsset::Clone() const { return std::make_shared<AchievementAsset>(*this); }

void AchievementAsset::Activate(GameObject* host) {
  if (Entry().Earned) return;
  const std::string className = std::string(Achievements::AchievementRegistry::PREFIX) + _script;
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

namespace {

// The game scene's toaster, made under the game manager on first use, and the scene's reward
// panel template that a tapped toast opens.
UIToaster* GameToaster(GameManager& gm) {
  UIAchievementReward::EnsureTemplate();
  if (UIToaster* t = gm.gameObject()->GetComponentInChildren<UIToaster>(true)) return t;
  return UIToaster::Create(gm.transform());
}

}  // namespace

void AchievementAsset::ShowRewardNotification() {
  try {
    GameManager* gm = GameManager::Instance;
    if (!gm || gm->destroying()) return;
    GameToaster(*gm)->Add(Format("{0} {1}", Name(), Localizer::Get("Achievement_Completed")), 2, 1,
                          TipType::Achievement, Clone());
  } catch (const std::exception& e) {
    GameLog::Error("Achievement " + _name + ": the toast cannot be shown: " + e.what());
  }
}

void AchievementAsset::ShowReward() {
  try {
    UIAchievementReward* panel = UIAchievementReward::Open();
    if (panel) panel->Load(*this);
  } catch (const std::exception& e) {
    GameLog::Error("Achievement " + _name + ": the reward panel cannot be opened: " + e.what());
  }
}

void RegisterAchievementAssetType() {
  AssetTypes::Register("AchievementAsset", [] { return std::make_unique<AchievementAsset>(); });
}
