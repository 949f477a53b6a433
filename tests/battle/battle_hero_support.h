#pragma once
// A fresh application (an editor run, so log entries reach the engine log, where the fixture
// collects them) with two stand-in sides: the hero only hands its side to the installed services,
// which answer by address. Heroes are made as the hero template makes them: a HeroStatus and an
// IDHolder on the object before the HeroVisual.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/hero_status.h"
#include "battle/id_factory.h"
#include "board/hero_visual.h"
#include "board/id_holder.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/record_services.h"

namespace battlehero_test {

class BattleAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("shardlane_battlehero_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    engine::ApplicationOptions o;
    o.dataPath = dir.string();
    o.isEditor = true;
    app = std::make_unique<engine::Application>(o);
    hook = engine::Application::AddLogMessageReceived(
        [this](const std::string& m, const std::string&, engine::LogType t) { logs.emplace_back(t, m); });
    IDFactory::Clear();

    auto& s = HeroVisualServices::Get();
    s.playerID = [this](Player* p) { return p == local ? 3 : p == enemy ? 2 : -1; };
    s.isLocalPlayer = [this](Player* p) { return p == local; };
    s.isRemote = [this](Player* p) { return p == remote; };
  }

  void TearDown() override {
    IDHolder::Clear();
    IDFactory::Clear();
    HeroVisualServices::Reset();
    EventRecordServices::Get() = EventRecordServices{};
    HeroStatusLinks::HeroID = nullptr;
    HeroStatusLinks::IsLocalSide = nullptr;
    HeroStatusLinks::UpdateHealth = nullptr;
    HeroStatusLinks::AssetName = nullptr;
    HeroStatusLinks::MaxHealth = nullptr;
    HeroStatusLinks::SheetOf = nullptr;
    engine::Application::RemoveLogMessageReceived(hook);
    app.reset();
    std::filesystem::remove_all(dir);
  }

  static std::shared_ptr<HeroAsset> Asset(const std::string& name, HeroType type, int maxHealth) {
    auto a = std::make_shared<HeroAsset>();
    a->name = name;
    a->Type = type;
    a->MaxHealth = maxHealth;
    return a;
  }

  HeroVisual* MakeHero(const std::string& objectName, std::shared_ptr<HeroAsset> asset, Player* side) {
    engine::GameObject* go = engine::GameObject::Create(objectName);
    go->AddComponent<HeroStatus>();
    go->AddComponent<IDHolder>();
    auto* hero = go->AddComponent<HeroVisual>();
    hero->heroAsset = std::move(asset);
    hero->SetOwner(side);
    return hero;
  }

  // Log entries of the type that contain the text.
  int Logged(engine::LogType type, const std::string& part) const {
    int n = 0;
    for (auto& [t, m] : logs)
      if (t == type && m.find(part) != std::string::npos) ++n;
    return n;
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Application> app;
  int hook = -1;
  std::vector<std::pair<engine::LogType, std::string>> logs;

  // Stand-in sides; never dereferenced.
  int localToken = 0, enemyToken = 0, remoteToken = 0;
  Player* local = reinterpret_cast<Player*>(&localToken);
  Player* enemy = reinterpret_cast<Player*>(&enemyToken);
  Player* remote = reinterpret_cast<Player*>(&remoteToken);
};

}  // namespace battlehero_test
