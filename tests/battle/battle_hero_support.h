#pragma once
// A fresh application (an editor run, so log entries reach the engine log, where the fixture
// collects them) with real sides under a battle manager that has not started
// (test_support::BattleSides). Heroes are made as the hero template makes them: a HeroStatus and
// an IDHolder on the object before the HeroVisual.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/hero_status.h"
#include "battle/id_factory.h"
#include "board/hero_visual.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/record_services.h"
#include "foundation/types/campaign_types.h"
#include "support/app_fixture.h"
#include "support/battle_fakes.h"

namespace battlehero_test {

// The run around the battle, as a test stages it: the answers it gives and what the hero hands it.
struct StagedRun : NullBattleRunHooks {
  NodeBattleID battleType = NodeBattleID::Last_Not_A_Battle_Type;
  bool cataclysm = false, tutorial = false, playerTurn = false, elusiveMaySpawn = false, wealth = false,
       reordering = false;
  int extraBossHealth = 0;
  float actTurnPercent = 0;
  // The stage's enemy pool and the hero catalogue; none by default.
  std::function<std::shared_ptr<HeroAsset>(HeroDifficulty, bool elusive)> roll;
  std::map<std::string, std::shared_ptr<HeroAsset>> catalogue;

  std::vector<int> stolenGold, totalGold;
  std::vector<std::pair<HeroVisual*, int>> goldShowers;
  int elusiveMarks = 0;
  std::vector<HeroVisual*> diedOverlays;
  std::vector<std::string> previews;
  OneCardManager* previewCard = nullptr;  // the run's card preview screen; none by default

  NodeBattleID NodeBattleType() const override { return battleType; }
  bool Cataclysm() const override { return cataclysm; }
  bool InTutorialProvince() const override { return tutorial; }
  bool PlayerTurn() const override { return playerTurn; }
  // As the run: no second elusive enemy in a battle.
  bool ElusiveMaySpawn() const override { return elusiveMaySpawn && elusiveMarks == 0; }
  bool HasWealthBlessing() const override { return wealth; }
  bool ReorderingHeroes() const override { return reordering; }
  int ExtraBossHealth() const override { return extraBossHealth; }
  float ActTurnPercent() const override { return actTurnPercent; }
  std::shared_ptr<HeroAsset> RollEnemy(HeroDifficulty d, bool elusive) override {
    return roll ? roll(d, elusive) : nullptr;
  }
  std::shared_ptr<HeroAsset> HeroByID(const std::string& id) const override {
    auto it = catalogue.find(id);
    return it == catalogue.end() ? nullptr : it->second;
  }
  void AddStolenGold(int amount) override { stolenGold.push_back(amount); }
  void AddTotalGold(int amount) override { totalGold.push_back(amount); }
  void GoldShower(HeroVisual* hero, int amount) override { goldShowers.emplace_back(hero, amount); }
  void MarkElusiveSpawned() override { ++elusiveMarks; }
  void ShowHeroDiedOverlay(HeroVisual* hero) override { diedOverlays.push_back(hero); }
  void PreviewCard(const CardAsset* card, HeroVisual*) override { previews.push_back(card ? card->name : "hidden"); }
  OneCardManager* PreviewCardView() override { return previewCard; }
};

class BattleAppTest : public test_support::LoggedAppTest, public test_support::BattleSides {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_battlehero");
    IDFactory::Clear();
    MakeSides();
  }

  void TearDown() override {
    ClearSides();
    IDFactory::Clear();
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
