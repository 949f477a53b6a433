// The defensive statuses in the small battle: what an absorb does with what it stored when it
// ends, and what the channelled twins do to their hero as they begin and end.

#include <memory>

#include "effects/appliers_scene_support.h"
#include "status/defensive_status_effects.h"

namespace defensive_test {
namespace {

using DefensiveTest = appliers_test::EffectSceneTest;

// The plain absorb drops what it stored; the channelled one turns it into armour.
TEST_F(DefensiveTest, AnAbsorbDropsItsStoreAndAChannelledOneArmoursTheHero) {
  struct Row {
    const char* name;
    bool channelled;
    int armourGained;
  };
  for (const Row& r : {Row{"plain", false, 0}, Row{"channelled", true, 12}}) {
    SCOPED_TRACE(r.name);
    HeroVisual* hero = Ally(0);
    hero->DestroyArmor();
    if (r.channelled)
      BaseStatusEffect::Add<StatusEffect_Absorb_Channeled>(hero->ID(), hero->ID(), 1, 1, CardLogic::NO_CARD, false);
    else BaseStatusEffect::Add<StatusEffect_Absorb>(hero->ID(), hero->ID(), 1, 1, CardLogic::NO_CARD, false);
    Frame();
    ASSERT_TRUE(hero->Effects()->Has(HeroEffects::Absorb));
    const int health = hero->Health();
    hero->Damage(DamageSource::Direct, ComboType::None, 12, Foe(0)->ID(), false, false);
    EXPECT_EQ(hero->Health(), health);
    EXPECT_EQ(hero->absorbedDamage, 12);
    BaseStatusEffect::RemoveAllFromObject(hero->ID());
    EXPECT_FALSE(hero->Effects()->Has(HeroEffects::Absorb));
    EXPECT_EQ(hero->absorbedDamage, 0);
    EXPECT_EQ(hero->Armor(), r.armourGained);
    Drain();
  }
  EXPECT_EQ(NewErrors(), 0);
}

// A channelled immunity stops its hero's own cast as it begins.
TEST_F(DefensiveTest, AChannelledImmunityStopsTheHerosCast) {
  HeroVisual* hero = Ally(1);
  hero->casting = true;
  BaseStatusEffect::Add<StatusEffect_Immune_Channeled>(hero->ID(), hero->ID(), 1, 1, CardLogic::NO_CARD, false);
  Frame();
  EXPECT_FALSE(hero->casting);
  EXPECT_TRUE(hero->Effects()->Has(HeroEffects::Immune));
  Drain();
}

}  // namespace
}  // namespace defensive_test
