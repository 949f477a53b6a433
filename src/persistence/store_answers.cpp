/*
 * Connects the function slots that lower layers call to the card list, the artifact and hero
 * collections and the current profile. Install fills the slots and Uninstall sets the same ones
 * back to null, so a slot added to one must be added to the other. The lambdas capture nothing and
 * look up their collection or profile when called, so Install itself reads no catalogue and a
 * later change of profile is seen at once. One flag, shared with a reset hook, records whether the
 * answers are in place.
 */
#include "persistence/store_answers.h"

#include "engine/core/application.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_services.h"
#include "foundation/content/card_list.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/events/record_services.h"
#include "foundation/helpers/test_components.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"

namespace store_answers {

namespace {
// Set by Install, cleared by Uninstall and by the application's reset (which clears the answers).
bool& InstalledFlag() {
  // The comma expression registers the hook and then yields false as the starting value. As the
  // initializer of a static it runs once, on the first call, so repeated installs don't pile up
  // hooks.
  static bool installed = (engine::Application::AddResetHook([] { InstalledFlag() = false; }), false);
  return installed;
}
}  // namespace

// Calling it again just assigns the same answers again.
void Install() {
  InstalledFlag() = true;
  AssetServices& assets = AssetServices::Get();
  assets.CardFromID = [](const std::string& id, bool returnDefault) {
    return CardList::Instance().FromID(id, returnDefault);
  };
  assets.CardFromName = [](const std::string& name, bool returnDefault) {
    return CardList::Instance().FromName(name, returnDefault);
  };
  assets.CardNameExists = [](const std::string& name) { return CardList::Instance().HasName(name); };
  GlobalDataHolder::CardListLoadCount = [] { return CardList::Instance().LoadCount(); };

  assets.ArtifactFromID = [](const std::string& id) { return ArtifactCollection::Instance().FromID(id); };
  assets.ArtifactFromName = [](const std::string& name) { return ArtifactCollection::Instance().FromName(name); };
  // The catalogue's own artifacts are authored data that live as long as the catalogue.
  EventRecordServices::Get().artifactById = [](const std::string& id) {
    return ArtifactCollection::Instance().FromID(id).get();
  };
  // The chance is read from the collection at each call, so a value stored through the setter
  // below shows in the next read.
  BaneServices::Get().GetReduceUpdgradeChance = [] { return ArtifactCollection::Instance().ReduceUpdgradeChance; };
  BaneServices::Get().SetReduceUpdgradeChance = [](float f) {
    ArtifactCollection::Instance().ReduceUpdgradeChance = f;
  };

  assets.HeroXP = [](const HeroAsset& hero) { return HeroCollection::Instance().GetXP(hero); };
  assets.GetCurrentPath = [](const HeroAsset& hero) { return HeroCollection::Instance().GetCurrentPath(hero); };
  assets.SetCurrentPath = [](const HeroAsset& hero, const std::shared_ptr<HeroPathAsset>& path) {
    // The collection receives a bare pointer, and an empty shared pointer arrives as null.
    // SetHeirloom below passes its artifact the same way.
    HeroCollection::Instance().SetCurrentPath(hero, path.get());
  };
  assets.GetHeirloom = [](const HeroAsset& hero) { return HeroCollection::Instance().GetHeirloom(hero); };
  assets.SetHeirloom = [](const HeroAsset& hero, const std::shared_ptr<ArtifactAsset>& artifact) {
    HeroCollection::Instance().SetHeirloom(hero, artifact.get());
  };
  assets.PurchasedAbilities = [](const HeroAsset& hero) {
    return HeroCollection::Instance().GetPurchasedAbilities(hero);
  };
  assets.HeroCollectionLoading = [] { return HeroCollection::Loading; };

  // The stated return type converts the Profile pointer to the SettingsProfile pointer that the
  // settings work with.
  Settings::CurrentProfile = []() -> SettingsProfile* { return Profile::Current(); };
  assets.HasProfile = [] { return Profile::Current() != nullptr; };
  assets.ProvinceProgress = [](Province p) {
    Profile* profile = Profile::Current();
    // With no current profile the answer is 0, so callers need not ask HasProfile first;
    // MasteryLevel does the same.
    return profile ? profile->GetProvinceProgress(p) : 0.0f;
  };
  assets.MasteryLevel = [] {
    Profile* profile = Profile::Current();
    return profile ? profile->MasteryLevel : 0;
  };
  // The test scenes number their slots from 0 (1 is slot Two).
  ProfileSlotTestLoader::LoadProfileSlot = [](int slot) {
    // Profile slot IDs are one higher than the scene's numbers: 0 becomes ID 1 and 1 becomes ID 2.
    ProfilesManager::LoadProfile(static_cast<ProfileSlotID>(slot + 1));
  };
}

// Reports the flag only and does not inspect the slots, so a single answer replaced elsewhere goes
// unnoticed.
bool Installed() { return InstalledFlag(); }

// Clears the slots whatever the flag says, including one that other code has filled since. Callers
// that test a slot before use, as the squad's lookups do, then find nothing.
void Uninstall() {
  InstalledFlag() = false;
  AssetServices& assets = AssetServices::Get();
  assets.CardFromID = nullptr;
  assets.CardFromName = nullptr;
  assets.CardNameExists = nullptr;
  GlobalDataHolder::CardListLoadCount = nullptr;
  assets.ArtifactFromID = nullptr;
  assets.ArtifactFromName = nullptr;
  EventRecordServices::Get().artifactById = nullptr;
  BaneServices::Get().GetReduceUpdgradeChance = nullptr;
  BaneServices::Get().SetReduceUpdgradeChance = nullptr;
  assets.HeroXP = nullptr;
  assets.GetCurrentPath = nullptr;
  assets.SetCurrentPath = nullptr;
  assets.GetHeirloom = nullptr;
  assets.SetHeirloom = nullptr;
  assets.PurchasedAbilities = nullptr;
  assets.HeroCollectionLoading = nullptr;
  Settings::CurrentProfile = nullptr;
  assets.HasProfile = nullptr;
  assets.ProvinceProgress = nullptr;
  assets.MasteryLevel = nullptr;
  ProfileSlotTestLoader::LoadProfileSlot = nullptr;
}

}  // namespace store_answers
