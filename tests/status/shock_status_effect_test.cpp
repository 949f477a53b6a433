// Shock on battle heroes: which hits set it off, what it strikes, how long it lasts, and what the
// shock command refuses.

#include <functional>
#include <string>
#include <vector>

#include "commands/damage_commands.h"
#include "commands/shock_command.h"
#include "foundation/events/records_match.h"
#include "status/shock_status_effect.h"
#include "support/status_battle_scene.h"

namespace shock_test {
namespace {

using ShockTest = status_scene::StatusSceneTest;

// The hero in the middle of the row is shocked; a hit on it from the other side strikes the
// row with the shock's amount as Light shock damage, credited to the bearer, and the shock stays.
TEST_F(ShockTest, AnEnemyHitStrikesTheBearersRowAndTheShockStays) {
  std::vector<int> credited;
  EventDamage::Subcribe(EventDamage::Handler([&](void*, EventDamage& e) {
    if (e.Type == DamageSource::Shock) credited.push_back(IdOf(e.Source));
  }));
  HeroVisual* right = scene.local.hero[2];
  right->DestroyArmor();
  right->DestroyWard();
  right->DestroyShield();
  ASSERT_TRUE(BaseStatusEffect::Add<StatusEffect_Shock>(ally->ID(), foe->ID(), 1, 4, CardLogic::NO_CARD, false));
  Frame();
  EXPECT_TRUE(HasFlag(ally, HeroEffects::Shock));

  struct Hit {
    const char* name;
    HeroVisual* source;
    DamageSource type;
    bool strikes;
  };
  const Hit cases[] = {
      {"an ally's hit", hero, DamageSource::Direct, false},
      {"an enemy's damage over time", foe, DamageSource::DOT, false},
      {"an enemy's direct hit", foe, DamageSource::Direct, true},
      {"an enemy minion's hit", foe, DamageSource::Minion, true},
  };
  for (const Hit& c : cases) {
    SCOPED_TRACE(c.name);
    credited.clear();
    DealDamageCommand(c.type, ComboType::None, ally->ID(), c.source->ID(), 1, false, nullptr, false, false, false)
        .StartCommandExecution();
    hits.clear();
    Settle();
    if (!c.strikes) {
      EXPECT_TRUE(credited.empty());
      continue;
    }
    // Its own row, its own slot included, once each; no shock sets off another.
    EXPECT_EQ(HitsOn(hero), std::vector<int>{4});
    EXPECT_EQ(HitsOn(ally), std::vector<int>{4});
    EXPECT_EQ(HitsOn(right), std::vector<int>{4});
    EXPECT_TRUE(HitsOn(foe).empty());
    EXPECT_EQ(credited, std::vector<int>(3, ally->ID()));
    EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Shock, ally->ID()));
  }

  // It lasts until its own side's buff-offense trigger and ends there whole, without decaying.
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(enemy()));
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Shock, ally->ID()));
  const int decayedBefore = decayed;
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local()));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Shock, ally->ID()));
  EXPECT_FALSE(HasFlag(ally, HeroEffects::Shock));
  EXPECT_EQ(decayed, decayedBefore);
  Frame();
  hits.clear();
  DealDamageCommand(DamageSource::Direct, ComboType::None, ally->ID(), foe->ID(), 1, false, nullptr, false, false,
                    false)
      .StartCommandExecution();
  Settle();
  EXPECT_TRUE(HitsOn(hero).empty());
}

// The command shocks a hero not in stasis nor guarded against minor debuffs, stacks onto
// a shock there, and reports only the shocks that happened.
TEST_F(ShockTest, TheCommandRefusesStasisAndTheGuardedAndReportsOnlyRealShocks) {
  const size_t logMark = logs.size();
  std::vector<int> shocked;
  EventShocked::Subcribe(EventShocked::Handler([&](void*, EventShocked& e) { shocked.push_back(e.Amount); }));
  struct Refusal {
    const char* name;
    std::function<void()> on, off;
  };
  const Refusal refusals[] = {
      {"stasis", [&] { foe->Effects()->Set(HeroEffects::Stasis); },
       [&] { foe->Effects()->Unset(HeroEffects::Stasis); }},
      {"no minor debuffs", [&] { foe->Effects()->Set(HeroEffects::Enchant_NoMinorDebuffs); },
       [&] { foe->Effects()->Unset(HeroEffects::Enchant_NoMinorDebuffs); }},
      {"an amount below 1", [] {}, [] {}},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    r.on();
    const int amount = std::string(r.name) == "an amount below 1" ? 0 : 2;
    std::make_shared<ApplyShockCommand>(foe->ID(), hero->ID(), amount, 1, nullptr, false)->StartCommandExecution();
    EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Shock, foe->ID()));
    r.off();
  }
  EXPECT_TRUE(shocked.empty());

  for (int i = 0; i < 2; ++i)
    std::make_shared<ApplyShockCommand>(foe->ID(), hero->ID(), 2, 1, nullptr, false)->StartCommandExecution();
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Shock, foe->ID()), 4);
  EXPECT_EQ(shocked, (std::vector<int>{2, 2}));
  for (size_t i = logMark; i < logs.size(); ++i) EXPECT_NE(logs[i].first, engine::LogType::Error) << logs[i].second;
}

}  // namespace
}  // namespace shock_test
