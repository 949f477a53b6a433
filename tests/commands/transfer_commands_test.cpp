// The group appliers in the small battle: buffs moved from an enemy to the caster, the voodoo
// potion's five buffs, the ward broken, the immobilization ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/hero_status.h"
#include "board/damage_effects.h"
#include "commands/cleanse_commands.h"
#include "commands/transfer_commands.h"
#include "effects/appliers_scene_support.h"
#include "foundation/settings/settings.h"
#include "foundation/types/combat_types.h"
#include "status/action_status_effects.h"
#include "status/crowd_control_status_effects.h"
#include "status/defensive_status_effects.h"
#include "status/return_status_effects.h"
#include "status/stat_status_effects.h"
#include "support/floating_text.h"

namespace transfer_commands_test {
namespace {

using appliers_test::EffectSceneTest;
using E = EffectID;

// Runs the transfer and cleanse commands directly on heroes of a small battle scene and checks the
// statuses, wards, log lines and floating texts they leave. Each test gives a hero its starting
// state, runs a command through StartCommandExecution, and reads the result back by hero ID. Frame
// is called after statuses are given and, in the transfer and potion tests, again before the
// stacks are read. The fixture fixes the language and empties the floating texts before each test,
// since one test compares a displayed word.
class TransferCommandsTest : public EffectSceneTest {
 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    // The ward test looks for the English word "STASIS", so the language can't be left to an
    // earlier setting.
    Settings::SetLanguage(Localizer::Languages::English);
    RegisterDamageEffectsTemplates();
    test_support::ClearFloatingTexts();
  }
  int Stacks(E id, HeroVisual* h) { return BaseStatusEffect::GetStackCount(id, h->ID()); }
  // Passes the same hero's ID for both ID arguments. A failed ASSERT_NE leaves only this helper,
  // so the calling test would still go on.
  template <class T>
  void Give(HeroVisual* h, int amount) {
    ASSERT_NE(BaseStatusEffect::Add<T>(h->ID(), h->ID(), 3, amount, 0, false), nullptr);
  }
};

// Each buff gives up at most the cap of its stacks, in the registry's order (thorns before haste),
// and the caster takes the same class for one turn; the major buffs only when asked for.
TEST_F(TransferCommandsTest, TransferMovesCappedStacksOfEachBuffToTheCaster) {
  HeroVisual* foe = Foe(1);
  HeroVisual* caster = Ally(1);
  Give<StatusEffect_Thorns>(foe, 1);
  Give<StatusEffect_Haste>(foe, 5);
  Give<StatusEffect_Power>(foe, 3);
  Frame();
  // With a cap of 2, Haste 5 splits into 2 for the caster and 3 left on the foe, while Thorns 1 is
  // under the cap and moves whole.
  ApplyTransferCommand(foe->ID(), caster->ID(), 2, false).StartCommandExecution();
  Frame();
  EXPECT_EQ(Stacks(E::Thorns, caster), 1);
  EXPECT_EQ(Stacks(E::Haste, caster), 2);
  EXPECT_EQ(Stacks(E::Thorns, foe), 0);
  EXPECT_EQ(Stacks(E::Haste, foe), 3);
  EXPECT_EQ(Stacks(E::Power, caster), 0) << "power is a major buff";
  EXPECT_EQ(Logged(engine::LogType::Log, "Transfering StatusEffect_Thorns, num of stacks 1"), 1);
  EXPECT_EQ(Logged(engine::LogType::Log, "Transfering StatusEffect_Haste, num of stacks 2"), 1);

  // The same foe is used again: its 3 Power are within the cap of 5, so the flag alone decides
  // whether they move.
  ApplyTransferCommand(foe->ID(), caster->ID(), 5, true).StartCommandExecution();
  Frame();
  EXPECT_EQ(Stacks(E::Power, caster), 3);
  EXPECT_EQ(Stacks(E::Power, foe), 0);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TransferCommandsTest, BigVoodooPotionGivesOneStackOfEachOfTheFiveBuffs) {
  HeroVisual* hero = Ally(0);
  // The command gets a raw pointer, so this local must own the card until the command has run.
  auto card = MakeCard("ApplySetAPCost", 0);
  ApplyBigVoodooPotionCommand(hero->ID(), hero->ID(), 5, 2, card.get()).StartCommandExecution();
  Frame();
  for (E id : {E::Immune, E::Lifesteal, E::Power, E::Thorns, E::Haste})
    EXPECT_EQ(Stacks(id, hero), 1) << static_cast<int>(id);
  EXPECT_THROW(ApplyBigVoodooPotionCommand(hero->ID(), hero->ID(), 1, 2, nullptr).StartCommandExecution(),
               std::runtime_error)
      << "the card is required";
}

// The ward breaks on a hero and a minion; a hero with NoSunder keeps it silently, one in stasis
// says so.
TEST_F(TransferCommandsTest, BreakWardTakesTheWholeWardUnlessRefused) {
  struct Row {
    const char* name;
    HeroEffects flag;
    bool breaks;
    bool saysStasis;
  };
  const Row rows[] = {{"plain", HeroEffects::None, true, false},
                      {"no sunder", HeroEffects::NoSunder, false, false},
                      {"stasis", HeroEffects::Stasis, false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    HeroVisual* hero = Foe(0);
    hero->AddWard(ShieldType::Direct_Ward, 6, hero->ID());
    // Without a ward to begin with, the "plain" row would pass even if the command did nothing.
    ASSERT_GT(hero->Ward(), 0);
    if (r.flag != HeroEffects::None) hero->Effects()->Set(r.flag);
    // Cleared after the setup, so only words shown by the command itself are searched below.
    test_support::ClearFloatingTexts();
    std::make_shared<ApplyBreakWardCommand>(hero->ID(), Ally(0)->ID(), 0)->StartCommandExecution();
    EXPECT_EQ(hero->Ward() == 0, r.breaks);
    const std::vector<std::string> words = test_support::FloatingTexts();
    EXPECT_EQ(std::find(words.begin(), words.end(), "STASIS") != words.end(), r.saysStasis);
    // The rows share one hero, so the flag and any ward a refusal left must go before the next
    // row. After the "plain" row the amount removed is 0.
    if (r.flag != HeroEffects::None) hero->Effects()->Unset(r.flag);
    hero->AddWard(ShieldType::Break, -hero->Ward(), hero->ID());
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(TransferCommandsTest, CleanseMoveEndsEveryStackOfTheImmobilization) {
  HeroVisual* hero = Ally(2);
  Give<StatusEffect_Immobilize>(hero, 2);
  Frame();
  ASSERT_TRUE(BaseStatusEffect::HasEffect(E::Immobilize, hero->ID()));
  // Only this flag differs between the two runs, so the immobilization ending in the second shows
  // that stasis held it in the first.
  hero->Effects()->Set(HeroEffects::Stasis);
  ApplyCleanseMoveCommand(hero->ID(), 0, 0, 0, 0, nullptr).StartCommandExecution();
  EXPECT_TRUE(BaseStatusEffect::HasEffect(E::Immobilize, hero->ID())) << "stasis keeps it";
  hero->Effects()->Unset(HeroEffects::Stasis);
  ApplyCleanseMoveCommand(hero->ID(), 0, 0, 0, 0, nullptr).StartCommandExecution();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(E::Immobilize, hero->ID()));
}

}  // namespace
}  // namespace transfer_commands_test
