/*
 * Ties the asset types to the life of the application: one call registers them with the engine and
 * adds a reset hook, and the hook drops the shared records so that the next run loads its own.
 */
#include "foundation/assets/foundation_assets.h"

#include "foundation/banes/bane_asset.h"

#include "engine/core/application.h"

#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/rune_asset.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"

void RegisterFoundationAssetTypes() {
  RegisterCardAssetTypes();
  RegisterArtifactAssetTypes();
  RegisterHeroAssetTypes();
  RegisterEconomyAssetTypes();
  RegisterCollectionAssetTypes();
  RegisterRuneAssetTypes();
  RegisterBaneAssetTypes();
  RegisterGauntletStoryAssetType();
  RegisterGauntletItemAssetType();
  GlobalSettings::RegisterAssetType();
  Art::RegisterAssetType();
  // The shared records belong to one application run; the next one loads its own.
  static bool hooked = false;
  // Without this flag a second registration in the same process would add a second hook, and the
  // reset would run twice.
  if (!hooked) {
    hooked = true;
    engine::Application::AddResetHook([] { ResetFoundationAssetState(); });
  }
}

void ResetFoundationAssetState() {
  // An EconomyAsset pointer held across the reset still refers to the old copy; fetch it again
  // with Get.
  EconomyAsset::Forget();
  MonsterActBonusesAsset::Forget();
  RollTable::Forget();
  EmoteAsset::ClearAll();
  CurrencyAsset::ClearAll();
  RuneAsset::ClearAll();
  AssetServices::Reset();
}
