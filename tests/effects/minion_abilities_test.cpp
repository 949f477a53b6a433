// The minion abilities on the small battle fixture: which minion each reaches from its target,
// and what happens to it.

#include <gtest/gtest.h>

#include <string>

#include "appliers_scene_support.h"

namespace appliers_test {
namespace {

class MinionAbilitiesTest : public EffectSceneTest {
 protected:
  void Cast(const std::string& cls, HeroVisual* caster, BoardSlot* at, int v1 = 0, int v2 = 0, int v3 = 0) {
    auto card = MakeCard(cls, v1, v2, v3, ComboType::None, AffectedTargets::Single, caster);
    cards.push_back(card);
    Fire(*card, caster, at);
    Drain();
  }
  void Seconds(float s) {
    for (float t = 0; t < s; t += 1.0f / 60) Frame();
  }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(MinionAbilitiesTest, DestroyingReachesTheMinionItsRuleNames) {
  Minion* mine = Summon(local(), 1);
  Minion* theirs = Summon(enemy(), 1);
  // A hero slot is no minion.
  Cast("AbilityDestroyMinion", Ally(0), FoeSlot(1));
  EXPECT_FALSE(theirs->IsDead());
  Ally(0)->SetHeroAP(1);
  Cast("AbilityDestroyMinionGainAP", Ally(0), scene.enemy.slots[4], 2);
  EXPECT_TRUE(theirs->IsDead());
  EXPECT_EQ(Ally(0)->HeroAP(), 3);
  // The lane of a hero: the minion in front of it, on its own side.
  Cast("AbilityDestroyAllMinionInLane", Ally(0), AllySlot(1));
  EXPECT_TRUE(mine->IsDead());
  // Whoever casts, the local side's minions go, the enemy's stay.
  Minion* a = Summon(local(), 0);
  Minion* b = Summon(local(), 2);
  Minion* c = Summon(enemy(), 0);
  Cast("AbilityDestroyAllMinion", Foe(0), AllySlot(0));
  EXPECT_TRUE(a->IsDead());
  EXPECT_TRUE(b->IsDead());
  EXPECT_FALSE(c->IsDead());
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(MinionAbilitiesTest, AMinionAttacksAsOftenAsToldAndThenPaysForIt) {
  Minion* m = Summon(local(), 1, 10);
  // Aimed at the enemy hero of its lane, the minion facing it attacks once.
  int before = Foe(1)->Health();
  Cast("AbilityMyMinionAttack", Ally(0), FoeSlot(1));
  Seconds(1);
  EXPECT_LT(Foe(1)->Health(), before);
  // Three attacks, then half its health gone.
  before = Foe(1)->Health();
  Cast("AbilityAllyMinionAttackMult", Ally(0), AllySlot(1), 3, 50, 0);
  Seconds(3);
  EXPECT_EQ(m->Health(), 5);
  EXPECT_LT(Foe(1)->Health(), before);
  EXPECT_FALSE(m->IsDead());
  EXPECT_EQ(NewErrors(), 0);
  // From the caster's own lane, dying at the end (a minion that kills itself has the run record
  // its death, which reads the content's version; the small fixture has none, so errors are not
  // counted past here).
  Cast("AbilityMyMinionAttackMult", Ally(1), FoeSlot(0), 1, 0, 1);
  Seconds(2);
  EXPECT_TRUE(m->IsDead());
}

}  // namespace
}  // namespace appliers_test
