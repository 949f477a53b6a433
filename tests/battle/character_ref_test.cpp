#include "battle/character_ref.h"

#include "battle_hero_support.h"
#include "support/battle_fakes.h"

namespace battlehero_test {
namespace {

using CharacterRefTest = BattleAppTest;

// Characters whose component sits at different places within them, so that a handle made from
// one class of character and then another finds each one's own component.
class ComponentFirst : public engine::Component, public test_support::NullCharacter, public IIdentifiable {
 public:
  int ID() const override { return id; }
  engine::GameObject* gameObject() const override { return engine::Component::gameObject(); }
  int id = 0;
};
class ComponentLast : public test_support::NullCharacter, public IIdentifiable, public engine::Component {
 public:
  int ID() const override { return id; }
  engine::GameObject* gameObject() const override { return engine::Component::gameObject(); }
  int id = 0;
};
// A character that is no component: there is no object to outlive it.
struct Bodiless : test_support::NullCharacter {};

template <class T>
T* Made(const char* name, int id) {
  T* c = engine::GameObject::Create(name)->AddComponent<T>();
  c->id = id;
  return c;
}

// A handle gives its character back while the character's component lives, keeps the id it was
// made with, and reads as gone once the component is destroyed; each class of character is asked
// in turn, so that the place of one class's component never answers for another's.
TEST_F(CharacterRefTest, HandlesOfEachClassFollowTheirOwnComponent) {
  ComponentFirst* first = Made<ComponentFirst>("First", 31);
  ComponentLast* last = Made<ComponentLast>("Last", 32);
  ComponentFirst* second = Made<ComponentFirst>("Second", 33);
  struct Case {
    ICharacter* character;
    int id;
  };
  const Case cases[] = {{first, 31}, {last, 32}, {second, 33}, {last, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CharacterRef ref(c.character);
    EXPECT_EQ(ref.get(), c.character);
    EXPECT_EQ(ref.ID(), c.id);
    EXPECT_TRUE(ref.Named());
    EXPECT_FALSE(ref.Gone());
  }

  CharacterRef firstRef(first), lastRef(last), secondRef(second);
  engine::Destroy(last->engine::Component::gameObject());
  app->Step(0.1f);
  EXPECT_EQ(lastRef.get(), nullptr);
  EXPECT_TRUE(lastRef.Gone());
  EXPECT_EQ(lastRef.ID(), 32) << "the id stays for the records that name a character gone";
  EXPECT_EQ(firstRef.get(), first);
  EXPECT_EQ(secondRef.get(), second);
}

// A character that is no component has nothing for a handle to follow: the handle is named for
// it, and reads as gone from the start. No character at all is not named.
TEST_F(CharacterRefTest, ACharacterThatIsNoComponentReadsAsGone) {
  Bodiless bodiless;
  CharacterRef ref(&bodiless);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_TRUE(ref.Named());
  EXPECT_TRUE(ref.Gone());

  CharacterRef none(nullptr);
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_FALSE(none.Named());
  EXPECT_FALSE(none.Gone());
  EXPECT_EQ(none.ID(), 0);
}

}  // namespace
}  // namespace battlehero_test
