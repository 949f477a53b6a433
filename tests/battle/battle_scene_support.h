#pragma once
// A battle scene built from code on the small battle fixture content: three heroes with their
// decks for the local side, three monsters for the enemy side. A fresh application per test (an
// editor run, so the game log's entries reach the engine log, where they are collected), run on
// a virtual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "battle/id_factory.h"
#include "battle/map_database.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/run/run_manager_builder.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/record_services.h"
#include "foundation/settings/settings.h"
#include "persistence/squad.h"
#include "support/app_fixture.h"
#include "support/battle_fakes.h"
#include "support/checkout_paths.h"
#include "support/local_account.h"

namespace battlescene_test {

class BattleSceneTest : public test_support::LoggedAppTest {
 protected:
  static constexpr float DT = 0.01f;

  void SetUp() override {
    engine::ApplicationOptions o;
    o.contentPath = std::string(SHARDLANE_FIXTURES_DIR) + "/battle_small";
    OpenLoggedApp("shardlane_battlescene", o);
    RegisterFoundationAssetTypes();
    RegisterMapDatabaseType();
    IDFactory::Clear();
    Settings::GameMode = GameModeID::Gauntlet;
    // A signed-in account on the test's data folder: the run's saves and histories and the hero
    // roster (the fixture's hero and monster collections) are the game's own.
    test_support::SignInLocalAccount();
    for (const char* p : {"Heroes/Warden/Warden", "Heroes/Seer/Seer", "Heroes/Ranger/Ranger"})
      heroAssets.push_back(Hero(p));
    for (const char* p :
         {"Monsters/Bog Lurker/Bog Lurker", "Monsters/Cinder Brute/Cinder Brute", "Monsters/Sand Stalker/Sand Stalker"})
      monsterAssets.push_back(Hero(p));
  }

  void TearDown() override {
    if (scene.root) {
      engine::Destroy(scene.root);
      Frame();
    }
    scene = {};
    Settings::ResetSelections();
    Settings::GameMode = GameModeID::Singleplayer;
    IDFactory::Clear();
    CardLogic::Clear();
    engine::Time::SetTimeScale(1);
    CloseApp();
  }

  static std::shared_ptr<HeroAsset> Hero(const std::string& path) {
    auto a = engine::Resources::Load<HeroAsset>(path);
    EXPECT_TRUE(a) << path;
    return a;
  }
  static std::shared_ptr<CardAsset> Card(const std::string& path) {
    auto c = engine::Resources::Load<CardAsset>(path);
    EXPECT_TRUE(c) << path;
    return c;
  }

  // Builds the scene with the fixture's heroes and monsters (or the given line-ups) and runs the
  // first frame, in which the mode of Settings is activated.
  void Build(bool firstFrame = true) {
    BattleSceneSetup setup;
    setup.localHeroes = heroAssets;
    setup.enemyHeroes = monsterAssets;
    Build(setup, firstFrame);
  }
  void Build(BattleSceneSetup setup, bool firstFrame = true) {
    run_manager_builder::AddTo(setup);  // the run manager, as the run's scenes build it
    scene = BuildBattleScene(setup);
    if (firstFrame) Frame();
  }

  void Frame() { app->Step(DT); }
  void Seconds(float s) {
    for (float t = 0; t < s - 1e-4f; t += DT) Frame();
  }

  int Errors(const std::string& part) const { return Logged(engine::LogType::Error, part); }

  Player* local() const { return scene.local.player; }
  Player* enemy() const { return scene.enemy.player; }
  GameManager* gm() const { return scene.manager; }

  std::vector<std::shared_ptr<HeroAsset>> heroAssets, monsterAssets;
  BattleScene scene;
};

// A squad record as the campaign keeps it: heroes[i] in slot i, with cards[i] as its cards.
inline std::shared_ptr<Squad> MakeSquad(const std::string& name, const std::vector<std::shared_ptr<HeroAsset>>& heroes,
                                        const std::vector<std::vector<std::shared_ptr<CardAsset>>>& cards = {}) {
  auto squad = Squad::CreateEmpty(name);
  for (int i = 0; i < 3; ++i) {
    Squad::Hero* slot = squad->Slot(i);
    slot->Asset = i < static_cast<int>(heroes.size()) ? heroes[i] : nullptr;
    slot->Cards = std::make_shared<std::vector<std::shared_ptr<CardAsset>>>(
        i < static_cast<int>(cards.size()) ? cards[i] : std::vector<std::shared_ptr<CardAsset>>{});
  }
  return squad;
}

// The ids of the squad's heroes, slot by slot ("" for an empty slot).
inline std::vector<std::string> SquadHeroIDs(const Squad& squad) {
  std::vector<std::string> ids;
  for (const Squad::Hero* slot : squad.Heroes()) ids.push_back(slot->ID());
  return ids;
}

}  // namespace battlescene_test
