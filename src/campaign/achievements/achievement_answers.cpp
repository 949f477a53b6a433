/*
 * Connects hero skins and profile loading to the achievements through two static callbacks, which
 * Install sets and Uninstall clears.
 */
#include "campaign/achievements/achievement_answers.h"

#include <memory>
#include <string>

#include "campaign/achievements/achievements.h"
#include "engine/core/resources.h"
#include "foundation/assets/hero_asset.h"
#include "persistence/profiles.h"

namespace achievement_answers {

void Install() {
  HeroSlateSkinAsset::AchievementEarned = [](const std::string& achievement) {
    std::shared_ptr<AchievementAsset> asset = engine::Resources::Load<AchievementAsset>(achievement);
    // A name that loads no asset counts as not earned.
    return asset && asset->Earned();
  };
  ProfilesManager::ProfileLoaded = [] {
    // Does nothing when a profile loads while no manager exists.
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->Refresh();
  };
}

void Uninstall() {
  HeroSlateSkinAsset::AchievementEarned = nullptr;
  ProfilesManager::ProfileLoaded = nullptr;
}

}  // namespace achievement_answers
