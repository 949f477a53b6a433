// The combo appliers and finishers on the small battle fixture (its heroes have no damage or heal
// bonuses, so the formulas leave amounts as they are). Combos are a card keyword in this game: the
// tracker opens nothing, so the tests first pin down what the classes do with every count at 0, as
// they run in play. A few tests then stand a count on a tracker directly, to hold the count rules
// (which character's count, multiplied or divided) for the day a combo can open.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "battle/calculate.h"
#include "battle/hero_combos.h"
#include "battle/hero_status.h"
#include "board/hand_visual.h"
#include "foundation/events/records_heroes.h"
#include "foundation/histories/battle_histories.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace appliers_test {
namespace {

// Stands a combo on a tracker, as the tracker would hold one it had opened.
struct StagedCombo : HeroCombos {
  static void Open(HeroCombos* c, ComboType school, int count) {
    c->*(&StagedCombo::_type) = school;
    c->*(&StagedCombo::_comboCount) = count;
    c->*(&StagedCombo::_comboActive) = true;
  }
};

class ComboEffectsTest : public EffectSceneTest {
 protected:
  // Fires the class from Ally(0) at the slot and drains the queue.
  std::shared_ptr<CardLogic> Cast(const std::string& cls, BoardSlot* at, int v1, int v2 = 0, int v3 = 0,
                                  ComboType school = ComboType::None, bool showFX = true) {
    auto card = MakeCard(cls, v1, v2, v3, school);
    Fire(*card, Ally(0), at, showFX);
    Drain();
    return card;
  }
  int Lost(HeroVisual* h, int before) const { return before - h->Health(); }
};

TEST_F(ComboEffectsTest, ComboAppliersOpenNothingAndShowWhatTheirRulesSay) {
  struct Row {
    const char* cls;
    int v1;
    size_t shots;
    int shownAmount;
  };
  // Counts at 0: the combo on the target reads 0, no hand card is an arrow, no hit was taken,
  // no minion stands on the board, and the target is not below the caster (at 1 health).
  Ally(0)->SetHealth(1);
  // clang-format off
  const std::vector<Row> rows = {
      {"ApplyCombo", 3, 1, 3},          {"ApplyComboBonusStacks", 3, 0, 0},
      {"ApplyComboCurrentToAdjacent", 2, 1, 2}, {"ApplyComboIfMoreHP", 2, 0, 0},
      {"ApplyComboIfNoCombo", 2, 1, 2}, {"ApplyComboMult", 4, 1, 4},
      {"ApplyComboPerArrowInHand", 2, 0, 0}, {"ApplyComboPerDamage", 2, 0, 0},
      {"ApplyComboPerMinion", 5, 1, 0},
  };
  // clang-format on
  for (const Row& r : rows) {
    fx.clear();
    Cast(r.cls, FoeSlot(1), r.v1);
    ASSERT_EQ(fx.size(), r.shots) << r.cls;
    if (r.shots) {
      EXPECT_EQ(fx[0].amount, r.shownAmount) << r.cls;
    }
    for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(Foe(lane)->Combo()->Count(), 0) << r.cls;
  }
  // A weaker target and a hit taken switch the conditions on; the minions on both sides are counted.
  Ally(0)->SetHealth(Ally(0)->MaxHealth());
  Foe(1)->SetHealth(1);
  fx.clear();
  Cast("ApplyComboIfMoreHP", FoeSlot(1), 2);
  EXPECT_EQ(fx.size(), 1u);
  Foe(1)->DamageHistory()->LastDamageDealer.Health = 4;
  Foe(1)->DamageHistory()->LastDamageDealer.Armor = 2;
  fx.clear();
  Cast("ApplyComboPerDamage", FoeSlot(1), 2);
  EXPECT_EQ(fx.size(), 1u);
  Summon(local(), 0);
  Summon(local(), 1);
  Summon(enemy(), 2);
  fx.clear();
  Cast("ApplyComboPerMinion", FoeSlot(1), 9);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].amount, 3);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ComboEffectsTest, TheLaneFormAnnouncesAHitOnTheFrontOfTheAimedLane) {
  std::vector<ICharacter*> hit;
  EventOnHit::Handler onHit([&hit](void*, EventOnHit& e) { hit.push_back(e.Target); });
  EventOnHit::Subcribe(onHit);
  Cast("ApplyComboBonusStacksToLane", AllySlot(2), 2);
  Minion* guard = Summon(enemy(), 2);
  Cast("ApplyComboBonusStacksToLane", AllySlot(2), 2);
  EventOnHit::Unsubcribe(onHit);
  ASSERT_EQ(hit.size(), 2u);
  EXPECT_EQ(hit[0], Foe(2));
  EXPECT_EQ(hit[1], guard);
}

