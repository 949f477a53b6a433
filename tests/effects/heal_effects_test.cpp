// The direct heals whose rule is about who or where, on the small battle fixture: an area heal,
// heals that move health between characters, a heal counted from the damage history, the
// Devotion splash, and the heal over time with its regeneration command.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "appliers_scene_support.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/hot_command.h"
#include "effects/heals/heal_effects.h"
#include "foundation/events/records_match.h"

namespace appliers_test {
namespace {

// Devotion stacks under their id, as the Devotion splash reads them.
struct TestDevotion : BaseStatusEffect {
  EffectID Effect() const override { return EffectID::Devotion; }
  EffectTypeID EffectType() const override { return EffectTypeID::Devotion; }
};

class HealEffectsTest : public EffectSceneTest {
 protected:
  void Wound(std::initializer_list<HeroVisual*> heroes, int health) {
    for (HeroVisual* h : heroes) h->SetHealth(health);
  }
};

TEST_F(HealEffectsTest, AnAreaHealGivesEveryTargetTheFullAmount) {
  Wound({Ally(0), Ally(1), Ally(2)}, 10);
  auto card = MakeCard("HealDamageToTarget", 7, 0, 0, ComboType::None, AffectedTargets::AOE);
  Fire(*card, Ally(0), AllySlot(1));
  Drain();
  for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(Ally(lane)->Health(), 17) << lane;
  // One visual per slot, each carrying the amount.
  ASSERT_EQ(fx.size(), 3u);
  for (const FXCall& f : fx) EXPECT_EQ(f.amount, 7);
}

TEST_F(HealEffectsTest, PercentageFromTargetHealsTheCasterByAShareOfTheTargetsHealth) {
  Wound({Ally(0)}, 10);
  // 25 % of the monster's 40 health.
  auto card = MakeCard("HealPercentageFromTarget", 25);
  Fire(*card, Ally(0), FoeSlot(2));
  Drain();
  EXPECT_EQ(Ally(0)->Health(), 20);
  EXPECT_EQ(Foe(2)->Health(), Foe(2)->MaxHealth());  // the target is not harmed
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].to, Ally(0)->gameObject());  // the visual goes from the caster to itself
}

TEST_F(HealEffectsTest, SummonHealthToHeroHealsTheHeroInTheMinionsLane) {
  Wound({Ally(1)}, 10);
  auto card = MakeCard("HealSummonHealthToHero", 50);
  Fire(*card, Ally(0), AllySlot(1));  // a hero slot: nothing at all
  Fire(*card, Ally(0), AllySlot(4));  // an empty summon slot: nothing either
  Drain();
  EXPECT_EQ(Ally(1)->Health(), 10);
  EXPECT_TRUE(fx.empty());

  // A minion's share of its maximum health goes to the hero of its lane; the minion keeps its own.
  Minion* wisp = Summon(local(), 1, 20);
  Fire(*card, Ally(0), AllySlot(4));
  Drain();
  EXPECT_EQ(Ally(1)->Health(), 20);
  EXPECT_EQ(wisp->Health(), 20);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].from, wisp->gameObject());
  EXPECT_EQ(fx[0].to, Ally(1)->gameObject());
}

TEST_F(HealEffectsTest, SinceLastTurnHealsTheDamageTheHeroTookAndNothingForASlotWithoutAHero) {
  HeroVisual* h = Ally(1);
  DealDamageCommand(DamageSource::Direct, ComboType::None, h->ID(), Foe(0)->ID(), 6, false, nullptr, false, false,
                    false)
      .StartCommandExecution();
  int afterHit = h->Health();
  auto card = MakeCard("HealDamageSinceLastTurn", 0);
  Fire(*card, Ally(0), AllySlot(1));
  Drain();
  EXPECT_EQ(h->Health(), afterHit + 6);
  // A summon slot next: no amount is carried over from the earlier cast.
  fx.clear();
  Fire(*card, Ally(0), AllySlot(4));
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].amount, 0);
}

