// Thorns in the small battle: whom it strikes back at, with what, and for how long.

#include <memory>
#include <vector>

#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/appliers_scene_support.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/return_status_effects.h"

namespace thorns_test {
namespace {

using ThornsTest = appliers_test::EffectSceneTest;

// A direct or minion hit from the other side draws the bearer's thorn stacks back as backlash;
// an ally's hit, damage over time and backlash itself do not. The thorns end at the bearer's next
// buff-defense trigger and take their stacks with them.
TEST_F(ThornsTest, DirectHitsFromTheOtherSideDrawBacklash) {
  HeroVisual* bearer = Ally(0);
  HeroVisual* foe = Foe(0);
  std::make_shared<ApplyThornsCommand>(bearer->ID(), bearer->ID(), 3, 1, nullptr, false)->StartCommandExecution();
  Frame();
  EXPECT_EQ(bearer->Effects()->ThornStacks(), 3);
  std::vector<int> backlash;
  EventDamage::Subcribe(EventDamage::Handler([&](void*, EventDamage& e) {
    if (e.Type == DamageSource::Backlash && e.Target == foe) backlash.push_back(e.Amount());
  }));
  struct Hit {
    const char* name;
    HeroVisual* source;
    DamageSource type;
    bool strikes;
  };
  const Hit hits[] = {
      {"an ally's hit", Ally(1), DamageSource::Direct, false},
      {"damage over time", foe, DamageSource::DOT, false},
      {"a backlash", foe, DamageSource::Backlash, false},
      {"a direct hit", foe, DamageSource::Direct, true},
  };
  for (const Hit& h : hits) {
    SCOPED_TRACE(h.name);
    backlash.clear();
    DealDamageCommand(h.type, ComboType::None, bearer->ID(), h.source->ID(), 1, false, nullptr, false, false, false)
        .StartCommandExecution();
    Drain();
    EXPECT_EQ(backlash.size(), h.strikes ? 1u : 0u);
  }
  EventTurnBuffDefenseTrigger::Trigger(nullptr, EventTurnBuffDefenseTrigger(local()));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Thorns, bearer->ID()));
  EXPECT_EQ(bearer->Effects()->ThornStacks(), 0);
  EXPECT_FALSE(bearer->Effects()->Has(HeroEffects::Thorns));
}

}  // namespace
}  // namespace thorns_test
