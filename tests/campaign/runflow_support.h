#pragma once
// The run manager on the small battle fixture: the battle scene of the battle tests in the
// campaign mode (the first frame activates the run manager), with cards and monsters made from
// the fixture's for the wave rules (elite entries, upgrades), and every link of the run's battle
// chain put back after each test.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_objectives.h"
#include "battle/battle_scene_support.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "campaign/battle/battle_setup.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_start.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_services.h"
#include "foundation/banes/bane_asset.h"

namespace runflow_test {

class RunflowTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    // The party is the current team: the fixture's three heroes.
    team = battlescene_test::MakeSquad("team", heroAssets);
    Settings::SetCurrentTeam(team);
    AssetServices::Get().CardFromName = [this](const std::string& name, bool) -> std::shared_ptr<CardAsset> {
      auto it = cards.find(name);
      return it == cards.end() ? nullptr : it->second;
    };
    // A card's backpack form: an artifact carrying the card (the catalogue's artifact of the name).
    AssetServices::Get().ArtifactFromName = [this](const std::string& name) -> std::shared_ptr<ArtifactAsset> {
      auto it = cards.find(name);
      if (it == cards.end()) return nullptr;
      auto a = std::make_shared<ArtifactAsset>();
      a->ID = name;
      a->name = name;
      a->ActiveCard.Set(it->second);
      return a;
    };
  }

  // A copy of a fixture card under a new name (and id), known to the card catalogue by that name.
  std::shared_ptr<CardAsset> MakeCard(const std::string& name) {
    auto c = Card("Card Importer/Monsters/Lurker Bite/Card/Lurker Bite")->Clone();
    c->name = name;
    c->ID = name;
    cards[name] = c;
    return c;
  }

  // A copy of a fixture monster with the given normal and elite cards; each card also gets an
  // upgraded form ("name+") unless its name ends in "!".
  std::shared_ptr<HeroAsset> MakeMonster(int fixtureIndex, const std::string& name,
                                         const std::vector<std::string>& normal,
                                         const std::vector<std::string>& elite) {
    auto m = monsterAssets[fixtureIndex]->Clone();
    m->name = name;
    m->MonsterCards.clear();
    auto add = [&](const std::string& cardName, MonsterCardType type) {
      HeroAsset::MonsterCard entry;
      entry.Type = type;
      entry.Card = AssetRef<CardAsset>(MakeCard(cardName));
      if (cardName.back() != '!') MakeCard(cardName + "+");
      m->MonsterCards.push_back(entry);
    };
    for (const auto& n : normal) add(n, MonsterCardType::Normal);
    for (const auto& n : elite) add(n, MonsterCardType::Elite);
    return m;
  }

  GameManager_Gauntlet* run() const { return scene.gauntlet; }

  static std::vector<std::string> DeckNames(HeroDeck* deck) {
    std::vector<std::string> out;
    if (deck)
      for (const auto& c : deck->Cards()) out.push_back(c ? c->name : "<null>");
    return out;
  }

  std::map<std::string, std::shared_ptr<CardAsset>> cards;
  std::shared_ptr<Squad> team;
};

}  // namespace runflow_test
