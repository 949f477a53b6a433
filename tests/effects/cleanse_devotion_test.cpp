// The cleanse appliers, Chi Mastery, Devotion and Corrupted on the small battle fixture (its heroes
// have no intellect or heal bonuses).

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "effects/resources/chi.h"
#include "effects/status_appliers/cleanse_appliers.h"
#include "effects/statuses/devotion_corrupted.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"
#include "status/crowd_control_status_effects.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"

namespace appliers_test {
namespace {

// Cards are cast from Ally(0) and the stacks, health and hero flags they leave are compared with
// hand-worked numbers. The cleanse tests lay a known number of burn stacks on Ally(1) and count
// what remains. The chi mastery, devotion and corrupted tests first put the status on a hero, then
// trigger the battle events it listens to, usually once for the wrong side or hero and once for
// the right one. Drain runs the commands such an answer queues, and Frame or Seconds lets statuses
// begin or end.
class CleanseDevotionTest : public EffectSceneTest {
 protected:
  // The card is returned so that a test can keep it alive while its effect lasts; a caller that
  // ignores the result drops it once the queue is drained.
  std::shared_ptr<CardLogic> Cast(const std::string& cls, BoardSlot* at, int v1, int v2 = 0, int v3 = 0) {
    auto card = MakeCard(cls, v1, v2, v3, ComboType::Light);
    Fire(*card, Ally(0), at);
    Drain();
    return card;
  }
  static int Stacks(ICharacter* c, EffectID id) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }
  void Burn(ICharacter* c, int n) {
    // Earlier burn is removed first, so the hero holds exactly n stacks however many the last cast
    // left.
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Burn, IdOf(c), INT_MAX);
    BaseStatusEffect::Add<StatusEffect_Burn>(IdOf(c), Foe(0)->ID(), 1, n, 0, false);
    Frame();
  }
};

TEST_F(CleanseDevotionTest, CleansesTakeOffWhatTheyCountAndACountOfZeroTakesNothing) {
  struct Row {
    const char* cls;
    int v1, v2, v3;
    // What is left is 6 minus what was taken: ApplyCleanse with 2 leaves 4. ApplyCleanseBonusLowHP
    // also leaves 4 with a Value1 of 1, because it takes one more than Value1 even at full health.
    int left;  // of 6 burn stacks on Ally(1)
  };
  // The caster has no shield, no ward and no chi; the card costs nothing; Ally(1) is at full health.
  const std::vector<Row> rows = {
      {"ApplyCleanse", 2, 0, 0, 4},           {"ApplyCleanse", 0, 0, 0, 6},
      {"ApplyCleanseBonusLowHP", 1, 0, 0, 4}, {"ApplyCleansePerShield", 0, 0, 0, 6},
      {"ApplyCleansePerWard", 0, 0, 0, 6},    {"ApplyCleansePerAP", 3, 0, 0, 6},
      {"ApplyCleanseIfChi", 1, 0, 0, 6},      {"ApplyCleanseIfImmune", 0, 0, 0, 6},
  };
  for (const Row& r : rows) {
    Burn(Ally(1), 6);
    Cast(r.cls, AllySlot(1), r.v1, r.v2, r.v3);
    EXPECT_EQ(Stacks(Ally(1), EffectID::Burn), r.left) << r.cls << " " << r.v1;
  }
  // What is counted is taken off.
  Ally(0)->SetShield(3);
  Burn(Ally(1), 6);
  Cast("ApplyCleansePerShield", AllySlot(1), 0);
  EXPECT_EQ(Stacks(Ally(1), EffectID::Burn), 3);
  // Health of 8 with a Value3 of 10 brings in the doubling that the full-health row above did not
  // get, so 4 stacks go instead of 2.
  Ally(1)->SetHealth(8);
  Burn(Ally(1), 6);
  Cast("ApplyCleanseBonusLowHP", AllySlot(1), 1, 0, 10);
  EXPECT_EQ(Stacks(Ally(1), EffectID::Burn), 2);  // 1 + 1, doubled
  // This time the chi is on the cleansed hero; the caster still has none, and the condition is met
  // all the same.
  BaseStatusEffect::Add<StatusEffect_Chi>(Ally(1)->ID(), Ally(1)->ID(), 2, 2, 0, false);
  Frame();
  Burn(Ally(1), 6);
  fx.clear();
  Cast("ApplyCleanseIfChi", AllySlot(1), 2);
  // All six stacks go, more than the Value1 of 2, and the projectile shows 0 rather than a count.
  EXPECT_EQ(Stacks(Ally(1), EffectID::Burn), 0);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].amount, 0);
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Chi, Ally(1)->ID(), INT_MAX);
  EXPECT_EQ(NewErrors(), 0);
}

