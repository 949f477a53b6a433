// The turn-end traits, the traits on the bearer's own hits and casts, and the gold-stealing
// traits, one table per family on the small battle fixture.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "board/hero_visual.h"
#include "effects/traits/bearer_hit_traits.h"
#include "effects/traits/gold_traits.h"
#include "effects/traits/turn_end_traits.h"
#include "trait_scene_support.h"

namespace appliers_test {
namespace {

// The empty subclass gives these rows a suite of their own, so the three instantiations below
// attach to this file's test only.
class ActionTraits : public TraitTable {};

// The checks are in each row's function; this body just hands the current row to the table's
// player.
TEST_P(ActionTraits, Plays) { PlayRow(); }

using T = TraitTable;
using H = HeroVisual;

// Only health counts, so a hero whose shield took the whole blow is not wounded. It also takes for
// granted that the hero started at full health.
bool Wounded(H* h) { return h->Health() < h->MaxHealth(); }

INSTANTIATE_TEST_SUITE_P(
    TurnEnd, ActionTraits,
    testing::Values(TraitRow{"ElectroquakeStrikesThePersonsHeroesAtTheEndOfTheirTurn", "ApplyElectroquake", 2, 0, 0, 1,
                             [](T& t, H*) {
                               // The quiet turn end is tried first, because wounds stay and would
                               // hide a strike made at the wrong moment.
                               t.TurnEnds(t.enemy());
                               for (int lane = 0; lane < 3; ++lane) EXPECT_FALSE(Wounded(t.Ally(lane))) << lane;
                               t.TurnEnds(t.local());
                               for (int lane = 0; lane < 3; ++lane) EXPECT_TRUE(Wounded(t.Ally(lane))) << lane;
                             }},
                    TraitRow{"LifeTetherGivesTheSecondHeroWhatItMisses", "ApplyLifeTether", 5, 0, 0, 0,
                             [](T& t, H* b) {
                               const int full = b->Health();
                               t.TurnEnds(t.enemy());
                               EXPECT_EQ(b->Health(), full) << "the second hero misses nothing";
                               // The gap of 3 is smaller than the row's amount of 5, so the exact
                               // checks below show that the gift is limited to what is missing:
                               // the second hero gains 3 and the bearer pays 3, not 5.
                               t.Foe(1)->SetHealth(t.Foe(1)->MaxHealth() - 3);
                               // The other side's turn end must leave the bearer's health alone
                               // even though there is now something to give.
                               t.TurnEnds(t.local());
                               EXPECT_EQ(b->Health(), full);
                               t.TurnEnds(t.enemy());
                               EXPECT_EQ(t.Foe(1)->Health(), t.Foe(1)->MaxHealth());
                               EXPECT_EQ(b->Health(), full - 3);
                             }},
                    TraitRow{"FinalHourStrikesItsBearerThatDealtTooLittle", "ApplyFinalHour", 5, 1, 10, 1,
                             [](T& t, H* b) {
                               // This blow and the bearer's 4 add up to 10, the row's third value.
                               // Were it credited to the bearer, the bearer would no longer count
                               // as having dealt too little.
                               t.Hit(t.Ally(0), t.Ally(1), 6);  // not the bearer's damage
                               t.Hit(t.Ally(0), b, 4);
                               const int before = b->Health();
                               // The mark waits for the right side: the end of enemy()'s turn
                               // costs nothing, the end of local()'s turn brings the blow.
                               t.TurnEnds(t.enemy());
                               EXPECT_EQ(b->Health(), before);
                               t.TurnEnds(t.local());
                               EXPECT_LT(b->Health(), before);
                               EXPECT_FALSE(t.Has(EffectID::Enchant_FinalHour, b));
                             }},
                    TraitRow{"FinalHourSparesItsBearerThatDealtEnoughAndEnds", "ApplyFinalHour", 5, 1, 10, 1,
                             [](T& t, H* b) {
                               t.NextTurn(t.local());
                               // Damage to different targets is added up: 6 + 6 = 12 is enough,
                               // where the 4 of the row above was not.
                               t.Hit(t.Ally(0), b, 6);
                               t.Hit(t.Ally(2), b, 6);
                               const int before = b->Health();
                               t.TurnEnds(t.local());
                               EXPECT_EQ(b->Health(), before);
                               // The mark goes after this one turn end whether it struck its
                               // bearer or spared it.
                               EXPECT_FALSE(t.Has(EffectID::Enchant_FinalHour, b));
                             }}),
    TraitRowName);

INSTANTIATE_TEST_SUITE_P(
    BearersHits, ActionTraits,
    testing::Values(
        TraitRow{"SoulLeechHealsAShareOfTheHealthItsDirectHitsTake", "ApplySoulLeech", 50, 0, 0, 1,
                 [](T& t, H* b) {
                   // The bearer is brought well below its maximum first, since a heal on a full
                   // hero would not show.
                   b->SetHealth(b->MaxHealth() - 20);
                   const int before = b->Health();
                   // The two hits that must not heal, damage over time and a blow on its own side,
                   // come before the one that must, so a single starting value serves all the
                   // checks.
                   t.Hit(t.Ally(0), b, 6, DamageSource::DOT);
                   t.Hit(t.Foe(0), b, 6);  // its own side
                   EXPECT_EQ(b->Health(), before);
                   t.Hit(t.Ally(0), b, 6);
                   EXPECT_GT(b->Health(), before);
                 }},
        TraitRow{"VampiricEmbraceXShieldsWhatAnyOfItsHitsTake", "ApplyVampiricEmbraceX", 1, 0, 0, 1,
                 [](T& t, H* b) {
                   // A hit of damage over time is chosen because this trait, unlike the leech
                   // above, accepts hits of that source too. At a value of 1 the 4 damage gives at
                   // least 4 shield.
                   t.Hit(t.Ally(0), b, 4, DamageSource::DOT);
                   EXPECT_GE(b->Shield(), 4);
                 }},
        TraitRow{"WorldEaterWeakensThenWoundsWhatItsDirectHitsBloody", "ApplyWorldEater", 1, 0, 0, 1,
                 [](T& t, H* b) {
                   // The hit that must do nothing gets a target of its own, so the marks found on
                   // Ally(0) can only come from the direct hit.
                   t.Hit(t.Ally(1), b, 3, DamageSource::DOT);
                   EXPECT_FALSE(t.Has(EffectID::Weak, t.Ally(1)));
                   // One direct hit is enough to leave both marks.
                   t.Hit(t.Ally(0), b, 3);
                   EXPECT_TRUE(t.Has(EffectID::Weak, t.Ally(0)));
                   EXPECT_TRUE(t.Has(EffectID::Wound, t.Ally(0)));
                 }},
        TraitRow{"SewerPlagueWoundsEachEnemyItLandsOn", "ApplySewerPlague", 1, 0, 0, 1,
                 [](T& t, H* b) {
                   // A hero of the bearer's own side is struck first and must stay free of the
                   // wound; after that each enemy struck gets one.
                   t.Struck(t.Foe(0), b);
                   EXPECT_FALSE(t.Has(EffectID::Wound, t.Foe(0)));
                   t.Struck(t.Ally(0), b);
                   t.Struck(t.Ally(2), b);
                   EXPECT_TRUE(t.Has(EffectID::Wound, t.Ally(0)));
                   EXPECT_TRUE(t.Has(EffectID::Wound, t.Ally(2)));
                 }},
        TraitRow{"ThrillOfTheHuntXSetsOffThePoisonOnWhatItLandsOn", "ApplyThrillOfTheHuntX", 1, 0, 0, 1,
                 [](T& t, H* b) {
                   // Being struck takes no health by itself, as this unpoisoned target shows. The
                   // health Ally(0) loses further down is therefore the poison's work.
                   t.Struck(t.Ally(1), b);
                   EXPECT_FALSE(Wounded(t.Ally(1))) << "no poison, nothing to set off";
                   t.Poison(t.Ally(0), 3);
                   // Read after the poison is laid on, so that only what the strike sets off is
                   // measured.
                   const int before = t.Ally(0)->Health();
                   t.Struck(t.Ally(0), b);
                   EXPECT_LT(t.Ally(0)->Health(), before);
                   EXPECT_EQ(t.Stacks(EffectID::Poison, t.Ally(0)), 3) << "the stacks stay";
                 }},
        TraitRow{"VampiricEmbraceHealsForTheAPItsCastsCost", "ApplyVampiricEmbrace", 2, 0, 0, 1,
                 [](T& t, H* b) {
                   b->SetHealth(b->MaxHealth() - 20);
                   auto free = t.MakeCard("DealDamageToTarget", 1, 0, 0, ComboType::None, AffectedTargets::Single, b);
                   // A cast that cost nothing heals nothing. The second card costs 3 and the row's
                   // value is 2, so it must give back at least 3 * 2 = 6.
                   free->SetCurrentAPCost(0);
                   const int before = b->Health();
                   t.CastEnded(b, t.Ally(0), free.get());
                   EXPECT_EQ(b->Health(), before);
                   auto dear = t.MakeCard("DealDamageToTarget", 1, 0, 0, ComboType::None, AffectedTargets::Single, b);
                   dear->SetCurrentAPCost(3);
                   t.CastEnded(b, t.Ally(0), dear.get());
                   EXPECT_GE(b->Health(), before + 6);
                 }},
        TraitRow{"ThrillOfTheHuntGivesAPForAnEnemysDeathAndAnUltimate", "ApplyThrillOfTheHunt", 1, 0, 0, 1,
                 [](T& t, H* b) {
                   // Starting from zero lets the checks below read as a running count: 0 after the
                   // ally's death, 1 after the enemy's, still 1 after a plain cast, 2 after the
                   // ultimate.
                   b->SetHeroAP(0);
                   EventHeroDied::Trigger(nullptr, EventHeroDied(t.Foe(0), b->ID(), EventHeroDied::Death::Killed));
                   EXPECT_EQ(b->HeroAP(), 0) << "an ally's death gives nothing";
                   // The enemy is only knocked down, not killed, and that counts as a death for
                   // this trait.
                   EventHeroDied::Trigger(nullptr,
                                          EventHeroDied(t.Ally(0), b->ID(), EventHeroDied::Death::KnockedDown));
                   EXPECT_EQ(b->HeroAP(), 1);
                   auto plain = t.MakeCard("DealDamageToTarget", 1, 0, 0, ComboType::None, AffectedTargets::Single, b);
                   t.CastEnded(b, t.Ally(0), plain.get());
                   EXPECT_EQ(b->HeroAP(), 1);
                   auto ult = t.MakeCard("DealDamageToTarget", 1, 0, 0, ComboType::None, AffectedTargets::Single, b);
                   // An ultimate cost above zero is what sets this card apart from the plain one.
                   // The gain is the row's 1 and not the cost of 5.
                   ult->CardAsset->UltimateCost = 5;
                   t.CastEnded(b, t.Ally(0), ult.get());
                   EXPECT_EQ(b->HeroAP(), 2);
                 }}),
    TraitRowName);

// The run's purse as the thefts see it.
class Purse : public NullBattleRunHooks {
 public:
  int TotalGold() const override { return gold; }
  // The total stops at zero, so taking 12 from a purse of 5 leaves 0 and not a debt.
  void AddTotalGold(int amount) override { gold = std::max(0, gold + amount); }
  // The amount is noted as it was asked for, which may be more than the purse really lost.
  void GoldShower(HeroVisual*, int amount) override { showers.push_back(amount); }
  int gold = 100;
  std::vector<int> showers;
};

// The purse becomes the installed run hooks until it is uninstalled, so a row that opens one must
// end by uninstalling that same object. The returned pointer lets the row change and read the gold
// in between.
std::shared_ptr<Purse> OpenPurse(int gold) {
  auto purse = std::make_shared<Purse>();
  purse->gold = gold;
  BattleRunHooks::Install(purse);
  return purse;
}

INSTANTIATE_TEST_SUITE_P(Gold, ActionTraits,
                         testing::Values(TraitRow{"SnatchPurseStealsTheDamageItDidTimesItsAmountAndKeepsCount",
                                                  "SnatchPursePassive", 2, 0, 0, 1,
                                                  [](T& t, H* b) {
                                                    auto purse = OpenPurse(100);
                                                    // The shield takes 3 of the 8 damage and health the
                                                    // other 5. The theft counts both, 8 * 2 = 16, which
                                                    // leaves 84; counting health alone would leave 90.
                                                    t.Ally(0)->AddShield(ShieldType::Direct_Shield, 3, t.Ally(0)->ID());
                                                    t.Hit(t.Ally(0), b, 8);
                                                    EXPECT_EQ(purse->gold, 84) << "health and shield taken, twice over";
                                                    EXPECT_EQ(b->StolenGold, 16);
                                                    // With just 10 in the purse, the next hit asks for
                                                    // 16 and gets 10, so the bearer's count goes from 16
                                                    // to 26 and not to 32.
                                                    purse->gold = 10;
                                                    t.Hit(t.Foe(0), b, 8);  // its own side too
                                                    EXPECT_EQ(purse->gold, 0);
                                                    EXPECT_EQ(b->StolenGold, 26) << "never more than the purse held";
                                                    BattleRunHooks::Uninstall(purse.get());
                                                  }},
                                         TraitRow{"PurseSnatcherDrainsForTheHealthItTakesFromTheOtherSide",
                                                  "ApplyPurseSnatcher", 3, 0, 0, 1,
                                                  [](T& t, H* b) {
                                                    auto purse = OpenPurse(5);
                                                    // A shield of 20 swallows the whole hit of 4. Since
                                                    // this trait counts health only, nothing is drained,
                                                    // unlike the theft above.
                                                    t.Ally(1)->AddShield(ShieldType::Direct_Shield, 20,
                                                                         t.Ally(1)->ID());
                                                    t.Hit(t.Ally(1), b, 4);
                                                    EXPECT_EQ(purse->gold, 5) << "a hit all absorbed costs nothing";
                                                    t.Hit(t.Ally(0), b, 4);
                                                    EXPECT_EQ(purse->gold, 0);
                                                    ASSERT_EQ(purse->showers.size(), 1u);
                                                    // The shower shows the full claim of 4 * 3 = 12,
                                                    // although the purse held only 5.
                                                    EXPECT_EQ(purse->showers[0], 12);
                                                    // This trait empties the purse without crediting its
                                                    // bearer, so the stolen count stays at zero.
                                                    EXPECT_EQ(b->StolenGold, 0);
                                                    BattleRunHooks::Uninstall(purse.get());
                                                  }}),
                         TraitRowName);

}  // namespace
}  // namespace appliers_test
