// Giving up a minion for a shield and copies of its card, on the small battle fixture (the draw
// picks that need the shipped catalogue are tested in the first battle).

#include <gtest/gtest.h>

#include "appliers_scene_support.h"
#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "foundation/assets/asset_enums.h"

namespace appliers_test {
namespace {

class MinionSacrificeTest : public EffectSceneTest {};

TEST_F(MinionSacrificeTest, TheMinionBecomesShieldAndCopiesOfItsCardThatCastAtOnce) {
  Minion* m = Summon(local(), 1);
  m->ChangeAttackDamage(3);  // attack 4
  ASSERT_EQ(m->AttackDamage(), 4);
  Ally(0)->SetMaxAbilityCards(99);
  const int shield = Ally(0)->Shield();
  const size_t held = Ally(0)->heroCards.size();
  auto card = MakeCard("AbilityDrawMinionGainShieldFromAttack", 2);
  fx.clear();
  Fire(*card, Ally(0), scene.local.slots[4]);
  EXPECT_TRUE(m->IsDead());
  Drain();
  for (int i = 0; i < 12; ++i) Frame();  // past the 0.1 s before the copies turn instant
  EXPECT_EQ(Ally(0)->Shield() - shield, 8);
  EXPECT_EQ(Ally(0)->heroCards.size(), held + 2);
  int copies = 0;
  for (CardLogic* c : Ally(0)->heroCards)
    if (c && c->CardAsset && c->CardAsset->name == m->SummonCard->name) {
      ++copies;
      EXPECT_EQ(c->CastTurn, CastTurn::Instant);
    }
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(fx.size(), 1u);
  // Aimed at a hero it only shows its projectile.
  fx.clear();
  Fire(*card, Ally(0), FoeSlot(1));
  EXPECT_EQ(fx.size(), 1u);
  EXPECT_EQ(Ally(0)->heroCards.size(), held + 2);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
