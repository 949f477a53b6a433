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
  double applied;                // how far it moves while the artifact is active (back after)
  bool warns;                    // "Unsupported Type: " on activation and again on deactivation
};

// Each cell of the stat-by-type table: activation moves exactly its value (or, for a warning or an
// empty cell, nothing), and deactivation brings it back to where it was.
TEST_F(HeroArtifactsTest, EachBonusIsAppliedAndTakenBackByItsStatAndType) {
  HeroStatus& s = *sheet;
  HeroCombos& combos = *hero->Combo();
  auto combo = [](int& amount) { return [&amount] { return static_cast<double>(amount); }; };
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
      {Stat::Redraw, Boost::Flat, "1", [&] { return hero->StartAbilityCards(); }, 1, false},
      {Stat::Redraw, Boost::Percent, "1", [&] { return hero->StartAbilityCards(); }, 0, true},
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
      {Stat::MaxAP, Boost::Flat, "1", [&] { return hero->RefreshAP; }, 1, false},
      {Stat::MaxAP, Boost::Percent, "1", [&] { return hero->RefreshAP; }, 0, true},
      {Stat::AnyComboAddAmount, Boost::Flat, "2", combo(combos.Any_AddAmount), 2, false},
      {Stat::Arcana_AddAmount, Boost::Flat, "1", combo(combos.Arcana_AddAmount), 1, false},
      {Stat::Void_AddAmount, Boost::Flat, "3", combo(combos.Void_AddAmount), 3, false},
      {Stat::Nature_AddAmount, Boost::Script, "3", combo(combos.Nature_AddAmount), 0, true},
      {Stat::UltPlus, Boost::Flat, "1", [&] { return deck->UseUltimatePlus; }, 1, false},
      {Stat::UltPlus, Boost::Percent, "1", [&] { return deck->UseUltimatePlus; }, 0, true},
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
    const std::string label =
        EnumName(c.stat, Artifact::StatInfo()) + " " + EnumName(c.type, Artifact::BoostTypeInfo());
    auto artifact = MakeArtifact("Charm", {{c.stat, c.type, c.value}});
    const int warningsBefore = Warnings("Unsupported Type: " + EnumName(c.type, Artifact::BoostTypeInfo()));
    const int allWarningsBefore = Warnings();

    const double before = c.read();
    artifacts->Activate(artifact);
    EXPECT_NEAR(c.read() - before, c.applied, 1e-6) << label << " applied";
    artifacts->Deactivate(artifact);
    EXPECT_NEAR(c.read(), before, 1e-6) << label << " taken back";

    const int warned = Warnings("Unsupported Type: " + EnumName(c.type, Artifact::BoostTypeInfo())) - warningsBefore;
    EXPECT_EQ(warned, c.warns ? 2 : 0) << label;
    EXPECT_EQ(Warnings() - allWarningsBefore, warned) << label << ": no other warning";
  }
  EXPECT_EQ(Errors("could not be"), 0);
}

// A resistance entry shows on the hero's resistance icons while its artifact is active; one that
// only warns shows nothing.
TEST_F(HeroArtifactsTest, ResistanceEntriesShowOnTheHerosResistanceIcons) {
  auto artifact = MakeArtifact("Ward Stone", {{Stat::VoidResistance, Boost::Percent, "10"},
                                              {Stat::NatureResistance, Boost::Script, "10"},
                                              {Stat::FrostResistance, Boost::Percent, "10"},
                                              {Stat::Power, Boost::Flat, "1"}});
  auto shown = [this] {
    std::vector<bool> out;
    for (engine::GameObject* icon : resistanceIcons) out.push_back(icon->activeSelf());
    return out;
  };
  artifacts->Activate(artifact);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false, true}));
  artifacts->Deactivate(artifact);
  EXPECT_EQ(shown(), std::vector<bool>(5, false));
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
    hero->SetHealth(c.healthBefore);
    run->portraitRefreshes = 0;
    auto artifact = MakeArtifact("Heartstone", {{Stat::Health, c.type, c.value}});

    artifacts->Activate(artifact);
    // The menu bar's portraits follow each change (the hero's own health display refreshes them too).
    EXPECT_GE(run->portraitRefreshes, 1) << c.name;
    const int refreshedOnActivate = run->portraitRefreshes;
    EXPECT_EQ(hero->MaxHealth(), c.maxActive) << c.name;
    EXPECT_EQ(hero->Health(), c.healthActive) << c.name;
    if (c.healthWhileActive >= 0) hero->SetHealth(c.healthWhileActive);
    artifacts->Deactivate(artifact);
    EXPECT_EQ(hero->MaxHealth(), kBaseMaxHealth) << c.name;
    EXPECT_EQ(hero->Health(), c.healthAfter) << c.name;
    EXPECT_GT(run->portraitRefreshes, refreshedOnActivate) << c.name;
  }
}

