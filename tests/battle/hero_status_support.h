#pragma once
// A fresh application (an editor run, so normal log entries reach the engine log) with one battle
// hero, "Knight" of the local side, loaded with its id and a health text that shows whether the
// sheet redrew it. What the sheet asks of the status registry is recorded.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/hero_status.h"
#include "battle_hero_support.h"
#include "engine/ui/graphic.h"
#include "engine/core/application.h"
#include "status_registry_recorder.h"
#include "support/app_fixture.h"
#include "support/battle_fakes.h"
#include "engine/core/object.h"

namespace herostatus_test {

using RegistryCall = battle_test::LinkCall;

class HeroStatusTest : public battlehero_test::BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    hero = MakeHero("Hero", Asset("Knight", HeroType::Hero, 100), local);
    hero->LoadHeroInfoFromAsset(true, false);
    kHeroID = hero->ID();
    heroObject = hero->gameObject();
    sheet = hero->Effects();
    healthText = engine::GameObject::Create("HealthText", heroObject->transform())->AddComponent<engine::Text>();
    hero->view.HealthText = healthText;
    TakeHealthRedrawn();
    battle_test::RecordStatusRegistryCalls(calls);
  }

  void TearDown() override {
    battle_test::ClearStatusRegistryLinks();
    BattleAppTest::TearDown();
  }

  // Whether the hero's health display was redrawn since the last question.
  bool TakeHealthRedrawn() {
    const bool redrawn = healthText->text() != kStale;
    healthText->SetText(kStale);
    return redrawn;
  }
  static constexpr const char* kStale = "stale";

  // Normal (plain) log entries that contain the text.
  int NormalLogged(const std::string& part) const {
    int n = 0;
    for (auto& [t, m] : logs)
      if (t == engine::LogType::Log && m.find(part) != std::string::npos) ++n;
    return n;
  }


  HeroVisual* hero = nullptr;
  int kHeroID = 0;
  engine::Text* healthText = nullptr;
  std::vector<RegistryCall> calls;

  engine::GameObject* heroObject = nullptr;
  HeroStatus* sheet = nullptr;
};

}  // namespace herostatus_test
