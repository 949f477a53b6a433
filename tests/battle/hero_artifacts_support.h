#pragma once
// A fresh application (an editor run, so game-log entries reach the engine log, where they are
// read) with one hero object carrying a HeroStatus and HeroArtifacts. The hero itself is a
// stand-in address: the artifacts hand it to their links, which the fixture answers with a small
// record of the hero's deck, combos, health and displays.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/base_artifact_script.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_status.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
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

class HeroArtifactsTest : public test_support::LoggedAppTest {
 protected:
  static constexpr int kBaseMaxHealth = 100;

  void SetUp() override {
    OpenLoggedApp("shardlane_heroartifacts");

    journal = &scripts;
    registry.Add<TestScript>("Artifact_Test");
    registry.Add<ThrowingScript>("Artifact_Throws");
    registry.Add<FailingEndScript>("Artifact_FailsToEnd");

    heroObject = engine::GameObject::Create("Hero");
    sheet = heroObject->AddComponent<HeroStatus>();
    sheet->Owner = hero;
    artifacts = heroObject->AddComponent<HeroArtifacts>();
    artifacts->Owner = hero;
    artifacts->Scripts = &registry;

    using L = HeroArtifactsLinks;
    HeroStatusLinks::MaxHealth = [this](HeroVisual* h) { return h == hero ? MaxHealth() : 0; };
    L::Health = [this](HeroVisual* h) { return h == hero ? health : 0; };
    L::ChangeHealth = [this](HeroVisual*, int amount) { health += amount; };
    L::RefreshHealth = [this](HeroVisual*) { ++healthRefreshes; };
    L::UpdateHeroMiniPortraits = [this] { ++portraitRefreshes; };
    L::UpdateResistances = [this](HeroVisual*) { ++resistanceRefreshes; };
    L::AddCardToDeck = [this](HeroVisual*, const std::shared_ptr<CardAsset>& c) { deckCalls.push_back("add " + c->name); };
    L::RemoveCardFromDeck = [this](HeroVisual*, const std::shared_ptr<CardAsset>& c) {
      if (failCardRemoval) throw std::runtime_error("deck is gone");
      deckCalls.push_back("remove " + c->name);
    };
    L::SetUseUltimatePlus = [this](HeroVisual*, bool on) { useUltimatePlus = on; };
    L::AddComboAmount = [this](HeroVisual*, Stat amount, int delta) { combos[amount] += delta; };
    L::AddStartAbilityCards = [this](HeroVisual*, int delta) {
      if (failRedrawReversal && delta < 0) throw std::runtime_error("hand is locked");
      if (failRedrawApply && delta > 0) throw std::runtime_error("hand is locked");
      startAbilityCards += delta;
    };
    L::AddRefreshAP = [this](HeroVisual*, int delta) { refreshAP += delta; };
    L::AddBoonDisplay = [this](HeroVisual*, ArtifactAsset* a) { boonCalls.push_back("show " + a->name); };
    L::RemoveBoonDisplay = [this](HeroVisual*, ArtifactAsset* a) { boonCalls.push_back("hide " + a->name); };

    EventArtifactActivated::Subcribe(onActivated);
    EventArtifactDeactivated::Subcribe(onDeactivated);
  }

  void TearDown() override {
    EventArtifactActivated::Unsubcribe(onActivated);
    EventArtifactDeactivated::Unsubcribe(onDeactivated);
    HeroArtifactsLinks::Sheet = nullptr;
    HeroArtifactsLinks::AddCardToDeck = nullptr;
    HeroArtifactsLinks::RemoveCardFromDeck = nullptr;
    HeroArtifactsLinks::SetUseUltimatePlus = nullptr;
    HeroArtifactsLinks::AddComboAmount = nullptr;
    HeroArtifactsLinks::AddStartAbilityCards = nullptr;
    HeroArtifactsLinks::AddRefreshAP = nullptr;
    HeroArtifactsLinks::Health = nullptr;
    HeroArtifactsLinks::ChangeHealth = nullptr;
    HeroArtifactsLinks::RefreshHealth = nullptr;
    HeroArtifactsLinks::UpdateResistances = nullptr;
    HeroArtifactsLinks::UpdateHeroMiniPortraits = nullptr;
    HeroArtifactsLinks::AddBoonDisplay = nullptr;
    HeroArtifactsLinks::RemoveBoonDisplay = nullptr;
    HeroArtifactsLinks::SquadHeirloom = nullptr;
    HeroArtifactsLinks::HeroAssetOf = nullptr;
    HeroStatusLinks::MaxHealth = nullptr;
    AssetServices::Reset();
    CloseApp();
    journal = nullptr;
  }

  // Max health as the shared formula makes it from the sheet: base + HealthFlat, plus its percent.
  int MaxHealth() const {
    const int flat = kBaseMaxHealth + sheet->HealthFlat;
    return flat + static_cast<int>(std::lround(sheet->HealthPercent() * flat));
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
    c->name = name;
    c->UltimateCost = ultimateCost;
    return c;
  }

  int Errors(const std::string& part = "") const { return Logged(engine::LogType::Error, part); }
  int Warnings(const std::string& part = "") const { return Logged(engine::LogType::Warning, part); }


  ScriptJournal scripts;
  ArtifactScriptRegistry registry;

  // Stand-in hero address; never dereferenced.
  int heroToken = 0;
  HeroVisual* hero = reinterpret_cast<HeroVisual*>(&heroToken);

  // The stand-in hero's state, as the links change it.
  int health = kBaseMaxHealth;
  int healthRefreshes = 0, portraitRefreshes = 0, resistanceRefreshes = 0;
  int startAbilityCards = 0, refreshAP = 0;
  bool useUltimatePlus = false;
  std::map<Stat, int> combos;
  std::vector<std::string> deckCalls, boonCalls;
  bool failCardRemoval = false, failRedrawReversal = false, failRedrawApply = false;

  // The records raised, with their senders.
  struct Raised {
    void* sender;
    HeroVisual* hero;
    ArtifactAsset* artifact;
  };
  std::vector<Raised> activated, deactivated;
  EventHandler<EventArtifactActivated> onActivated{
      [this](void* s, EventArtifactActivated& e) { activated.push_back({s, e.Hero, e.Artifact}); }};
  EventHandler<EventArtifactDeactivated> onDeactivated{
      [this](void* s, EventArtifactDeactivated& e) { deactivated.push_back({s, e.Hero, e.Artifact}); }};

  engine::GameObject* heroObject = nullptr;
  HeroStatus* sheet = nullptr;
  HeroArtifacts* artifacts = nullptr;
};

}  // namespace heroartifacts_test
