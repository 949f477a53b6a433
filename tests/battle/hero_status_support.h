#pragma once
// A fresh application (an editor run, so normal log entries reach the engine log) with one battle
// hero, "Knight" of the local side, loaded with its id and a health text that shows whether the
// sheet redrew it. The status registry is the real one; the statuses a test puts on the hero
// record how the registry works them (recorded_statuses.h).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/hero_status.h"
#include "battle_hero_support.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "recorded_statuses.h"
#include "support/app_fixture.h"
#include "support/battle_fakes.h"

namespace herostatus_test {

using RegistryCall = battle_test::StatusCall;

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
    recorded = std::make_unique<battle_test::RecordedStatuses>(calls);
  }

  void TearDown() override {
    recorded.reset();
    BaseStatusEffect::Clear();
    BattleAppTest::TearDown();
  }

  // The hero's statuses end and go, so a test can put the same ones on again.
  void ClearStatuses() {
    BaseStatusEffect::Clear();
    app->Step(0.02f);
    calls.clear();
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
  std::unique_ptr<battle_test::RecordedStatuses> recorded;

  engine::GameObject* heroObject = nullptr;
  HeroStatus* sheet = nullptr;
};

}  // namespace herostatus_test