// The cleanse of movement frees a hero of every Immobilize stack and of nothing else.
TEST_F(CleanseDevotionTest, TheMoveCleanseFreesAHeroOfEveryImmobilizeOnly) {
  Burn(Ally(1), 4);
  BaseStatusEffect::Add<StatusEffect_Immobilize>(Ally(1)->ID(), Foe(0)->ID(), 3, 3, 0, false);
  Frame();
  ASSERT_EQ(Stacks(Ally(1), EffectID::Immobilize), 3);
  // Clearing the recorded projectiles makes the size check below count this cast alone.
  fx.clear();
  Cast("ApplyCleanseMove", AllySlot(1), 1);
  // All 3 stacks go although Value1 is 1; that 1 appears only as the amount on the projectile.
  EXPECT_EQ(Stacks(Ally(1), EffectID::Immobilize), 0);
  EXPECT_EQ(Stacks(Ally(1), EffectID::Burn), 4);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].amount, 1);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CleanseDevotionTest, ChiMasteryTurnsCostIntoChiAndChiIntoHealing) {
  // Holding the card in a local keeps it alive through the events below, which the status answers
  // long after the cast.
  auto mastery = Cast("ApplyChiMastery", AllySlot(0), 2);
  ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::ChiMastery, Ally(0)->ID()));
  auto spent = MakeCard("DealDamageToTarget", 1);
  // The chi gained follows the card's current AP cost, so 3 is set here and 3 chi are expected.
  spent->SetCurrentAPCost(3);
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(spent.get(), Ally(1), Foe(0)));  // another hero's
  Drain();
  EXPECT_EQ(Stacks(Ally(0), EffectID::Chi), 0);
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(spent.get(), Ally(0), Foe(0)));
  Drain();
  EXPECT_EQ(Stacks(Ally(0), EffectID::Chi), 3);
  // Lowered health leaves room for the healing, so the full 6 can be seen and is not cut off at
  // the maximum.
  Ally(0)->SetHealth(10);
  // The enemy's turn end must neither heal nor use up the chi, or the sum after the local turn end
  // would not come to 16.
  EventTurnEnded::Trigger(nullptr, EventTurnEnded(enemy()));
  Drain();
  EXPECT_EQ(Ally(0)->Health(), 10);
  EventTurnEnded::Trigger(nullptr, EventTurnEnded(local()));
  Drain();
  EXPECT_EQ(Ally(0)->Health(), 16);  // 3 chi x 2
  // The chi is spent by the healing, so a second turn end would have none to turn into health.
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Chi, Ally(0)->ID()));
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CleanseDevotionTest, DevotionStacksUntilTheNextBuffTickOfItsSide) {
  Ally(1)->Effects()->Set(HeroEffects::Stasis, nullptr);  // no stasis test for devotion
  Cast("ApplyDevotion", AllySlot(1), 3, 1);
  Ally(1)->Effects()->Unset(HeroEffects::Stasis);
  EXPECT_EQ(Stacks(Ally(1), EffectID::Devotion), 3);
  EXPECT_TRUE(Ally(1)->Effects()->Has(HeroEffects::Devotion));
  Cast("ApplyDevotionMult", AllySlot(1), 3);
  // The stacks held are multiplied by Value1: 3 x 3 = 9.
  EXPECT_EQ(Stacks(Ally(1), EffectID::Devotion), 9);
  Cast("ApplyDevotionMult", AllySlot(2), 3);  // nothing to multiply
  EXPECT_EQ(Stacks(Ally(2), EffectID::Devotion), 0);
  // The tick of the other side is tried first and must leave all 9 stacks in place.
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(enemy()));
  Frame();
  EXPECT_EQ(Stacks(Ally(1), EffectID::Devotion), 9);
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local()));
  Frame();
  // One tick of its own side ends the whole status, not a single stack, and the hero flag has to
  // go with it.
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Devotion, Ally(1)->ID()));
  EXPECT_FALSE(Ally(1)->Effects()->Has(HeroEffects::Devotion));
  // Nobody casts at the caster: no devotion for it.
  Cast("ApplyDevotionPerTargeted", FoeSlot(0), 2);
  // The card is aimed at a foe, but the caster is the hero checked: with nobody targeting it,
  // Value1 of 2 has nothing to multiply.
  EXPECT_EQ(Stacks(Ally(0), EffectID::Devotion), 0);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CleanseDevotionTest, AKnockedOutHeroIsCorruptedUntilItStandsUp) {
  // Five more than its health makes sure that the hero falls, whatever health the fixture gave it.
  Ally(2)->DamageHealthDirectly(Ally(2)->Health() + 5, Foe(0)->ID(), ComboType::None);
  Seconds(0.1f);  // the knock-out runs a few frames later
  Drain();
  ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::Corrupted, Ally(2)->ID()));
  EXPECT_TRUE(Ally(2)->Effects()->Has(HeroEffects::Corrupted));
  // Trading places with it costs the economy's amount, in either role; two living heroes pay nothing.
  const int before = Ally(1)->Health();
  // The test only raises the event and moves nobody itself. Ally(1) is the mover here and the
  // fallen Ally(2) the other hero; the next event swaps the roles.
  EventHeroMoved::Trigger(nullptr, EventHeroMoved(Ally(1), Ally(2), AllySlot(1), AllySlot(2), false, true, true));
  Drain();
  EXPECT_EQ(Ally(1)->Health(), before - 5);
  EventHeroMoved::Trigger(nullptr, EventHeroMoved(Ally(2), Ally(1), AllySlot(2), AllySlot(1), false, true, true));
  Drain();
  // The cost is paid again for each trade, 5 + 5 counted from the first reading.
  EXPECT_EQ(Ally(1)->Health(), before - 10);
  EventHeroMoved::Trigger(nullptr, EventHeroMoved(Ally(0), Ally(1), AllySlot(0), AllySlot(1), false, true, true));
  Drain();
  EXPECT_EQ(Ally(1)->Health(), before - 10);
  // The revive event alone is enough to end the status; the test does not restore the hero's
  // health first.
  EventHeroRevive::Trigger(nullptr, EventHeroRevive(Ally(2), Ally(0)->ID()));
  Frame();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Corrupted, Ally(2)->ID()));
  EXPECT_FALSE(Ally(2)->Effects()->Has(HeroEffects::Corrupted));
}

}  // namespace
}  // namespace appliers_test
