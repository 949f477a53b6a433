// A data asset file of the content folder, read through Resources and the asset type its "type"
// names, beside a copy of the first battle's content so that the references it makes resolve.
// Each input gets an application of its own, so nothing read for one input serves another.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "battle/challenges/battle_challenge_asset.h"
#include "battle/minion_status.h"
#include "campaign/battle/battle_setup.h"
#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/banes/bane_asset.h"
#include "fuzz/fuzz_targets.h"
#include "support/checkout_paths.h"
#include "ui/battle/first_battle.h"

namespace fuzz {

int DataAsset(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const std::string content = [] {
    const std::string dir = ScratchFolder() + "/asset-content";
    fs::copy(std::string(SHARDLANE_FIXTURES_DIR) + "/first_battle", dir, fs::copy_options::recursive);
    fs::create_directories(dir + "/Fuzz");
    RegisterFoundationAssetTypes();
    RegisterBattleChallengeAssetTypes();
    RegisterAudioLayer();
    RegisterBaneAssetTypes();
    RegisterMinionAssetTypes();
    RegisterFirstBattleContent();
    return dir;
  }();
  std::ofstream(content + "/Fuzz/Input.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::ApplicationOptions options;
  options.contentPath = content;
  options.dataPath = ScratchFolder() + "/asset-data";
  engine::Application app(options);
  std::shared_ptr<engine::Asset> asset = engine::Resources::Load("Fuzz/Input");
  Check(engine::Resources::Load("Fuzz/Input") == asset, "a second look-up answers what the first did");
  // What an asset names is resolved on first use: use the references of the kinds that have them.
  if (auto hero = std::dynamic_pointer_cast<HeroAsset>(asset)) {
    hero->AllCards();
    hero->Ultimate();
  } else if (auto wave = std::dynamic_pointer_cast<GauntletWave>(asset)) {
    wave->ToSquad();
  }
  return 0;
}

}  // namespace fuzz

SHARDLANE_FUZZ_ENTRY(fuzz::DataAsset)
