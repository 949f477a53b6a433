#pragma once
// A fresh application (an editor run, so log entries reach the engine log, where the fixture
// collects them) with two stand-in sides: the hero only hands its side to the installed services,
// which answer by address. Heroes are made as the hero template makes them: a HeroStatus and an
// IDHolder on the object before the HeroVisual.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "battle/hero_status.h"
#include "battle/id_factory.h"
#include "board/hero_visual.h"
#include "board/id_holder.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/record_services.h"
#include "support/app_fixture.h"
#include "support/battle_fakes.h"

namespace battlehero_test {

class BattleAppTest : public test_support::LoggedAppTest, public test_support::BattleSides {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_battlehero");
    IDFactory::Clear();
    MakeSides();

    auto& s = HeroVisualServices::Get();
    s.playerID = [this](Player* p) { return p == local ? 3 : p == enemy ? 2 : -1; };
    s.isLocalPlayer = [this](Player* p) { return p == local; };
    s.isRemote = [this](Player* p) { return p == remote; };
  }

  void TearDown() override {
    ClearSides();
    IDFactory::Clear();
    HeroVisualServices::Reset();
    CloseApp();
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
};

}  // namespace battlehero_test
