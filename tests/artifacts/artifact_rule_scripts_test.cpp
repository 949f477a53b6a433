// The artifacts whose work another rule does, equipped in a battle scene: what each one sets or
// changes while it lives, what the rule that reads it then does, and that ending it takes the
// change back exactly once.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "artifacts/artifact_battle_support.h"
#include "artifacts/artifact_rule_scripts.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/types/combat_types.h"
#include "status/over_time_status_effects.h"
#include "status/shock_status_effect.h"

namespace artifact_test {
namespace {

using H = HeroEffects;

class ArtifactRuleScriptsTest : public ArtifactBattleTest {
 protected:
  int FlatDamage() {
    return Calculate::DamageFlat(DamageSource::Direct, ComboType::None, 10, wielder, foe, nullptr, nullptr);
  }
};

// Below its mark (strictly) the chain adds its bonus to the flat term of the owner's damage.
TEST_F(ArtifactRuleScriptsTest, ChampionsChainAddsItsBonusOnlyBelowItsHealthMark) {
  const int plain = FlatDamage();
  Equip("Artifact_ChampionsChain", {"15", "3"});
  wielder->SetHealth(15);
  EXPECT_EQ(FlatDamage(), plain) << "at the mark exactly";
  wielder->SetHealth(14);
  EXPECT_EQ(FlatDamage(), plain + 3);
}

// Numbers a script changes while it lives come back once, however often it is ended.
TEST_F(ArtifactRuleScriptsTest, StatArtifactsTakeTheirChangeBackOnce) {
  HeroStatus* s = wielder->Effects();
  struct Row {
    const char* className;
    std::vector<std::string> parameters;
    std::function<float()> read;
    float change;
  };
  const std::vector<Row> rows = {
      {"Artifact_ParagonofStrength", {}, [&] { return s->CritDamage; }, 0.5f},
      {"Artifact_HoloCloak", {"20"}, [&] { return s->DodgeChance(); }, 0.2f},
      {"Artifact_TomeofClarity", {"2"}, [&] { return static_cast<float>(wielder->StartAbilityCards()); }, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className);
    const float before = row.read();
    auto artifact = Equip(row.className, row.parameters);
    BaseArtifactScript* script = wielder->GetComponent<HeroArtifacts>()->ScriptOf(artifact.get());
    ASSERT_NE(script, nullptr);
    EXPECT_FLOAT_EQ(row.read(), before + row.change);
    script->Deactivate();
    script->Deactivate();
    EXPECT_FLOAT_EQ(row.read(), before);
    Unequip(artifact);
    EXPECT_FLOAT_EQ(row.read(), before);
  }
}

// The tracker's map sets the hand limit and adds draws; its end puts the limit back to 5, not to
// what it replaced.
TEST_F(ArtifactRuleScriptsTest, TrackersMapSetsTheHandLimitAndAddsDraws) {
  wielder->SetMaxAbilityCards(4);
  const int draws = wielder->StartAbilityCards();
  auto map = Equip("Artifact_TrackersMap", {"2", "7"});
  EXPECT_EQ(wielder->MaxAbilityCards(), 7);
  EXPECT_EQ(wielder->StartAbilityCards(), draws + 2);
  Unequip(map);
  EXPECT_EQ(wielder->MaxAbilityCards(), 5);
  EXPECT_EQ(wielder->StartAbilityCards(), draws);
}

// The pendant lowers the shared ultimate record's fury cost, never below 1, and puts back exactly
// what was there: re-made at every battle, the record's cost must not drift.
TEST_F(ArtifactRuleScriptsTest, StormcastPendantLowersTheUltimateAndPutsBackWhatWasThere) {
  ASSERT_TRUE(wielder->heroAsset);
  std::shared_ptr<CardAsset> ultimate = wielder->heroAsset->Ultimate();
  ASSERT_TRUE(ultimate) << "the fixture's hero has an ultimate";
  struct Case {
    int cost, reduce, lowered;
  };
  for (const Case c : {Case{3, 1, 2}, Case{1, 1, 1}, Case{3, 5, 1}}) {
    SCOPED_TRACE(std::to_string(c.cost) + " less " + std::to_string(c.reduce));
    ultimate->UltimateCost = c.cost;
    for (int battle = 0; battle < 3; ++battle) {
      auto pendant = Equip("Artifact_StormcastPendant", {std::to_string(c.reduce)});
      EXPECT_EQ(ultimate->UltimateCost, c.lowered);
      Unequip(pendant);
      EXPECT_EQ(ultimate->UltimateCost, c.cost);
    }
  }
}

// The two inert scripts need their entries: with too few they log and set nothing.
TEST_F(ArtifactRuleScriptsTest, VekorsWrathAndHungeringPendantNeedTheirEntries) {
  struct Row {
    const char* className;
    std::vector<std::string> parameters;
    H flag;
    bool set;
  };
  const std::vector<Row> rows = {
      {"Artifact_VekorsWrath", {"0", "20", "30"}, H::VekorsWrath, true},
      {"Artifact_VekorsWrath", {"0", "20"}, H::VekorsWrath, false},
      {"Artifact_HungeringPendant", {"10", "20"}, H::HungeringPendant, true},
      {"Artifact_HungeringPendant", {"10"}, H::HungeringPendant, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.className) + " with " + std::to_string(row.parameters.size()) + " parameters");
    const int errors = Errors("NOT enough entries in PassiveBonuses!");
    auto artifact = Equip(row.className, row.parameters);
    EXPECT_EQ(wielder->Effects()->Has(row.flag), row.set);
    EXPECT_EQ(Errors("NOT enough entries in PassiveBonuses!") - errors, row.set ? 0 : 1);
    Unequip(artifact);
    EXPECT_FALSE(wielder->Effects()->Has(row.flag));
  }
  auto wrath = Equip("Artifact_VekorsWrath", {"0", "20", "30"});
  auto* script = wielder->Effects()->Get<Artifact_VekorsWrath>(H::VekorsWrath);
  ASSERT_NE(script, nullptr);
  EXPECT_FLOAT_EQ(script->GainPowerPercent(), 0.2f);
  EXPECT_FLOAT_EQ(script->BelowHealthPercent(), 0.3f);
}

// A critical direct hit of the owner on a hero steals the shard's share of the health it took;
// a hit that is not critical steals nothing more.
TEST_F(ArtifactRuleScriptsTest, FengsRazorshardStealsAShareOfCriticalHits) {
  Equip("Artifact_FengsRazorshard", {"0", "50"});
  for (const bool crit : {true, false}) {
    SCOPED_TRACE(crit ? "critical" : "not critical");
    wielder->SetHealth(10);
    foe->SetArmor(0);
    foe->SetShield(0);
    const int foeBefore = foe->Health();
    foe->Damage(DamageSource::Direct, ComboType::None, 6, wielder->ID(), crit, false);
    Settle();
    EXPECT_EQ(foeBefore - foe->Health(), 6);
    EXPECT_EQ(wielder->Health(), crit ? 13 : 10);
  }
}

// The orb makes the owner's first shocks of each turn critical: below the limit it flashes, the
// one that reaches it spends the orb, the next is plain, and the owner's turn start resets it.
TEST_F(ArtifactRuleScriptsTest, ArcaneOrbMakesTheFirstShocksOfATurnCritical) {
  Equip("Artifact_ArcaneOrb", {"2"});
  auto* shock = BaseStatusEffect::Add<StatusEffect_Shock>(foe->ID(), wielder->ID(), 1, 3, 0, false);
  ASSERT_NE(shock, nullptr);
  Frame();
  auto shockLoss = [&] {
    foe->SetArmor(0);
    foe->SetShield(0);
    foe->SetHealth(40);
    shock->TriggerShock(nullptr);
    Settle();
    return 40 - foe->Health();
  };
  const int critical = shockLoss();
  EXPECT_EQ(Events(), "triggered");
  EXPECT_EQ(shockLoss(), critical);
  EXPECT_EQ(Events(), "triggered used");
  const int plain = shockLoss();
  EXPECT_LT(plain, critical);
  EXPECT_EQ(Events(), "triggered used");
  TurnStarts(local());
  EXPECT_EQ(Events(), "triggered used reset");
  EXPECT_EQ(shockLoss(), critical);
}

// The rifle: the preview of the last card in hand is critical, and so is the hit of a card that
// left the hand empty, doubled alike; neither with two cards left.
TEST_F(ArtifactRuleScriptsTest, HuntingRifleMakesTheLastCardOfTheHandCritical) {
  Equip("Artifact_HuntingRifle");
  auto* rifle = wielder->Effects()->Get<Artifact_HuntingRifle>(H::HuntingRifle);
  ASSERT_NE(rifle, nullptr);
  auto damage = [&](bool preview) {
    return Calculate::Damage(DamageSource::Direct, ComboType::None, 10, wielder, foe, nullptr, false, preview, true);
  };
  CardLogic* dummy = nullptr;
  wielder->heroCards = {dummy, dummy};
  EXPECT_FALSE(rifle->ActivePreview());
  EXPECT_FALSE(rifle->ActiveOnPlay());
  const int plain = damage(true);
  EXPECT_EQ(damage(false), plain);
  wielder->heroCards = {dummy};
  EXPECT_TRUE(rifle->ActivePreview());
  const int critical = damage(true);
  EXPECT_GT(critical, plain);
  EXPECT_EQ(damage(false), plain) << "a hit with a card still in the hand";
  wielder->heroCards.clear();
  EXPECT_TRUE(rifle->ActiveOnPlay());
  EXPECT_EQ(damage(false), critical) << "the hit that left the hand empty lands as its preview showed";
  EXPECT_EQ(damage(true), plain) << "a preview with no card left";
}

}  // namespace
}  // namespace artifact_test

