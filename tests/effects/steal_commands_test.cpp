// The splash, minion and shield steals on the small battle fixture: which hit each reads (only the
// caster's own for the splash, the last one whoever dealt it for the others), the share, and the
// refusals.

#include <gtest/gtest.h>

#include <memory>

#include "appliers_scene_support.h"
#include "battle/calculate.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/lifesteal_command.h"

namespace appliers_test {
namespace {

class StealTest : public EffectSceneTest {
 protected:
  // Hits land whole on health.
  void SetUp() override {
    EffectSceneTest::SetUp();
    for (int lane = 0; lane < 3; ++lane)
      for (HeroVisual* h : {Ally(lane), Foe(lane)}) {
        h->DestroyArmor();
        h->DestroyWard();
        h->DestroyShield();
      }
  }
  void Hit(ICharacter* target, ICharacter* dealer, int amount) {
    DealDamageCommand(DamageSource::Direct, ComboType::None, IdOf(target), IdOf(dealer), amount, false, nullptr, false,
                      false, false)
        .StartCommandExecution();
  }
  static int Missing(HeroVisual* h) { return h->MaxHealth() - h->Health(); }
};

TEST_F(StealTest, TheSplashHealsTheCastersRowAlikeOnlyForItsOwnLastHit) {
  for (HeroVisual* h : {Ally(0), Ally(1), Ally(2)}) h->SetHealth(h->MaxHealth() - 10);
  Hit(Foe(1), Ally(1), 7);
  std::make_shared<ApplyLifestealSplashCommand>(ComboType::None, Foe(1), Ally(1), 0, 50, nullptr, false)
      ->StartCommandExecution();
  Drain();
  for (HeroVisual* h : {Ally(0), Ally(1), Ally(2)}) EXPECT_EQ(Missing(h), 7) << h->Name();  // floor(3.5)
  // Another hit in between: the caster's last hit is no longer the record.
  Hit(Foe(1), Ally(0), 4);
  std::make_shared<ApplyLifestealSplashCommand>(ComboType::None, Foe(1), Ally(1), 0, 0, nullptr, false)
      ->StartCommandExecution();
  Drain();
  EXPECT_EQ(Missing(Ally(1)), 7);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(StealTest, TheMinionStealHealsTheMinionInTheCastersLaneFromWhateverHitLast) {
  Minion* wisp = Summon(local(), 2, 20);
  wisp->SetHealth(5);
  Hit(Foe(2), Foe(0), 6);  // not the caster's hit
  std::make_shared<ApplyLifestealToMinionCommand>(ComboType::None, Foe(2), Ally(2), 0, 50, nullptr, false)
      ->StartCommandExecution();
  Drain();
  EXPECT_EQ(wisp->Health(), 8);
  // No minion in the caster's lane: nothing, and nothing goes wrong.
  std::make_shared<ApplyLifestealToMinionCommand>(ComboType::None, Foe(2), Ally(0), 0, 0, nullptr, false)
      ->StartCommandExecution();
  Drain();
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(StealTest, TheShieldStealGivesAShareOfTheLastHitOrItsFixedAmountAtOnce) {
  struct Case {
    const char* name;
    int amount, percent;
    bool intellect;
    int gained;  // -1: through the armour formula
  };
  const Case cases[] = {
      {"half of 9, rounded down", 3, 50, false, 4},
      {"percent 0: the fixed amount", 3, 0, false, 3},
      {"through the armour formula", 3, 0, true, -1},
  };
  Hit(Foe(0), Foe(1), 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ally(0)->DestroyShield();
    std::make_shared<ApplyShieldstealCommand>(ComboType::None, Foe(0), Ally(0), c.amount, c.percent, nullptr,
                                              c.intellect)
        ->StartCommandExecution();
    const int expected = c.gained >= 0
                             ? c.gained
                             : Calculate::Armor(ShieldType::Direct_Shield, ComboType::None, Ally(0), Ally(0), c.amount);
    EXPECT_EQ(Ally(0)->Shield(), expected);
  }
  // A target in Stasis: "STASIS" and no shield.
  Ally(0)->DestroyShield();
  Foe(0)->Effects()->Set(HeroEffects::Stasis);
  std::make_shared<ApplyShieldstealCommand>(ComboType::None, Foe(0), Ally(0), 3, 0, nullptr, false)
      ->StartCommandExecution();
  EXPECT_EQ(Ally(0)->Shield(), 0);
  Foe(0)->Effects()->Unset(HeroEffects::Stasis);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
