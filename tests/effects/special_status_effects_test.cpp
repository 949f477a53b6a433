// The special marks of bosses and elites on the small battle fixture, applied through the card
// framework as a boss's passive card applies them: the reflection of acid fumes, the turn-start
// buffs, the other side's turn-start drains, the punishments of enemy casts, the one-time marks and
// the middle hero's damage reduction.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include <climits>

#include "battle/hero_deck.h"
#include "commands/cleanse_commands.h"
#include "battle/hero_status.h"
#include "board/hand_visual.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/special_status_effects.h"

namespace appliers_test {
namespace {

class SpecialStatusTest : public EffectSceneTest {
 protected:
  // Marks the character with the class through the framework, as a card of its own side does.
  void Mark(const std::string& cls, int amount, HeroVisual* bearer, BoardSlot* slot) {
    auto card = MakeCard(cls, amount, 0, 0, ComboType::None, AffectedTargets::Single, bearer);
    cards.push_back(card);
    Fire(*card, bearer, slot);
    Drain();
    // What the mark queues when it begins (on the frame after it is added).
    Drain();
  }
  void TurnStart(Player* side) {
    EventTurnStarted e(side);
    EventTurnStarted::Trigger(this, e);
    Drain();
  }
  static int Stacks(ICharacter* c, EffectID id) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST(AcidFumesReflection, IsAShareOfTheHitRoundedHalfToEvenInSinglePrecision) {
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
  Mark("ApplyDemonicShroud", 2, Foe(1), FoeSlot(1));
  EXPECT_EQ(Stacks(Foe(1), EffectID::DemonicShroud), 2) << "a mark is replaced, never stacked";
  // Toughness at once, and again at each turn start of the bearer's side only.
  EXPECT_GT(Stacks(Foe(1), EffectID::Toughness), 0);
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
  EXPECT_EQ(Stacks(Foe(0), EffectID::Resilience), 0);
  TurnStart(local());
  EXPECT_EQ(Stacks(Foe(0), EffectID::Resilience), 0) << "the other side's turn gives nothing";
  TurnStart(enemy());
  EXPECT_GT(Stacks(Foe(0), EffectID::Resilience), 0);
}

TEST_F(SpecialStatusTest, InsanityAndTemporalRipActOnThePlayersHeroesAtTheOtherSidesTurnStart) {
  Mark("ApplyInsanity", 2, Foe(1), FoeSlot(1));
  Mark("ApplyTemporalRip", 2, Foe(2), FoeSlot(2));
  std::vector<int> piles;
  for (int lane = 0; lane < 3; ++lane) {
    piles.push_back(Ally(lane)->heroDeck ? Ally(lane)->heroDeck->DrawPileSize() : 0);
    Ally(lane)->SetHeroAP(1);
  }
  TurnStart(enemy());
  for (int lane = 0; lane < 3; ++lane) {
    EXPECT_EQ(Ally(lane)->heroDeck->DrawPileSize(), piles[lane]) << "the bearer's own turn adds nothing";
    EXPECT_EQ(Ally(lane)->HeroAP(), 1);
  }
  TurnStart(local());
  for (int lane = 0; lane < 3; ++lane) {
    EXPECT_EQ(Ally(lane)->heroDeck->DrawPileSize(), piles[lane] + 2) << "lane " << lane;
    EXPECT_EQ(Ally(lane)->HeroAP(), -1) << "AP is not floored at 0";
  }
}

TEST_F(SpecialStatusTest, OblivionPunishesEveryEnemyCast) {
  Mark("ApplyOblivion", 4, Foe(1), FoeSlot(1));
  const int before = Ally(0)->Health() + Ally(0)->Shield();
  auto plain = MakeCard("DealDamageToTargetInstantly", 1, 0, 0, ComboType::None, AffectedTargets::Single, Ally(0));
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
  const float base = middle->ReduceDamagePercent;
  Mark("ApplyCelestialBond", 1, Foe(0), FoeSlot(0));
  Mark("ApplyCelestialBond", 1, Foe(2), FoeSlot(2));
  EXPECT_FLOAT_EQ(middle->ReduceDamagePercent, base + 0.5f) << "each bond adds its own share";
  Mark("ApplyCelestialBond", 1, Foe(2), FoeSlot(2));
  EXPECT_FLOAT_EQ(middle->ReduceDamagePercent, base + 0.5f) << "a re-application cancels out";
  BaseStatusEffect::RemoveEffectFromObject(EffectID::CelestialBond, IdOf(Foe(0)), INT_MAX);
  Drain();
  EXPECT_FLOAT_EQ(middle->ReduceDamagePercent, base + 0.25f);
  // Out of battle an ending bond changes nothing.
  gm()->InBattle = false;
  BaseStatusEffect::RemoveEffectFromObject(EffectID::CelestialBond, IdOf(Foe(2)), INT_MAX);
  Drain();
  EXPECT_FLOAT_EQ(middle->ReduceDamagePercent, base + 0.25f);
}

}  // namespace
}  // namespace appliers_test