TEST_F(ComboEffectsTest, DamageFinishersDealTheirBaseDamageWhateverTheCount) {
  struct Row {
    const char* cls;
    int v1, v2, v3;
    int lost;
  };
  const std::vector<Row> rows = {
      {"ComboFinisherDamage", 7, 3, 0, 7},
      {"DealDamageComboFinisherDamage", 7, 3, 0, 7},
      {"ComboFinisherDamagePercentHP", 7, 50, 0, 7},
      {"ComboFinisherDamageLifesteal", 7, 0, 50, 7},
      {"ComboFinisherDamageMultMinionInMyLane", 7, 0, 3, 7},
      // The blow is multiplied by the target's count.
      {"ComboFinisherDamageCritChance", 7, 1, 0, 0},
  };
  for (const Row& r : rows) {
    Foe(1)->SetHealth(Foe(1)->MaxHealth());
    const int before = Foe(1)->Health();
    Cast(r.cls, FoeSlot(1), r.v1, r.v2, r.v3);
    EXPECT_EQ(Lost(Foe(1), before), r.lost) << r.cls;
  }
  // A minion in the caster's lane multiplies the total by Value3.
  Summon(local(), 0);
  Foe(1)->SetHealth(Foe(1)->MaxHealth());
  Cast("ComboFinisherDamageMultMinionInMyLane", FoeSlot(1), 4, 0, 3);
  EXPECT_EQ(Lost(Foe(1), Foe(1)->MaxHealth()), 12);
  // The preview asks the totals of the damage finishers only.
  auto finisher = MakeCard("ComboFinisherDamage", 7, 3);
  auto plain = MakeCard("DealDamageComboFinisherDamage", 7, 3);
  EXPECT_EQ(Calculate::PreviewCardDamage(Ally(0), Foe(1), finisher->effect.get(), finisher.get()), 7);
  EXPECT_EQ(Calculate::PreviewCardDamage(Ally(0), Foe(1), plain->effect.get(), plain.get()), 0);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ComboEffectsTest, HealingFinishersHealOnceThroughTheHealFormula) {
  Ally(0)->Effects()->HealBonusFlat = 5;
  Ally(0)->SetHealth(10);
  Cast("ComboFinisherDamageRestoreHP", FoeSlot(1), 8);
  EXPECT_EQ(Ally(0)->Health(), 10 + 8 + 5);  // the bonus once, not twice
  Ally(0)->Effects()->HealBonusFlat = 0;
  Ally(0)->SetHealth(10);
  Ally(1)->SetHealth(10);
  Cast("ComboFinisherDamageRestoreHPSplash", FoeSlot(1), 6);
  EXPECT_EQ(Ally(0)->Health(), 16);  // the caster's row group: itself and Ally(1)
  EXPECT_EQ(Ally(1)->Health(), 16);
  Ally(0)->SetHealth(10);
  Cast("ComboFinisherDamageLifesteal", FoeSlot(1), 9, 0, 50);
  EXPECT_EQ(Ally(0)->Health(), 14);  // half of 9, to the even neighbour
}

TEST_F(ComboEffectsTest, SpreadFinishersStrikeTheWholeRowOfTheSlot) {
  std::vector<int> before;
  for (int lane = 0; lane < 3; ++lane) before.push_back(Foe(lane)->Health());
  Cast("ComboFinisherDamageCleave", FoeSlot(1), 3);
  for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(Lost(Foe(lane), before[lane]), 3) << lane;
  for (int lane = 0; lane < 3; ++lane) before[lane] = Foe(lane)->Health();
  Cast("ComboFinisherDamageSplash", FoeSlot(0), 2);
  EXPECT_EQ(Lost(Foe(0), before[0]), 2);
  EXPECT_EQ(Lost(Foe(1), before[1]), 2);
  EXPECT_EQ(Lost(Foe(2), before[2]), 0);  // a row end has one neighbour
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ComboEffectsTest, OnKillFinishersRewardOnlyTheKillOfALivingCharacter) {
  Ally(0)->SetHeroAP(1);
  Foe(1)->SetHealth(20);
  Cast("ComboFinisherDamageGainAPOnKill", FoeSlot(1), 5, 0, 2);
  EXPECT_EQ(Ally(0)->HeroAP(), 1);  // it survived
  Foe(1)->SetHealth(5);
  Cast("ComboFinisherDamageGainAPOnKill", FoeSlot(1), 5, 0, 2);
  EXPECT_EQ(Ally(0)->HeroAP(), 3);
  // An empty slot is no kill.
  Cast("ComboFinisherDamageGainAPOnKill", FoeSlot(4), 5, 0, 2);
  EXPECT_EQ(Ally(0)->HeroAP(), 3);
  Ally(0)->SetHealth(10);
  Foe(2)->SetHealth(3);
  Cast("ComboFinisherDamageRestoreHPOnKill", FoeSlot(2), 5, 0, 4);
  EXPECT_EQ(Ally(0)->Health(), 14);
}

