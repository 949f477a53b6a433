#pragma once
// What the data assets ask of the services around them: the card and artifact catalogues, the
// content registry's skins, the hero collection, the current profile and the localizer.
//
// Those services live in other parts of the game and are set up after the assets are loaded, so
// each is reached through a replaceable function here. A service that is not set answers as the
// service does when it holds nothing (no card, XP 0, no profile, the key as its own text). The
// owning service sets its entry when it is created; tests set only what they need.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/boundary/boundary_answer.h"

class CardAsset;
class CardSkinAsset;
class ArtifactAsset;
class HeroAsset;
class HeroPathAsset;
class HeroSkinAsset;
enum class Province : int;

struct AssetServices {
  // Card catalogue: a copy of the card of that asset name / id; with the fallback flag, the default
  // card's copy when there is none (and the catalogue logs the miss).
  BoundaryAnswer<std::shared_ptr<CardAsset>(const std::string& name, bool returnDefault)> CardFromName{
      "AssetServices.CardFromName"};
  BoundaryAnswer<std::shared_ptr<CardAsset>(const std::string& id, bool returnDefault)> CardFromID{
      "AssetServices.CardFromID"};
  // Whether the catalogue knows a card of that asset name (asked quietly: no miss is logged).
  BoundaryAnswer<bool(const std::string& name)> CardNameExists{"AssetServices.CardNameExists"};
  // Artifact catalogue: the catalogue's own artifact of that asset name / id, or null.
  BoundaryAnswer<std::shared_ptr<ArtifactAsset>(const std::string& name)> ArtifactFromName{
      "AssetServices.ArtifactFromName"};
  BoundaryAnswer<std::shared_ptr<ArtifactAsset>(const std::string& id)> ArtifactFromID{"AssetServices.ArtifactFromID"};

  // Content registry: the skin of (skin id, asking asset's name) and a hero's default skin (the
  // registry sets these while it lives).
  BoundaryAnswer<std::shared_ptr<CardSkinAsset>(const std::string& skinID, const std::string& name)> CardSkin{
      "AssetServices.CardSkin"};
  BoundaryAnswer<std::shared_ptr<HeroSkinAsset>(const HeroAsset& hero)> HeroSkin{"AssetServices.HeroSkin"};

  // Hero collection.
  BoundaryAnswer<int(const HeroAsset& hero)> HeroXP{"AssetServices.HeroXP"};
  BoundaryAnswer<std::shared_ptr<HeroPathAsset>(const HeroAsset& hero)> GetCurrentPath{"AssetServices.GetCurrentPath"};
  BoundaryAnswer<void(const HeroAsset& hero, const std::shared_ptr<HeroPathAsset>& path)> SetCurrentPath{
      "AssetServices.SetCurrentPath"};
  BoundaryAnswer<std::shared_ptr<ArtifactAsset>(const HeroAsset& hero)> GetHeirloom{"AssetServices.GetHeirloom"};
  BoundaryAnswer<void(const HeroAsset& hero, const std::shared_ptr<ArtifactAsset>& artifact)> SetHeirloom{
      "AssetServices.SetHeirloom"};
  BoundaryAnswer<std::vector<std::shared_ptr<CardAsset>>(const HeroAsset& hero)> PurchasedAbilities{
      "AssetServices.PurchasedAbilities"};
  BoundaryAnswer<bool()> HeroCollectionLoading{"AssetServices.HeroCollectionLoading"};

  // Current profile: whether one is loaded, its progress (0..1) in a province and its mastery level.
  BoundaryAnswer<bool()> HasProfile{"AssetServices.HasProfile"};
  BoundaryAnswer<float(Province province)> ProvinceProgress{"AssetServices.ProvinceProgress"};
  BoundaryAnswer<int()> MasteryLevel{"AssetServices.MasteryLevel"};

  // Run manager: the run's progress, threat turns over the maximum, 0..1 (0 outside a run).
  BoundaryAnswer<float()> RunProgress{"AssetServices.RunProgress"};

  // Localizer: the text of a key in the current language (the game's localizer when not set).
  BoundaryAnswer<std::string(const std::string& key)> Localize{"AssetServices.Localize"};

  static AssetServices& Get();
  // Back to "nothing is set up" (tests, and a fresh application).
  static void Reset();
};

// The localized text of a key.
std::string LocalizeKey(const std::string& key);
