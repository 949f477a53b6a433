#pragma once
// Stand-in heroes and minions for the battle histories, wired through the services the
// histories read.

#include <climits>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "battle_test_support.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/record_services.h"
#include "foundation/histories/history_services.h"
#include "support/battle_fakes.h"

namespace battletest {

struct FakeHero {
  int id = 0;
  std::string name;
  Player* side = nullptr;
  engine::GameObject* object = nullptr;
  bool isHero = true;  // false: a minion or another character
  int health = 50, maxHealth = 60;
  // The bonus and energy start at -1, a value the tests never expect to be set, so an untouched
  // field can be told from one set to 0.
  float power = 0.0f, cardBonus = -1.0f, energy = -1.0f;
  bool elite = false, superElite = false;
  HeroAsset asset;
  std::vector<std::tuple<HealType, int, int, bool>> heals;
  int displayRefreshes = 0;

  // Its character, on its object (set by Make).
  ICharacter* onObjectCharacter = nullptr;
  ICharacter* character() { return onObjectCharacter; }
  // The result is only this struct's address under another type. It may be compared and passed
  // around, but must go back through Of before anything is read from it.
  HeroVisual* hero() { return reinterpret_cast<HeroVisual*>(this); }
  static FakeHero* Of(const ICharacter* c);
  static FakeHero* Of(const HeroVisual* h) { return const_cast<FakeHero*>(reinterpret_cast<const FakeHero*>(h)); }
};

// A stand-in's character, a component of its object: the histories find it there as the game
// finds any character on an object.
class StandInCharacter : public engine::Component, public test_support::NullCharacter {
 public:
  FakeHero* fake = nullptr;
  engine::GameObject* gameObject() const override { return engine::Component::gameObject(); }
};

// Yields null for a null pointer or a character of another type. The service lambdas use the
// result unchecked, so they have to be given characters created by Make.
inline FakeHero* FakeHero::Of(const ICharacter* c) {
  auto* standIn = dynamic_cast<const StandInCharacter*>(c);
  return standIn ? standIn->fake : nullptr;
}

struct FakeMinion {
  FakeHero* owner = nullptr;
  Minion* minion() { return reinterpret_cast<Minion*>(this); }
};

class HistoryTest : public AppTest {
 protected:
  FakeSide local, enemy;
  std::vector<std::unique_ptr<FakeHero>> heroes;
  int milestone = 0;

  void SetUp() override {
    AppTest::SetUp();
    auto& r = EventRecordServices::Get();
    r.characterOwner = [](const ICharacter* c) { return FakeHero::Of(c)->side; };
    r.characterName = [](const ICharacter* c) { return FakeHero::Of(c)->name; };
    r.heroId = [](const HeroVisual* h) { return FakeHero::Of(h)->id; };
    auto& s = HistoryServices::Get();
    s.remotePlayer = [this] { return enemy.player(); };
    s.heroOf = [](const ICharacter* c) { return FakeHero::Of(c)->isHero ? FakeHero::Of(c)->hero() : nullptr; };
    s.minionHeroOwner = [](const Minion* m) {
      auto* f = reinterpret_cast<const FakeMinion*>(m);
      return f->owner ? f->owner->hero() : nullptr;
    };
    s.health = [](const ICharacter* c) { return FakeHero::Of(c)->health; };
    s.maxHealth = [](const ICharacter* c) { return FakeHero::Of(c)->maxHealth; };
    s.updateHealthDisplay = [](HeroVisual* h) { ++FakeHero::Of(h)->displayRefreshes; };
    s.heal = [](HeroVisual* h, HealType type, int amount, int source, bool show) {
      FakeHero::Of(h)->heals.emplace_back(type, amount, source, show);
      return amount;
    };
    s.powerPercent = [](const HeroVisual* h) { return FakeHero::Of(h)->power; };
    s.setPowerPercent = [](HeroVisual* h, float v) { FakeHero::Of(h)->power = v; };
    s.setPowerHeroCardsBonusPercent = [](HeroVisual* h, float v) { FakeHero::Of(h)->cardBonus = v; };
    s.heroAsset = [](const HeroVisual* h) { return &FakeHero::Of(h)->asset; };
    s.isEliteMonster = [](const HeroVisual* h) { return FakeHero::Of(h)->elite; };
    s.isSuperEliteMonster = [](const HeroVisual* h) { return FakeHero::Of(h)->superElite; };
    s.setEnergyRecoverySpeed = [](HeroVisual* h, float v) { FakeHero::Of(h)->energy = v; };
    // Reads the fixture's field at each call, so a test can change the milestone after setup.
    s.currentMilestone = [this] { return milestone; };
  }
  void TearDown() override { AppTest::TearDown(); }

  // A character of that side on its own object, or on `object` when given.
  FakeHero* Make(FakeSide& side, int id, std::string name = "Hero", bool isHero = true,
                 engine::GameObject* object = nullptr) {
    auto h = std::make_unique<FakeHero>();
    h->id = id;
    h->name = std::move(name);
    h->side = side.player();
    h->isHero = isHero;
    h->object = object ? object : engine::GameObject::Create(h->name);
    auto* character = h->object->AddComponent<StandInCharacter>();
    character->fake = h.get();
    h->onObjectCharacter = character;
    heroes.push_back(std::move(h));
    return heroes.back().get();
  }
};

}  // namespace battletest