TEST_F(ComboEffectsTest, SupportAndSchoolFinishersStayStillWithNoComboOpen) {
  const int shield = Ally(0)->Shield();
  const int ap = Ally(0)->HeroAP();
  const size_t hand = Ally(0)->handVis ? Ally(0)->handVis->CardsInHand.size() : 0;
  for (const char* cls : {"ComboFinisherShield", "ComboFinisherShieldSplash", "ComboFinisherCardDraw",
                          "ComboFinisherStealAP", "ComboFinisherHeal", "ComboFinisherDOT", "ComboFinisherFury"}) {
    auto card = Cast(cls, FoeSlot(1), 3, 0, 0, ComboType::Light);
    EXPECT_EQ(Ally(0)->Shield(), shield) << cls;
    EXPECT_EQ(Ally(0)->HeroAP(), ap) << cls;
    EXPECT_EQ(Ally(0)->handVis ? Ally(0)->handVis->CardsInHand.size() : 0, hand) << cls;
  }
  const int before = Foe(1)->Health();
  auto card = Cast("FireFinisherDamage", FoeSlot(1), 5, 0, 0, ComboType::Elemental);
  EXPECT_EQ(Foe(1)->Health(), before);
  EXPECT_FALSE(card->FinisherExecuted);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ComboEffectsTest, AStandingComboFeedsTheCountRules) {
  // The total's bonus is the struck character's count x Value2.
  StagedCombo::Open(Foe(1)->Combo(), ComboType::Nature, 3);
  int before = Foe(1)->Health();
  Cast("ComboFinisherDamage", FoeSlot(1), 10, 2);
  EXPECT_EQ(Lost(Foe(1), before), 16);
  // Multiplied (Value2 0: the main target's count x Value1) against divided (the slot
  // character's count / Value2); the shield goes to the caster.
  int shield = Ally(0)->Shield();
  Cast("ComboFinisherShield", FoeSlot(1), 2, 0);
  EXPECT_EQ(Ally(0)->Shield() - shield, 6);
  shield = Ally(0)->Shield();
  Cast("ComboFinisherShield", FoeSlot(1), 2, 2);
  EXPECT_EQ(Ally(0)->Shield() - shield, 1);
  // The school gate opens on its own school only, and the reporting members tell their card.
  before = Foe(1)->Health();
  auto fire = Cast("FireFinisherDamage", FoeSlot(1), 2, 0, 0, ComboType::Elemental);
  EXPECT_EQ(Foe(1)->Health(), before);
  EXPECT_FALSE(fire->FinisherExecuted);
  Ally(0)->SetHealth(10);
  auto heal = Cast("NatureFinisherHeal", FoeSlot(1), 2, 0, 0, ComboType::Nature);
  EXPECT_TRUE(heal->FinisherExecuted);
  auto quiet = Cast("LightComboHeal", FoeSlot(1), 2, 0, 0, ComboType::Nature);
  EXPECT_FALSE(quiet->FinisherExecuted);
  EXPECT_EQ(NewErrors(), 0);
}

