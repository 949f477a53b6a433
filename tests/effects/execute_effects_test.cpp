// The execute and lose-health effects on the small battle fixture: who is executed, what the
// caster is paid, and health taken past every defence.

#include <gtest/gtest.h>

#include <string>

#include "appliers_scene_support.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "foundation/assets/hero_asset.h"

namespace appliers_test {
namespace {

class ExecuteEffectsTest : public EffectSceneTest {
 protected:
  void Cast(const std::string& cls, BoardSlot* at, int v1, int v2 = 0) {
    auto card = MakeCard(cls, v1, v2);
    cards.push_back(card);
    Fire(*card, Ally(0), at);
    Drain();
  }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

TEST_F(ExecuteEffectsTest, AHeroAtAQuarterOfItsHealthFallsUnlessItIsExempt) {
  enum Stage { Plain, Boss, Shard, ShardLike, Stasis };
  struct Row {
    const char* cls;
    int overQuarter;  // health points above a quarter of the maximum (rounded down)
    Stage stage;
    bool dies;
  };
  const std::vector<Row> rows = {
      {"AbilityExecute", 0, Plain, true},
      {"AbilityExecute", 1, Plain, false},
      {"AbilityExecuteIfKillGainAP", 0, Plain, true},
      {"AbilityExecute", -1, Boss, false},
      {"AbilityExecute", -1, Shard, false},
      {"AbilityExecute", -1, ShardLike, true},
      {"AbilityExecute", -1, Stasis, false},
  };
  for (const Row& r : rows) {
    HeroVisual* foe = Foe(1);
    if (foe->IsDead()) foe->Revive(1.0f, 0, false, false, 0, false);  // a fresh target each row
    const int health = foe->MaxHealth() / 4 + r.overQuarter;
    foe->SetHealth(health);
    const std::string name = foe->heroAsset->name;
    const bool boss = foe->heroAsset->IsBoss;
    foe->heroAsset->IsBoss = r.stage == Boss;
    if (r.stage == Shard) foe->heroAsset->name = "Breach Shard";
    if (r.stage == ShardLike) foe->heroAsset->name = "Breach Shard Fragment";
    if (r.stage == Stasis) foe->Effects()->Set(HeroEffects::Stasis);
    Ally(0)->SetHeroAP(0);
    Cast(r.cls, FoeSlot(1), 0, 2);
    EXPECT_EQ(foe->IsDead(), r.dies) << r.cls << " at " << health << " stage " << r.stage;
    EXPECT_EQ(Ally(0)->HeroAP(), r.dies ? 2 : 0) << r.cls << " stage " << r.stage;
    EXPECT_EQ(foe->Health(), r.dies ? 0 : health) << r.stage;
    foe->heroAsset->name = name;
    foe->heroAsset->IsBoss = boss;
    foe->Effects()->Unset(HeroEffects::Stasis);
  }
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ExecuteEffectsTest, HealthIsLostPastEveryDefenceAndTheAPStaysWithinItsMaximum) {
  Ally(1)->SetShield(4);
  Ally(1)->SetArmor(3);
  Ally(1)->SetHealth(20);
  Cast("AbilityLoseHealth", AllySlot(1), 5);
  EXPECT_EQ(Ally(1)->Health(), 15);
  EXPECT_EQ(Ally(1)->Shield(), 4);
  EXPECT_EQ(Ally(1)->Armor(), 3);
  // A minion loses nothing; a blow of the whole health kills.
  Minion* m = Summon(enemy(), 0, 10);
  Cast("AbilityLoseHealth", scene.enemy.slots[3], 5);
  EXPECT_EQ(m->Health(), 10);
  Foe(2)->SetHealth(4);
  Cast("AbilityLoseHealth", FoeSlot(2), 4);
  EXPECT_TRUE(Foe(2)->IsDead());
  // The pay never lifts the caster past its maximum.
  Foe(0)->SetHealth(1);
  Ally(0)->SetHeroAP(Ally(0)->MaxHeroAP);
  Cast("AbilityExecute", FoeSlot(0), 0, 3);
  EXPECT_TRUE(Foe(0)->IsDead());
  EXPECT_EQ(Ally(0)->HeroAP(), Ally(0)->MaxHeroAP);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