namespace artifact_test {
namespace {

// A burn tick on the circlet's owner deals its amount less the cap, nothing at all below 1; the
// preview of damage over time forecasts the same.
TEST_F(ArtifactRuleScriptsTest, SunCircletTakesItsCapOffEveryBurnTick) {
  Equip("Artifact_SunCirclet", {"3"});
  for (const auto& [burn, lost] : {std::pair{3, 0}, std::pair{5, 2}}) {
    SCOPED_TRACE(burn);
    wielder->SetHealth(30);
    wielder->SetArmor(0);
    wielder->SetShield(0);
    auto* status = BaseStatusEffect::Add<StatusEffect_Burn>(wielder->ID(), foe->ID(), 1, burn, 0, false);
    ASSERT_NE(status, nullptr);
    Frame();
    status->BurnDamage();
    Settle();
    EXPECT_EQ(30 - wielder->Health(), lost);
    status->End();
    Settle();
  }
}

// The damage percent: the oblivion staff counts the power term its multiplier times, the precision
// scope adds its bonus to ranged cards only.
TEST_F(ArtifactRuleScriptsTest, OblivionStaffAndPrecisionScopeRaiseTheDamagePercent) {
  auto percent = [&](RangeType range) {
    CardAsset card;
    card.rangeType = range;
    return Calculate::DamagePercent(DamageSource::Direct, ComboType::None, wielder, foe, nullptr, &card);
  };
  wielder->Effects()->SetPowerPercentStacks(1);
  const float power = wielder->Effects()->TotalPower();
  ASSERT_GT(power, 0);
  const float ranged = percent(RangeType::Ranged), melee = percent(RangeType::Melee);
  auto staff = Equip("Artifact_OblivionStaff", {"3"});
  EXPECT_FLOAT_EQ(percent(RangeType::Melee), melee + 2 * power);
  Unequip(staff);
  Equip("Artifact_PrecisionScope", {"20"});
  EXPECT_FLOAT_EQ(percent(RangeType::Ranged), ranged + 0.2f);
  EXPECT_FLOAT_EQ(percent(RangeType::Melee), melee);
}

// The threshold bonuses follow the owner's own health changes; the steelguard's armour percent
// follows its missing health on a slope; ending any of them leaves exactly the base.
TEST_F(ArtifactRuleScriptsTest, HealthThresholdBonusesFollowTheOwnersHealth) {
  HeroStatus* s = wielder->Effects();
  const int max = wielder->MaxHealth();
  auto at = [&](float fraction) { wielder->SetHealth(static_cast<int>(std::lround(fraction * max))); };
  struct Row {
    const char* className;
    std::vector<std::string> parameters;
    std::function<float()> read;
    std::vector<std::pair<float, float>> steps;  // health fraction -> bonus carried
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"Artifact_ParagonofWrath", {"25", "50"}, [&] { return s->PowerPercent(); },
       {{0.6f, 0}, {0.4f, 0.25f}, {0.3f, 0.25f}, {0.2f, 0.25f}, {0.5f, 0}}},
      {"Artifact_RavencrestHauberk", {"0", "20", "40"}, [&] { return s->DodgeChance(); },
       {{0.3f, 0.2f}, {0.9f, 0}}},
      {"Artifact_MariinSteelguard", {"5", "10"}, [&] { return s->ArmorPercent; }, {{0.7f, 0.15f}, {1.0f, 0}, {0.5f, 0.25f}}},
      // A step of 0 gives no bonus at all rather than a division by zero.
      {"Artifact_MariinSteelguard", {"5", "0"}, [&] { return s->ArmorPercent; }, {{0.5f, 0}, {1.0f, 0}}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className);
    at(1.0f);
    const float base = row.read();
    auto artifact = Equip(row.className, row.parameters);
    for (const auto& [fraction, bonus] : row.steps) {
      at(fraction);
      EXPECT_NEAR(row.read() - base, bonus, 1e-4) << "at " << fraction;
    }
    Unequip(artifact);
    EXPECT_NEAR(row.read(), base, 1e-5);
  }
}

// The sunshard staff doubles a shock its owner sets off.
TEST_F(ArtifactRuleScriptsTest, SunshardStaffMultipliesTheShocksItsOwnerSetsOff) {
  auto* shock = BaseStatusEffect::Add<StatusEffect_Shock>(foe->ID(), scene.enemy.hero[1]->ID(), 1, 3, 0, false);
  ASSERT_NE(shock, nullptr);
  Frame();
  auto loss = [&] {
    foe->SetArmor(0);
    foe->SetShield(0);
    foe->SetHealth(40);
    shock->TriggerShock(wielder);
    Settle();
    return 40 - foe->Health();
  };
  shock->SetAmount(6);
  const int doubled = loss();
  shock->SetAmount(3);
  const int plain = loss();
  ASSERT_LT(plain, doubled);
  Equip("Artifact_SunshardStaff", {"2"});
  EXPECT_EQ(loss(), doubled);
}

}  // namespace
}  // namespace artifact_test
