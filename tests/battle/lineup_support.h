#pragma once
// A side with a line-up and a deck group on one object, and four hero decks, each on an object of
// its own, for the group to take the first three of.

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "battle_hero_support.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"

namespace lineup_test {

// The run's hero catalogue, as the battle asks it for a hero by id.
class Catalogue : public NullBattleRunHooks {
 public:
  std::shared_ptr<HeroAsset> HeroByID(const std::string& id) const override {
    for (const auto& h : heroes)
      if (h->ID == id) return h;
    return nullptr;
  }
  std::vector<std::shared_ptr<HeroAsset>> heroes;
};

class LineupTest : public battlehero_test::BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    for (HeroDeck** deck : {&a, &b, &c, &d}) *deck = engine::GameObject::Create("Deck")->AddComponent<HeroDeck>();
  }

  // The side's object, built inactive so the references are in place when the components wake,
  // as the battle scene wires them: the side holds the line-up and the deck group.
  void MakeSide(HeroVisual* h1, HeroVisual* h2, HeroVisual* h3) {
    sideObject = engine::GameObject::Create("LocalSide");
    sideObject->SetActive(false);
    side = sideObject->AddComponent<Player>();
    heroes = sideObject->AddComponent<Heroes>();
    heroes->hero1 = h1;
    heroes->hero2 = h2;
    heroes->hero3 = h3;
    decks = sideObject->AddComponent<Decks>();
    decks->deckA = a;
    decks->deckB = b;
    decks->deckC = c;
    decks->deckD = d;
    side->heroes = heroes;
    side->decks = decks;
    sideObject->SetActive(true);
  }

  // A hero of the local side, loaded so it has its id.
  HeroVisual* Loaded(const std::string& name, const std::string& assetID) {
    auto asset = Asset(name, HeroType::Hero, 30);
    asset->ID = assetID;
    HeroVisual* h = MakeHero(name, asset, local);
    h->LoadHeroInfoFromAsset(true, false);
    return h;
  }

  static std::shared_ptr<CardAsset> Card(const std::string& id) {
    auto card = std::make_shared<CardAsset>();
    card->ID = id;
    card->name = id;
    return card;
  }

  static std::shared_ptr<ArtifactAsset> Artifact(const std::string& name, const std::string& id) {
    auto art = std::make_shared<ArtifactAsset>();
    art->name = name;
    art->ID = id;
    return art;
  }

  engine::GameObject* sideObject = nullptr;
  Player* side = nullptr;
  Heroes* heroes = nullptr;
  Decks* decks = nullptr;
  HeroDeck *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

}  // namespace lineup_test
