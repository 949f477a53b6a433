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
#include "battle/hero_combos.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/hand_visual.h"
#include "board/one_card_manager.h"
#include "commands/burn_commands.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/resources/chi.h"
#include "effects/status_appliers/buff_appliers.h"
#include "effects/status_appliers/hot_appliers.h"
#include "effects/statuses/hex_effects.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/defensive_status_effects.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"
#include "status/shock_status_effect.h"
#include "status/stat_status_effects.h"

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
  using EffectSceneTest::local;
  using EffectSceneTest::Summon;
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
  if (r.fx == -1) {
    EXPECT_TRUE(shots.empty());
  } else {
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].amount, r.fx);
  }
  EXPECT_EQ(NewErrors(), 0);
}

using T = StatusAppliersTest;
std::string RowName(const ::testing::TestParamInfo<Row>& i) {
  return std::string(i.param.cls) + "_" + std::to_string(i.index);
}

INSTANTIATE_TEST_SUITE_P(Wound, StatusAppliersTable,
                         ::testing::Values(Row{"ApplyWound", 3, 2, 1, nullptr, EffectID::Wound, 3, 3},
                                           // The target's 4 are handed over; Wound is crowd control, so a second
                                           // application adds to its duration (held at one turn), not to its stacks.
                                           Row{"ApplyWoundMult", 9, 2, 0,
                                               [](T& t) { t.Give<StatusEffect_Wound>(t.Target(), 4); }, EffectID::Wound,
                                               4, 4},
                                           Row{"ApplyWoundMult", 9, 2, 0, nullptr, EffectID::Wound, 0, -1},
                                           // The caster's hand (two cards), or the target's with Value3 1.
                                           Row{"ApplyWoundPerCardInHand", 2, 1, 0,
                                               [](T& t) {
                                                 t.Hand(t.Me(), {ComboType::Light, ComboType::Void});
                                               },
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
        Row{"ApplyHOTIfLastCard", 5, 2, 0,
            [](T& t) {
              t.Hand(t.Mate(), {ComboType::Light, ComboType::Light});
            },
            EffectID::Regen, 0, 5, true},
        Row{"ApplyHOTMultIfNoCost", 4, 3, 0, [](T& t) { t.card->SetCurrentAPCost(0); }, EffectID::Regen, 12, 12, true},
        Row{"ApplyHOTMultIfNoCost", 4, 3, 0, [](T& t) { t.card->SetCurrentAPCost(1); }, EffectID::Regen, 4, 4, true},
        Row{"ApplyHOTPerAPLeft", 3, 2, 0, [](T& t) { t.card->SetCurrentAPCost(2); }, EffectID::Regen, 6, 3, true},
        Row{"ApplyHOTPerAPLeft", 3, 2, 0, [](T& t) { t.card->SetCurrentAPCost(0); }, EffectID::Regen, 0, 3, true},
        Row{"ApplyHOTPerArrowInHand", 3, 0, 0,
            [](T& t) {
              t.Hand(t.Me(), {ComboType::None, ComboType::None, ComboType::None}, {true, false, true});
            },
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
            [](T& t) { t.Hand(t.Me(), {ComboType::Light, ComboType::Void, ComboType::Light}); }, EffectID::Regen, 6, 6,
            true}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    Vulnerable, StatusAppliersTable,
    ::testing::Values(
        Row{"ApplyVulnerable", 3, 2, 0, nullptr, EffectID::Vulnerable, 3, 3},
        // Combo points stay 0: a threshold above 0 is never met; the projectile plays all the same.
        Row{"ApplyVulnerableIfComboCount", 2, 1, 0, nullptr, EffectID::Vulnerable, 0, 2},
        Row{"ApplyVulnerableIfComboCount", 2, 0, 0, nullptr, EffectID::Vulnerable, 2, 2},
        Row{"ApplyVulnerableIfGuard", 2, 1, 0, [](T& t) { t.Me()->Effects()->Set(HeroEffects::StanceGuard); },
            EffectID::Vulnerable, 2, 2},
        Row{"ApplyVulnerableIfGuard", 2, 1, 0, nullptr, EffectID::Vulnerable, 0, 2},
        Row{"ApplyVulnerableIfStrike", 2, 1, 0, [](T& t) { t.Me()->Effects()->Set(HeroEffects::StanceStrike); },
            EffectID::Vulnerable, 2, 2},
        Row{"ApplyVulnerableMult", 9, 2, 0, [](T& t) { t.Give<StatusEffect_Vulnerable>(t.Target(), 3); },
            EffectID::Vulnerable, 6, 3},
        Row{"ApplyVulnerableMult", 9, 2, 0, nullptr, EffectID::Vulnerable, 0, -1},
        Row{"ApplyVulnerablePerArcanaCardInHand", 2, 1, 0,
            [](T& t) {
              t.Hand(t.Me(), {ComboType::Arcana, ComboType::Void, ComboType::Arcana});
            },
            EffectID::Vulnerable, 6, 6},
        Row{"ApplyVulnerablePerVoidCardInHand", 2, 1, 0,
            [](T& t) {
              t.Hand(t.Me(), {ComboType::Arcana, ComboType::Void});
            },
            EffectID::Vulnerable, 4, 4},
        Row{"ApplyVulnerablePerCardInHand", 1, 1, 0, [](T& t) { t.Hand(t.Me(), {}); }, EffectID::Vulnerable, 1, 1},
        Row{"ApplyVulnerablePerShock", 0, 1, 0, [](T& t) { t.Give<StatusEffect_Shock>(t.Target(), 4); },
            EffectID::Vulnerable, 4, 4},
        Row{"ApplyVulnerablePerPower", 0, 1, 0, nullptr, EffectID::Vulnerable, 0, -1},
        Row{"ApplyVulnerablePerHemorrhage", 2, 0, 0, [](T& t) { t.Give<TestStacks<EffectID::Hemorrhage>>(t.Me(), 3); },
            EffectID::Vulnerable, 6, 6},
        Row{"ApplyVulnerablePerHemorrhage", 2, 0, 0, nullptr, EffectID::Vulnerable, 0, -1},
        // 7 Wound in steps of 3: two steps; 2 Wound: no step, the projectile with 0.
        Row{"ApplyVulnerablePerXWound", 2, 3, 0, [](T& t) { t.Give<StatusEffect_Wound>(t.Target(), 7); },
            EffectID::Vulnerable, 4, 4},
        Row{"ApplyVulnerablePerXWound", 2, 3, 0, [](T& t) { t.Give<StatusEffect_Wound>(t.Target(), 2); },
            EffectID::Vulnerable, 0, 0},
        // A step of 0 gives nothing instead of dividing by zero.
        Row{"ApplyVulnerablePerXWound", 2, 0, 0, [](T& t) { t.Give<StatusEffect_Wound>(t.Target(), 7); },
            EffectID::Vulnerable, 0, 0}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    Weak, StatusAppliersTable,
    ::testing::Values(
        Row{"ApplyWeak", 3, 2, 1, nullptr, EffectID::Weak, 3, 3},
        Row{"ApplyWeakIfMinionInLane", 3, 2, 0, nullptr, EffectID::Weak, 0, -1},
        Row{"ApplyWeakIfMinionInLane", 3, 2, 0, [](T& t) { t.Summon(t.local(), 0); }, EffectID::Weak, 3, 3},
        // The caster's 4 Hex times 2, held at Value2 5; the target's with Value3 1.
        Row{"ApplyWeakPerHex", 2, 5, 0, [](T& t) { t.Give<StatusEffect_Hex>(t.Me(), 4); }, EffectID::Weak, 5, 5},
        Row{"ApplyWeakPerHex", 2, 0, 1, [](T& t) { t.Give<StatusEffect_Hex>(t.Target(), 4); }, EffectID::Weak, 8, 8},
        Row{"ApplyWeakPerLightCard", 1, 0, 0,
            [](T& t) {
              t.Hand(t.Me(), {ComboType::Light, ComboType::Light});
            },
            EffectID::Weak, 3, 3},
        // The played card is Light; the local side's hands hold two Light cards.
        Row{"ApplyWeakPerThisCardTypeInAllHands", 1, 0, 0,
            [](T& t) {
              t.Hand(t.Me(), {ComboType::Light});
              t.Hand(t.Mate(), {ComboType::Light, ComboType::Void});
            },
            EffectID::Weak, 3, 3}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    StunImmobilizePoison, StatusAppliersTable,
    ::testing::Values(
        Row{"ApplyStun", 1, 3, 0, nullptr, EffectID::Stun, 1, 1},
        Row{"ApplyStunIfDevotion", 1, 1, 2, [](T& t) { t.Give<TestStacks<EffectID::Devotion>>(t.Me(), 2); },
            EffectID::Stun, 1, 1},
        Row{"ApplyStunIfDevotion", 1, 1, 2, nullptr, EffectID::Stun, 0, 1},
        Row{"ApplyStunIfElementalCardsInHand", 1, 1, 0, [](T& t) { t.Hand(t.Me(), {}); }, EffectID::Stun, 1, 1},
        Row{"ApplyStunIfElementalCardsInHand", 1, 3, 0, [](T& t) { t.Hand(t.Me(), {ComboType::Elemental}); },
            EffectID::Stun, 0, 1},
        Row{"ApplyStunIfMoreShieldThanTarget", 1, 1, 0,
            [](T& t) {
              t.Target()->DestroyShield();
              t.Me()->SetShield(5);
            },
            EffectID::Stun, 1, 1},
        Row{"ApplyStunIfMoreShieldThanTarget", 1, 1, 0,
            [](T& t) {
              t.Target()->SetShield(5);
              t.Me()->SetShield(5);
            },
            EffectID::Stun, 0, 1},
        Row{"ApplyStunIfTargetHasMoreHP", 1, 1, 0, [](T& t) { t.Me()->SetHealth(1); }, EffectID::Stun, 1, 1},
        Row{"ApplyStunIfTargetBurn", 3, 4, 1, [](T& t) { t.Give<StatusEffect_Burn>(t.Target(), 3); }, EffectID::Stun, 0,
            3},
        Row{"ApplyImmobilize", 1, 2, 0, nullptr, EffectID::Immobilize, 1, 1},
        Row{"ApplyImmobilizePerCombo", 1, 2, 0, nullptr, EffectID::Immobilize, 1, 1},
        Row{"ApplyPoison", 3, 2, 0, nullptr, EffectID::Poison, 3, 3},
        // 2 + 2 x (4 + 2); without poison only Value1; the counted base held at Value3 5.
        Row{"ApplyPoisonAndMult", 2, 3, 0, [](T& t) { t.Give<StatusEffect_Poison>(t.Target(), 4); }, EffectID::Poison,
            4 + 14, 14},
        Row{"ApplyPoisonAndMult", 2, 3, 0, nullptr, EffectID::Poison, 2, 2},
        Row{"ApplyPoisonAndMult", 2, 3, 5, [](T& t) { t.Give<StatusEffect_Poison>(t.Target(), 4); }, EffectID::Poison,
            4 + 12, 12},
        Row{"ApplyPoisonMult", 3, 2, 0, [](T& t) { t.Give<StatusEffect_Poison>(t.Target(), 5); }, EffectID::Poison, 15,
            10},
        Row{"ApplyPoisonMult", 1, 2, 0, [](T& t) { t.Give<StatusEffect_Poison>(t.Target(), 5); }, EffectID::Poison, 5,
            -1},
        Row{"ApplyPoisonPerArrowCardInHand", 2, 0, 0,
            [](T& t) { t.Hand(t.Me(), {ComboType::None, ComboType::None}, {true, false}); }, EffectID::Poison, 2, 2},
        Row{"ApplyPoisonPerArrowCardInHand", 2, 0, 0, [](T& t) { t.Hand(t.Me(), {}); }, EffectID::Poison, 0, 0},
        Row{"ApplyPoisonPerRegen", 2, 1, 0, [](T& t) { t.Give<StatusEffect_HOT>(t.Me(), 3); }, EffectID::Poison, 6, 6},
        Row{"ApplyPoisonPerRegen", 2, 1, 0, nullptr, EffectID::Poison, 0, -1}),
    RowName);

INSTANTIATE_TEST_SUITE_P(SilenceSlowed, StatusAppliersTable,
                         ::testing::Values(Row{"ApplySilence", 1, 2, 0, nullptr, EffectID::Silence, 1, 1},
                                           Row{"ApplySilenceIfTargetLessHP", 1, 2, 0,
                                               [](T& t) { t.Target()->SetHealth(1); }, EffectID::Silence, 1, 1},
                                           Row{"ApplySilenceIfTargetLessHP", 1, 2, 0,
                                               [](T& t) { t.Me()->SetHealth(1); }, EffectID::Silence, 0, 1},
                                           // Three commands of 3 each.
                                           Row{"ApplySlowed", 3, 2, 0, nullptr, EffectID::Slowed, 9, 3},
                                           Row{"ApplySlowed", 0, 2, 0, nullptr, EffectID::Slowed, 0, 0},
                                           Row{"ApplySlowedIfComboSplash", 2, 2, 0, nullptr, EffectID::Slowed, 2, 2}),
                         RowName);

INSTANTIATE_TEST_SUITE_P(Haste, StatusAppliersTable,
                         ::testing::Values(Row{"ApplyHaste", 2, 2, 0, nullptr, EffectID::Haste, 2, 2, true},
                                           Row{"ApplyHasteBonusIfCombo", 2, 1, 0,
                                               [](T& t) { t.card->ComboActive = true; }, EffectID::Haste, 3, 2, true},
                                           // No combo points: no steps.
                                           Row{"ApplyHastePerComboPoint", 2, 3, 0, nullptr, EffectID::Haste, 0, 2,
                                               true}),
                         RowName);

INSTANTIATE_TEST_SUITE_P(
    Immune, StatusAppliersTable,
    ::testing::Values(
        Row{"ApplyImmune", 2, 2, 0, nullptr, EffectID::Immune, 2, 2, true},
        Row{"ApplyImmuneBonusIfCombo", 2, 3, 0, [](T& t) { t.card->ComboActive = true; }, EffectID::Immune, 5, 2, true},
        Row{"ApplyImmuneBonusIfCombo", 2, 3, 0, nullptr, EffectID::Immune, 2, 2, true},
        Row{"ApplyImmuneIfDevotion", 2, 2, 3, [](T& t) { t.Give<TestStacks<EffectID::Devotion>>(t.Mate(), 3); },
            EffectID::Immune, 2, 2, true},
        Row{"ApplyImmuneIfDevotion", 2, 2, 3, [](T& t) { t.Give<TestStacks<EffectID::Devotion>>(t.Mate(), 2); },
            EffectID::Immune, 0, 2, true},
        Row{"ApplyImmuneIfUnderHP", 2, 2, 10, [](T& t) { t.Mate()->SetHealth(10); }, EffectID::Immune, 2, 2, true},
        Row{"ApplyImmuneIfUnderHP", 2, 2, 10, [](T& t) { t.Mate()->SetHealth(11); }, EffectID::Immune, 0, -1, true},
        Row{"ApplyImmuneMult", 9, 2, 0, [](T& t) { t.Give<StatusEffect_Immune>(t.Mate(), 3); }, EffectID::Immune, 6, 3,
            true},
        Row{"ApplyImmuneMult", 9, 2, 0, nullptr, EffectID::Immune, 0, -1, true},
        Row{"ApplyImmunePerCardInHand", 1, 2, 1,
            [](T& t) {
              t.Hand(t.Mate(), {ComboType::None, ComboType::None});
            },
            EffectID::Immune, 3, 3, true},
        // 7 Devotion in steps of 3: two steps of 2.
        Row{"ApplyImmunePerDevotion", 2, 3, 0, [](T& t) { t.Give<TestStacks<EffectID::Devotion>>(t.Me(), 7); },
            EffectID::Immune, 4, 2, true},
        Row{"ApplyImmunePerDevotion", 2, 0, 0, [](T& t) { t.Give<TestStacks<EffectID::Devotion>>(t.Me(), 7); },
            EffectID::Immune, 14, 2, true},
        Row{"ApplyImmunePerTargeted", 2, 2, 0, nullptr, EffectID::Immune, 0, 0, true},
        Row{"ApplyImmunePerThisCardTypeInHand", 1, 2, 0, [](T& t) { t.Hand(t.Me(), {ComboType::Light}); },
            EffectID::Immune, 2, 2, true},
        Row{"ApplyImmuneSplashIfCombo", 2, 1, 0, nullptr, EffectID::Immune, 2, 2, true}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    PowerWrath, StatusAppliersTable,
    ::testing::Values(
        Row{"ApplyPower", 3, 2, 0, nullptr, EffectID::Power, 3, 3, true},
        // Below Value3 health (strictly) the stacks are times Value2.
        Row{"ApplyPowerBonusLowHP", 3, 2, 10, [](T& t) { t.Mate()->SetHealth(9); }, EffectID::Power, 6, 6, true},
        Row{"ApplyPowerBonusLowHP", 3, 2, 10, [](T& t) { t.Mate()->SetHealth(10); }, EffectID::Power, 3, 3, true},
        // At half health (or just above it, for an odd maximum) nothing; the projectile all the same.
        Row{"ApplyPowerIfLowHP", 2, 50, 0, [](T& t) { t.Mate()->SetHealth((t.Mate()->MaxHealth() + 1) / 2); },
            EffectID::Power, 0, 2, true},
        Row{"ApplyPowerIfLowHP", 2, 50, 0, [](T& t) { t.Mate()->SetHealth(1); }, EffectID::Power, 2, 2, true},
        Row{"ApplyPowerIfUnderHP", 2, 50, 0, [](T& t) { t.Mate()->SetHealth(t.Mate()->MaxHealth() / 2); },
            EffectID::Power, 2, 2, true},
        Row{"ApplyPowerIfUnderHP", 2, 50, 0, nullptr, EffectID::Power, 0, -1, true},
        Row{"ApplyPowerMult", 3, 2, 0, [](T& t) { t.Give<StatusEffect_Power>(t.Mate(), 4); }, EffectID::Power, 12, 8,
            true},
        Row{"ApplyPowerPerCardInHand", 1, 2, 0, [](T& t) { t.Hand(t.Me(), {ComboType::None}); }, EffectID::Power, 2, 2,
            true},
        Row{"ApplyPowerPerChi", 9, 2, 0, [](T& t) { t.Give<StatusEffect_Chi>(t.Me(), 3); }, EffectID::Power, 3, 3,
            true},
        Row{"ApplyPowerPerFury", 2, 2, 0, [](T& t) { t.Mate()->SetHeroFury(4); }, EffectID::Power, 6, 6, true},
        Row{"ApplyPowerPerFury", 2, 2, 0, [](T& t) { t.Mate()->SetHeroFury(1); }, EffectID::Power, 0, 0, true},
        Row{"ApplyPowerPerLightCard", 1, 2, 0, [](T& t) { t.Hand(t.Me(), {ComboType::Light}); }, EffectID::Power, 2, 2,
            true},
        Row{"ApplyPowerSplashPerDevotion", 2, 0, 0, [](T& t) { t.Give<TestStacks<EffectID::Devotion>>(t.Me(), 3); },
            EffectID::Power, 6, 6, true},
        Row{"ApplyWrath", 2, 2, 0, nullptr, EffectID::Wrath, 2, 2}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    SingleBuffs, StatusAppliersTable,
    ::testing::Values(Row{"ApplyHealShield", 2, 2, 0, nullptr, EffectID::HealArmor, 2, 2, true},
                      Row{"ApplyHealingBuff", 2, 2, 0, nullptr, EffectID::HealingBuff, 2, 2, true},
                      Row{"ApplyLifesteal", 2, 2, 0, nullptr, EffectID::Lifesteal, 2, 2, true},
                      Row{"ApplyEndurance", 2, 2, 0, nullptr, EffectID::Endurance, 2, 2, true},
                      Row{"ApplyFrenzy", 2, 2, 0, nullptr, EffectID::Frenzy, 2, 2, true},
                      // Three commands of 3.
                      Row{"ApplyOvergrowth", 3, 2, 0, nullptr, EffectID::Overgrowth, 9, 3, true},
                      Row{"ApplyParryChance", 2, 2, 0, nullptr, EffectID::ParryChance, 2, 2, true},
                      Row{"ApplyReturnAbility", 2, 2, 0, nullptr, EffectID::ReturnAbility, 2, 2, true},
                      Row{"ApplyReturnDamage", 2, 2, 0, nullptr, EffectID::ReturnDamage, 2, 2, true},
                      Row{"ApplyReturnStatusEffect", 2, 2, 4, nullptr, EffectID::ReturnStatus, 2, 2, true},
                      Row{"ApplyReviveOnDeath", 2, 2, 0, nullptr, EffectID::ReviveOnDeath, 2, 2, true},
                      Row{"ApplyStaminaRecovery", 2, 2, 0, nullptr, EffectID::StaminaRecovery, 2, 2, true},
                      Row{"ApplyStealth", 2, 2, 0, nullptr, EffectID::Stealth, 2, 2, true},
                      Row{"ApplySyphonHealth", 2, 2, 0, nullptr, EffectID::SyphonHealth, 2, 2}),
    RowName);

INSTANTIATE_TEST_SUITE_P(Ward, StatusAppliersTable,
                         ::testing::Values(
                             // No projectile at all.
                             Row{"ApplyWard", 3, 2, 0, nullptr, EffectID::Ward, 3, -1, true},
                             Row{"ApplyWardPerShield", 0, 2, 0,
                                 [](T& t) {
                                   t.Mate()->DestroyArmor();
                                   t.Mate()->AddArmor(ShieldType::Direct_Armor, 5, t.Me()->ID());
                                 },
                                 EffectID::Ward, 5, 5, true},
                             // Without a run the squad has no fury: an amount below 1, which adds nothing.
                             Row{"ApplyWardPerFury", 2, 2, 0, nullptr, EffectID::Ward, 0, -2, true},
                             // The caster holds no ward.
                             Row{"ApplyWardCurrentToAdjacent", 0, 2, 0, nullptr, EffectID::Ward, 0, 0, true}),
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

// The damage lands queued, raw; the caster turns stealthy only once its target hero has died, and
// an effect whose card is gone waits for nothing (its waits end with it, so a later death reaches
// no freed effect).
TEST_F(StatusAppliersTest, StealthOnKillWaitsForItsTargetsDeathAndEndsWithItsCard) {
  Target()->DestroyShield();
  Target()->DestroyArmor();
  card = MakeCard("ApplyStealthOnKill", 3, 2, 0);
  int health = Target()->Health();
  Fire(*card, Me(), FoeSlot(1));
  Drain();
  EXPECT_EQ(Target()->Health(), health - 3);
  auto* effect = dynamic_cast<ApplyStealthOnKill*>(card->effect.get());
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->Waiting(), 1);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stealth, Me()->ID()));

  Target()->Damage(DamageSource::Direct, ComboType::None, Target()->Health() + 10, Mate()->ID(), false, true);
  for (int i = 0; i < 5; ++i) Drain();  // the hero falls a few frames on
  EXPECT_EQ(Stacks(Me(), EffectID::Stealth), 1);
  EXPECT_EQ(effect->Waiting(), 0);

  // An effect gone before its target falls: its wait went with it, so the death blow reaches no
  // freed effect (the sanitizers would see one) and gives nothing.
  {
    std::unique_ptr<AbilityEffects> gone = AbilityEffectsRegistry::Create("ApplyStealthOnKill");
    gone->Load("ApplyStealthOnKill", 1, 2, 0, card.get(), AffectedTargets::Single, ComboType::None, false);
    gone->ActivateEffect(1, 2, 0, Foe(0), Me(), false, card.get(), AffectedTargets::Single, ComboType::None, false);
    Drain();
  }
  Foe(0)->DestroyShield();
  Foe(0)->DestroyArmor();
  Foe(0)->Damage(DamageSource::Direct, ComboType::None, Foe(0)->Health() + 10, Mate()->ID(), false, true);
  for (int i = 0; i < 5; ++i) Drain();
  EXPECT_EQ(Stacks(Me(), EffectID::Stealth), 1);
  EXPECT_EQ(NewErrors(), 0);
}

// Marks: Concealment counts the health its bearer loses to the other side in a turn and turns it
// stealthy once, when the count reaches its amount.
TEST_F(StatusAppliersTest, ConcealmentTurnsItsBearerStealthyOnceItHasLostEnough) {
  card = MakeCard("ApplyConcealment", 10, 0, 0);
  Fire(*card, Me(), AllySlot(1));
  Drain();
  ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::Concealment, Mate()->ID()));
  Mate()->DestroyShield();
  Mate()->DestroyArmor();
  Mate()->SetHealth(Mate()->MaxHealth());
  for (int blow : {4, 3}) Mate()->Damage(DamageSource::Direct, ComboType::None, blow, Target()->ID(), false, true);
  Drain();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stealth, Mate()->ID()));
  // A blow from its own side counts nothing.
  Mate()->Damage(DamageSource::Direct, ComboType::None, 5, Me()->ID(), false, true);
  Drain();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stealth, Mate()->ID()));
  Mate()->Damage(DamageSource::Direct, ComboType::None, 5, Target()->ID(), false, true);
  Drain();
  EXPECT_EQ(Stacks(Mate(), EffectID::Stealth), 1);
  EXPECT_EQ(NewErrors(), 0);
}

