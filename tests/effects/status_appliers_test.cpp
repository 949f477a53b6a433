// The status appliers on the small battle fixture (its heroes have no intellect, so amounts land as
// handed over), fired through the card-effect framework by the first local hero: for each class
// the stacks that land on the target once the queue has run and the amount its projectile
// carries, with the condition that switches the class off; then the rules that spend or change
// something at once.

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "board/hand_visual.h"
#include "board/one_card_manager.h"
#include "effects/chi.h"
#include "effects/hot_appliers.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"
#include "status/shock_status_effect.h"

namespace appliers_test {
namespace {

// Stacks under an id whose own status class is elsewhere, as the appliers read them.
template <EffectID Id>
struct TestStacks : BaseStatusEffect {
  EffectID Effect() const override { return Id; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

class StatusAppliersTest : public EffectSceneTest {
 public:
  using EffectSceneTest::Hand;
  HeroVisual* Me() const { return Ally(0); }
  HeroVisual* Mate() const { return Ally(1); }
  HeroVisual* Target() const { return Foe(1); }

  template <class S>
  void Give(ICharacter* c, int stacks, int duration = 1) {
    BaseStatusEffect::Add<S>(IdOf(c), IdOf(Me()), duration, stacks, 0, false);
    Frame();  // the status begins (its hero flag) on the next frame
  }
  static int Stacks(ICharacter* c, EffectID id) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }

  std::shared_ptr<CardLogic> card;

 protected:
  void TearDown() override {
    card.reset();
    EffectSceneTest::TearDown();
  }
};

// One class cast by the first local hero at a slot: what is staged first, the status read on the
// slot's character, the stacks it holds afterwards, and the projectile's amount (-1: none).
struct Row {
  const char* cls;
  int v1, v2, v3;
  void (*setup)(StatusAppliersTest&);
  EffectID status;
  int stacks;
  int fx;
  bool atAlly = false;  // cast at the second local hero instead of the middle enemy hero
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.cls; }

class StatusAppliersTable : public StatusAppliersTest, public ::testing::WithParamInterface<Row> {};

TEST_P(StatusAppliersTable, LandTheirRulesStacksAndShowTheirAmount) {
  const Row& r = GetParam();
  card = MakeCard(r.cls, r.v1, r.v2, r.v3, ComboType::Light);
  if (r.setup) r.setup(*this);
  HeroVisual* target = r.atAlly ? Mate() : Target();
  fx.clear();
  Fire(*card, Me(), r.atAlly ? AllySlot(1) : FoeSlot(1));
  std::vector<FXCall> shots = fx.Now();
  Drain();
  EXPECT_EQ(Stacks(target, r.status), r.stacks);
  if (r.fx < 0) {
    EXPECT_TRUE(shots.empty());
  } else {
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].amount, r.fx);
  }
  EXPECT_EQ(NewErrors(), 0);
}

using T = StatusAppliersTest;
std::string RowName(const ::testing::TestParamInfo<Row>& i) { return std::string(i.param.cls) + "_" + std::to_string(i.index); }

INSTANTIATE_TEST_SUITE_P(
    Wound, StatusAppliersTable,
    ::testing::Values(
        Row{"ApplyWound", 3, 2, 1, nullptr, EffectID::Wound, 3, 3},
        // The target's 4 are handed over; Wound is crowd control, so a second application adds to
        // its duration (held at one turn), not to its stacks.
        Row{"ApplyWoundMult", 9, 2, 0, [](T& t) { t.Give<StatusEffect_Wound>(t.Target(), 4); }, EffectID::Wound, 4, 4},
        Row{"ApplyWoundMult", 9, 2, 0, nullptr, EffectID::Wound, 0, -1},
        // The caster's hand (two cards), or the target's with Value3 1.
        Row{"ApplyWoundPerCardInHand", 2, 1, 0, [](T& t) { t.Hand(t.Me(), {ComboType::Light, ComboType::Void}); },
            EffectID::Wound, 6, 6},
        Row{"ApplyWoundPerCardInHand", 2, 1, 1,
            [](T& t) {
              t.Hand(t.Me(), {ComboType::Light, ComboType::Void});
              t.Hand(t.Target(), {});
            },
            EffectID::Wound, 2, 2}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    Shock, StatusAppliersTable,
    ::testing::Values(
        Row{"ApplyShock", 3, 2, 0, nullptr, EffectID::Shock, 3, 3},
        Row{"ApplyShockBonusIfCombo", 3, 2, 0, [](T& t) { t.card->ComboActive = true; }, EffectID::Shock, 5, 5},
        Row{"ApplyShockBonusIfCombo", 3, 2, 0, nullptr, EffectID::Shock, 3, 3},
        // Value2 is the multiplier and the duration; faith at Value3 or more.
        Row{"ApplyShockBonusIfFaith", 2, 3, 2, [](T& t) { t.Give<TestStacks<EffectID::Faith>>(t.Me(), 2); },
            EffectID::Shock, 6, 6},
        Row{"ApplyShockBonusIfFaith", 2, 3, 2, [](T& t) { t.Give<TestStacks<EffectID::Faith>>(t.Me(), 1); },
            EffectID::Shock, 2, 2},
        Row{"ApplyShockIfHasChi", 3, 2, 0, [](T& t) { t.Give<StatusEffect_Chi>(t.Me(), 2); }, EffectID::Shock, 3, 3},
        Row{"ApplyShockIfHasChi", 3, 2, 0, [](T& t) { t.Give<StatusEffect_Chi>(t.Me(), 1); }, EffectID::Shock, 0, 0},
        // At exactly Value2 health it shocks; above, nothing at all.
        Row{"ApplyShockIfUnderHP", 3, 10, 0, [](T& t) { t.Target()->SetHealth(10); }, EffectID::Shock, 3, 3},
        Row{"ApplyShockIfUnderHP", 3, 10, 0, [](T& t) { t.Target()->SetHealth(11); }, EffectID::Shock, 0, -1},
        Row{"ApplyShockMultIfNoShock", 2, 3, 0, nullptr, EffectID::Shock, 5, 5},
        Row{"ApplyShockMultIfNoShock", 2, 3, 0, [](T& t) { t.Give<StatusEffect_Shock>(t.Target(), 1); },
            EffectID::Shock, 3, 2},
        Row{"ApplyShockPerChi", 2, 1, 0, [](T& t) { t.Give<StatusEffect_Chi>(t.Me(), 3); }, EffectID::Shock, 6, 6},
        Row{"ApplyShockPerChi", 2, 1, 1, nullptr, EffectID::Shock, 0, 0},
        Row{"ApplyShockPerFaith", 2, 1, 2, [](T& t) { t.Give<TestStacks<EffectID::Faith>>(t.Me(), 3); },
            EffectID::Shock, 6, 6},
        Row{"ApplyShockPerFaith", 2, 1, 0, nullptr, EffectID::Shock, 0, -1}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    HealOverTime, StatusAppliersTable,
    ::testing::Values(
        Row{"ApplyHOT", 6, 3, 0, nullptr, EffectID::Regen, 6, 6, true},
        // Doubled at or below Value3 health, not one point above.
        Row{"ApplyHOTBonusLowHP", 4, 2, 20, [](T& t) { t.Mate()->SetHealth(20); }, EffectID::Regen, 8, 8, true},
        Row{"ApplyHOTBonusLowHP", 4, 2, 20, [](T& t) { t.Mate()->SetHealth(21); }, EffectID::Regen, 4, 4, true},
        Row{"ApplyHOTIfLastCard", 5, 2, 0, [](T& t) { t.Hand(t.Mate(), {ComboType::Light}); }, EffectID::Regen, 5, 5,
            true},
        Row{"ApplyHOTIfLastCard", 5, 2, 0, [](T& t) { t.Hand(t.Mate(), {ComboType::Light, ComboType::Light}); },
            EffectID::Regen, 0, 5, true},
        Row{"ApplyHOTMultIfNoCost", 4, 3, 0, [](T& t) { t.card->SetCurrentAPCost(0); }, EffectID::Regen, 12, 12, true},
        Row{"ApplyHOTMultIfNoCost", 4, 3, 0, [](T& t) { t.card->SetCurrentAPCost(1); }, EffectID::Regen, 4, 4, true},
        Row{"ApplyHOTPerAPLeft", 3, 2, 0, [](T& t) { t.card->SetCurrentAPCost(2); }, EffectID::Regen, 6, 3, true},
        Row{"ApplyHOTPerAPLeft", 3, 2, 0, [](T& t) { t.card->SetCurrentAPCost(0); }, EffectID::Regen, 0, 3, true},
        Row{"ApplyHOTPerArrowInHand", 3, 0, 0,
            [](T& t) { t.Hand(t.Me(), {ComboType::None, ComboType::None, ComboType::None}, {true, false, true}); },
            EffectID::Regen, 6, 6, true},
        Row{"ApplyHOTPerCardInHand", 2, 2, 0, [](T& t) { t.Hand(t.Me(), {ComboType::None, ComboType::None}); },
            EffectID::Regen, 6, 6, true},
        Row{"ApplyHOTPerCardInHand", 2, 2, 0, [](T& t) { t.Hand(t.Me(), {}); }, EffectID::Regen, 2, 2, true},
        // Combo points stay 0: once Value1.
        Row{"ApplyHOTPerComboPoint", 3, 2, 0, nullptr, EffectID::Regen, 3, 3, true},
        // Nobody casts at the caster: nothing, the projectile all the same.
        Row{"ApplyHOTPerTargeted", 3, 0, 0, nullptr, EffectID::Regen, 0, 3, true},
        // The played card is Light: the two Light cards of the hand and the card itself.
        Row{"ApplyHOTPerThisCardTypeCardInHand", 2, 2, 0,
            [](T& t) { t.Hand(t.Me(), {ComboType::Light, ComboType::Void, ComboType::Light}); }, EffectID::Regen, 6,
            6, true}),
    RowName);

TEST_F(StatusAppliersTest, ChiAndFaithAreSpentAtOnceWhenTheClassAsks) {
  Give<StatusEffect_Chi>(Me(), 2);
  card = MakeCard("ApplyShockIfHasChi", 3, 2, 0);
  Fire(*card, Me(), FoeSlot(1));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Chi, Me()->ID()));  // all of it, before the shock lands

  // PerChi with Value3 1 takes the chi even when it counted nothing.
  Give<StatusEffect_Chi>(Me(), 3);
  card = MakeCard("ApplyShockPerChi", 0, 1, 1);
  Fire(*card, Me(), FoeSlot(1));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Chi, Me()->ID()));

  // PerFaith ends the faith with Value3 1 only.
  Give<TestStacks<EffectID::Faith>>(Me(), 2);
  card = MakeCard("ApplyShockPerFaith", 1, 1, 2);
  Fire(*card, Me(), FoeSlot(1));
  EXPECT_EQ(Stacks(Me(), EffectID::Faith), 2);
  card = MakeCard("ApplyShockPerFaith", 1, 1, 1);
  Fire(*card, Me(), FoeSlot(1));
  EXPECT_EQ(Stacks(Me(), EffectID::Faith), 0);
  Drain();
  EXPECT_EQ(Stacks(Target(), EffectID::Shock), 3 + 2 + 2);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(StatusAppliersTest, HOTMultRaisesTheOwnPoolAtOnceUpToItsCap) {
  struct Case {
    int v3, pool;
  };
  for (Case c : {Case{0, 36}, Case{5, 22}}) {
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Regen, Mate()->ID(), INT_MAX);
    Give<StatusEffect_HOT>(Mate(), 12, 3);
    card = MakeCard("ApplyHOTMult", 3, 0, c.v3);
    Fire(*card, Me(), AllySlot(1));
    EXPECT_EQ(Stacks(Mate(), EffectID::Regen), c.pool) << "cap " << c.v3;
    EXPECT_TRUE(Command::CommandQueue().empty());
  }
  // Only the channelled twin: nothing changes, the projectile still carries Value1.
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Regen, Mate()->ID(), INT_MAX);
  Give<StatusEffect_HOT_Channeled>(Mate(), 12, 3);
  fx.clear();
  card = MakeCard("ApplyHOTMult", 3, 0, 0);
  Fire(*card, Me(), AllySlot(1));
  EXPECT_EQ(Stacks(Mate(), EffectID::HOT_Channeled), 12);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].amount, 3);
}

TEST_F(StatusAppliersTest, HOTPerAPLeftKeepsWhatItComputedAndLogsTheCost) {
  card = MakeCard("ApplyHOTPerAPLeft", 4, 2, 0);
  card->SetCurrentAPCost(0);
  Fire(*card, Me(), AllySlot(1));
  auto* e = dynamic_cast<ApplyHOTPerAPLeft*>(card->effect.get());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ModifiedRegen(), 0);
  EXPECT_EQ(e->ModifiedCardAPcost, 0);
  EXPECT_GE(Logged(engine::LogType::Log, "0 = Current AP Cost"), 1);
}

}  // namespace
}  // namespace appliers_test
