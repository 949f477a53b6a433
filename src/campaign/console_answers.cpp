/*
 * Fills the console's service slots with functions that reach the current profile and the hero,
 * achievement and artifact collections. They run long after Install, so each looks the profile up
 * when called and does not hold on to one. Without a profile the questions answer false or 0,
 * while the changes throw std::runtime_error.
 */
#include "campaign/console_answers.h"

#include <memory>
#include <stdexcept>

#include "campaign/achievements/achievements.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/console/console.h"
#include "foundation/types/campaign_types.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"

namespace console_answers {

namespace {

// Every hero, every achievement, Apex beaten and the three provinces' progress full; the
// artifacts' locks follow. The steps done before a failure stay done.
void UnlockAll() {
  HeroCollection& heroes = HeroCollection::Instance();
  // Must precede the loop, which lists only unlocked heroes; in the other order the newly unlocked
  // ones would miss their XP.
  heroes.UnlockAll();
  for (const std::shared_ptr<HeroAsset>& hero : heroes.All(HeroCollection::Source::Unlocked))
    if (hero) heroes.SetXP(*hero, HeroCollection::MAX_XP);
  if (AchievementManager* manager = AchievementManager::Instance())
    for (const auto& achievement : manager->List())
      if (achievement) achievement->Unlock();
  Profile* profile = Profile::Current();
  if (!profile) throw std::runtime_error("unlockAll: no profile is loaded");
  // Set before the provinces because nothing here saves it separately: the saves made in the loop
  // below write it out.
  profile->HighestDifficultyBeaten = GameDifficulty::Apex;
  for (Province province : {Province::Vaviru, Province::Scorched_Lands, Province::Uzir})
    profile->SetXP_Province(province, Profile::MAX_PROVINCE_XP);  // each saves the profile
  // Comes last, so that it works from the progress set above.
  ArtifactCollection::Instance().UpdateLocked();
}

}  // namespace

void Install() {
  Console::Services& services = Console::services();
  services.hasProfile = [] { return Profile::Current() != nullptr; };
  services.getMaxApexLevels = [] {
    const Profile* profile = Profile::Current();
    return profile ? profile->MaxApexLevels : 0;
  };
  services.setMaxApexLevels = [](int levels) {
    Profile* profile = Profile::Current();
    if (!profile) throw std::runtime_error("apexLevel: no profile is loaded");
    profile->MaxApexLevels = levels;
    profile->Save();
  };
  services.unlockAll = UnlockAll;
}

}  // namespace console_answers