// Contamination spreads Vulnerable from its bearer over the local side's heroes when it starts.
TEST_F(StatusAppliersTest, ContaminationSpreadsVulnerableOverTheLocalHeroes) {
  card = MakeCard("ApplyContamination", 2, 0, 0, ComboType::Void, AffectedTargets::Single, Target());
  Fire(*card, Target(), FoeSlot(1));
  Drain();  // the mark lands and starts, and queues the spread
  Drain();
  for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(Stacks(Ally(lane), EffectID::Vulnerable), 2) << lane;
  EXPECT_EQ(Stacks(Target(), EffectID::Vulnerable), 0);
  EXPECT_EQ(NewErrors(), 0);
}

// Combos never open: the Arcane effects queue nothing and mark no finisher.
TEST_F(StatusAppliersTest, ArcaneComboEffectsWaitForAnOpenArcaneComboThatNeverComes) {
  for (const char* cls : {"ArcaneComboDOT", "ArcaneComboSilence", "ArcaneFinisherDamage", "ArcaneFinisherDOTPercentHP",
                          "ArcaneMultStacks"}) {
    card = MakeCard(cls, 2, 2, 0, ComboType::Arcana);
    Fire(*card, Me(), FoeSlot(1));
    EXPECT_TRUE(Command::CommandQueue().empty()) << cls;
    EXPECT_FALSE(card->FinisherExecuted) << cls;
  }
  EXPECT_EQ(NewErrors(), 0);
}

