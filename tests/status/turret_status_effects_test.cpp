// The turret statuses and a minion's lifesteal in the small battle (no card effect index, so the
// turrets fire the generic card shot with a damage command behind it): where the cannon, the star
// call and the auto turret aim, when they fire, and the lifesteal a minion gains and gives back.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "commands/damage_commands.h"
#include "effects/appliers_scene_support.h"
#include "engine/core/random.h"
#include "foundation/events/records_match.h"
#include "status/turret_status_effects.h"

namespace turret_status_effects_test {
namespace {

using appliers_test::EffectSceneTest;

class TurretStatusTest : public EffectSceneTest {
 protected:
  // The damage commands waiting in the queue, by target id, with their amounts; the queue is
  // emptied.
  std::map<int, std::vector<int>> TakeShots() {
    std::map<int, std::vector<int>> out;
    for (const auto& c : Command::CommandQueue())
      if (auto* hit = dynamic_cast<DealDamageCommand*>(c.get())) out[hit->targetID].push_back(hit->amount);
    Command::Clear();
    return out;
  }

  template <class T>
  T* Turret(HeroVisual* on, int amount) {
    card = MakeCard("AbilityStarcall", amount, 0, 0, ComboType::None, AffectedTargets::Single, on);
    card->CardAsset->Attack = amount;
    T* t = BaseStatusEffect::Add<T>(on->ID(), on->ID(), 1, amount, card->ID, false);
    Frame();  // launched: set up
    Command::Clear();
    fx.clear();
    return t;
  }

  std::shared_ptr<CardLogic> card;
};

// Each of the six enemy slots (three heroes, three summon slots) is about as likely, and every
// shot carries the status's amount, without a school or a crit.
TEST_F(TurretStatusTest, TheCannonPicksAnyEnemySlotAlike) {
  engine::Random::InitState(7);
  auto* cannon = Turret<StatusEffect_MechCannon>(Ally(1), 3);
  ASSERT_NE(cannon, nullptr);
  ASSERT_TRUE(cannon->_started);
  std::map<engine::GameObject*, int> hits;  // by the object each shot flies to
  for (int i = 0; i < 600; ++i) {
    cannon->Attack(-1);
    ASSERT_EQ(fx.size(), 1u);
    ++hits[fx[0].to];
    for (auto& [id, amounts] : TakeShots()) EXPECT_EQ(amounts, std::vector<int>{3});
    fx.clear();
  }
  ASSERT_EQ(hits.size(), 6u);
  for (BoardSlot* slot : scene.enemy.slots) EXPECT_GT(hits[slot->Item()], 60) << "slot " << slot->ID;
  EXPECT_EQ(NewErrors(), 0);
}

// A given target: a hero is hit; an id that names nothing fires no shot.
TEST_F(TurretStatusTest, AGivenTargetIsHitAndAnUnknownIdIsNot) {
  auto* star = Turret<StatusEffect_Starcall>(Ally(0), 2);
  star->Attack(Foe(2)->ID());
  EXPECT_EQ(TakeShots(), (std::map<int, std::vector<int>>{{Foe(2)->ID(), {2}}}));
  star->Attack(987654);
  EXPECT_TRUE(TakeShots().empty());
  EXPECT_EQ(NewErrors(), 0);
}

// One shot at the end of each turn of the bearer's side, none at the other side's; the star call
// loses a stack at each buff-offense trigger of its side and ends with its last.
TEST_F(TurretStatusTest, ATurretFiresAtTheEndOfEachOfItsSidesTurns) {
  Turret<StatusEffect_Starcall>(Ally(1), 2);
  EventTurnEnded::Trigger(this, EventTurnEnded(enemy()));
  EXPECT_TRUE(TakeShots().empty()) << "the enemy's turn end";
  EventTurnEnded::Trigger(this, EventTurnEnded(local()));
  auto shots = TakeShots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots.begin()->second, std::vector<int>{2});
  EXPECT_EQ(fx.size(), 1u) << "the generic card shot flies";

  for (int expected : {1, 0}) {
    EventTurnBuffOffenseTrigger::Trigger(this, EventTurnBuffOffenseTrigger(local()));
    EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Starcall, Ally(1)->ID()), expected);
  }
  EventTurnEnded::Trigger(this, EventTurnEnded(local()));
  EXPECT_TRUE(TakeShots().empty()) << "an ended star call fires no more";
  EXPECT_EQ(NewErrors(), 0);
}

// Straight ahead: the enemy minion of the caster's lane, else the enemy hero there; a stunned or
// silenced caster holds fire. Never worn off by the turn triggers.
TEST_F(TurretStatusTest, TheAutoTurretShootsDownItsLaneUnlessHeld) {
  auto* turret = Turret<StatusEffect_AutoTurret_Channeled>(Ally(2), 4);
  turret->Attack(-1);
  EXPECT_EQ(TakeShots(), (std::map<int, std::vector<int>>{{Foe(2)->ID(), {4}}})) << "no minion in the lane";
  Minion* guard = Summon(enemy(), 2);
  turret->Attack(-1);
  EXPECT_EQ(TakeShots(), (std::map<int, std::vector<int>>{{guard->ID(), {4}}}));

  for (HeroEffects held : {HeroEffects::Stunned, HeroEffects::Silenced}) {
    Ally(2)->Effects()->Set(held);
    fx.clear();
    turret->Attack(-1);
    EXPECT_TRUE(TakeShots().empty());
    EXPECT_TRUE(fx.empty());
    Ally(2)->Effects()->Unset(held);
  }
  EventTurnBuffOffenseTrigger::Trigger(this, EventTurnBuffOffenseTrigger(local()));
  EventTurnDebuffTrigger::Trigger(this, EventTurnDebuffTrigger(local()));
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::AutoCannon_Channeled, Ally(2)->ID()));
  EXPECT_EQ(NewErrors(), 0);
}

// The card's second amount, as a share, while the status lives; taken back once when the minion
// dies. Aimed at a hero it places nothing and shows no projectile.
TEST_F(TurretStatusTest, MinionLifestealAddsTheCardsShareUntilTheMinionDies) {
  Minion* wisp = Summon(local(), 0);
  const float before = wisp->Effects->LifestealPercent;
  auto leech = MakeCard("AbilityMinionLifesteal", 2);
  leech->CardAsset->specialAbilityAmount_Second = 25;

  Fire(*leech, Ally(0), AllySlot(1));
  Frame();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Minion_Lifesteal, Ally(1)->ID()));
  EXPECT_TRUE(fx.empty()) << "no projectile at a hero";

  Fire(*leech, Ally(0), scene.local.slots[3]);
  Frame();
  EXPECT_EQ(fx.size(), 1u);
  auto status = BaseStatusEffect::GetEffects(EffectID::Minion_Lifesteal, wisp->ID());
  ASSERT_TRUE(status && status->size() == 1u);
  EXPECT_TRUE(status->front()->DoesntExpire);
  EXPECT_FLOAT_EQ(wisp->Effects->LifestealPercent, before + 0.25f);
  EventTurnBuffOffenseTrigger::Trigger(this, EventTurnBuffOffenseTrigger(local()));
  EXPECT_FLOAT_EQ(wisp->Effects->LifestealPercent, before + 0.25f) << "it never decays";

  wisp->Die(0);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FLOAT_EQ(wisp->Effects->LifestealPercent, before);
  EXPECT_EQ(Logged(engine::LogType::Log, "Ending Minion Lifesteal"), 1);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace turret_status_effects_test
