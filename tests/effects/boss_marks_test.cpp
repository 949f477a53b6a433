// The special marks of bosses and elites on the small battle fixture, applied through the card
// framework as a boss's passive card applies them: the reflection of acid fumes, the turn-start
// buffs, the other side's turn-start drains, the punishments of enemy casts, the one-time marks and
// the middle hero's damage reduction, and the marks that answer hits and damage.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <climits>
#include "appliers_scene_support.h"

#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "board/hand_visual.h"
#include "commands/cleanse_commands.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"
#include "status/boss_marks.h"
#include "status/effect_id.h"

namespace appliers_test {
namespace {

// Fires mark cards at heroes of the enemy side through the card framework, then raises the battle
// events that marks answer and checks the resulting statuses, shields, draw piles and AP. Mark,
// TurnStart, Damage and Hit each drain the command queue before returning, so the expectations
// read a settled state. Which side an event names matters throughout: the tests raise it for both
// sides to show which one a mark listens to. HitMarkTest builds on the same fixture for marks that
// react to being struck.
class SpecialStatusTest : public EffectSceneTest {
 protected:
  // Marks the character with the class through the framework, as a card of its own side does.
  void Mark(const std::string& cls, int amount, HeroVisual* bearer, BoardSlot* slot) {
    auto card = MakeCard(cls, amount, 0, 0, ComboType::None, AffectedTargets::Single, bearer);
    // Held by the fixture so that the card outlives this call, since a mark stays in play for the
    // rest of the test.
    cards.push_back(card);
    Fire(*card, bearer, slot);
    Drain();
    // What the mark queues when it begins (on the frame after it is added).
    Drain();
  }
  // Raises only the event and runs no other step of a turn, so whatever changes afterwards comes
  // from its listeners.
  void TurnStart(Player* side) {
    EventTurnStarted e(side);
    EventTurnStarted::Trigger(this, e);
    Drain();
  }
  // The lookup goes by character ID, and a character without the status counts as 0, which the
  // tests use to show absence.
  static int Stacks(ICharacter* c, EffectID id) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST(AcidFumesReflection, IsAShareOfTheHitRoundedHalfToEvenInSinglePrecision) {
  // Health and shield are summed before the share is taken: 50% of 4+4 is 4. Three rows land on
  // halves, where 2.5 gives 2, 1.5 gives 2 and 0.5 gives 0; rounding half up would give 3, 2 and
  // 1. The 10% of 5 row guards the precision: 0.1f times 5 is 0.5 when held as a float, but
  // slightly more when kept in double, and would then round to 1.
  struct Case {
    int amount, health, shield, reflected;
  } cases[] = {{50, 5, 0, 2}, {50, 3, 0, 2}, {50, 1, 0, 0}, {50, 4, 4, 4}, {10, 5, 0, 0}, {100, 7, 3, 10}};
  for (const Case& c : cases)
    EXPECT_EQ(StatusEffect_AcidFumes::Reflected(c.amount, c.health, c.shield), c.reflected)
        << c.amount << "% of " << c.health << "+" << c.shield;
}

TEST_F(SpecialStatusTest, MarksGoToLivingHeroesOnlyAndAreReplacedNotStacked) {
  Mark("ApplyDemonicShroud", 2, Foe(1), FoeSlot(1));
  ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::DemonicShroud, IdOf(Foe(1))));
  // The same amount again tells replacement from stacking, as a sum would read 4.
  Mark("ApplyDemonicShroud", 2, Foe(1), FoeSlot(1));
  EXPECT_EQ(Stacks(Foe(1), EffectID::DemonicShroud), 2) << "a mark is replaced, never stacked";
  // Toughness at once, and again at each turn start of the bearer's side only.
  EXPECT_GT(Stacks(Foe(1), EffectID::Toughness), 0);
  // The wisp belongs to the caster's own side, so the mark stays off it for being a minion and not
  // for being an opponent.
  Minion* wisp = Summon(enemy(), 0);
  auto card = MakeCard("ApplyDemonicShroud", 2, 0, 0, ComboType::None, AffectedTargets::Single, Foe(1));
  Fire(*card, Foe(1), FoeSlot(3));
  Drain();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::DemonicShroud, IdOf(wisp)));
  // A cleanse does not take a special mark away.
  std::make_shared<ApplyCleanseCommand>(IdOf(Foe(1)), IdOf(Foe(1)), INT_MAX, true)->AddToQueue();
  Drain();
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::DemonicShroud, IdOf(Foe(1))));
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(SpecialStatusTest, PlatedSkinWaitsForItsSidesTurnStart) {
  Mark("ApplyPlatedSkin", 3, Foe(0), FoeSlot(0));
  // Nothing comes at once, unlike ApplyDemonicShroud, which gives its Toughness together with the
  // mark.
  EXPECT_EQ(Stacks(Foe(0), EffectID::Resilience), 0);
  // The other side has to start first: once the bearer's side has started, Resilience is already
  // there and a wrong answer to this turn would no longer show as 0.
  TurnStart(local());
  EXPECT_EQ(Stacks(Foe(0), EffectID::Resilience), 0) << "the other side's turn gives nothing";
  TurnStart(enemy());
  EXPECT_GT(Stacks(Foe(0), EffectID::Resilience), 0);
}