// The open combo that nothing in the game makes, set on a tracker for the test.
struct ComboOpener : HeroCombos {
  static void Open(HeroCombos* combo, ComboType school, int count) {
    combo->*(&ComboOpener::_type) = school;
    combo->*(&ComboOpener::_comboCount) = count;
  }
};

// With an Arcane combo of 2 open on the character the card was aimed at, each effect scales by the
// count; a combo of another school is as none.
TEST_F(StatusAppliersTest, ArcaneComboEffectsScaleByAnOpenArcaneCombo) {
  ComboOpener::Open(Target()->Combo(), ComboType::Arcane, 2);
  const int max = Target()->MaxHealth();
  const int half = max / 2 + ((max % 2 == 1 && (max / 2) % 2 == 1) ? 1 : 0);  // exact halves go to even
  // Fires the class at the target; the one command it queued, taken off the queue.
  auto queued = [&](const char* cls, int v1, int v2) {
    card = MakeCard(cls, v1, v2, 0, ComboType::Arcana);
    Fire(*card, Me(), FoeSlot(1));
    EXPECT_EQ(Command::CommandQueue().size(), 1u) << cls;
    std::shared_ptr<Command> c = Command::CommandQueue().empty() ? nullptr : Command::CommandQueue().front();
    Command::Clear();
    return c;
  };
  auto dot = std::dynamic_pointer_cast<ApplyDOTCommand>(queued("ArcaneComboDOT", 3, 4));
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->_totalDamage, 6);
  EXPECT_EQ(dot->_durationSecs, 4);
  auto silence = std::dynamic_pointer_cast<ApplySilenceCommand>(queued("ArcaneComboSilence", 1, 1));
  ASSERT_TRUE(silence);
  EXPECT_EQ(silence->_amount, 1);
  EXPECT_EQ(silence->_duration, 2);
  auto hit = std::dynamic_pointer_cast<DealDamageCommand>(queued("ArcaneFinisherDamage", 5, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->amount, 10);
  EXPECT_TRUE(card->FinisherExecuted);
  dot = std::dynamic_pointer_cast<ApplyDOTCommand>(queued("ArcaneFinisherDOTPercentHP", 0, 3));
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->_totalDamage, half);
  EXPECT_EQ(dot->_durationSecs, 3);
  EXPECT_TRUE(card->FinisherExecuted);

  ComboOpener::Open(Target()->Combo(), ComboType::Arcana, 2);
  card = MakeCard("ArcaneFinisherDamage", 5, 0, 0, ComboType::Arcana);
  Fire(*card, Me(), FoeSlot(1));
  EXPECT_TRUE(Command::CommandQueue().empty());
  EXPECT_FALSE(card->FinisherExecuted);
  ComboOpener::Open(Target()->Combo(), ComboType::None, 0);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
