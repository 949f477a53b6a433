#pragma once
// The smallest whole battle scene: three knights (the local side) against three ghouls (the
// enemy side), 80 health each, built from code with no content folder of its own. The ghouls are
// monsters, whose max health reads the act bonus table of the shipped content, so the content's
// asset types are registered first, as the game registers them when it boots.

#include <memory>
#include <string>

#include "battle/battle_scene.h"
#include "engine/core/object.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/assets/hero_asset.h"

namespace test_support {

inline std::shared_ptr<HeroAsset> SceneHeroAsset(const std::string& name, HeroType type) {
  auto a = std::make_shared<HeroAsset>();
  a->name = name;
  a->Type = type;
  a->MaxHealth = 80;
  return a;
}

inline BattleSceneSetup KnightsAgainstGhoulsSetup() {
  RegisterFoundationAssetTypes();
  BattleSceneSetup setup;
  for (int i = 1; i <= 3; ++i) {
    setup.localHeroes.push_back(SceneHeroAsset("Knight" + std::to_string(i), HeroType::Hero));
    setup.enemyHeroes.push_back(SceneHeroAsset("Ghoul" + std::to_string(i), HeroType::Monster));
  }
  return setup;
}

inline BattleScene BuildKnightsAgainstGhouls() { return BuildBattleScene(KnightsAgainstGhoulsSetup()); }

// An object under the scene's root for what the run manager's object carries in a run (the
// battle's queue, an objective), in a scene without the run.
inline engine::GameObject* RunObject(const BattleScene& scene) {
  return engine::GameObject::Create("Gauntlet", scene.root->transform());
}

}  // namespace test_support
