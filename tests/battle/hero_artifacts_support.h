#pragma once
// A fresh application (an editor run, so game-log entries reach the engine log, where they are
// read) with one battle hero as the battle scene makes it: its sheet, combos, artifacts and deck,
// and its resistance icons. The run's side (portraits, boons, the squad's heirloom) is a stand-in
// of the battle's run hooks.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/base_artifact_script.h"
#include "battle/battle_run_hooks.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "support/app_fixture.h"

namespace heroartifacts_test {

using Stat = Artifact::Stat;
using Boost = Artifact::BoostType;
using Entry = ArtifactAsset::StatBonusEntry;

// What the test scripts saw.
struct ScriptJournal {
  std::vector<std::pair<HeroVisual*, ArtifactAsset*>> made;
  int deactivated = 0;
};
inline ScriptJournal* journal = nullptr;

class TestScript : public BaseArtifactScript {
 public:
  TestScript(HeroVisual* owner, ArtifactAsset* artifact) : BaseArtifactScript(owner, artifact) {
    journal->made.emplace_back(owner, artifact);
  }
  void Deactivate() override {
    ++journal->deactivated;
    BaseArtifactScript::Deactivate();
  }
};

class ThrowingScript : public BaseArtifactScript {
 public:
  ThrowingScript(HeroVisual* owner, ArtifactAsset* artifact) : BaseArtifactScript(owner, artifact) {
    throw std::runtime_error("no familiar to bind");
  }
};

class FailingEndScript : public BaseArtifactScript {
 public:
  using BaseArtifactScript::BaseArtifactScript;
  void Deactivate() override { throw std::runtime_error("script would not let go"); }
};

// The run's side of the artifacts: the menu bar's portraits and boons, and the squad's heirloom.
class RunSide : public NullBattleRunHooks {
 public:
  void UpdateMiniPortraits() override { ++portraitRefreshes; }
  void ShowBoon(HeroVisual*, ArtifactAsset* boon, bool shown) override {
    boonCalls.push_back((shown ? "show " : "hide ") + boon->name);
  }
  std::optional<std::shared_ptr<ArtifactAsset>> SquadHeirloom(const HeroVisual*) const override { return heirloom; }

  int portraitRefreshes = 0;
  std::vector<std::string> boonCalls;
  std::optional<std::shared_ptr<ArtifactAsset>> heirloom;
};

class HeroArtifactsTest : public test_support::LoggedAppTest {
 protected:
  static constexpr int kBaseMaxHealth = 100;

  void SetUp() override {
    OpenLoggedApp("shardlane_heroartifacts");

    journal = &scripts;
    registry.Add<TestScript>("Artifact_Test");
    registry.Add<ThrowingScript>("Artifact_Throws");
    registry.Add<FailingEndScript>("Artifact_FailsToEnd");

    hero = MakeHero("Hero", true);
    heroObject = hero->gameObject();
    sheet = hero->Effects();
    artifacts = heroObject->GetComponent<HeroArtifacts>();
    deck = hero->heroDeck;
    for (size_t i = 0; i < resistanceIcons.size(); ++i) {
      resistanceIcons[i] = engine::GameObject::Create("Resistance " + std::to_string(i), heroObject->transform());
      hero->view._resistanceIcons[i] = resistanceIcons[i];
    }
    BattleRunHooks::Install(run);

    EventArtifactActivated::Subcribe(onActivated);
    EventArtifactDeactivated::Subcribe(onDeactivated);
  }

  void TearDown() override {
    EventArtifactActivated::Unsubcribe(onActivated);
    EventArtifactDeactivated::Unsubcribe(onDeactivated);
    CloseApp();
    journal = nullptr;
  }

  // A hero as the battle scene makes one, at full health, with its artifacts and deck; without a
  // sheet when asked.
  HeroVisual* MakeHero(const std::string& name, bool withSheet) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (withSheet) go->AddComponent<HeroStatus>();
    go->AddComponent<IDHolder>();
    go->AddComponent<HeroCombos>();
    auto* h = go->AddComponent<HeroVisual>();
    h->heroAsset = std::make_shared<HeroAsset>();
    h->heroAsset->name = name;
    h->heroAsset->Type = HeroType::Hero;
    h->heroAsset->MaxHealth = kBaseMaxHealth;
    h->LoadHeroInfoFromAsset(true, false);
    auto* a = go->AddComponent<HeroArtifacts>();
    a->Owner = h;
    a->Scripts = &registry;
    auto* d = engine::GameObject::Create(name + " Deck")->AddComponent<HeroDeck>();
    d->_owner = h;
    h->heroDeck = d;
    return h;
  }

  static std::shared_ptr<ArtifactAsset> MakeArtifact(const std::string& name, std::vector<Entry> entries,
                                                     Artifact::Rarity rarity = Artifact::Rarity::Common,
                                                     Artifact::Tier tier = Artifact::Tier::One) {
    auto a = std::make_shared<ArtifactAsset>();
    a->name = name;
    a->PassiveBonuses = std::move(entries);
    a->Rarity = rarity;
    a->Tier = tier;
    return a;
  }
  static std::shared_ptr<CardAsset> MakeCard(const std::string& name, int ultimateCost = 0) {
    auto c = std::make_shared<CardAsset>();
    c->ID = name;
    c->name = name;
    c->UltimateCost = ultimateCost;
    return c;
  }

  // The names of the cards in the hero's deck list.
  std::vector<std::string> DeckCards() const {
    std::vector<std::string> out;
    for (const auto& c : deck->Cards()) out.push_back(c->name);
    return out;
  }

  int Errors(const std::string& part = "") const { return Logged(engine::LogType::Error, part); }
  int Warnings(const std::string& part = "") const { return Logged(engine::LogType::Warning, part); }

  ScriptJournal scripts;
  ArtifactScriptRegistry registry;
  std::shared_ptr<RunSide> run = std::make_shared<RunSide>();

  // The records raised, with their senders.
  struct Raised {
    void* sender;
    HeroVisual* hero;
    ArtifactAsset* artifact;
  };
  std::vector<Raised> activated, deactivated;
  EventHandler<EventArtifactActivated> onActivated{[this](void* s, EventArtifactActivated& e) {
    activated.push_back({s, e.Hero, e.Artifact});
  }};
  EventHandler<EventArtifactDeactivated> onDeactivated{[this](void* s, EventArtifactDeactivated& e) {
    deactivated.push_back({s, e.Hero, e.Artifact});
  }};

  HeroVisual* hero = nullptr;
  engine::GameObject* heroObject = nullptr;
  HeroStatus* sheet = nullptr;
  HeroArtifacts* artifacts = nullptr;
  HeroDeck* deck = nullptr;
  // The hero's resistance icons: Arcana, Elemental, Light, Nature, Void.
  std::array<engine::GameObject*, 5> resistanceIcons{};
};

}  // namespace heroartifacts_test
