// Commands wait in the queue for a later frame. The characters they were made for are read again
// when they run: a target that has left the battle in the meantime is logged once and gets
// nothing; a caster that has left adds nothing of its own to what still lands.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "board/hero_visual.h"
#include "commands/shield_command.h"
#include "effects/resources/chi.h"
#include "effects/statuses/leech_effects.h"
#include "effects/statuses/resilience_effects.h"
#include "foundation/types/combat_types.h"

namespace appliers_test {
namespace {

using QueuedCommandTest = EffectSceneTest;

TEST_F(QueuedCommandTest, ACommandWhoseTargetLeftTheBattleIsLoggedAndGivesNothing) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Command>(HeroVisual* caster, ICharacter* target)> make;
  };
  const std::vector<Case> cases = {
      {"chi", [](HeroVisual* c, ICharacter* t) { return std::make_shared<ChiCommand>(c, t, 2, nullptr); }},
      {"chi mastery",
       [](HeroVisual* c, ICharacter* t) { return std::make_shared<ChiMasteryXCommand>(c, t, 2, nullptr); }},
      {"sunder", [](HeroVisual* c, ICharacter* t) { return std::make_shared<SunderCommand>(c, t, 2, nullptr); }},
      {"shield",
       [](HeroVisual* c, ICharacter* t) {
         return std::make_shared<ApplyShieldCommand>(ComboType::None, t, c, 3, nullptr, true);
       }},
      {"resilience",
       [](HeroVisual* c, ICharacter* t) { return std::make_shared<ApplyResilienceCommannd>(t, c, 2, 1, nullptr); }},
      {"toughness",
       [](HeroVisual* c, ICharacter* t) { return std::make_shared<ApplyToughnessCommand>(t, c, 2, 1, nullptr); }},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // A summon slot of its own for each case: one minion per slot and card id.
    Minion* wisp = Summon(i < 3 ? local() : enemy(), static_cast<int>(i % 3));
    std::shared_ptr<Command> command = c.make(Ally(0), wisp);
    engine::Destroy(wisp->gameObject());
    Frame();
    const int errors = Errors(""), gone = Errors("the target has left the battle");
    command->StartCommandExecution();
    EXPECT_EQ(Errors("the target has left the battle"), gone + 1) << c.name;
    EXPECT_EQ(Errors(""), errors + 1) << c.name;
  }
}

// A caster that has left the battle adds no bonuses, and is named as nobody: the shield and the
// sunder still land.
TEST_F(QueuedCommandTest, ACommandFromACasterThatLeftTheBattleStillLands) {
  Minion* wisp = Summon(enemy(), 1);
  auto shield = std::make_shared<ApplyShieldCommand>(ComboType::None, Ally(1), wisp, 3, nullptr, true);
  auto sunder = std::make_shared<SunderCommand>(wisp, Ally(1), 2, nullptr);
  engine::Destroy(wisp->gameObject());
  Frame();
  shield->StartCommandExecution();
  sunder->StartCommandExecution();

  EXPECT_EQ(shield->_added, 3);
  EXPECT_EQ(Ally(1)->Shield(), 3);
  auto statuses = BaseStatusEffect::GetEffects(EffectID::Sunder, Ally(1)->ID());
  ASSERT_TRUE(statuses);
  ASSERT_EQ(statuses->size(), 1u);
  EXPECT_EQ(statuses->front()->CasterID, 0);
  EXPECT_EQ(Errors(""), errorsAtStart);
}

}  // namespace
}  // namespace appliers_test
