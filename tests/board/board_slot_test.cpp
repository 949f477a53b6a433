// A slot's character is the one on its occupant as it stands now: after the occupant changes,
// after a character comes to an occupant that had none, and after the character or the occupant
// goes.

#include <gtest/gtest.h>

#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board_test_support.h"
#include "foundation/characters/character.h"

namespace {

using boardtest::BoardTest;

class BoardSlotTest : public BoardTest {};

TEST_F(BoardSlotTest, CharacterFollowsTheOccupant) {
  BoardSlot* slot = Slot("L1");
  ICharacter* placeholder = slot->Character();
  ASSERT_NE(CharacterAs<EmptySlot>(placeholder), nullptr);
  EXPECT_EQ(slot->Character(), placeholder);  // asked again, the same answer

  HeroVisual* hero = PlaceHero("L1");
  EXPECT_EQ(CharacterAs<HeroVisual>(slot->Character()), hero);
  slot->SetItem(nullptr);
  EXPECT_EQ(slot->Character(), placeholder);

  // An occupant with no character has none until one is added to it.
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  slot->SetItem(bare);
  EXPECT_EQ(slot->Character(), nullptr);
  auto* added = bare->AddComponent<EmptySlot>();
  EXPECT_EQ(CharacterAs<EmptySlot>(slot->Character()), added);
  // A character being destroyed is no longer the occupant's, at once.
  engine::Destroy(added);
  EXPECT_EQ(slot->Character(), nullptr);
  app->Step(1.0f / 60);
  EXPECT_EQ(slot->Character(), nullptr);

  // The occupant going puts the placeholder back.
  slot->SetItem(hero->engine::Component::gameObject());
  EXPECT_EQ(CharacterAs<HeroVisual>(slot->Character()), hero);
  engine::Destroy(hero->engine::Component::gameObject());
  EXPECT_EQ(slot->Character(), placeholder);
}

}  // namespace
