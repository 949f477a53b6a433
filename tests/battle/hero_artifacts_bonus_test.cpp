#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/hero_artifacts_support.h"

namespace heroartifacts_test {
namespace {

struct BonusCase {
  Stat stat;
  Boost type;
  const char* value;
  std::function<double()> read;  // the value the entry changes
  double applied;                // what it reads while the artifact is active (0 before and after)
  bool warns;                    // "Unsupported Type: " on activation and again on deactivation
};

// Each cell of the stat-by-type table: activation moves exactly its value (or, for a warning or an
// empty cell, nothing), and deactivation brings it back to where it was.
TEST_F(HeroArtifactsTest, EachBonusIsAppliedAndTakenBackByItsStatAndType) {
  HeroStatus& s = *sheet;
  auto combo = [this](Stat st) { return [this, st] { return static_cast<double>(combos[st]); }; };
  const BonusCase cases[] = {
      {Stat::Power, Boost::Percent, "25", [&] { return s.PowerPercent(); }, 0.25, false},
      {Stat::Power, Boost::Flat, "4", [&] { return s.PowerFlat(); }, 4, false},
      {Stat::Power, Boost::Script, "4", [&] { return s.PowerFlat(); }, 0, true},
      {Stat::BaseArmor, Boost::Flat, "6", [&] { return s.BaseArmor; }, 6, false},
      {Stat::BaseArmor, Boost::Percent, "6", [&] { return s.BaseArmor; }, 0, true},
      {Stat::ArcanaPower, Boost::Percent, "30", [&] { return s.ArcanaPowerPercent; }, 0.3f, false},
      {Stat::ArcanaPower, Boost::Flat, "3", [&] { return s.ArcanaPowerFlat; }, 3, false},
      {Stat::ArcanaPower, Boost::Script, "3", [&] { return s.ArcanaPowerFlat; }, 3, false},
      {Stat::Intelligence, Boost::Flat, "2", [&] { return s.IntelligenceFlat(); }, 2, false},
      {Stat::Intelligence, Boost::Percent, "2", [&] { return s.IntelligencePercent(); }, 0, true},
      {Stat::Agility, Boost::Percent, "50", [&] { return s.AgilityPercent(); }, 0.5, false},
      {Stat::Agility, Boost::Script, "2", [&] { return s.AgilityFlat(); }, 2, false},
      {Stat::NatureResistance, Boost::Percent, "10", [&] { return s.ResistNaturePercent; }, 0.1f, false},
      {Stat::ArcanaResistance, Boost::Percent, "10", [&] { return s.ResistArcanaPercent; }, 0.1f, false},
      {Stat::ElementalResistance, Boost::Percent, "10", [&] { return s.ResistElementalPercent; }, 0.1f, false},
      {Stat::VoidResistance, Boost::Percent, "10", [&] { return s.ResistVoidPercent; }, 0.1f, false},
      {Stat::LightResistance, Boost::Percent, "-20", [&] { return s.ResistLightPercent; }, -0.2f, false},
      {Stat::LightResistance, Boost::Flat, "10", [&] { return s.ResistLightPercent; }, 0, true},
      {Stat::Command, Boost::Percent, "15", [&] { return s.CommandPercent(); }, 0.15f, false},
      {Stat::Command, Boost::Script, "5", [&] { return s.CommandFlat(); }, 5, false},
      {Stat::BaseWard, Boost::Flat, "3", [&] { return s.BaseWard; }, 3, false},
      {Stat::BaseWard, Boost::Script, "3", [&] { return s.BaseWard; }, 0, true},
      {Stat::Redraw, Boost::Flat, "1", [&] { return startAbilityCards; }, 1, false},
      {Stat::Redraw, Boost::Percent, "1", [&] { return startAbilityCards; }, 0, true},
      {Stat::ElementalPower, Boost::Percent, "20", [&] { return s.ElementalPowerPercent; }, 0.2f, false},
      {Stat::ElementalPower, Boost::Script, "2", [&] { return s.ElementalPowerFlat; }, 2, false},
      {Stat::LightPower, Boost::Flat, "2", [&] { return s.LightPowerFlat; }, 2, false},
      {Stat::NaturePower, Boost::Percent, "20", [&] { return s.NaturePowerPercent; }, 0.2f, false},
      {Stat::VoidPower, Boost::Script, "7", [&] { return s.VoidPowerFlat; }, 7, false},
      {Stat::Damage, Boost::Percent, "40", [&] { return s.DamagePercent(); }, 0.4f, false},
      {Stat::Damage, Boost::Flat, "5", [&] { return s.DamageRaw(); }, 5, false},
      {Stat::Damage, Boost::Script, "5", [&] { return s.DamageRaw(); }, 0, true},
      {Stat::HealBonus, Boost::Percent, "10", [&] { return s.HealBonusPercent; }, 0.1f, false},
      {Stat::HealBonus, Boost::Flat, "3", [&] { return s.HealBonusFlat; }, 3, false},
      {Stat::ShieldBonus, Boost::Percent, "10", [&] { return s.ShieldBonusPercent; }, 0.1f, false},
      {Stat::ShieldBonus, Boost::Flat, "3", [&] { return s.ShieldBonusFlat; }, 3, false},
      {Stat::MaxAP, Boost::Flat, "1", [&] { return refreshAP; }, 1, false},
      {Stat::MaxAP, Boost::Percent, "1", [&] { return refreshAP; }, 0, true},
      {Stat::AnyComboAddAmount, Boost::Flat, "2", combo(Stat::AnyComboAddAmount), 2, false},
      {Stat::Arcana_AddAmount, Boost::Flat, "1", combo(Stat::Arcana_AddAmount), 1, false},
      {Stat::Void_AddAmount, Boost::Flat, "3", combo(Stat::Void_AddAmount), 3, false},
      {Stat::Nature_AddAmount, Boost::Script, "3", combo(Stat::Nature_AddAmount), 0, true},
      {Stat::UltPlus, Boost::Flat, "1", [&] { return useUltimatePlus; }, 1, false},
      {Stat::UltPlus, Boost::Percent, "1", [&] { return useUltimatePlus; }, 0, true},
      {Stat::CantMove, Boost::Percent, "0", [&] { return s.Has(HeroEffects::CantMove); }, 1, false},
      {Stat::CantMove, Boost::Script, "0", [&] { return s.Has(HeroEffects::CantMove); }, 1, false},
      {Stat::Custom, Boost::Flat, "Artifact_Test", [&] { return scripts.made.size(); }, 0, false},
      {Stat::Spirit, Boost::Flat, "5", [&] { return s.SpiritFlat; }, 0, false},
      {Stat::FrostResistance, Boost::Percent, "10", [&] { return s.ResistArcanaPercent; }, 0, false},
      {Stat::Ignore, Boost::Script, "5", [&] { return s.PowerFlat(); }, 0, false},
      // A value that does not parse counts as 0.
      {Stat::Power, Boost::Flat, "four", [&] { return s.PowerFlat(); }, 0, false},
  };
  for (const BonusCase& c : cases) {
    const std::string label = EnumName(c.stat, Artifact::StatInfo()) + " " + EnumName(c.type, Artifact::BoostTypeInfo());
    auto artifact = MakeArtifact("Charm", {{c.stat, c.type, c.value}});
    const int warningsBefore = Warnings("Unsupported Type: " + EnumName(c.type, Artifact::BoostTypeInfo()));
    const int allWarningsBefore = Warnings();

    artifacts->Activate(artifact);
    EXPECT_NEAR(c.read(), c.applied, 1e-6) << label << " applied";
    artifacts->Deactivate(artifact);
    EXPECT_NEAR(c.read(), 0, 1e-6) << label << " taken back";

    const int warned = Warnings("Unsupported Type: " + EnumName(c.type, Artifact::BoostTypeInfo())) - warningsBefore;
    EXPECT_EQ(warned, c.warns ? 2 : 0) << label;
    EXPECT_EQ(Warnings() - allWarningsBefore, warned) << label << ": no other warning";
  }
  EXPECT_EQ(Errors("could not be"), 0);
}

// Every resistance entry redraws the resistance icons on both ways, also when it only warns; other
// stats do not.
TEST_F(HeroArtifactsTest, ResistanceEntriesRefreshTheResistanceDisplay) {
  auto artifact = MakeArtifact("Ward Stone", {{Stat::VoidResistance, Boost::Percent, "10"},
                                              {Stat::NatureResistance, Boost::Script, "10"},
                                              {Stat::FrostResistance, Boost::Percent, "10"},
                                              {Stat::Power, Boost::Flat, "1"}});
  artifacts->Activate(artifact);
  EXPECT_EQ(resistanceRefreshes, 2);
  artifacts->Deactivate(artifact);
  EXPECT_EQ(resistanceRefreshes, 4);
}

struct HealthCase {
  const char* name;
  Boost type;
  const char* value;
  int healthBefore;
  int healthActive, maxActive;  // while the artifact is active
  int healthAfter;              // once it is deactivated again (max back to 100)
  int healthWhileActive;        // health set while active, before deactivating (-1: unchanged)
};

// A hero at full health stays at full health as the maximum moves; a wounded hero keeps its health
// unless the lowered maximum falls below it.
TEST_F(HeroArtifactsTest, HealthEntryKeepsAFullHeroFullAndCutsHealthAboveTheMaximum) {
  const HealthCase cases[] = {
      {"full hero, flat", Boost::Flat, "20", 100, 120, 120, 100, -1},
      {"full hero, percent", Boost::Percent, "50", 100, 150, 150, 100, -1},
      {"wounded hero", Boost::Flat, "20", 70, 70, 120, 70, -1},
      {"wounded, above the lowered max", Boost::Flat, "20", 70, 70, 120, 100, 110},
      {"script type changes nothing", Boost::Script, "20", 100, 100, 100, 100, -1},
      {"negative bonus cuts a full hero", Boost::Flat, "-30", 100, 70, 70, 100, -1},
  };
  for (const HealthCase& c : cases) {
    health = c.healthBefore;
    healthRefreshes = portraitRefreshes = 0;
    auto artifact = MakeArtifact("Heartstone", {{Stat::Health, c.type, c.value}});

    artifacts->Activate(artifact);
    EXPECT_EQ(MaxHealth(), c.maxActive) << c.name;
    EXPECT_EQ(health, c.healthActive) << c.name;
    if (c.healthWhileActive >= 0) health = c.healthWhileActive;
    artifacts->Deactivate(artifact);
    EXPECT_EQ(MaxHealth(), kBaseMaxHealth) << c.name;
    EXPECT_EQ(health, c.healthAfter) << c.name;
    EXPECT_EQ(healthRefreshes, 2) << c.name;
    EXPECT_EQ(portraitRefreshes, 2) << c.name;
  }
}

enum class Failing { BonusReversal, CardRemoval, ScriptDeactivation };

struct FailingStepCase {
  const char* name;
  Failing step;
  const char* logged;
};

// One step of an undo that fails is logged and skipped; the card, every other bonus and the script
// are still taken back, the artifact is no longer active and the deactivation is raised.
TEST_F(HeroArtifactsTest, FailingStepOfADeactivationLeavesNoOtherBonusApplied) {
  const FailingStepCase cases[] = {
      {"bonus reversal", Failing::BonusReversal, "bonus 1 (Redraw Flat 2) could not be taken back: hand is locked"},
      {"card removal", Failing::CardRemoval, "deck is gone"},
      {"script deactivation", Failing::ScriptDeactivation, "script would not let go"},
  };
  for (const FailingStepCase& c : cases) {
    deckCalls.clear();
    deactivated.clear();
    startAbilityCards = 0;
    const int errorsBefore = Errors(c.logged);
    auto artifact = MakeArtifact(
        "Brittle Idol",
        {{Stat::Power, Boost::Flat, "5"},
         {Stat::Redraw, Boost::Flat, "2"},
         {Stat::Custom, Boost::Script, c.step == Failing::ScriptDeactivation ? "Artifact_FailsToEnd" : "Artifact_Test"},
         {Stat::Agility, Boost::Flat, "3"},
         {Stat::CantMove, Boost::Flat, "1"}});
    artifact->ActiveCard.Set(MakeCard("Idol Strike"));
    const int endedBefore = scripts.deactivated;
    artifacts->Activate(artifact);
    failRedrawReversal = c.step == Failing::BonusReversal;
    failCardRemoval = c.step == Failing::CardRemoval;

    artifacts->Deactivate(artifact);
    EXPECT_EQ(Errors(c.logged), errorsBefore + 1) << c.name;
    EXPECT_FALSE(artifacts->IsActivated(artifact.get())) << c.name;
    EXPECT_TRUE(artifacts->List.empty()) << c.name;
    EXPECT_EQ(artifacts->ScriptOf(artifact.get()), nullptr) << c.name;
    EXPECT_EQ(sheet->PowerFlat(), 0) << c.name;
    EXPECT_EQ(sheet->AgilityFlat(), 0) << c.name << ": a bonus after the failing step";
    EXPECT_FALSE(sheet->Has(HeroEffects::CantMove)) << c.name;
    // Only the failing reversal itself stays behind.
    EXPECT_EQ(startAbilityCards, c.step == Failing::BonusReversal ? 2 : 0) << c.name;
    if (c.step != Failing::ScriptDeactivation) {
      EXPECT_EQ(scripts.deactivated, endedBefore + 1) << c.name;
    }
    EXPECT_EQ(deckCalls.size(), c.step == Failing::CardRemoval ? 1u : 2u) << c.name;
    EXPECT_EQ(deactivated.size(), 1u) << c.name;
    failRedrawReversal = failCardRemoval = false;
  }
}

// A failing entry of an activation is logged; the other entries still take effect and the
// artifact becomes active, so its deactivation later takes them back.
TEST_F(HeroArtifactsTest, FailingEntryOfAnActivationLeavesTheRestApplied) {
  failRedrawApply = true;
  auto artifact = MakeArtifact("Cracked Lens", {{Stat::Redraw, Boost::Flat, "1"}, {Stat::Power, Boost::Flat, "5"}});
  artifacts->Activate(artifact);
  EXPECT_EQ(Errors("Artifact Cracked Lens: bonus 0 (Redraw Flat 1) could not be applied: hand is locked"), 1);
  EXPECT_TRUE(artifacts->IsActivated(artifact.get()));
  EXPECT_EQ(sheet->PowerFlat(), 5);
  EXPECT_EQ(activated.size(), 1u);
  artifacts->Deactivate(artifact);
  EXPECT_EQ(sheet->PowerFlat(), 0);
}

}  // namespace
}  // namespace heroartifacts_test
