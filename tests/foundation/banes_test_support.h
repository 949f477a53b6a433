#pragma once
// A fresh application over a small content folder with an economy, the bane asset type
// registered, an empty active list and no outside services; the engine log is captured (the
// application runs as the editor, so game-log entries reach it too).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/banes/bane_services.h"
#include "support/app_fixture.h"

class BanesTest : public test_support::AppTest {
 protected:
  std::vector<std::pair<engine::LogType, std::string>> log;

  void SetUp() override {
    dir = test_support::FreshContentDir("shardlane_banes");
    RegisterFoundationAssetTypes();
    RegisterBaneAssetTypes();
    ResetFoundationAssetState();
    Write("Economy", R"({"type": "EconomyAsset", "MAX_CORRUPTION": 60, "RIFT_DAMAGE": 10,
      "GOLD_TRASH_EASY_MIN": 20, "GOLD_TRASH_EASY_MAX": 40, "GOLD_ELITE_EASY_MIN": 25, "GOLD_ELITE_EASY_MAX": 35,
      "ABILITY_COMMON_COST": 125, "ARTIFACT_COMMON_COST": 100,
      "INN_HEAL_AMOUNT": 50, "INN_CHARGES": 3, "ABILITY_SHOP_UPGRADE_CHARGES": 1, "ShardBattle_AfterBattleHeal": 12,
      "Campsite_Team_Heal_All": 0.5, "Fragment_Reward": 5, "Portal_Teleport_Cost": 150,
      "Alchemist_Reroll_Cost": 200, "Hazard_Drop_Steps": 10, "Wound_Damage_Percent": 0.2})");
    engine::ApplicationOptions o = test_support::ContentAppOptions(dir);
    o.isEditor = true;
    app = std::make_unique<engine::Application>(o);
    CaptureLog([this](const std::string& m, engine::LogType t) { log.emplace_back(t, m); });
  }

  void TearDown() override {
    ResetFoundationAssetState();
    CloseApp();
  }

  void Write(const std::string& path, const std::string& json) {
    test_support::WriteContentFile(dir, path + ".json", json);
  }

  // A bane made in code, as the picker or the Arena would hold one.
  static std::shared_ptr<BaneAsset> Bane(BaneAsset::ID id, int valuePerRank, int rank, int maxRanks = 5) {
    auto b = std::make_shared<BaneAsset>();
    b->name = BaneAsset::IDName(id);
    b->_effect = id;
    b->_valuePerRank = valuePerRank;
    b->_maxRanks = maxRanks;
    b->CurrentRank(rank);
    return b;
  }

  int Count(engine::LogType type, const std::string& part) const {
    int n = 0;
    for (auto& [t, m] : log) n += t == type && m.find(part) != std::string::npos;
    return n;
  }
  int Errors(const std::string& part = "") const {
    return Count(engine::LogType::Error, part) + Count(engine::LogType::Exception, part);
  }
};