// The status finishers: with no combo open the gated members queue nothing and the ungated ward
// queues its 0; with a combo standing on the main target each lands its count on the character
// its rule names (the slot's, the caster's, or the caster's row group: itself and its neighbour
// at the row's end).
TEST_F(ComboEffectsTest, StatusFinishersLandTheCountWhereTheirRuleSays) {
  struct Row {
    const char* cls;
    int v1, v2;
    EffectID status;
    std::vector<int> to;  // lanes: 0.. the caster's side (0 the caster), 10+ the enemy's
    int stacks;
    ComboType school = ComboType::None;
    int at = 1;  // the enemy lane aimed at, the main target
  };
  // Count 3 on the middle enemy hero, the main target.
  const std::vector<Row> rows = {
      {"ComboFinisherBleed", 2, 2, EffectID::Bleed, {11}, 6},
      {"ComboFinisherWeak", 1, 0, EffectID::Weak, {11}, 3},
      {"ComboFinisherVulnerable", 1, 0, EffectID::Vulnerable, {11}, 3},
      {"ComboFinisherPoison", 2, 0, EffectID::Poison, {11}, 6},
      {"ComboFinisherRoot", 1, 0, EffectID::Immobilize, {11}, 3},
      {"ComboFinisherSilence", 1, 0, EffectID::Silence, {11}, 3},
      {"ComboFinisherPower", 1, 0, EffectID::Power, {11}, 3},
      {"ComboFinisherPowerStacks", 2, 0, EffectID::Power, {11}, 6},
      {"ComboFinisherBacklash", 1, 2, EffectID::Thorns, {0}, 1},  // divided: 3 / 2
      {"ComboFinisherBacklashSplash", 1, 0, EffectID::Thorns, {0, 1}, 3},
      {"ComboFinisherWrath", 2, 2, EffectID::Wrath, {0}, 6},
      {"ComboFinisherWrathSplash", 1, 2, EffectID::Wrath, {0, 1}, 3},
      {"ComboFinisherWard", 1, 2, EffectID::Ward, {0}, 3},
      {"ComboFinisherImmune", 1, 0, EffectID::Immune, {0}, 3},
      // The main target's count / Value2, rounded down, then x Value1.
      {"ComboFinisherPowerSplash", 3, 2, EffectID::Power, {0, 1}, 3},
      // The stun's amount is Value1 whatever the count.
      {"FireFinisherStun", 1, 1, EffectID::Stun, {11}, 1, ComboType::Elemental},
      {"LightFinisherPower", 2, 2, EffectID::Power, {11}, 6, ComboType::Light},
      // A hero takes one stun at a time: this one goes to another.
      {"ComboFinisherStun", 1, 0, EffectID::Stun, {10}, 3, ComboType::None, 0},
  };
  auto who = [this](int lane) -> ICharacter* { return lane >= 10 ? Foe(lane - 10) : Ally(lane); };
  for (const Row& r : rows) {
    // Nothing open: nothing queued but the ward's 0.
    auto quiet = MakeCard(r.cls, r.v1, r.v2, 0, r.school);
    Fire(*quiet, Ally(0), FoeSlot(r.at));
    EXPECT_EQ(Command::CommandQueue().size(), std::string(r.cls) == "ComboFinisherWard" ? 1u : 0u) << r.cls;
    Drain();
    EXPECT_FALSE(quiet->FinisherExecuted) << r.cls;

    StagedCombo::Open(Foe(r.at)->Combo(), r.school == ComboType::None ? ComboType::Nature : r.school, 3);
    std::vector<int> before;
    for (int lane : {0, 1, 2, 10, 11, 12}) before.push_back(BaseStatusEffect::GetStackCount(r.status, IdOf(who(lane))));
    auto card = Cast(r.cls, FoeSlot(r.at), r.v1, r.v2, 0, r.school);
    size_t i = 0;
    for (int lane : {0, 1, 2, 10, 11, 12}) {
      const bool reached = std::find(r.to.begin(), r.to.end(), lane) != r.to.end();
      EXPECT_EQ(BaseStatusEffect::GetStackCount(r.status, IdOf(who(lane))) - before[i++], reached ? r.stacks : 0)
          << r.cls << " on lane " << lane;
    }
    EXPECT_EQ(card->FinisherExecuted, std::string(r.cls) == "FireFinisherStun") << r.cls;
    StagedCombo::Open(Foe(r.at)->Combo(), ComboType::None, 0);
  }
  // One power stack that lasts the count x Value2 turns.
  StagedCombo::Open(Foe(2)->Combo(), ComboType::Light, 3);
  Cast("LightFinisherPowerDuration", FoeSlot(2), 5, 2, 0, ComboType::Light);
  auto powers = BaseStatusEffect::GetEffects(EffectID::Power, IdOf(Foe(2)));
  ASSERT_TRUE(powers && powers->size() == 1u);
  EXPECT_EQ(powers->front()->Amount(), 1);
  EXPECT_EQ(powers->front()->Duration(), 6);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ComboEffectsTest, StolenActionPointsNeverLeaveAHeroBelowZero) {
  StagedCombo::Open(Foe(1)->Combo(), ComboType::Nature, 5);
  Foe(1)->SetMaxEnergy(4);
  Foe(1)->SetHeroAP(1);
  Ally(0)->SetHeroAP(0);
  Cast("ComboFinisherStealAP", FoeSlot(1), 1);  // half of 4
  EXPECT_EQ(Foe(1)->HeroAP(), 0);
  EXPECT_EQ(Ally(0)->HeroAP(), 2);
  Foe(1)->SetHeroAP(3);
  Cast("NatureFinisherStealAP", FoeSlot(1), 1, 0, 0, ComboType::Nature);
  EXPECT_EQ(Foe(1)->HeroAP(), 1);
}

}  // namespace
}  // namespace appliers_test
