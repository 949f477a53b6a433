// Shield multiplication, shared health and the caster's own stun on the small battle fixture (the
// hand-cost abilities are tested in the first battle, whose hands hold real cards).

#include <gtest/gtest.h>

#include <string>

#include "appliers_scene_support.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace appliers_test {
namespace {

class CardCostAbilitiesTest : public EffectSceneTest {
 protected:
  void Cast(const std::string& cls, HeroVisual* caster, BoardSlot* at, int v1, int v2 = 0) {
    auto card = MakeCard(cls, v1, v2, 0, ComboType::None, AffectedTargets::Single, caster);
    cards.push_back(card);
    Fire(*card, caster, at);
    Drain();
  }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(CardCostAbilitiesTest, ShieldsMultiplyHealthIsSharedAndTheCasterStunsItself) {
  Ally(1)->SetShield(4);
  Cast("AbilityShieldMult", Ally(0), AllySlot(1), 3);
  EXPECT_EQ(Ally(1)->Shield(), 12);
  Cast("AbilityShieldMult", Ally(0), AllySlot(1), 1);
  EXPECT_EQ(Ally(1)->Shield(), 12);
  // Half of 30 and 10 on both.
  Ally(0)->SetHealth(30);
  Ally(1)->SetHealth(10);
  Cast("AbilitySpiritualBond", Ally(0), AllySlot(1), 50);
  EXPECT_EQ(Ally(0)->Health(), 20);
  EXPECT_EQ(Ally(1)->Health(), 20);
  // The whole pool on both, each within its own maximum.
  Cast("AbilitySpiritualBond", Ally(0), AllySlot(1), 100);
  EXPECT_EQ(Ally(0)->Health(), std::min(40, Ally(0)->MaxHealth()));
  EXPECT_EQ(Ally(1)->Health(), std::min(40, Ally(1)->MaxHealth()));
  Cast("AbilityPlayCardMult", Ally(2), FoeSlot(0), 1);
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Stun, Ally(2)->ID()));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stun, Foe(0)->ID()));
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
