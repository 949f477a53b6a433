// The appliers that change a value at once (fury, gold, handicap, minions, the furnace's burn),
// heal by a count, strip positive statuses or drive a control command, on the small battle
// fixture, fired through the card-effect framework by the first local hero.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appliers_scene_support.h"
#include "battle/battle_run_hooks.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/leech_effects.h"
#include "effects/statuses/resilience_effects.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"

namespace appliers_test {
namespace {

class AtOnceAppliersTest : public EffectSceneTest {
 public:
  HeroVisual* Me() const { return Ally(0); }
  HeroVisual* Mate() const { return Ally(1); }
  HeroVisual* Enemy() const { return Foe(1); }

  template <class S>
  void Give(ICharacter* c, int stacks) {
    BaseStatusEffect::Add<S>(IdOf(c), IdOf(Me()), 1, stacks, 0, false);
    Frame();
  }
  static int Stacks(ICharacter* c, EffectID id) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }

  void Cast(const std::string& cls, int v1, int v2, int v3, BoardSlot* at) {
    card = MakeCard(cls, v1, v2, v3);
    Fire(*card, Me(), at);
  }

  std::shared_ptr<CardLogic> card;

 protected:
  void TearDown() override {
    card.reset();
    EffectSceneTest::TearDown();
  }
};

TEST_F(AtOnceAppliersTest, FuryIsGainedAtOnceAndCapped) {
  Mate()->MaxFury = 10;
  Mate()->SetHeroFury(8);
  Cast("ApplyFury", 3, 0, 0, AllySlot(1));
  EXPECT_EQ(Mate()->HeroFury(), 10);

  Mate()->SetHeroFury(0);
  Cast("ApplyFuryBonus", 5, 0, 0, AllySlot(1));
  card->SetCurrentAPCost(2);
  fx.clear();
  Fire(*card, Me(), AllySlot(1));
  EXPECT_EQ(Mate()->HeroFury(), 2 + card->CardAsset->APCost);  // the first cast at the data's cost
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].amount, 10);

  Mate()->SetHeroFury(0);
  Hand(Me(), {ComboType::Elemental, ComboType::Void, ComboType::Elemental});
  Cast("ApplyFuryPerElementalCardInHand", 1, 0, 0, AllySlot(1));
  EXPECT_EQ(Mate()->HeroFury(), 4);

  // 7 burn in steps of 3: 2 fury, and the burn is gone with Value3 1; a step of 0 gives none.
  Mate()->SetHeroFury(0);
  Give<StatusEffect_Burn>(Mate(), 7);
  Cast("ApplyFuryPerSelfBurn", 1, 3, 1, AllySlot(1));
  EXPECT_EQ(Mate()->HeroFury(), 2);
  EXPECT_EQ(Stacks(Mate(), EffectID::Burn), 0);
  Give<StatusEffect_Burn>(Mate(), 7);
  Cast("ApplyFuryPerSelfBurn", 1, 0, 0, AllySlot(1));
  EXPECT_EQ(Mate()->HeroFury(), 2);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AtOnceAppliersTest, TheFurnaceBurnsEachLanesEnemyHeroAtOnceAndKillsTheMinions) {
  Minion* small = Summon(local(), 0, 3);
  Minion* big = Summon(local(), 1, 8);
  Cast("ApplyFurnace", 2, 5, 1, FoeSlot(1));
  EXPECT_EQ(Stacks(Foe(0), EffectID::Burn), 6);
  EXPECT_EQ(Stacks(Foe(1), EffectID::Burn), 10);
  EXPECT_TRUE(small->IsDead());
  EXPECT_TRUE(big->IsDead());
  EXPECT_EQ(NewErrors(), 0);
}

// A hero whose handicap reads 0.25 after a 0.15 reduction: ten points more read 0.35, since the
// points are added to what is stored, not to what the getter reads.
TEST_F(AtOnceAppliersTest, HandicapPointsAddToTheStoredHandicap) {
  HeroStatus* sheet = Mate()->Effects();
  sheet->HandicapReductionPercent = 0.15f;
  sheet->Set(HeroEffects::HandicapReduction);
  sheet->SetHealthHandicapPercent(0.4f);
  ASSERT_NEAR(sheet->HealthHandicapPercent(), 0.25f, 1e-5f);
  Cast("ApplyHandicapPercent", 10, 0, 0, AllySlot(1));
  EXPECT_NEAR(sheet->HealthHandicapPercent(), 0.35f, 1e-5f);
  Cast("ApplyHandicapPercent", 10, 0, 0, AllySlot(1));
  EXPECT_NEAR(sheet->HealthHandicapPercent(), 0.45f, 1e-5f);
  Cast("ApplyHandicapPercent", 90, 0, 0, AllySlot(1));
  EXPECT_NEAR(sheet->HealthHandicapPercent(), 1.0f - 0.15f, 1e-5f);
}

TEST_F(AtOnceAppliersTest, GoldStolenGoesToTheBattlesGold) {
  struct Run : NullBattleRunHooks {
    int gold = 0;
    void AddBattleGold(int amount) override { gold += amount; }
  };
  auto run = std::make_shared<Run>();
  BattleRunHooks::Install(run);
  Cast("ApplyGoldSteal", 15, 0, 0, FoeSlot(1));
  Cast("ApplyGoldSteal", -5, 0, 0, FoeSlot(1));
  BattleRunHooks::Install(nullptr);
  EXPECT_EQ(run->gold, 10);
}

