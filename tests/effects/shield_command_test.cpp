// ApplyShieldCommand on battle heroes: the armour formula of the caster, the target's own
// modifiers, stasis, and a shield that soaks a hit and leaves the rest for the next one.

#include <memory>

#include "commands/command.h"
#include "commands/shield_command.h"
#include "support/status_battle_scene.h"

namespace shield_command_test {
namespace {

using ShieldCommandTest = status_scene::StatusSceneTest;

void Shield(ICharacter* target, ICharacter* caster, int amount, bool intellect, ComboType school = ComboType::None) {
  std::make_shared<ApplyShieldCommand>(school, target, caster, amount, nullptr, intellect)->StartCommandExecution();
}

TEST_F(ShieldCommandTest, AddsTheAmountThroughTheCastersFormulaWhenAsked) {
  struct Case {
    const char* name;
    int flatBonus;
    bool intellect;
    bool ward;  // the target's own modifier: half again
    int expected;
  };
  const Case cases[] = {
      {"plain", 0, true, false, 5},
      {"caster's flat shield bonus", 2, true, false, 7},
      {"formula off", 2, false, false, 5},
      {"warded target", 2, true, true, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->Effects()->ShieldBonusFlat = c.flatBonus;
    if (c.ward) ally->Effects()->Set(HeroEffects::Ward);
    else ally->Effects()->Unset(HeroEffects::Ward);
    ally->DestroyShield();
    Shield(ally, hero, 5, c.intellect);
    EXPECT_EQ(ally->Shield(), c.expected);
  }
}

// One command object run again (as a status holding one does on each trigger): a run that stasis
// blocks adds and reports nothing, not what the run before it added, and the next run adds again.
TEST_F(ShieldCommandTest, AHeroInStasisGetsNothingAndTheNextRunAddsAgain) {
  auto command = std::make_shared<ApplyShieldCommand>(ComboType::None, hero, ally, 5, nullptr, true);
  command->StartCommandExecution();
  EXPECT_EQ(hero->Shield(), 5);
  EXPECT_EQ(command->_added, 5);
  hero->Effects()->Set(HeroEffects::Stasis);
  command->StartCommandExecution();
  EXPECT_EQ(hero->Shield(), 5);
  EXPECT_EQ(command->_added, 0);
  hero->Effects()->Unset(HeroEffects::Stasis);
  command->StartCommandExecution();
  EXPECT_EQ(hero->Shield(), 10);
  EXPECT_EQ(command->_added, 5);
}

// The command keeps the amount it was made with: running the same command again (a status or
// artifact that holds one and runs it on every trigger) adds the same shield, not an amount
// already raised by the formula and raised again.
TEST_F(ShieldCommandTest, RunningTheSameCommandAgainAddsTheSameAmount) {
  hero->Effects()->ShieldBonusFlat = 3;
  auto command = std::make_shared<ApplyShieldCommand>(ComboType::None, ally, hero, 4, nullptr, true);
  command->StartCommandExecution();
  EXPECT_EQ(ally->Shield(), 7);
  command->StartCommandExecution();
  EXPECT_EQ(ally->Shield(), 14);
  EXPECT_EQ(command->_amount, 4);
}

TEST_F(ShieldCommandTest, AShieldSoaksAHitAndLeavesTheRestForTheNext) {
  Shield(ally, hero, 5, false);
  const int health = ally->Health();
  ally->Damage(DamageSource::Direct, ComboType::None, 3, foe->ID(), false, false);
  EXPECT_EQ(ally->Health(), health);
  EXPECT_EQ(ally->Shield(), 2);
  ally->Damage(DamageSource::Direct, ComboType::None, 4, foe->ID(), false, false);
  EXPECT_EQ(ally->Shield(), 0);
  EXPECT_EQ(ally->Health(), health - 2);
  ASSERT_EQ(HitsOn(ally), (std::vector<int>{3, 4}));
}

TEST_F(ShieldCommandTest, ATargetThatLeftTheBattleIsLoggedAndTheCommandCompletes) {
  auto command = std::make_shared<ApplyShieldCommand>(ComboType::None, foe, hero, 4, nullptr, true);
  engine::Destroy(foe->gameObject());
  Frame();
  command->StartCommandExecution();
  EXPECT_EQ(command->_added, 0);
  EXPECT_GE(Errors("ApplyShieldCommand"), 1);
}

// The hero's Ancestral Barrier turns a hit into shield through a real shield command, which runs
// on a later frame.
TEST_F(ShieldCommandTest, TheHerosDamagePipelineQueuesRealShieldCommands) {
  ally->Effects()->Set(HeroEffects::AncestralBarrier);
  EXPECT_EQ(ally->Damage(DamageSource::Direct, ComboType::None, 6, hero->ID(), false, false), 0);
  EXPECT_EQ(ally->Shield(), 0);  // queued, not run
  Settle();
  EXPECT_EQ(ally->Shield(), 6);
}

}  // namespace
}  // namespace shield_command_test