TEST_F(HealEffectsTest, TheDevotionSplashHealsTheRowOnlyWhileTheCasterIsDevotedEnough) {
  BaseStatusEffect::Add<TestDevotion>(Ally(0)->ID(), Ally(0)->ID(), 1, 3, 0, false);
  Frame();
  for (int needed : {4, 3}) {
    SCOPED_TRACE(needed);
    Wound({Ally(0), Ally(1), Ally(2)}, 10);
    fx.clear();
    auto card = MakeCard("HealDamageSplashIfDevotion", 5, needed);
    Fire(*card, Ally(0), AllySlot(1));
    Drain();
    bool splash = needed <= 3;
    EXPECT_EQ(Ally(0)->Health(), splash ? 15 : 10);
    EXPECT_EQ(Ally(1)->Health(), 15);
    EXPECT_EQ(Ally(2)->Health(), splash ? 15 : 10);
    EXPECT_EQ(fx.size(), 1u);
  }
}

// The missing-health share goes on as regeneration: the pool and its turns, no heal at once.
TEST_F(HealEffectsTest, MissingHealthOverTimeBecomesRegenerationOfThatShare) {
  Wound({Ally(1)}, 25);  // 20 of 45 missing
  auto card = MakeCard("HealMissingHPPercentOverTime", 30, 3);
  Fire(*card, Ally(0), AllySlot(1));
  Drain();
  auto regen = BaseStatusEffect::GetEffects(EffectID::Regen, Ally(1)->ID());
  ASSERT_TRUE(regen && regen->size() == 1);
  EXPECT_EQ(regen->front()->Amount(), 6);
  EXPECT_EQ(regen->front()->Duration(), 3);
  EXPECT_EQ(Ally(1)->Health(), 25);
  EXPECT_TRUE(fx.empty());
}

// The regeneration command: a hero in stasis or dead gets nothing, a channelled card gives the
// channelled twin, a minion gets it with no checks.
TEST_F(HealEffectsTest, TheRegenerationCommandRefusesStasisAndTheDeadAndFollowsTheCard) {
  struct Row {
    const char* name;
    std::function<void(HeroVisual*)> prepare;
    bool channelled;
    EffectID expected;  // None: nothing is applied
  };
  // clang-format off
  const Row rows[] = {
      {"plain", [](HeroVisual*) {}, false, EffectID::Regen},
      {"channelled card", [](HeroVisual*) {}, true, EffectID::HOT_Channeled},
      {"stasis", [](HeroVisual* h) { h->Effects()->Set(HeroEffects::Stasis); }, false, EffectID::None},
      {"dead", [](HeroVisual* h) { h->SetHealth(0); h->Die(0); }, false, EffectID::None},
  };
  // clang-format on
  const size_t logMark = logs.size();
  int lane = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    HeroVisual* target = lane < 3 ? Ally(lane) : Foe(lane - 3);
    ++lane;
    r.prepare(target);
    auto card = MakeCard("HealDamageToTarget", 1);
    card->CardAsset->Channeled = r.channelled;
    std::make_shared<ApplyHOTCommand>(target->ID(), Ally(0)->ID(), 9, 2, card.get(), false)->StartCommandExecution();
    for (EffectID id : {EffectID::Regen, EffectID::HOT_Channeled})
      EXPECT_EQ(BaseStatusEffect::HasEffect(id, target->ID()), id == r.expected) << static_cast<int>(id);
  }
  Minion* wisp = Summon(local(), 1, 20);
  std::make_shared<ApplyHOTCommand>(wisp->ID(), Ally(0)->ID(), 9, 2, nullptr, false)->StartCommandExecution();
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Regen, wisp->ID()));
  for (size_t i = logMark; i < logs.size(); ++i) EXPECT_NE(logs[i].first, engine::LogType::Error) << logs[i].second;
}

}  // namespace
}  // namespace appliers_test
