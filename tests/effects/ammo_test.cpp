// Ammo on battle heroes: what gives it, what spends it (a bullet card's release, the PerAmmo
// effects) and what a spend does besides lowering the stock.

#include <memory>

#include "artifacts/artifact_flag_scripts.h"
#include "commands/damage_commands.h"
#include "effects/appliers_scene_support.h"
#include "effects/resources/ammo.h"

namespace ammo_test {
namespace {

using AmmoTest = appliers_test::EffectSceneTest;

int AmmoOf(ICharacter* c) {
  StatusEffect_Ammo* ammo = StatusEffect_Ammo::Of(c);
  return ammo ? ammo->Amount() : -100;
}

// The appliers give ammo to heroes only, whatever their state, and it stacks; the if-none
// applier gives it only to a caster holding at most Value2.
TEST_F(AmmoTest, TheAppliersGiveAHeroAmmoThatStacks) {
  HeroVisual* hero = Ally(0);
  auto give = MakeCard("ApplyAmmo", 3);
  Fire(*give, hero, AllySlot(0), false);
  Drain();
  EXPECT_EQ(AmmoOf(hero), 3);
  EXPECT_TRUE(hero->Effects()->Has(HeroEffects::Ammo));
  hero->Effects()->Set(HeroEffects::Stasis);  // no stasis test
  Fire(*give, hero, AllySlot(0), false);
  Drain();
  hero->Effects()->Unset(HeroEffects::Stasis);
  EXPECT_EQ(AmmoOf(hero), 6);

  Minion* minion = Summon(local(), 1);
  Fire(*give, hero, AllySlot(4), false);
  Drain();
  EXPECT_EQ(StatusEffect_Ammo::Of(minion), nullptr);

  // With Value2 0: only a caster with no ammo (or none left) gets more.
  auto ifNone = MakeCard("ApplyAmmoIfNoAmmo", 2, 0, 0, ComboType::None, AffectedTargets::Single, Ally(1));
  Fire(*ifNone, Ally(1), AllySlot(1), false);
  Drain();
  EXPECT_EQ(AmmoOf(Ally(1)), 2);
  StatusEffect_Ammo::Of(Ally(1))->SpendAmmo(1);
  Fire(*ifNone, Ally(1), AllySlot(1), false);
  Drain();
  EXPECT_EQ(AmmoOf(Ally(1)), 1);
  StatusEffect_Ammo::Of(Ally(1))->SpendAmmo(1);
  Fire(*ifNone, Ally(1), AllySlot(1), false);
  Drain();
  EXPECT_EQ(AmmoOf(Ally(1)), 2);
  EXPECT_EQ(NewErrors(), 0);
}

// A spend lowers the stock by exactly its cost, below 0 if need be, and the status stays; the
// Shadowslinger cap shields its hero each time the stock falls below 1; a ghost round is used
// instead of ammo.
TEST_F(AmmoTest, ASpendLowersTheStockAndTheCapShieldsAnEmptyHero) {
  HeroVisual* hero = Ally(0);
  std::make_shared<ApplyAmmoCommand>(hero, hero, 3, nullptr)->StartCommandExecution();
  Frame();
  StatusEffect_Ammo* ammo = StatusEffect_Ammo::Of(hero);
  ASSERT_NE(ammo, nullptr);
  Equip<Artifact_ShadowslingerCap>(hero, "Artifact_ShadowslingerCap", "4");
  hero->DestroyShield();

  ammo->SpendAmmo(2);
  EXPECT_EQ(ammo->Amount(), 1);
  Drain();
  EXPECT_EQ(hero->Shield(), 0);
  ammo->SpendAmmo(2);
  EXPECT_EQ(ammo->Amount(), -1);
  EXPECT_EQ(StatusEffect_Ammo::Of(hero), ammo);
  Drain();
  EXPECT_GT(hero->Shield(), 0);

  hero->Effects()->Set(HeroEffects::GhostRound);
  ammo->SpendAmmo(5);
  EXPECT_EQ(ammo->Amount(), -1);
  hero->Effects()->Unset(HeroEffects::GhostRound);
  EXPECT_EQ(NewErrors(), 0);
}

// DealDamagePerAmmo spends the ammo its card recorded once per target when Value3 asks for it.
TEST_F(AmmoTest, PerAmmoDamageSpendsWhatItsCardRecorded) {
  HeroVisual* hero = Ally(0);
  std::make_shared<ApplyAmmoCommand>(hero, hero, 5, nullptr)->StartCommandExecution();
  Frame();
  for (int value3 : {0, 1}) {
    SCOPED_TRACE(value3);
    auto shot = MakeCard("DealDamagePerAmmo", 1, 0, value3);
    shot->SetAmmoUsed(2);
    const int before = AmmoOf(hero);
    Fire(*shot, hero, FoeSlot(0), false);
    Drain();
    EXPECT_EQ(AmmoOf(hero), before - (value3 > 0 ? 2 : 0));
  }
}

}  // namespace
}  // namespace ammo_test
