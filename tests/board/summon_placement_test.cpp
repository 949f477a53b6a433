// A side's area places summons: from the summon template under the slot, tagged by side, with
// the minion's side, id, card and caster, moving in from the caster; a second summon into the
// same slot reuses the object and its first id.

#include <gtest/gtest.h>

#include "foundation/characters/id_holder.h"
#include "summon_view_support.h"

namespace icons_test {
namespace {

class SummonPlacementTest : public SummonViewTest {};

TEST_F(SummonPlacementTest, ASummonComesFromTheTemplateAndMovesInFromItsCaster) {
  bottom->PlayerOwner = local;
  localSlots[1]->transform()->SetPosition({-3, 0, 0});
  localSlots[4]->transform()->SetPosition({4, 2, 0});
  auto wolf = MinionBoardTest::MinionCard("Wolf", 3, 20);
  auto logic = CardLogic::Create(wolf, local, knight, 300800);

  OneSummonManager* view = bottom->AddSummonAtIndex(wolf, 300800, 4, knight, 0, 0);
  ASSERT_NE(view, nullptr);
  engine::GameObject* go = view->gameObject();
  Minion* minion = view->owner();
  EXPECT_EQ(go->transform()->parent(), localSlots[4]->transform());
  EXPECT_EQ(go->tag, "BottomSummon");
  EXPECT_EQ(localSlots[4]->Item(), go);
  EXPECT_EQ(minion->Owner(), local);
  EXPECT_EQ(minion->ID(), 300800);
  EXPECT_EQ(IDHolder::GetICharacter(300800), minion);
  EXPECT_EQ(minion->HeroOwner, knight);
  EXPECT_EQ(minion->BattleCard(), logic.get());
  EXPECT_EQ(view->HealthText->text(), "20");
  EXPECT_FLOAT_EQ(go->transform()->position().x, knight->gameObject()->transform()->position().x);

  SecondsPass(0.8f);
  EXPECT_NEAR(go->transform()->localPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(go->transform()->localPosition().y, 0.0f, 1e-3f);
  EXPECT_NEAR(go->transform()->localScale().x, OneSummonManager::VIEW_SCALE, 1e-3f);
}

TEST_F(SummonPlacementTest, ASecondSummonIntoTheSlotReusesTheObjectAndItsFirstId) {
  top->PlayerOwner = enemy;
  auto wolf = MinionBoardTest::MinionCard("Wolf", 3, 20);
  CardLogic::Create(wolf, enemy, ogre, 200800);
  OneSummonManager* first = top->AddSummonAtIndex(wolf, 200800, 3, ogre, 0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->tag, "TopSummon");
  first->gameObject()->SetActive(false);  // a dead minion's object stays under its slot

  auto bear = MinionBoardTest::MinionCard("Bear", 5, 30);
  auto second = CardLogic::Create(bear, enemy, ogre, 200810);
  OneSummonManager* again = top->AddSummonAtIndex(bear, 200810, 3, ogre, 1, 2);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->gameObject()->activeSelf());
  EXPECT_EQ(again->owner()->ID(), 200800);
  EXPECT_EQ(again->owner()->BattleCard(), second.get());
  EXPECT_EQ(again->cardAsset, bear);
  EXPECT_EQ(again->owner()->PromotedAttack(), 1);
  EXPECT_EQ(enemySlots[3]->gameObject()->GetComponentsInChildren<Minion>(true).size(), 1u);

  EXPECT_EQ(top->AddSummonAtIndex(bear, 200820, 9, ogre, 0, 0), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Error, "No board slot at position 9 to summon into"), 1);
}

}  // namespace
}  // namespace icons_test