TEST_F(SpecialStatusTest, InsanityAndTemporalRipActOnThePlayersHeroesAtTheOtherSidesTurnStart) {
  Mark("ApplyInsanity", 2, Foe(1), FoeSlot(1));
  Mark("ApplyTemporalRip", 2, Foe(2), FoeSlot(2));
  // The baselines are read after both marks are on, so the changes measured below come from turn
  // starts alone.
  std::vector<int> piles;
  for (int lane = 0; lane < 3; ++lane) {
    piles.push_back(Ally(lane)->heroDeck ? Ally(lane)->heroDeck->DrawPileSize() : 0);
    // One AP is less than the drain of 2, so the loss has to cross zero: 1 - 2 = -1.
    Ally(lane)->SetHeroAP(1);
  }
  TurnStart(enemy());
  for (int lane = 0; lane < 3; ++lane) {
    EXPECT_EQ(Ally(lane)->heroDeck->DrawPileSize(), piles[lane]) << "the bearer's own turn adds nothing";
    EXPECT_EQ(Ally(lane)->HeroAP(), 1);
  }
  // The players' own turn start sets the marks off, and it reaches all three lanes although only
  // two enemy heroes bear a mark.
  TurnStart(local());
  for (int lane = 0; lane < 3; ++lane) {
    EXPECT_EQ(Ally(lane)->heroDeck->DrawPileSize(), piles[lane] + 2) << "lane " << lane;
    EXPECT_EQ(Ally(lane)->HeroAP(), -1) << "AP is not floored at 0";
  }
}

