#pragma once
// A fresh application (an editor run, so normal log entries reach the engine log) with one hero
// object carrying a HeroStatus. The hero itself is a stand-in address: the sheet only hands its
// Owner to the links, which the fixture answers and records.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/hero_status.h"
#include "engine/core/application.h"
#include "status_registry_recorder.h"
#include "support/app_fixture.h"
#include "support/battle_fakes.h"
#include "engine/core/object.h"

namespace herostatus_test {

using RegistryCall = battle_test::LinkCall;

class HeroStatusTest : public test_support::LoggedAppTest {
 protected:
  static constexpr int kHeroID = 600004;

  void SetUp() override {
    OpenLoggedApp("shardlane_herostatus");

    heroObject = engine::GameObject::Create("Hero");
    sheet = heroObject->AddComponent<HeroStatus>();
    sheet->Owner = hero;

    HeroStatusLinks::HeroID = [this](HeroVisual* h) { return h == hero ? kHeroID : -1; };
    HeroStatusLinks::IsLocalSide = [this](HeroVisual* h) { return h == hero && heroIsLocal; };
    HeroStatusLinks::UpdateHealth = [this](HeroVisual* h) {
      if (h == hero) ++healthRefreshes;
    };
    HeroStatusLinks::AssetName = [this](HeroVisual* h) { return h == hero ? std::string("Knight") : std::string(); };
    HeroStatusLinks::MaxHealth = [this](HeroVisual* h) { return h == hero ? maxHealth : 0; };
    battle_test::RecordStatusRegistryCalls(calls);
  }

  void TearDown() override {
    test_support::ResetHeroStatusLinks();
    HeroStatusLinks::Damage = nullptr;
    battle_test::ClearStatusRegistryLinks();
    CloseApp();
  }

  // Normal (plain) log entries that contain the text.
  int NormalLogged(const std::string& part) const {
    int n = 0;
    for (auto& [t, m] : logs)
      if (t == engine::LogType::Log && m.find(part) != std::string::npos) ++n;
    return n;
  }


  // Stand-in hero addresses; never dereferenced.
  int heroToken = 0, otherToken = 0;
  HeroVisual* hero = reinterpret_cast<HeroVisual*>(&heroToken);
  HeroVisual* otherHero = reinterpret_cast<HeroVisual*>(&otherToken);
  bool heroIsLocal = true;
  int maxHealth = 100;
  int healthRefreshes = 0;
  std::vector<RegistryCall> calls;

  engine::GameObject* heroObject = nullptr;
  HeroStatus* sheet = nullptr;
};

}  // namespace herostatus_test
