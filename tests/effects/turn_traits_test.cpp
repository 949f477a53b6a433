// The traits empowered by hits taken and the turn-start traits, one table per family on the small
// battle fixture: each row gives a trait to a monster through its card, plays what the trait
// hears, and checks what the board shows afterwards.

#include <gtest/gtest.h>

#include "board/hero_visual.h"
#include "effects/traits/hits_taken_traits.h"
#include "effects/traits/turn_start_auras.h"
#include "effects/traits/turn_start_traits.h"
#include "trait_scene_support.h"

namespace appliers_test {
namespace {

// Turns each table row into its own test: PlayRow gives the row's trait to the enemy hero in the
// row's lane, stops if no status came of it, hands the fixture and that hero to the row's lambda,
// and last expects no new errors. The lambdas drive the scene with hits, ended casts and turn
// records; these helpers drain the queue before they return, so a check may follow at once.
// Monsters belong to the enemy side, so a turn of `enemy()` is the bearer's own turn and a turn of
// `local()` is the other side's. The one plain test gives its trait by hand and expects an error
// to be logged.
class TurnTraits : public TraitTable {};

// Registered once for each row, under names such as
// HitsTaken/TurnTraits.Plays/VoidEchoGivesOnlyItsBearerMightOtherwise. The last part is the row's
// own name, so names must be unique within a table and hold only letters, digits and underscores.
TEST_P(TurnTraits, Plays) { PlayRow(); }

// A card whose step of missing health is 0 cannot divide the bearer's health into steps: the trait
// says so once, naming the card, and gives no shield.
TEST_F(TurnTraits, SteadfastXWithAStepOfZeroSaysSoAndShieldsNothing) {
  // A TEST_F has no parameter, so GetParam and with it PlayRow cannot be used here; the trait is
  // given directly.
  HeroVisual* bearer = Foe(1);
  GiveTrait("ApplySteadfastX", bearer, 4, 0);
  EXPECT_EQ(Errors("SteadfastX: the card ApplySteadfastX gives a step of 0"), 1);
  // Nearly all health is missing now, so a step of any usable size would yield a shield. SetUp
  // broke the shields, so a 0 after the turn means none was given.
  bearer->SetHealth(1);
  NextTurn(enemy());
  EXPECT_EQ(bearer->Shield(), 0);
}

using T = TraitTable;
using H = HeroVisual;

// Value2 is the threshold or budget in the rows that use one. SetUp has taken armour, ward and
// shield off the heroes, so none of these soaks up the small hits below. A hit is Direct unless
// the row names another source.
INSTANTIATE_TEST_SUITE_P(
    HitsTaken, TurnTraits,
    testing::Values(TraitRow{"UntappedMagicXNeedsABigDirectOrMinionHit", "ApplyUntappedMagicX", 2, 5, 0, 1,
                             [](T& t, H* b) {
                               // The threshold is 5, and each of these hits fails on one point: 4
                               // is too small, 6 is damage over time, and 9 comes from a hero of
                               // the bearer's side.
                               t.Hit(b, t.Ally(0), 4);
                               t.Hit(b, t.Ally(0), 6, DamageSource::DOT);
                               t.Hit(b, t.Foe(0), 9);  // its own side
                               EXPECT_FALSE(t.Has(EffectID::Power, b));
                               // Exactly 5 is enough, so the threshold is inclusive. What makes
                               // this a minion's hit is the damage source; the dealer passed is
                               // still a hero.
                               t.Hit(b, t.Ally(0), 5, DamageSource::Minion);
                               EXPECT_TRUE(t.Has(EffectID::Power, b));
                             }},
                    TraitRow{"YouShallNotPassCountsEveryKindOfHit", "ApplyYouShallNotPass", 3, 4, 0, 1,
                             [](T& t, H* b) {
                               // One short of the threshold of 4; the next hit meets it exactly
                               // and, though damage over time, gives the 3 resilience of Value1.
                               t.Hit(b, t.Ally(0), 3);
                               EXPECT_FALSE(t.Has(EffectID::Resilience, b));
                               t.Hit(b, t.Ally(0), 4, DamageSource::DOT);
                               EXPECT_EQ(t.Stacks(EffectID::Resilience, b), 3);
                             }},
                    TraitRow{"VoidEchoGivesItsRowMightOnTheRowVariant", "ApplyVoidEcho", 2, 0, 2, 1,
                             [](T& t, H* b) {
                               // The same 3 damage is played twice, first over time and then
                               // direct, so only the kind of hit can explain the might.
                               t.Hit(b, t.Ally(0), 3, DamageSource::DOT);
                               EXPECT_FALSE(t.Has(EffectID::Might, b));
                               t.Hit(b, t.Ally(0), 3);
                               // Value3 of 2 selects the row variant. The bearer stands in the
                               // middle lane, so its row covers all three.
                               for (int lane = 0; lane < 3; ++lane)
                                 EXPECT_TRUE(t.Has(EffectID::Might, t.Foe(lane))) << lane;
                             }},
                    TraitRow{"VoidEchoGivesOnlyItsBearerMightOtherwise", "ApplyVoidEcho", 2, 0, 0, 1,
                             [](T& t, H* b) {
                               // The same card amounts as above but for Value3, which is 0 here;
                               // the neighbour in lane 0 must go without.
                               t.Hit(b, t.Ally(0), 3);
                               EXPECT_TRUE(t.Has(EffectID::Might, b));
                               EXPECT_FALSE(t.Has(EffectID::Might, t.Foe(0)));
                             }},
                    TraitRow{"SwarmOfFliesSealsItsBearerOnceTheBudgetIsSpent", "ApplySwarmOfFlies", 1, 10, 0, 1,
                             [](T& t, H* b) {
                               // Two hits make 8, still under the budget of 10; the third brings
                               // the sum to 12.
                               t.Hit(b, t.Ally(0), 4);
                               t.Hit(b, t.Ally(0), 4);
                               EXPECT_FALSE(t.Has(EffectID::Stasis, b));
                               t.Hit(b, t.Ally(0), 4);
                               EXPECT_TRUE(t.Has(EffectID::Stasis, b));
                               auto* swarm = t.StatusOf<StatusEffect_SwarmOfFlies>(EffectID::SwarmOfFlies, b);
                               // ASSERT_TRUE returns from the lambda only, so PlayRow still makes
                               // its closing error check. It also guards the pointer, which is
                               // null if the status is absent or of another type.
                               ASSERT_TRUE(swarm);
                               // The count keeps the overshoot, 12 and not 10, until the bearer's
                               // own turn starts it again from 0.
                               EXPECT_EQ(swarm->Count(), 12);
                               t.NextTurn(t.enemy());
                               EXPECT_EQ(swarm->Count(), 0);
                             }},
                    TraitRow{"ReconstructHealsAShareOfWhatWasNotDirect", "ApplyReconstruct", 50, 0, 0, 1,
                             [](T& t, H* b) {
                               // Missing 30 health leaves room for the later heal, which the
                               // maximum would otherwise cut short.
                               b->SetHealth(b->MaxHealth() - 30);
                               t.Hit(b, t.Foe(0), 7, DamageSource::DOT);  // its own side counts too
                               t.Hit(b, t.Ally(0), 10);                   // a direct hit never does
                               auto* rebuild = t.StatusOf<StatusEffect_Reconstruct>(EffectID::Reconstruct, b);
                               ASSERT_TRUE(rebuild);
                               // Half of the 7 is 3.5, which gives 4. Had the direct 10 counted
                               // too, half of 17 would be 8.5 and the check would fail.
                               EXPECT_EQ(rebuild->UpdateValue(), 4) << "3.5 rounds to the even 4";
                               // Read after the hits, so the comparison below sees only what the
                               // turns change.
                               const int before = b->Health();
                               t.NextTurn(t.local());
                               EXPECT_EQ(b->Health(), before);
                               // The stored 4 is paid out on the bearer's own turn and then
                               // emptied, so a later turn does not pay it again.
                               t.NextTurn(t.enemy());
                               EXPECT_EQ(b->Health(), before + 4);
                               EXPECT_EQ(rebuild->UpdateValue(), 0);
                             }}),
    TraitRowName);

// The same test may be instantiated repeatedly as long as the prefixes differ. NextTurn only sends
// the turn-start record, so a row may start either side's turn in any order without ending the
// previous one.
INSTANTIATE_TEST_SUITE_P(
    TurnStart, TurnTraits,
    testing::Values(TraitRow{"ErosionCleansesItsBearerAtItsSidesTurn", "ApplyErosion", 5, 0, 0, 0,
                             [](T& t, H* b) {
                               t.Poison(b, 3);
                               // The poisoned neighbour is the control: an ordinary bearer must
                               // leave it alone.
                               t.Poison(t.Foe(1), 3);
                               t.NextTurn(t.local());
                               EXPECT_TRUE(t.Has(EffectID::Poison, b));
                               t.NextTurn(t.enemy());
                               EXPECT_FALSE(t.Has(EffectID::Poison, b));
                               EXPECT_TRUE(t.Has(EffectID::Poison, t.Foe(1)));
                             }},
                    TraitRow{"ASuperEliteErosionCleansesItsRow", "ApplyErosion", 5, 0, 0, 0,
                             [](T& t, H* b) {
                               // PlayRow has already fired the card by now, so this row holds only
                               // if the trait looks at the flag when the turn starts, not when it
                               // is given.
                               b->IsSuperEliteMonster = true;
                               for (int lane = 0; lane < 3; ++lane) t.Poison(t.Foe(lane), 3);
                               t.NextTurn(t.enemy());
                               EXPECT_FALSE(t.Has(EffectID::Poison, t.Foe(0)));
                               EXPECT_FALSE(t.Has(EffectID::Poison, t.Foe(1)));
                               EXPECT_TRUE(t.Has(EffectID::Poison, t.Foe(2)))
                                   << "at the end of its row it reaches one neighbour";
                             }},
                    TraitRow{"ASuperEliteFireRitualEmpowersItsRow", "ApplyFireRitual", 2, 0, 0, 1,
                             [](T& t, H* b) {
                               // From the middle lane both neighbours are in reach, unlike the row
                               // above, and the bearer gets its own 2 power as well.
                               b->IsSuperEliteMonster = true;
                               t.NextTurn(t.enemy());
                               for (int lane = 0; lane < 3; ++lane)
                                 EXPECT_EQ(t.Stacks(EffectID::Power, t.Foe(lane)), 2) << lane;
                             }},
                    TraitRow{"FlameOnBurnsTheHeroFacingItAndThatHerosNeighbours", "ApplyFlameOn", 1, 0, 0, 0,
                             [](T& t, H*) {
                               // The bearer is in lane 0, so it faces Ally(0), whose one neighbour
                               // is Ally(1); lane 2 is out of reach.
                               t.NextTurn(t.local());
                               EXPECT_FALSE(t.Has(EffectID::Burn, t.Ally(0)));
                               t.NextTurn(t.enemy());
                               EXPECT_TRUE(t.Has(EffectID::Burn, t.Ally(0)));
                               EXPECT_TRUE(t.Has(EffectID::Burn, t.Ally(1)));
                               EXPECT_FALSE(t.Has(EffectID::Burn, t.Ally(2)));
                             }},
                    TraitRow{"GrudgeXToughensItsBearerBelowItsThreshold", "ApplyGrudgeX", 2, 50, 0, 1,
                             [](T& t, H* b) {
                               // Just above the 50 percent threshold: a maximum of 40 gives 40 -
                               // 20 + 1 = 21. The share of 0.49 below then gives 19, just under
                               // half.
                               b->SetHealth(b->MaxHealth() - b->MaxHealth() / 2 + 1);
                               t.NextTurn(t.enemy());
                               EXPECT_FALSE(t.Has(EffectID::Toughness, b));
                               T::HealthAt(b, 0.49f);
                               t.NextTurn(t.enemy());
                               EXPECT_TRUE(t.Has(EffectID::Toughness, b));
                             }},
                    TraitRow{"HolyFervorShieldsItsBearer", "ApplyHolyFervor", 4, 0, 0, 1,
                             [](T& t, H* b) {
                               t.NextTurn(t.local());
                               EXPECT_EQ(b->Shield(), 0);
                               t.NextTurn(t.enemy());
                               EXPECT_GE(b->Shield(), 4);
                             }},
                    TraitRow{"HolyFervorXMakesItsWholeSideImmune", "ApplyHolyFervorX", 1, 0, 0, 1,
                             [](T& t, H*) {
                               t.NextTurn(t.enemy());
                               for (int lane = 0; lane < 3; ++lane)
                                 EXPECT_TRUE(t.Has(EffectID::Immune, t.Foe(lane))) << lane;
                               // A hero of the other side shows that the immunity stops at the
                               // bearer's side.
                               EXPECT_FALSE(t.Has(EffectID::Immune, t.Ally(0)));
                             }},
                    TraitRow{"ProtectionOfVozivuAnswersCastsAtTheOtherSide", "ApplyProtectionOfVozivu", 2, 0, 0, 1,
                             [](T& t, H* b) {
                               // Three casts that must not count: at an ally, at the bearer
                               // itself, and at the other side but by another monster. Only the
                               // bearer's own cast at the other side gives faith.
                               t.CastEnded(b, t.Foe(0));
                               t.CastEnded(b, b);
                               t.CastEnded(t.Foe(0), t.Ally(0));
                               EXPECT_FALSE(t.Has(EffectID::Faith, b));
                               t.CastEnded(b, t.Ally(0));
                               EXPECT_TRUE(t.Has(EffectID::Faith, b));
                             }},
                    TraitRow{"ProtectionOfVozivuXShieldsTheWeakestLivingAlly", "ApplyProtectionOfVozivuX", 5, 0, 0, 2,
                             [](T& t, H*) {
                               // With 0 health this hero would be the weakest of all, so it shows
                               // that the dead are passed over. The bearer, in lane 2, is itself a
                               // candidate and loses the tie to lane 1.
                               t.Foe(0)->SetHealth(0);
                               T::HealthAt(t.Foe(1), 0.4f);
                               T::HealthAt(t.Foe(2), 0.4f);
                               t.NextTurn(t.enemy());
                               EXPECT_GE(t.Foe(1)->Shield(), 5) << "a tie goes to the earlier hero";
                               EXPECT_EQ(t.Foe(2)->Shield(), 0);
                             }}),
    TraitRowName);

INSTANTIATE_TEST_SUITE_P(
    TurnStartAuras, TurnTraits,
    testing::Values(TraitRow{"PurifyingAuraHealsAndCleansesOnItsVariant", "ApplyPurifyingAura", 3, 0, 2, 1,
                             [](T& t, H* b) {
                               // Leaves room for the heal to show; at full health the check for a
                               // gain could not pass.
                               b->SetHealth(b->MaxHealth() - 10);
                               t.Poison(b, 2);
                               const int before = b->Health();
                               t.NextTurn(t.enemy());
                               EXPECT_GT(b->Health(), before);
                               EXPECT_FALSE(t.Has(EffectID::Poison, b));
                             }},
                    TraitRow{"ShiftingSandsGuardsTheOtherSidesTurnAndTakesEveryImmuneAlong", "ApplyShiftingSands", 1, 0,
                             0, 1,
                             [](T& t, H* b) {
                               // The reverse of most turn-start traits here: the bearer's own turn
                               // gives nothing, and the other side's turn brings the immunity.
                               t.NextTurn(t.enemy());
                               EXPECT_FALSE(t.Has(EffectID::Immune, b));
                               t.NextTurn(t.local());
                               EXPECT_TRUE(t.Has(EffectID::Immune, b));
                               // Ended by hand through the base type, which is enough for End. The
                               // immunity has to go with the trait, although it is a status of its
                               // own.
                               t.StatusOf<BaseStatusEffect>(EffectID::ShiftingSands, b)->End();
                               t.Drain();
                               EXPECT_FALSE(t.Has(EffectID::Immune, b));
                             }},
                    TraitRow{"StaticBlastShocksThePersonsSideAtOnceAndAtItsTurns", "ApplyStaticBlast", 1, 0, 0, 0,
                             [](T& t, H*) {
                               // No turn has started yet: this shock comes from the trait's
                               // beginning, which GiveTrait's drains have already played out.
                               for (int lane = 0; lane < 3; ++lane)
                                 EXPECT_TRUE(t.Has(EffectID::Shock, t.Ally(lane))) << lane;
                               const int before = t.Stacks(EffectID::Shock, t.Ally(1));
                               // The bearer's own turn must add nothing; only the turn of the
                               // shocked side raises the stacks.
                               t.NextTurn(t.enemy());
                               EXPECT_EQ(t.Stacks(EffectID::Shock, t.Ally(1)), before);
                               t.NextTurn(t.local());
                               EXPECT_GT(t.Stacks(EffectID::Shock, t.Ally(1)), before);
                             }},
                    TraitRow{"SteadfastXShieldsPerStepOfMissingHealth", "ApplySteadfastX", 4, 25, 0, 1,
                             [](T& t, H* b) {
                               auto* steadfast = t.StatusOf<StatusEffect_SteadfastX>(EffectID::SteadfastX, b);
                               ASSERT_TRUE(steadfast);
                               // Only whole steps of 25 percent count, at 4 shield each. Full
                               // health has none; 0.49 leaves about 51 percent missing, two steps
                               // and 8 shield; 1 health is just short of a fourth step, so three
                               // give 12.
                               EXPECT_EQ(steadfast->ShieldForHealth(), 0);
                               T::HealthAt(b, 0.49f);
                               EXPECT_EQ(steadfast->ShieldForHealth(), 8);
                               b->SetHealth(1);
                               EXPECT_EQ(steadfast->ShieldForHealth(), 12);
                               t.NextTurn(t.enemy());
                               EXPECT_GE(b->Shield(), 12);
                             }},
                    TraitRow{"SynapticBondGivesAHealOverTimeAtItsSidesTurn", "ApplySynapticBond", 4, 0, 0, 1,
                             [](T& t, H* b) {
                               // The other side's turn comes first, to show that the regeneration
                               // waits for the bearer's own.
                               t.NextTurn(t.local());
                               EXPECT_FALSE(t.Has(EffectID::Regen, b));
                               t.NextTurn(t.enemy());
                               EXPECT_TRUE(t.Has(EffectID::Regen, b));
                             }}),
    TraitRowName);

}  // namespace
}  // namespace appliers_test