TEST_F(SpecialStatusTest, OblivionPunishesEveryEnemyCast) {
  Mark("ApplyOblivion", 4, Foe(1), FoeSlot(1));
  // Health and shield are added together so that damage absorbed by the shield still shows as a
  // loss.
  const int before = Ally(0)->Health() + Ally(0)->Shield();
  auto plain = MakeCard("DealDamageToTargetInstantly", 1, 0, 0, ComboType::None, AffectedTargets::Single, Ally(0));
  // Only the end of the cast is announced. The card itself is never fired, so its own damage
  // cannot be mistaken for the mark's punishment.
  EventAbilityEnded ended(plain.get(), Ally(0), Foe(0));
  EventAbilityEnded::Trigger(this, ended);
  EventAbilityEnded own(plain.get(), Foe(0), Ally(0));
  EventAbilityEnded::Trigger(this, own);
  Drain();
  EXPECT_LT(Ally(0)->Health() + Ally(0)->Shield(), before) << "the enemy caster takes the void damage";
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(SpecialStatusTest, OneTimeMarksActAtTheirStartOnly) {
  std::vector<int> piles;
  // Read before the mark is applied, because this one acts as it begins. The turn start that
  // follows must add nothing, so the piles grow by 2 and not by 4.
  for (int lane = 0; lane < 3; ++lane) piles.push_back(Ally(lane)->heroDeck->DrawPileSize());
  Mark("ApplyMassConfusion", 2, Foe(0), FoeSlot(0));
  TurnStart(local());
  for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(Ally(lane)->heroDeck->DrawPileSize(), piles[lane] + 2);

  const int shield = Foe(1)->Shield();
  Mark("ApplyChosensSeal", 5, Foe(1), FoeSlot(1));
  EXPECT_EQ(Foe(1)->Shield(), shield + 5);
}

TEST_F(SpecialStatusTest, CelestialBondShieldsTheMiddleHeroWhileItLasts) {
  HeroStatus* middle = Foe(1)->Effects();
  ASSERT_TRUE(middle);
  // The reduction is compared with this starting value, so the test does not depend on the hero
  // beginning at 0.
  const float base = middle->ReduceDamagePercent;
  Mark("ApplyCelestialBond", 1, Foe(0), FoeSlot(0));
  Mark("ApplyCelestialBond", 1, Foe(2), FoeSlot(2));
  EXPECT_FLOAT_EQ(middle->ReduceDamagePercent, base + 0.5f) << "each bond adds its own share";
  // The old bond gives back its 0.25 as the new one adds 0.25. Without that return the middle hero
  // would stand at base + 0.75.
  Mark("ApplyCelestialBond", 1, Foe(2), FoeSlot(2));
  EXPECT_FLOAT_EQ(middle->ReduceDamagePercent, base + 0.5f) << "a re-application cancels out";
  BaseStatusEffect::RemoveEffectFromObject(EffectID::CelestialBond, IdOf(Foe(0)), INT_MAX);
  Drain();
  EXPECT_FLOAT_EQ(middle->ReduceDamagePercent, base + 0.25f);
  // A bond that ends after the battle (as a boss's fall ends it before the statuses go) still
  // takes its share back, from the hero that got it even when another stands in the middle now.
  gm()->InBattle = false;
  BaseStatusEffect::RemoveEffectFromObject(EffectID::CelestialBond, IdOf(Foe(2)), INT_MAX);
  Drain();
  EXPECT_FLOAT_EQ(middle->ReduceDamagePercent, base);
}

// The marks that answer the bearer's hits and damage, fed the events a hit raises.
class HitMarkTest : public SpecialStatusTest {
 protected:
  // Takes nothing from the target and only reports a hit, split into its health and shield parts,
  // so each test can pick amounts around a mark's threshold without wearing the hero down.
  void Damage(HeroVisual* target, ICharacter* source, int health, int shield, DamageSource type) {
    EventDamage e(target, IdOf(source), health, shield, 0, false, type, ComboType::None);
    EventDamage::Trigger(this, e);
    Drain();
  }
  void Hit(HeroVisual* target, ICharacter* source) {
    EventOnHit e(target, source, nullptr);
    EventOnHit::Trigger(this, e);
    Drain();
  }
  bool Has(ICharacter* c, EffectID id) { return BaseStatusEffect::HasEffect(id, IdOf(c)); }
  template <class M>
  M* MarkOn(ICharacter* c, EffectID id) {
    // Gives null when there is no list, the list is empty or the first effect is of another class,
    // hence the ASSERT_TRUE after each use. The pointer is borrowed, so do not keep it across a
    // new application of the same mark, which replaces the effect.
    auto effects = BaseStatusEffect::GetEffects(id, IdOf(c));
    return effects && !effects->empty() ? dynamic_cast<M*>(effects->front()) : nullptr;
  }
  void EndStasis(HeroVisual* h) {
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Stasis, IdOf(h), INT_MAX);
    Drain();
  }
};

