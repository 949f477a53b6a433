// The random debuff, the refresh, the shield of missing health and the stance switches on the small
// battle fixture: what each lands on which target, and what switches each off.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "effects/lasting_buffs/stances_and_auras.h"
#include "effects/shields/shield_area_appliers.h"
#include "effects/status_appliers/control_appliers.h"
#include "effects/status_appliers/heal_nullify_appliers.h"
#include "foundation/settings/settings.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"
#include "support/floating_text.h"

namespace appliers_test {
namespace {

class DebuffRefreshStanceTest : public EffectSceneTest {
 protected:
  void Apply(const std::string& cls, ICharacter* on, int v1, int v2 = 0, int v3 = 0) {
    auto card = MakeCard(cls, v1, v2, v3);
    cards.push_back(card);
    Fire(*card, Ally(0), SlotOf(on));
    Drain();
  }
  static bool Has(HeroVisual* h, HeroEffects f) { return h->Effects()->Has(f); }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(DebuffRefreshStanceTest, ARandomDebuffIsOneOfTheFiveOnHeroesOnly) {
  const EffectID five[] = {EffectID::Burn, EffectID::Bleed, EffectID::Poison, EffectID::Shock, EffectID::Hex};
  for (int round = 0; round < 4; ++round) {
    Apply("ApplyRandomDebuff", Foe(1), 2, 2);
    int landed = 0;
    for (EffectID id : five) {
      if (Stacks(Foe(1), id) == 2) ++landed;
      BaseStatusEffect::RemoveEffectFromObject(id, IdOf(Foe(1)), INT_MAX);
    }
    EXPECT_EQ(landed, 1);
    Drain();
  }
  Minion* wisp = Summon(enemy(), 1);
  Apply("ApplyRandomDebuff", wisp, 2, 2);
  Apply("ApplyRandomDebuff", Foe(2), 0, 2);
  for (EffectID id : five) {
    EXPECT_EQ(Stacks(wisp, id), 0);
    EXPECT_EQ(Stacks(Foe(2), id), 0);
  }
  EXPECT_EQ(NewErrors(), 0);
}

// Value1 1 refreshes the buffs, 2 the debuffs: a refresh that reaches a status calls its own
// Refresh; refreshing nothing changes nothing, and a hero in Stasis is told so.
TEST_F(DebuffRefreshStanceTest, RefreshReachesTheStatusesItsValueNames) {
  BaseStatusEffect::Add<StatusEffect_Burn>(IdOf(Ally(1)), IdOf(Foe(0)), 2, 3, 0, false);
  Frame();
  for (int v1 : {0, 1, 2, 3}) {
    SCOPED_TRACE(v1);
    Apply("ApplyRefresh", Ally(1), v1);
    EXPECT_EQ(Stacks(Ally(1), EffectID::Burn), 3);
  }
  EXPECT_EQ(NewErrors(), 0);
  RegisterDamageEffectsTemplates();
  Settings::SetLanguage(Localizer::Languages::English);
  Ally(2)->Effects()->Set(HeroEffects::Stasis);
  test_support::ClearFloatingTexts();
  Apply("ApplyRefresh", Ally(2), 1);
  const auto texts = test_support::FloatingTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "STASIS"), texts.end());
}

TEST_F(DebuffRefreshStanceTest, ShieldOfMissingHealthAndItsArmourForm) {
  struct Case {
    int health, maxHealth, v1, v3;
    int shield, armor;
  } cases[] = {
      {30, 45, 50, 0, 8, 0},   // 7.5 rounds to the even 8
      {45, 45, 50, 0, 0, 0},   // full health: nothing missing
      {20, 45, 6, 50, 0, 6},   // 44 % health, at most 50 %: the armour
      {40, 45, 6, 50, 0, 0},   // 89 % health: above the threshold, nothing
      {45, 45, 6, 100, 0, 6},  // every health is at most 100 %
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.health) + " with " + std::to_string(c.v3));
    HeroVisual* h = Ally(1);
    h->heroAsset->MaxHealth = c.maxHealth;
    h->SetHealth(c.health);
    ASSERT_EQ(h->MaxHealth(), c.maxHealth);
    h->DestroyShield();
    h->AddArmor(ShieldType::Direct_Armor, -h->Armor(), 0);
    Apply("ApplyShieldMissingHP", h, c.v1, 0, c.v3);
    EXPECT_EQ(h->Shield(), c.shield);
    EXPECT_EQ(h->Armor(), c.armor);
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(DebuffRefreshStanceTest, TheSwitchesMoveAHeroBetweenItsStances) {
  RegisterDamageEffectsTemplates();
  Settings::SetLanguage(Localizer::Languages::English);
  auto switched = [] {
    const auto texts = test_support::FloatingTexts();
    return std::count(texts.begin(), texts.end(), "Switch Stance");
  };
  HeroVisual* h = Ally(1);
  // In neither stance: no switch and no guard.
  Apply("ApplySwitchStanceGuardStrike", h, 1);
  Apply("ApplyStanceGuardIfStrike", h, 2, 2);
  EXPECT_FALSE(Has(h, HeroEffects::StanceGuard));
  EXPECT_FALSE(Has(h, HeroEffects::StanceStrike));
  EXPECT_EQ(switched(), 0);

  Apply("ApplyStanceStrike", h, 1);
  Apply("ApplyStanceGuardIfStrike", h, 2, 2);
  EXPECT_TRUE(Has(h, HeroEffects::StanceGuard));
  EXPECT_FALSE(Has(h, HeroEffects::StanceStrike));
  EXPECT_EQ(Stacks(h, EffectID::Stance_Guard), 2);
  Apply("ApplyStanceGuardIfStrike", h, 2, 2);  // in Guard already: nothing more
  EXPECT_EQ(Stacks(h, EffectID::Stance_Guard), 2);

  Apply("ApplySwitchStanceGuardStrike", h, 5);
  EXPECT_TRUE(Has(h, HeroEffects::StanceStrike));
  EXPECT_EQ(Stacks(h, EffectID::Stance_Strike), 1);
  EXPECT_EQ(switched(), 1);
  Apply("ApplySwitchStanceGuardStrike", h, 5);
  EXPECT_TRUE(Has(h, HeroEffects::StanceGuard));
  EXPECT_EQ(switched(), 2);

  // A minion is no hero: nothing.
  Minion* wisp = Summon(local(), 1);
  // Nightfall takes a minion too.
  Apply("ApplyNightfall", wisp, 2);
  EXPECT_EQ(Stacks(wisp, EffectID::Nightfall), 2);
  Apply("ApplyStanceStrike", wisp, 1);
  Apply("ApplySwitchStanceGuardStrike", wisp, 1);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stance_Guard, IdOf(wisp)));
  EXPECT_EQ(switched(), 2);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
