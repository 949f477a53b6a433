#include <string>

#include "battle_hero_support.h"
#include "battle/character.h"

namespace battlehero_test {
namespace {

using IDRegistryTest = BattleAppTest;

IDHolder* Registered(const std::string& name, int id) {
  auto* holder = engine::GameObject::Create(name)->AddComponent<IDHolder>();
  holder->SetUniqueID(id);
  return holder;
}

// An id resolves to its object until the object goes; the lookup of a gone id still names what
// it was, and an id never seen names "Unknown".
TEST_F(IDRegistryTest, ResolvesUntilTheObjectIsDestroyedAndKeepsItsName) {
  engine::GameObject* card = Registered("Fireball", 600000)->gameObject();
  EXPECT_EQ(IDHolder::GetObjectWithID(600000), card);
  EXPECT_TRUE(IDHolder::Contains(600000));

  engine::Destroy(card);
  EXPECT_FALSE(IDHolder::Contains(600000));  // going from the moment its destruction is asked
  app->Step(0.1f);
  try {
    IDHolder::GetObjectWithID(600000);
    FAIL() << "a destroyed object was found";
  } catch (const IDHolder::IDNotFoundException& e) {
    EXPECT_EQ(e.ID, 600000);
    EXPECT_EQ(e.Name, "Fireball");
    EXPECT_STREQ(e.what(), "GameObject with ID 600000 and name Fireball not found!");
  }
  try {
    IDHolder::GetICharacter(424242);
    FAIL() << "an unknown id was found";
  } catch (const IDHolder::ICharNotFoundException& e) {
    EXPECT_EQ(e.Name, "Unknown");
    EXPECT_STREQ(e.what(), "GameObject with ID 424242 and name Unknown not found when trying to get ICharacter");
  }
}

// A registered object without a character answers null; a character's object answers the
// character; an unknown id fails with the character error, not the object error.
TEST_F(IDRegistryTest, CharacterLookupOfCardsHeroesAndUnknownIds) {
  Registered("Fireball", 600123);
  EXPECT_EQ(IDHolder::GetICharacter(600123), nullptr);

  HeroVisual* hero = MakeHero("Knight", Asset("Knight", HeroType::Hero, 30), local);
  hero->LoadHeroInfoFromAsset(true, false);
  EXPECT_EQ(IDHolder::GetICharacter(hero->ID()), static_cast<ICharacter*>(hero));

  bool charError = false;
  try {
    IDHolder::GetICharacter(999);
  } catch (const IDHolder::IDNotFoundException&) {
    FAIL() << "the object error escaped the character lookup";
  } catch (const IDHolder::ICharNotFoundException&) {
    charError = true;
  }
  EXPECT_TRUE(charError);
}

// Registration happens once per holder and once per id; refusals are logged, never thrown, and
// a second claim of the battle-wide character's id 0 passes silently.
TEST_F(IDRegistryTest, RefusesSecondWritesAndTakenIds) {
  IDHolder* first = Registered("Knight", 600000);
  first->SetUniqueID(600001);
  EXPECT_EQ(first->UniqueID(), 600000);
  EXPECT_EQ(Logged(engine::LogType::Error, "Tried to change ID:600000 of Knight to 600001"), 1);
  EXPECT_FALSE(IDHolder::Contains(600001));

  IDHolder* intruder = Registered("Intruder", 600000);
  EXPECT_EQ(intruder->UniqueID(), -1);
  EXPECT_EQ(IDHolder::GetObjectWithID(600000), first->gameObject());
  EXPECT_EQ(Logged(engine::LogType::Error,
                   "ID:600000 already in list with name: Knight\n Object Intruder was trying to replace it"),
            1);

  Registered("TheGame", 0);
  size_t before = logs.size();
  IDHolder* second = Registered("AnotherGame", 0);
  EXPECT_EQ(second->UniqueID(), -1);
  EXPECT_EQ(logs.size(), before);
  EXPECT_EQ(IDHolder::GetObjectWithID(0)->name, "TheGame");
}

// Clearing destroys every registered object and forgets ids and names at once; an id registered
// again before the old objects are gone is not taken away by their destruction.
TEST_F(IDRegistryTest, ClearDestroysEverythingAndForgetsNames) {
  engine::Ref<engine::GameObject> a = Registered("SlotA", 600000)->gameObject();
  engine::Ref<engine::GameObject> b = Registered("SlotB", 400000)->gameObject();
  IDHolder::Clear();
  EXPECT_FALSE(IDHolder::Contains(600000));
  try {
    IDHolder::GetObjectWithID(400000);
    FAIL();
  } catch (const IDHolder::IDNotFoundException& e) {
    EXPECT_EQ(e.Name, "Unknown");
  }

  engine::GameObject* fresh = Registered("SlotC", 600000)->gameObject();
  app->Step(0.1f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(IDHolder::GetObjectWithID(600000), fresh);
}

}  // namespace
}  // namespace battlehero_test
