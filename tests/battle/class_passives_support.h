#pragma once
// A fresh application whose content folder holds only the monster act bonus tables a test
// writes, two stand-in sides, and heroes made as the hero template makes them: a HeroStatus, an
// IDHolder, the HeroVisual and its HeroPassive holder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/card_logic.h"
#include "battle/class_passives.h"
#include "battle/hero_status.h"
#include "battle/id_factory.h"
#include "board/hero_visual.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/record_services.h"
#include "support/app_fixture.h"
#include "support/battle_fakes.h"

namespace passives_test {

class ClassPassivesTest : public test_support::LoggedAppTest, public test_support::BattleSides {
 protected:
  void SetUp() override {
    dir = test_support::FreshTestDir("shardlane_passives");
    std::filesystem::create_directories(dir / "content");
    engine::ApplicationOptions o;
    o.contentPath = (dir / "content").string();
    o.isEditor = true;
    OpenAppOnDir(o);
    CaptureLogs();
    RegisterFoundationAssetTypes();
    IDFactory::Clear();
    MonsterActBonusesAsset::Forget();
    MakeSides();
  }

  void TearDown() override {
    IDFactory::Clear();
    CardLogic::Clear();
    MonsterActBonusesAsset::Forget();
    AssetServices::Get().CardFromID = nullptr;
    ClearSides();
    CloseApp();
  }

  // A bonus table whose act n runs from base + 10(n-1) to base + 10(n-1) + 8.
  void WriteBonusTable(const std::string& tier, int base) {
    std::filesystem::create_directories(dir / "content" / "Monster Act Bonuses");
    std::ofstream f(dir / "content" / "Monster Act Bonuses" / (tier + ".json"));
    f << R"({"type": "MonsterActBonusesAsset")";
    for (int act = 1; act <= 4; ++act) {
      const int lo = base + 10 * (act - 1);
      f << ", \"_act" << act << "_HP\": {\"_min\": " << lo << ", \"_max\": " << lo + 8 << "}";
    }
    f << "}";
  }

  static std::shared_ptr<HeroAsset> Asset(HeroType type, HeroDifficulty difficulty, int maxHealth) {
    auto a = std::make_shared<HeroAsset>();
    a->name = "Grunt";
    a->Type = type;
    a->HeroDifficulty = difficulty;
    a->MaxHealth = maxHealth;
    return a;
  }

  HeroVisual* MakeHero(std::shared_ptr<HeroAsset> asset, Player* side, const std::string& name = "Hero") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<HeroStatus>();
    go->AddComponent<IDHolder>();
    auto* hero = go->AddComponent<HeroVisual>();  // which adds its passive holder
    hero->heroAsset = std::move(asset);
    hero->SetOwner(side);
    return hero;
  }
};

}  // namespace passives_test