TEST_F(AtOnceAppliersTest, MinionBonusesCountWhatTheBattleHasSeen) {
  Minion* wisp = Summon(local(), 0);
  int attack = wisp->AttackDamage(), health = wisp->Health();
  Cast("ApplyMinionBonusPerMinionInDiscard", 2, 0, 0, scene.local.slots[3]);
  EXPECT_EQ(wisp->AttackDamage(), attack);  // no minion card in the discard pile
  // Aimed at a hero, nothing changes.
  Cast("ApplyMinionBonusPerDiscardThisBattle", 2, 0, 0, AllySlot(1));
  EXPECT_EQ(wisp->Health(), health);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AtOnceAppliersTest, NullifyTakesPositiveStacksAndReturnHealthHealsByThem) {
  Give<StatusEffect_HOT>(Enemy(), 5);
  Cast("ApplyNullifyInstantly", 2, 0, 0, FoeSlot(1));
  EXPECT_EQ(Stacks(Enemy(), EffectID::Regen), 3);  // before the queue runs
  Cast("ApplyNullify", 0, 0, 0, FoeSlot(1));
  EXPECT_EQ(Stacks(Enemy(), EffectID::Regen), 3);
  Drain();
  EXPECT_EQ(Stacks(Enemy(), EffectID::Regen), 0);

  // Value1 0: the caster heals by the target's heal over time read before the strip.
  Give<StatusEffect_HOT>(Enemy(), 5);
  Me()->SetHealth(10);
  Cast("ApplyNullifyReturnHealth", 0, 0, 0, FoeSlot(1));
  Drain();
  EXPECT_EQ(Me()->Health(), 15);
  EXPECT_EQ(Stacks(Enemy(), EffectID::Regen), 0);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(AtOnceAppliersTest, HealsCountResilienceAndVoidCards) {
  BaseStatusEffect::Add<StatusEffect_Resilience>(Me()->ID(), Me()->ID(), 1, 4, 0, false);
  Frame();
  Mate()->SetHealth(10);
  Cast("ApplyHealPerResilience", 2, 0, 1, AllySlot(1));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Resilience, Me()->ID()));  // spent at once
  Drain();
  EXPECT_EQ(Mate()->Health(), 18);

  // Without Resilience: nothing at all.
  fx.clear();
  Cast("ApplyHealPerResilience", 2, 0, 1, AllySlot(1));
  Drain();
  EXPECT_EQ(Mate()->Health(), 18);
  EXPECT_TRUE(fx.empty());
}

TEST_F(AtOnceAppliersTest, SetAPCostIsForHeroesOnly) {
  Cast("ApplySetAPCost", 2, 0, 0, FoeSlot(1));
  EXPECT_EQ(Command::CommandQueue().size(), 1u);
  Drain();
  Summon(enemy(), 1);
  Cast("ApplySetAPCost", 2, 0, 0, scene.enemy.slots[4]);
  EXPECT_TRUE(Command::CommandQueue().empty());
}

// Polymorph and Stasis queue Value1 commands (a channelled card one, and no projectile), and the
// Sunder of combo points finds none, since combos keep no count.
TEST_F(AtOnceAppliersTest, RepeatedControlAppliersQueueOnePerValueAndOneForAChannel) {
  struct Row {
    const char* cls;
    int v1;
    bool channeled;
    size_t queued, shots;
  } rows[] = {{"ApplyPolymorph", 3, false, 3, 1},
              {"ApplyPolymorph", 0, false, 0, 1},
              {"ApplyPolymorph", 3, true, 1, 0},
              {"ApplyStasis", 2, false, 2, 1},
              {"ApplyStasis", 2, true, 1, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.cls) + (r.channeled ? " channelled" : "") + " x" + std::to_string(r.v1));
    fx.clear();
    card = MakeCard(r.cls, r.v1, 1, 0);
    card->CardAsset->Channeled = r.channeled;
    Fire(*card, Me(), FoeSlot(1));
    EXPECT_EQ(Command::CommandQueue().size(), r.queued);
    EXPECT_EQ(fx.size(), r.shots);
    if (r.shots) {
      EXPECT_EQ(fx[0].amount, r.v1);
    }
    Command::Clear();
  }
  card = MakeCard("ApplySunderPerComboPoint", 2, 3, 0);
  Fire(*card, Me(), FoeSlot(1));
  ASSERT_EQ(Command::CommandQueue().size(), 1u);
  auto* sunder = dynamic_cast<SunderCommand*>(Command::CommandQueue().front().get());
  ASSERT_TRUE(sunder);
  EXPECT_EQ(sunder->amount, 0);
  Drain();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Sunder, Enemy()->ID()));
  EXPECT_EQ(NewErrors(), 0);
}

// The empty appliers (the hero-class passive cards name them) queue nothing, show nothing and
// change nothing, whatever their values.
TEST_F(AtOnceAppliersTest, TheEmptyAppliersDoNothingAtAll) {
  for (const char* cls :
       {"ApplyNothing", "ApplyPassiveGoldBonus", "ApplyPassiveHaste", "ApplyPassiveHealth", "ApplyPassiveHealthRegen",
        "ApplyPassivePower", "ApplyPassiveRespawnSpeed", "ApplyPassiveSecondAbilityCard", "ApplyPassiveStamina"}) {
    SCOPED_TRACE(cls);
    fx.clear();
    const int health = Mate()->Health(), fury = Mate()->HeroFury(), ap = Mate()->HeroAP();
    const int statuses = BaseStatusEffect::GetAllEffectsCount(IdOf(Mate()));
    Cast(cls, 5, 5, 5, AllySlot(1));
    EXPECT_TRUE(Command::CommandQueue().empty());
    EXPECT_TRUE(fx.empty());
    Drain();
    EXPECT_EQ(Mate()->Health(), health);
    EXPECT_EQ(Mate()->HeroFury(), fury);
    EXPECT_EQ(Mate()->HeroAP(), ap);
    EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(IdOf(Mate())), statuses);
  }
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