// A script that fails to end is logged and skipped; the card, every other bonus and the script's
// place are still taken back, the artifact is no longer active and the deactivation is raised.
TEST_F(HeroArtifactsTest, FailingStepOfADeactivationLeavesNoOtherBonusApplied) {
  auto artifact = MakeArtifact("Brittle Idol", {{Stat::Power, Boost::Flat, "5"},
                                                {Stat::Redraw, Boost::Flat, "2"},
                                                {Stat::Custom, Boost::Script, "Artifact_FailsToEnd"},
                                                {Stat::Agility, Boost::Flat, "3"},
                                                {Stat::CantMove, Boost::Flat, "1"}});
  artifact->ActiveCard.Set(MakeCard("Idol Strike"));
  const int draws = hero->StartAbilityCards();
  artifacts->Activate(artifact);
  EXPECT_EQ(DeckCards(), std::vector<std::string>{"Idol Strike"});

  artifacts->Deactivate(artifact);
  EXPECT_EQ(Errors("script would not let go"), 1);
  EXPECT_FALSE(artifacts->IsActivated(artifact.get()));
  EXPECT_TRUE(artifacts->List.empty());
  EXPECT_EQ(artifacts->ScriptOf(artifact.get()), nullptr);
  EXPECT_EQ(sheet->PowerFlat(), 0);
  EXPECT_EQ(sheet->AgilityFlat(), 0) << "a bonus after the failing step";
  EXPECT_FALSE(sheet->Has(HeroEffects::CantMove));
  EXPECT_EQ(hero->StartAbilityCards(), draws);
  EXPECT_TRUE(DeckCards().empty());
  EXPECT_EQ(deactivated.size(), 1u);
}

// A hero without a sheet: each entry that writes the sheet fails on its own and is logged, both
// ways; the other entries take effect and are taken back, and the artifact comes and goes.
TEST_F(HeroArtifactsTest, EntriesThatFailAreLoggedAndTheRestStillApply) {
  HeroVisual* bare = MakeHero("Bare", false);
  auto* bareArtifacts = bare->gameObject()->GetComponent<HeroArtifacts>();
  const int draws = bare->StartAbilityCards();
  auto artifact = MakeArtifact("Cracked Lens", {{Stat::Power, Boost::Flat, "5"}, {Stat::Redraw, Boost::Flat, "1"}});
  bareArtifacts->Activate(artifact);
  EXPECT_EQ(Errors("Artifact Cracked Lens: bonus 0 (Power Flat 5) could not be applied: the hero has no HeroStatus"),
            1);
  EXPECT_TRUE(bareArtifacts->IsActivated(artifact.get()));
  EXPECT_EQ(bare->StartAbilityCards(), draws + 1);
  EXPECT_EQ(activated.size(), 1u);
  bareArtifacts->Deactivate(artifact);
  EXPECT_EQ(Errors("Artifact Cracked Lens: bonus 0 (Power Flat 5) could not be taken back"), 1);
  EXPECT_FALSE(bareArtifacts->IsActivated(artifact.get()));
  EXPECT_EQ(bare->StartAbilityCards(), draws);
}

}  // namespace
}  // namespace heroartifacts_test
