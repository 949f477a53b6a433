// The chi, overload, fury, ignite and magic infusion abilities on the small battle fixture.

#include <gtest/gtest.h>

#include <string>

#include "appliers_scene_support.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "effects/resources/chi.h"
#include "effects/resources/chi_overload_abilities.h"
#include "effects/resources/overload_effects.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace appliers_test {
namespace {

// Abilities are cast as cards from Ally(0) at a chosen slot, the command queue is drained, and the
// tests then read the status left on the hero. Chi is seeded on Ally(0) so that each cap and
// amount starts from a known count, while overload and magic infusion sit on Ally(1), which keeps
// the caster apart from the hero affected. Statuses and hero flags live on in the scene between
// casts, so a test clears one setup before it makes the next.
class ChiOverloadAbilitiesTest : public EffectSceneTest {
 protected:
  void Cast(const std::string& cls, BoardSlot* at, int v1, int v2 = 0) {
    auto card = MakeCard(cls, v1, v2);
    cards.push_back(card);
    Fire(*card, Ally(0), at);
    Drain();
  }
  // An ended status can stay on the game object as a component until a later frame, so ended ones
  // are skipped; null means no live chi.
  StatusEffect_Chi* Chi() const {
    for (StatusEffect_Chi* s : Ally(0)->gameObject()->GetComponents<StatusEffect_Chi>())
      if (!s->Ended()) return s;
    return nullptr;
  }
  void GiveChi(int n) {
    // The huge count takes off every stack, and the frame after it lets the old status go before a
    // new one is added with exactly n.
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Chi, Ally(0)->ID(), 1 << 30);
    Frame();
    BaseStatusEffect::Add<StatusEffect_Chi>(Ally(0)->ID(), Ally(0)->ID(), n, n, 0, false);
    Frame();
  }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(ChiOverloadAbilitiesTest, ChiIsRaisedAndDoubledWithinTheCapsItsRulesSet) {
  struct Row {
    const char* cls;
    int held, v1;
    bool bracers;
    // Both are expected values after the cast: MaxStacks and the amount held.
    int cap, chi;
  };
  // Raising by 2 lifts the cap as well: 4 + 2 = 6, or 6 + 2 = 8 with the bracers, and 3 chi become
  // 5. Doubling 6 gives 12, cut to the cap of 10; with the bracers 4 would become 8 but stops at
  // 6.
  const std::vector<Row> rows = {
      {"AbilityIncreaseChi", 3, 2, false, 6, 5}, {"AbilityIncreaseChi", 3, 2, true, 8, 5},
      {"AbilityDoubleChi", 4, 2, false, 10, 8},  {"AbilityDoubleChi", 6, 2, false, 10, 10},
      {"AbilityDoubleChi", 4, 2, true, 6, 6},
  };
  for (const Row& r : rows) {
    GiveChi(r.held);
    ASSERT_TRUE(Chi()) << r.cls;
    // The status has already begun without the bracers here, so these rows test what the cast
    // itself makes of them.
    if (r.bracers) Ally(0)->Effects()->Set(HeroEffects::MistguardBracers);
    Cast(r.cls, AllySlot(0), r.v1);
    EXPECT_EQ(Chi()->MaxStacks, r.cap) << r.cls << " from " << r.held;
    EXPECT_EQ(Chi()->Amount(), r.chi) << r.cls << " from " << r.held;
    Ally(0)->Effects()->Unset(HeroEffects::MistguardBracers);
  }
  // Without chi: doubling does nothing, raising gives it through the chi command.
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Chi, Ally(0)->ID(), 1 << 30);
  Frame();
  Cast("AbilityDoubleChi", AllySlot(0), 2);
  EXPECT_EQ(Chi(), nullptr);
  Cast("AbilityIncreaseChi", AllySlot(0), 2);
  ASSERT_NE(Chi(), nullptr);
  EXPECT_EQ(Chi()->Amount(), 2);
  // Losing chi or overload ends the status.
  Cast("AbilityLoseChi", AllySlot(0), 0);
  EXPECT_EQ(Chi(), nullptr);
  // Overload goes on Ally(1) while Ally(0) casts, so the loss must reach the hero in the slot and
  // not the caster.
  BaseStatusEffect::Add<StatusEffect_Overload>(Ally(1)->ID(), Ally(1)->ID(), 3, 3, 0, false);
  Frame();
  Cast("AbilityLoseOverload", AllySlot(1), 0);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Overload, Ally(1)->ID()));
  // The mech cannon is a class that does nothing.
  Cast("AbilityMechCannon", FoeSlot(1), 3);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ChiOverloadAbilitiesTest, MagicInfusionAddsCardsToANewHandWhileItLasts) {
  const int cards = Ally(1)->StartAbilityCards();
  Cast("AbilityMagicInfusion", AllySlot(1), 1, 2);
  ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::Enchant_MagicInfusion, Ally(1)->ID()));
  EXPECT_EQ(Ally(1)->StartAbilityCards(), cards + 1);
  // Laid again it lasts longer, and its end gives back exactly what it added.
  Cast("AbilityMagicInfusion", AllySlot(1), 3, 2);
  // Still one card more, not three or four: the second cast's Value1 of 3 is not added.
  EXPECT_EQ(Ally(1)->StartAbilityCards(), cards + 1);
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Enchant_MagicInfusion, Ally(1)->ID(), 1 << 30);
  Frame();
  EXPECT_EQ(Ally(1)->StartAbilityCards(), cards);
  // Minions and empty places get nothing.
  Minion* m = Summon(local(), 0);
  Cast("AbilityMagicInfusion", scene.local.slots[3], 1, 2);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Enchant_MagicInfusion, m->ID()));
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