TEST_F(HitMarkTest, SilkCocoonAndGoldenSkinAnswerOneHit) {
  Mark("ApplySilkCocoon", 10, Foe(0), FoeSlot(0));
  Damage(Foe(0), Ally(0), 9, 0, DamageSource::Direct);
  EXPECT_FALSE(Has(Foe(0), EffectID::Stasis)) << "a hit below the amount";
  // 6 + 4 reaches the amount of 10 exactly, so it is the source's side that holds the mark back.
  // The next call repeats the numbers with an enemy source and sets it off.
  Damage(Foe(0), Foe(1), 6, 4, DamageSource::Direct);
  EXPECT_FALSE(Has(Foe(0), EffectID::Stasis)) << "an ally's hit";
  Damage(Foe(0), Ally(0), 6, 4, DamageSource::DOT);
  EXPECT_TRUE(Has(Foe(0), EffectID::Stasis)) << "health and shield together, any damage source";

  Mark("ApplyGoldenSkin", 1, Foe(1), FoeSlot(1));
  Damage(Foe(1), Ally(0), 0, 5, DamageSource::Direct);
  EXPECT_FALSE(Has(Foe(1), EffectID::Immune)) << "a hit wholly on shield";
  Damage(Foe(1), Ally(0), 4, 0, DamageSource::DOT);
  EXPECT_FALSE(Has(Foe(1), EffectID::Immune)) << "damage over time";
  // A single point of health is enough, and the two hits refused before it have not used the mark
  // up.
  Damage(Foe(1), Ally(0), 1, 0, DamageSource::Minion);
  EXPECT_TRUE(Has(Foe(1), EffectID::Immune));
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(HitMarkTest, CorrosiveChitinPoisonsEveryAttacker) {
  Mark("ApplyCorrosiveChitin", 2, Foe(0), FoeSlot(0));
  Hit(Foe(0), Foe(1));
  EXPECT_FALSE(Has(Foe(1), EffectID::Poison)) << "an ally's hit";
  // The poison goes to whoever struck the bearer, found from the event's source.
  Hit(Foe(0), Ally(1));
  EXPECT_GT(Stacks(Ally(1), EffectID::Poison), 0);
}

TEST_F(HitMarkTest, PetrificationCountsEnemyHitsBetweenItsSidesTurnStarts) {
  Mark("ApplyPetrification", 3, Foe(0), FoeSlot(0));
  auto* mark = MarkOn<StatusEffect_Petrification>(Foe(0), EffectID::Petrification);
  ASSERT_TRUE(mark);
  Hit(Foe(0), Ally(0));
  Hit(Foe(0), Ally(1));
  // UpdateValue gives the hits still needed: 3 - 2 = 1.
  EXPECT_EQ(mark->UpdateValue(), 1);
  TurnStart(local());
  EXPECT_EQ(mark->HitCount(), 2) << "the other side's turn start keeps the count";
  TurnStart(enemy());
  // Had the count survived the turn start, this would be the third hit and would bring the stasis
  // already.
  Hit(Foe(0), Ally(0));
  EXPECT_EQ(mark->HitCount(), 1);
  EXPECT_FALSE(Has(Foe(0), EffectID::Stasis));
  Hit(Foe(0), Ally(0));
  Hit(Foe(0), Ally(2));
  EXPECT_TRUE(Has(Foe(0), EffectID::Stasis));
  EXPECT_EQ(mark->HitCount(), 0) << "the stasis starts the count again";
}

TEST_F(HitMarkTest, DarkVeilSumsDamageButOnlyAHitSetsItOffOncePerTurn) {
  Mark("ApplyDarkVeil", 10, Foe(0), FoeSlot(0));
  auto* mark = MarkOn<StatusEffect_DarkVeil>(Foe(0), EffectID::DarkVeil);
  ASSERT_TRUE(mark);
  // The 10 points do count towards the amount, leaving 10 - 10 = 0 to go, yet the stasis waits for
  // a hit of another kind.
  Damage(Foe(0), Ally(0), 10, 0, DamageSource::DOT);
  EXPECT_FALSE(Has(Foe(0), EffectID::Stasis)) << "damage over time alone never sets it off";
  EXPECT_EQ(mark->UpdateValue(), 0);
  TurnStart(enemy());
  EXPECT_EQ(mark->DamageTaken(), 0);
  Damage(Foe(0), Ally(0), 6, 0, DamageSource::DOT);
  // 6 from damage over time and 4 from this direct hit make the 10 that set the mark off.
  Damage(Foe(0), Ally(0), 4, 0, DamageSource::Direct);
  EXPECT_TRUE(mark->StasisActivated());
  EXPECT_TRUE(Has(Foe(0), EffectID::Stasis));
  // The first stasis is lifted by hand, so that the check after the next hit can only find a new
  // one.
  EndStasis(Foe(0));
  // These 12 points would bring the sum to 22 if they were still counted.
  Damage(Foe(0), Ally(0), 12, 0, DamageSource::Direct);
  EXPECT_EQ(mark->DamageTaken(), 10) << "nothing counts once set off until its side's next turn";
  EXPECT_FALSE(Has(Foe(0), EffectID::Stasis));
  TurnStart(enemy());
  EXPECT_FALSE(mark->StasisActivated());
  EXPECT_EQ(mark->UpdateValue(), 10);
}

TEST_F(HitMarkTest, TitanicStrengthGivesMightAtOnceAndAtItsSidesTurnStarts) {
  Mark("ApplyTitanicStrength", 3, Foe(2), FoeSlot(2));
  EXPECT_EQ(Stacks(Foe(2), EffectID::Might), 3);
  // The first 3 Might are stripped, otherwise they would hide whether the turn start gives any.
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Might, IdOf(Foe(2)), INT_MAX);
  Drain();
  TurnStart(local());
  EXPECT_FALSE(Has(Foe(2), EffectID::Might));
  TurnStart(enemy());
  EXPECT_EQ(Stacks(Foe(2), EffectID::Might), 3);
}

}  // namespace
}  // namespace appliers_test
