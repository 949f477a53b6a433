#pragma once
// A side with a line-up and a deck group on one object, and stand-in decks: a deck is a plain
// record the installed links read back, so the lookups see exactly the owner, cards and
// artifacts a test gives it.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/heroes.h"
#include "battle_hero_support.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"

namespace lineup_test {

struct DeckStub {
  HeroVisual* owner = nullptr;
  std::vector<std::string> cards;  // card asset IDs
  std::string ult;
  std::vector<std::shared_ptr<ArtifactAsset>> artifacts;
};

class LineupTest : public battlehero_test::BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    HeroesLinks::OwnerOf = [this](engine::GameObject* go) { return go == sideObject ? local : nullptr; };
    HeroesLinks::DecksOf = [this](Player* p) { return p == local ? decks : nullptr; };
    HeroesLinks::DeckOwner = [](HeroDeck* d) { return Stub(d)->owner; };
    HeroesLinks::CardInDeck = [](HeroDeck* d, const CardAsset& c) {
      auto& cards = Stub(d)->cards;
      return std::find(cards.begin(), cards.end(), c.ID) != cards.end();
    };
    HeroesLinks::UltInDeck = [](HeroDeck* d, const CardAsset& c) { return Stub(d)->ult == c.ID; };
    HeroesLinks::HasArtifactNamed = [](HeroDeck* d, const std::string& name) {
      for (auto& a : Stub(d)->artifacts)
        if (a->name == name) return true;
      return false;
    };
    HeroesLinks::HasArtifact = [](HeroDeck* d, const ArtifactAsset& asset) {
      for (auto& a : Stub(d)->artifacts)
        if (a->ID == asset.ID) return true;
      return false;
    };
    HeroesLinks::Artifacts = [](HeroDeck* d) { return Stub(d)->artifacts; };
  }

  void TearDown() override {
    HeroesLinks::Reset();
    BattleAppTest::TearDown();
  }

  static DeckStub* Stub(HeroDeck* d) { return reinterpret_cast<DeckStub*>(d); }
  static HeroDeck* Deck(DeckStub& s) { return reinterpret_cast<HeroDeck*>(&s); }

  // The side's object, built inactive so the references are in place when the components wake,
  // as the battle scene wires them.
  void MakeSide(HeroVisual* h1, HeroVisual* h2, HeroVisual* h3) {
    sideObject = engine::GameObject::Create("LocalSide");
    sideObject->SetActive(false);
    heroes = sideObject->AddComponent<Heroes>();
    heroes->hero1 = h1;
    heroes->hero2 = h2;
    heroes->hero3 = h3;
    decks = sideObject->AddComponent<Decks>();
    decks->deckA = Deck(a);
    decks->deckB = Deck(b);
    decks->deckC = Deck(c);
    decks->deckD = Deck(d);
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

  static std::shared_ptr<ArtifactAsset> Artifact(const std::string& name, const std::string& id) {
    auto art = std::make_shared<ArtifactAsset>();
    art->name = name;
    art->ID = id;
    return art;
  }

  engine::GameObject* sideObject = nullptr;
  Heroes* heroes = nullptr;
  Decks* decks = nullptr;
  DeckStub a, b, c, d;
};

}  // namespace lineup_test
