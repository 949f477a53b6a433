#include <string>

#include "battle_hero_support.h"
#include "foundation/characters/character.h"
#include "support/battle_fakes.h"

namespace battlehero_test {
namespace {

using IDRegistryTest = BattleAppTest;

IDHolder* Registered(const std::string& name, int id) {
  auto* holder = engine::GameObject::Create(name)->AddComponent<IDHolder>();
  holder->SetUniqueID(id);
  return holder;
}

// Characters that keep their id in different places within them.
struct IdBeforeCharacter : IIdentifiable, test_support::NullCharacter {
  explicit IdBeforeCharacter(int i) : id(i) {}
  int ID() const override { return id; }
  int id;
};
struct IdAfterCharacter : test_support::NullCharacter, IIdentifiable {
  explicit IdAfterCharacter(int i) : id(i) {}
  int ID() const override { return id; }
  int id;
};
struct IdlessCharacter : test_support::NullCharacter {};

// Each class of character finds its id, and itself, where that class keeps them, however the
// classes are asked in turn: a place found for one class never answers for another.
TEST(CharacterIdTest, EachClassOfCharacterAnswersItsOwnIdAndClass) {
  IdAfterCharacter after1(11), after2(12);
  IdBeforeCharacter before(21);
  IdlessCharacter none;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first asked" : "asked again");
    EXPECT_EQ(IdOf(&after1), 11);
    EXPECT_EQ(IdOf(&none), 0);
    EXPECT_EQ(IdOf(&before), 21);
    EXPECT_EQ(IdOf(&after2), 12);
    ICharacter* asCharacter[] = {&after1, &before, &none};
    EXPECT_EQ(CharacterAs<IdAfterCharacter>(asCharacter[0]), &after1);
    EXPECT_EQ(CharacterAs<IdAfterCharacter>(asCharacter[1]), nullptr);
    EXPECT_EQ(CharacterAs<IdBeforeCharacter>(asCharacter[1]), &before);
    EXPECT_EQ(CharacterAs<IdBeforeCharacter>(asCharacter[2]), nullptr);
    EXPECT_EQ(CharacterAs<IdlessCharacter>(asCharacter[2]), &none);
  }
  EXPECT_EQ(IdOf(nullptr), 0);
  EXPECT_EQ(CharacterAs<IdlessCharacter>(static_cast<ICharacter*>(nullptr)), nullptr);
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

// A holder that gives its id up (a pooled card token between two cards) is no longer found under
// it, while a lookup of the id still names what it was; it takes a new id as a fresh holder would,
// the old id is free for another holder, and the first holder's destruction later leaves alone
// the id it gave up.
TEST_F(IDRegistryTest, AHolderThatGivesItsIdUpTakesAnotherAndLeavesTheOldOneFree) {
  IDHolder* token = Registered("Card Token", 600000);
  token->ReleaseID();
  EXPECT_EQ(token->UniqueID(), -1);
  EXPECT_FALSE(IDHolder::Contains(600000));
  try {
    IDHolder::GetObjectWithID(600000);
    FAIL() << "an id given up was found";
  } catch (const IDHolder::IDNotFoundException& e) {
    EXPECT_EQ(e.Name, "Card Token");
  }

  token->SetUniqueID(600001);
  EXPECT_EQ(token->UniqueID(), 600001);
  EXPECT_EQ(IDHolder::GetObjectWithID(600001), token->gameObject());
  EXPECT_EQ(Logged(engine::LogType::Error, "Tried to change ID"), 0);

  engine::GameObject* other = Registered("Other Token", 600000)->gameObject();
  EXPECT_EQ(IDHolder::GetObjectWithID(600000), other);
  token->ReleaseID();
  token->ReleaseID();  // a holder without an id has nothing to give up
  engine::Destroy(token->gameObject());
  app->Step(0.1f);
  EXPECT_EQ(IDHolder::GetObjectWithID(600000), other);
  EXPECT_FALSE(IDHolder::Contains(600001));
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
