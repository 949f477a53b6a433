// The deck, ammunition and ultimate traits, the arrival traits, the revival and escape traits, the
// traits acting on application and removal, and the sleep and trap marks, one table per family on
// the small battle fixture.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/battle_run_hooks.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/burn_commands.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "effects/marks/sleep_trap_marks.h"
#include "effects/traits/arrival_traits.h"
#include "effects/traits/lifetime_traits.h"
#include "effects/traits/resource_traits.h"
#include "effects/traits/revival_traits.h"
#include "foundation/events/records_campaign.h"
#include "trait_scene_support.h"

namespace appliers_test {
namespace {

// Makes two inherited members public. The row bodies are lambdas outside any class, so they could
// not reach them otherwise.
class LifecycleTraits : public TraitTable {
 public:
  using TraitTable::gm;
  using TraitTable::Seconds;
};

// PlayRow gives the row's trait to its bearer and then calls the row's lambda. A GiveTrait for the
// same bearer inside a lambda is therefore a second application.
TEST_P(LifecycleTraits, Plays) { PlayRow(); }

using T = TraitTable;
using H = HeroVisual;

// The cast is unchecked. It holds because the rows calling it are instantiated for LifecycleTraits
// only; in a table of another fixture it would be undefined behaviour.
LifecycleTraits& L(T& t) { return static_cast<LifecycleTraits&>(t); }
// Gives -1 for a hero without an ultimate, so that a missing one reads as a wrong cost and not as
// a crash.
int UltCost(H* h) { return h->heroUltimate() ? h->heroUltimate()->UltimateCost : -1; }

// These traits act on turn changes and on the start and end of a battle, so the rows raise those
// events and compare piles, ammunition and costs before and after.
INSTANTIATE_TEST_SUITE_P(
    Resources, LifecycleTraits,
    testing::Values(
        TraitRow{"HeartOfSteelFillsTheWeakestLivingHerosDrawPile", "ApplyHeartOfSteel", 2, 0, 0, 1,
                 [](T& t, H* b) {
                   // Three different healths leave one clear weakest hero, Ally(2) with 9. Ally(1)
                   // is the next weakest and serves as the check that nobody else receives cards.
                   t.Ally(0)->SetHealth(20);
                   t.Ally(1)->SetHealth(12);
                   t.Ally(2)->SetHealth(9);
                   b->Effects()->Set(HeroEffects::ForgeHammer);
                   // Sizes are compared as a difference, so the fixture's own deck does not
                   // matter. The growth of 3 is the trait's 2 plus 1 for the hammer.
                   const int before = t.Ally(2)->heroDeck->DrawPileSize();
                   const int other = t.Ally(1)->heroDeck->DrawPileSize();
                   // Both sides take a turn, and the cards may arrive only once in that whole
                   // cycle.
                   t.NextTurn(t.local());
                   t.NextTurn(t.enemy());
                   EXPECT_EQ(t.Ally(2)->heroDeck->DrawPileSize(), before + 3) << "one more with the Forge Hammer";
                   EXPECT_EQ(t.Ally(1)->heroDeck->DrawPileSize(), other);
                 }},
        TraitRow{"FullyLoadedTopsItsAmmoUpToThree", "ApplyFullyLoaded", 1, 0, 0, 1,
                 [](T& t, H* b) {
                   t.NextTurn(t.enemy());
                   EXPECT_EQ(t.Stacks(EffectID::Ammo, b), 3);
                   // With 1 left, the next turn must fill up to 3 again. Adding a full load would
                   // show 4.
                   t.StatusOf<BaseStatusEffect>(EffectID::Ammo, b)->SetAmount(1);
                   t.NextTurn(t.enemy());
                   EXPECT_EQ(t.Stacks(EffectID::Ammo, b), 3);
                 }},
        TraitRow{"InspiringPresenceXLowersItsAlliesUltimatesForTheBattleOnly", "ApplyInspiringPresenceX", 1, 0, 0, 1,
                 [](T& t, H*) {
                   // Given to a hero of the person's side, because it is the ultimates of Ally(0)
                   // and Ally(1) that are compared. The row's own bearer is not used.
                   t.GiveTrait("ApplyInspiringPresenceX", t.Ally(0), 1);
                   const int seer = UltCost(t.Ally(1)), warden = UltCost(t.Ally(0));
                   // An ultimate is not lowered below 1, so a starting cost of 1 would hide the
                   // reduction this row looks for.
                   ASSERT_GT(seer, 1);
                   EventBattleStarted::Trigger(nullptr, EventBattleStarted(nullptr));
                   EXPECT_EQ(UltCost(t.Ally(1)), seer - 1);
                   EXPECT_EQ(UltCost(t.Ally(0)), warden) << "not its bearer's own";
                   // The end of the battle must return exactly what its start took, so the cost is
                   // back at its first value and not merely higher.
                   EventGauntletBattleCompleted::Trigger(nullptr, EventGauntletBattleCompleted({}, nullptr));
                   EXPECT_EQ(UltCost(t.Ally(1)), seer);
                   // Ended in the middle of a battle, it gives the costs back all the same.
                   EventBattleStarted::Trigger(nullptr, EventBattleStarted(nullptr));
                   // Ending the status is a second way out. Without giving the costs back here,
                   // the ally would keep the cheaper ultimate after the trait is gone.
                   t.StatusOf<BaseStatusEffect>(EffectID::InspiringPresenceX, t.Ally(0))->End();
                   EXPECT_EQ(UltCost(t.Ally(1)), seer);
                 }},
        TraitRow{"InspiringPresenceXNeverTakesAnUltimateBelowOne", "ApplyInspiringPresenceX", 1, 0, 0, 1,
                 [](T& t, H*) {
                   // A reduction of 100 is far beyond the cost, which forces the floor of 1 into
                   // play.
                   t.GiveTrait("ApplyInspiringPresenceX", t.Ally(0), 100);
                   const int seer = UltCost(t.Ally(1));
                   EventBattleStarted::Trigger(nullptr, EventBattleStarted(nullptr));
                   EXPECT_EQ(UltCost(t.Ally(1)), 1);
                   ASSERT_TRUE(t.Ally(1)->heroUltimate()->Ultimate());
                   EventGauntletBattleCompleted::Trigger(nullptr, EventGauntletBattleCompleted({}, nullptr));
                   // The refund has to match what was really taken. Handing back the nominal 100
                   // would leave the cost at 101.
                   EXPECT_EQ(UltCost(t.Ally(1)), seer);
                 }}),
    TraitRowName);

// These traits act at the moment they are applied. Pack Leader shows it most simply: 5 shield plus
// 2 for each of its two living neighbours is 9.
INSTANTIATE_TEST_SUITE_P(
    Arrival, LifecycleTraits,
    testing::Values(
        TraitRow{"MagmaBurstDoublesThePersonsDebuffsOnEveryApplication", "ApplyMagmaBurst", 1, 0, 0, 1,
                 [](T& t, H* b) {
                   t.Poison(t.Ally(0), 3);
                   // Burn and stun are queued as commands, so they are on the heroes only after
                   // the Drain below. The trait has to be applied after that, or it would find
                   // nothing to double.
                   std::make_shared<ApplyBurnCommand>(t.Ally(0)->ID(), b->ID(), 2, 1, nullptr, false)->AddToQueue();
                   std::make_shared<ApplyStunCommand>(t.Ally(1)->ID(), b->ID(), 1, 1, nullptr)->AddToQueue();
                   t.Drain();
                   // Stored and not assumed, since the row only claims that stun is left as it
                   // was.
                   const int stun = t.Stacks(EffectID::Stun, t.Ally(1));
                   // The application made before the lambda found none of these debuffs. This one
                   // doubles poison from 3 to 6 and burn from 2 to 4, but not the stun.
                   t.GiveTrait("ApplyMagmaBurst", b, 1);
                   EXPECT_EQ(t.Stacks(EffectID::Poison, t.Ally(0)), 6);
                   EXPECT_EQ(t.Stacks(EffectID::Burn, t.Ally(0)), 4);
                   EXPECT_EQ(t.Stacks(EffectID::Stun, t.Ally(1)), stun);
                 }},
        TraitRow{"PackLeaderShieldsItselfMoreForEachLivingNeighbour", "ApplyPackLeader", 5, 2, 0, 1,
                 [](T& t, H* b) { EXPECT_EQ(b->Shield(), 9); }},
        TraitRow{"EnragedHoldsOneQuarterMorePowerHoweverOftenItIsApplied", "ApplyEnraged", 1, 0, 0, 1,
                 [](T& t, H* b) {
                   // Read with the trait already on, so the value includes the quarter once.
                   const float enraged = b->Effects()->PowerPercent();
                   t.GiveTrait("ApplyEnraged", b, 1);
                   EXPECT_FLOAT_EQ(b->Effects()->PowerPercent(), enraged);
                   t.StatusOf<BaseStatusEffect>(EffectID::Enraged, b)->End();
                   // Ending removes exactly one share. Had the second application added its own,
                   // some power would be left over here.
                   EXPECT_FLOAT_EQ(b->Effects()->PowerPercent(), enraged - StatusEffect_Enraged::POWER_PERCENT);
                 }},
        TraitRow{"ImmovablePassiveHoldsItsFlagWhileItLasts", "ApplyImmovablePassive", 4, 0, 0, 1,
                 [](T& t, H* b) {
                   EXPECT_TRUE(b->Effects()->Has(HeroEffects::Enchant_ImmovablePassive));
                   // The trait is given with 4, yet it counts as a single stack; what matters is
                   // the flag, which lasts as long as the status.
                   EXPECT_EQ(t.Stacks(EffectID::ImmovablePassive, b), 1);
                   t.StatusOf<BaseStatusEffect>(EffectID::ImmovablePassive, b)->End();
                   EXPECT_FALSE(b->Effects()->Has(HeroEffects::Enchant_ImmovablePassive));
                 }}),
    TraitRowName);

// The run's purse as the fleeing monster pays into it.
class Purse : public NullBattleRunHooks {
 public:
  // Keeps a plain sum that a row can read directly; the other hooks come from the null base class.
  void AddTotalGold(int amount) override { gold += amount; }
  int TotalGold() const override { return gold; }
  int gold = 0;
};

// Revival and its follow-up take time, so these rows move the clock with Seconds before they look
// at the result.
INSTANTIATE_TEST_SUITE_P(
    Revival, LifecycleTraits,
    testing::Values(
        TraitRow{"GangUpBringsItsBearerBackOnce", "ApplyGangUp", 1, 0, 0, 1,
                 [](T& t, H*) {
                   // On a hero of the person's side, whose revival asks no enemy AI for a new plan.
                   H* b = t.Ally(1);
                   // The revival redraws the hand; the small fixture's own cards name no scripts.
                   b->heroDeck->Clear();
                   b->heroDeck->AddCard(
                       t.MakeCard("ApplyShield", 1, 0, 0, ComboType::None, AffectedTargets::Single, b)->CardAsset);
                   // The deck is rebuilt from its single new card before the hero dies, so the
                   // redraw at revival has only that card to find.
                   b->heroDeck->Build();
                   t.GiveTrait("ApplyGangUp", b, 1);
                   EXPECT_TRUE(b->Effects()->Has(HeroEffects::ReviveOnDeath));
                   b->Die(t.Foe(0)->ID());
                   // The revival does not happen inside Die. Time has to pass and the queue has to
                   // run before health is read.
                   L(t).Seconds(0.5f);
                   t.Drain();
                   EXPECT_EQ(b->Health(), b->MaxHealth());
                   // The trait is used up together with its flag.
                   EXPECT_FALSE(t.Has(EffectID::GangUp, b));
                   EXPECT_FALSE(b->Effects()->Has(HeroEffects::ReviveOnDeath)) << "a second death is for good";
                 }},
        TraitRow{"ASuperEliteGangUpCastsItsCardAtTheHeroFacingItASecondAfterItsRevival", "ApplyGangUp", 1, 0, 0, 1,
                 [](T& t, H* b) {
                   // Set before the trait is given again: the first application took place while
                   // the bearer was still an ordinary monster.
                   b->IsSuperEliteMonster = true;
                   t.GiveTrait("ApplyGangUp", b, 1);
                   // The revival event is raised directly, without a death, so that only the
                   // trait's answer to it is under test.
                   EventHeroRevive::Trigger(b, EventHeroRevive(b, b->ID()));
                   std::shared_ptr<PlayAnAbilityCardCommand> cast;
                   float waited = 0;
                   // Moves forward in steps of 0.01 seconds and stops at the first cast, or gives
                   // up after 3 seconds. The time waited is then the delay, to within a step.
                   for (; waited < 3 && !cast; waited += 0.01f) {
                     L(t).Seconds(0.01f);
                     // The queue is searched but not run, because the command must still be there,
                     // unplayed, for its fields to be read.
                     for (const auto& c : Command::CommandQueue())
                       if (auto play = std::dynamic_pointer_cast<PlayAnAbilityCardCommand>(c)) cast = play;
                   }
                   ASSERT_TRUE(cast) << "no cast followed the revival";
                   // Slightly under a full second, which leaves room for the error of adding many
                   // small float steps.
                   EXPECT_GE(waited, 0.95f);
                   // The command knows its card only by id, so the card is looked up before its
                   // asset can be checked.
                   auto card = CardLogic::Get(cast->_playedCardID);
                   ASSERT_TRUE(card && card->CardAsset);
                   EXPECT_EQ(card->CardAsset->ID, StatusEffect_GangUp::CARD_ID);
                   EXPECT_EQ(card->CardAsset->CastTurn, CastTurn::Instant);
                   EXPECT_EQ(cast->_targetedBoardSlotNum, command_support::SlotOf(t.Ally(1))->ID)
                       << "the hero facing its lane";
                   EXPECT_EQ(cast->_heroID, b->ID());
                   // The small fixture's cards have no spell effects to cast with.
                   Command::Clear();
                 }},
        TraitRow{"ASuperElitesRevivalWaitOutlivesItsStatusSafelyAndIsSpentByAnyRevival", "ApplyGangUp", 1, 0, 0, 1,
                 [](T& t, H* b) {
                   b->IsSuperEliteMonster = true;
                   t.GiveTrait("ApplyGangUp", b, 1);
                   // The status ends before any revival. What is left is the watch, a component of
                   // its own on the bearer's game object, which must work without the status that
                   // made it.
                   t.StatusOf<BaseStatusEffect>(EffectID::GangUp, b)->End();
                   L(t).Seconds(0.1f);  // the ended status is freed
                   ASSERT_TRUE(b->gameObject()->GetComponent<GangUpRevivalWatch>());
                   // A cast would strike the hero facing the bearer, so unchanged health there
                   // stands for no cast.
                   const int facing = t.Ally(1)->Health();
                   // The order matters: the other hero's revival comes first and uses up the wait,
                   // so the bearer's own revival right after it finds nothing waiting.
                   EventHeroRevive::Trigger(t.Foe(0), EventHeroRevive(t.Foe(0), t.Foe(0)->ID()));
                   EventHeroRevive::Trigger(b, EventHeroRevive(b, b->ID()));
                   // Twice the usual delay of about a second, so a late cast would still be
                   // caught.
                   L(t).Seconds(2);
                   t.Drain();
                   EXPECT_EQ(t.Ally(1)->Health(), facing) << "another hero's revival spent the wait";
                   // Once spent, the watch also removes itself from the game object.
                   EXPECT_FALSE(b->gameObject()->GetComponent<GangUpRevivalWatch>());
                 }},
        TraitRow{"FleePassivePaysForEveryEnemyHitAndStaysWhenItCannotRevive", "FleePassive", 1, 0, 0, 1,
                 [](T& t, H* b) {
                   auto purse = std::make_shared<Purse>();
                   // Installed before the first hit, so the purse counts from zero and sees both.
                   BattleRunHooks::Install(purse);
                   t.Hit(b, t.Foe(0), 5);
                   EXPECT_EQ(purse->gold, 0) << "its own side pays nothing";
                   t.Hit(b, t.Ally(0), 7);
                   // The gold equals the damage of the enemy hit, 7 for 7.
                   EXPECT_EQ(purse->gold, 7);
                   // With revival barred, the end of the turn's resolution must not carry the
                   // bearer off: the trait is still there after the queue has run.
                   b->SetCanRevive(false);
                   EventTurnResolutionEnded::Trigger(nullptr, EventTurnResolutionEnded(t.enemy()));
                   t.Drain();
                   EXPECT_TRUE(t.Has(EffectID::FleePassive, b));
                   // The hooks are shared beyond this row; left installed, the purse would go on
                   // collecting in the tests that follow.
                   BattleRunHooks::Uninstall(purse.get());
                 }}),
    TraitRowName);

// What these traits do while they last and what they leave behind; several rows end the status by
// hand to see the second part.
INSTANTIATE_TEST_SUITE_P(
    Lifetime, LifecycleTraits,
    testing::Values(TraitRow{"RigorMortisTakesItsShareOffDirectHitsOnly", "ApplyRigorMortis", 25, 0, 0, 1,
                             [](T& t, H* b) {
                               // Asks the damage calculation directly. Nobody is struck, so health
                               // and shield play no part and the same bearer can be asked
                               // repeatedly.
                               auto onBearer = [b](DamageSource source, int damage) {
                                 return Calculate::AdjustDamageByTargetEffects(source, damage, nullptr, b, nullptr,
                                                                               false);
                               };
                               // The share is 25 percent, and the rounding applies to the part
                               // taken off. A half goes to the even number: 2.5 becomes 2 and
                               // leaves 8, where rounding halves up would leave 7.
                               EXPECT_EQ(onBearer(DamageSource::Direct, 10), 8) << "2.5 rounds to the even 2";
                               EXPECT_EQ(onBearer(DamageSource::Direct, 6), 4) << "1.5 rounds to 2";
                               for (DamageSource other : {DamageSource::DOT, DamageSource::Splash, DamageSource::Poison,
                                                          DamageSource::Minion})
                                 EXPECT_EQ(onBearer(other, 10), 10) << static_cast<int>(other);
                               // Both the flag and the reduction must go with the status, so a hit
                               // of 10 counts in full again.
                               t.StatusOf<BaseStatusEffect>(EffectID::RigorMortis, b)->End();
                               EXPECT_FALSE(b->Effects()->Has(HeroEffects::RigorMortis));
                               EXPECT_EQ(onBearer(DamageSource::Direct, 10), 10);
                             }},
                    TraitRow{"RockPlatingToughensOnEveryApplication", "ApplyRockPlating", 1, 0, 0, 1,
                             [](T& t, H* b) {
                               // Holds the toughness of the first application. Only growth is
                               // checked, so the row does not depend on how much each one gives.
                               const int once = t.Stacks(EffectID::Toughness, b);
                               EXPECT_GE(once, 1);
                               t.GiveTrait("ApplyRockPlating", b, 1);
                               EXPECT_GT(t.Stacks(EffectID::Toughness, b), once);
                             }},
                    TraitRow{"WildTransformationCleansesThenShields", "ApplyWildTransformation", 3, 0, 0, 1,
                             [](T& t, H* b) {
                               // Poisoned after the first application, so the cleansing seen below
                               // is the work of the second.
                               t.Poison(b, 2);
                               const int shield = b->Shield();
                               t.GiveTrait("ApplyWildTransformation", b, 3);
                               EXPECT_FALSE(t.Has(EffectID::Poison, b));
                               // A lower bound, which lets any further shield the bearer gains
                               // pass.
                               EXPECT_GE(b->Shield(), shield + 3);
                             }},
                    TraitRow{"SporeCloudLeavesThornsOnItsRowWhenItEndsInBattle", "ApplySporeCloud", 2, 0, 0, 1,
                             [](T& t, H* b) {
                               // The thorns are queued by the ending itself, hence the Drain
                               // before the row is read. All three heroes of the bearer's side
                               // must have them.
                               t.StatusOf<BaseStatusEffect>(EffectID::SporeCloud, b)->End();
                               t.Drain();
                               for (int lane = 0; lane < 3; ++lane)
                                 EXPECT_TRUE(t.Has(EffectID::Thorns, t.Foe(lane))) << lane;
                             }},
                    TraitRow{"SporeCloudEndingOutsideABattleLeavesNothing", "ApplySporeCloud", 2, 0, 0, 0,
                             [](T& t, H* b) {
                               // Switched off before the status ends, because the trait looks at
                               // this at the moment of ending.
                               L(t).gm()->InBattle = false;
                               t.StatusOf<BaseStatusEffect>(EffectID::SporeCloud, b)->End();
                               t.Drain();
                               EXPECT_FALSE(t.Has(EffectID::Thorns, b));
                               EXPECT_FALSE(t.Has(EffectID::Thorns, t.Foe(1)));
                               // Put back so that whatever runs after the row finds the battle on,
                               // as it was before.
                               L(t).gm()->InBattle = true;
                             }}),
    TraitRowName);

// These marks wait for a hit on their bearer. They differ in whose hit counts and in whether the
// mark survives it.
INSTANTIATE_TEST_SUITE_P(
    SleepAndTraps, LifecycleTraits,
    testing::Values(TraitRow{"SleepLastsUntilAHitDoesDamageFromEitherSide", "ApplySleep", 1, 1, 0, 1,
                             [](T& t, H* b) {
                               EXPECT_TRUE(b->Effects()->Has(HeroEffects::Sleep));
                               // The mildest case on purpose: 1 point of splash damage from the
                               // bearer's own side is already enough to wake it.
                               t.Hit(b, t.Foe(0), 1, DamageSource::Splash);
                               EXPECT_FALSE(t.Has(EffectID::Sleep, b));
                               EXPECT_FALSE(b->Effects()->Has(HeroEffects::Sleep));
                             }},
                    TraitRow{"WebTrapStingsAndHoldsEveryEnemyThatHitsItsBearer", "ApplyWebTrap", 2, 0, 0, 1,
                             [](T& t, H* b) {
                               // A hit from the bearer's own side comes first and must not be
                               // answered.
                               t.Struck(b, t.Foe(0));
                               EXPECT_FALSE(t.Has(EffectID::Immobilize, t.Foe(0)));
                               t.Struck(b, t.Ally(0));
                               // A second hitter shows that the web is not used up by the first.
                               t.Struck(b, t.Ally(2));
                               EXPECT_TRUE(t.Has(EffectID::Immobilize, t.Ally(0)));
                               EXPECT_TRUE(t.Has(EffectID::Immobilize, t.Ally(2)));
                               // The sting is checked only as some loss of health, without fixing
                               // its size.
                               EXPECT_LT(t.Ally(0)->Health(), t.Ally(0)->MaxHealth());
                               EXPECT_TRUE(t.Has(EffectID::WebTrap, b)) << "the web stays";
                             }},
                    TraitRow{"TheWardensTrapSpringsOnceOnAnEnemyHerosNatureCard", "ApplyMarkWardenTrap", 2, 1, 0, 1,
                             [](T& t, H* b) {
                               // The two cards differ in nothing but their combo type, so that
                               // alone decides between them.
                               auto nature = t.MakeCard("DealDamageToTarget", 1, 0, 0, ComboType::Nature);
                               auto fire = t.MakeCard("DealDamageToTarget", 1, 0, 0, ComboType::Elemental);
                               // Three near misses, each lacking one condition: an enemy hero with
                               // the wrong card, the right card from the bearer's own side, and
                               // the right card from an enemy minion.
                               t.Struck(b, t.Ally(0), fire.get());
                               t.Struck(b, t.Foe(0), nature.get());
                               Minion* wisp = t.Summon(t.local(), 1);
                               t.Struck(b, wisp, nature.get());
                               EXPECT_FALSE(t.Has(EffectID::Vulnerable, b));
                               // An enemy hero with a nature card meets every condition. The
                               // bearer becomes vulnerable and the mark is gone, so it cannot
                               // spring twice.
                               t.Struck(b, t.Ally(1), nature.get());
                               EXPECT_TRUE(t.Has(EffectID::Vulnerable, b));
                               EXPECT_FALSE(t.Has(EffectID::Mark_WardenTrap, b));
                             }}),
    TraitRowName);

}  // namespace
}  // namespace appliers_test
