// Haste and wrath in the small battle: what a finished cast and a played card do with them.

#include <memory>
#include <vector>

#include "commands/status_applier_commands.h"
#include "effects/appliers_scene_support.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/action_status_effects.h"

namespace action_test {
namespace {

using ActionTest = appliers_test::EffectSceneTest;

// A haste of 2 loses a stack after each of its hero's finished casts (another hero's do not
// count) and ends with the second; turns do not wear it down.
TEST_F(ActionTest, AHasteIsSpentByFinishedCasts) {
  HeroVisual* hero = Ally(0);
  std::make_shared<ApplyHasteCommand>(hero->ID(), hero->ID(), 2, 1, nullptr)->StartCommandExecution();
  Frame();
  EXPECT_TRUE(hero->Effects()->Has(HeroEffects::Haste));
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local()));
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Haste, hero->ID()), 2);
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(nullptr, Ally(1), nullptr));
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Haste, hero->ID()), 2);
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(nullptr, hero, nullptr));
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Haste, hero->ID()), 1);
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(nullptr, hero, nullptr));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Haste, hero->ID()));
  EXPECT_FALSE(hero->Effects()->Has(HeroEffects::Haste));
  Drain();
  EXPECT_EQ(NewErrors(), 0);
}

// A card its hero plays at an enemy draws the wrath's amount as a hit from whoever gave it; a card
// played at an ally does not.
TEST_F(ActionTest, WrathStrikesTheEnemiesItsHeroTargets) {
  HeroVisual* hero = Ally(0);
  std::make_shared<ApplyWrathCommand>(hero->ID(), Ally(1)->ID(), 3, 1, nullptr, false)->StartCommandExecution();
  Frame();
  EXPECT_EQ(hero->Effects()->WrathStacks(), 3);
  std::vector<int> struck;
  EventDamage::Subcribe(EventDamage::Handler([&](void*, EventDamage& e) {
    if (e.Type == DamageSource::DOT) struck.push_back(IdOf(e.Target));
  }));
  EventCardPlayed::Trigger(nullptr, EventCardPlayed(nullptr, hero, Ally(2), false));
  EventCardPlayed::Trigger(nullptr, EventCardPlayed(nullptr, hero, Foe(1), false));
  Drain();
  EXPECT_EQ(struck, std::vector<int>{Foe(1)->ID()});
  BaseStatusEffect::RemoveAllFromObject(hero->ID());
  EXPECT_EQ(hero->Effects()->WrathStacks(), 0);
  EXPECT_FALSE(hero->Effects()->Has(HeroEffects::Wrath));
}

}  // namespace
}  // namespace action_test
