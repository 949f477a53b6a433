// The shield appliers cast by a player hero with a flat shield bonus of 2 on an ally hero: the
// shield that lands once the queued command has run, with each class's bonus or condition. The
// command runs the caster's formula again, so every landed amount carries the bonus once more.

#include <functional>
#include <memory>
#include <string>

#include "battle/card_logic.h"
#include "effects/resources/chi.h"
#include "effects/shields/shield_appliers.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "support/standing_projectiles.h"
#include "support/status_battle_scene.h"

namespace shield_appliers_test {
namespace {

class ShieldAppliersTest : public status_scene::StatusSceneTest {
 public:
  using StatusSceneTest::ally;
  using StatusSceneTest::hero;
  std::shared_ptr<CardLogic> card;

 protected:
  void SetUp() override {
    StatusSceneTest::SetUp();
    auto asset = std::make_shared<CardAsset>();
    asset->ID = "shield-applier-test-card";
    card = CardLogic::Create(asset, local(), hero);
    hero->Effects()->ShieldBonusFlat = 2;
    ASSERT_EQ(scene.local.slots[1]->Character(), ally);
  }

  std::unique_ptr<AbilityEffects> Cast(const std::string& name, int v1, int v2, int v3) {
    std::unique_ptr<AbilityEffects> effect = AbilityEffectsRegistry::Create(name);
    effect->Load(name, v1, v2, v3, card.get(), AffectedTargets::Single, ComboType::None, false);
    effect->Caster = hero;
    effect->Execute(scene.local.slots[1], true);
    return effect;
  }
};

struct Case {
  const char* name;
  int v1, v2, v3;
  std::function<void(ShieldAppliersTest&)> setUp;
  int target;  // the ally's shield afterwards
  int caster;  // the caster's
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
auto Nothing = [](ShieldAppliersTest&) {};
auto CasterFlag(HeroEffects flag) {
  return [flag](ShieldAppliersTest& t) { t.hero->Effects()->Set(flag); };
}

class ShieldAmounts : public ShieldAppliersTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ShieldAmounts, LandTheirRulesAmount) {
  const Case& c = GetParam();
  c.setUp(*this);
  Frame();
  Cast(c.name, c.v1, c.v2, c.v3);
  Settle();
  EXPECT_EQ(ally->Shield(), c.target);
  EXPECT_EQ(hero->Shield(), c.caster);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ShieldAmounts,
    ::testing::Values(
        Case{"ApplyShield", 5, 0, 0, Nothing, 7, 0}, Case{"ApplyShieldBonusIfNoShield", 3, 2, 0, Nothing, 8, 0},
        Case{"ApplyShieldBonusIfNoShield", 3, 2, 0,
             [](ShieldAppliersTest& t) { t.ally->AddShield(ShieldType::Direct_Shield, 1, 0); }, 6, 0},
        // Formula twice: 3 x 2 = 6, + 2 in the effect, + 2 in the command.
        Case{"ApplyShieldBonusHOT", 3, 2, 0,
             [](ShieldAppliersTest& t) { t.ally->Effects()->Set(HeroEffects::Regeneration); }, 10, 0},
        Case{"ApplyShieldBonusHOT", 3, 2, 0, Nothing, 7, 0},
        Case{"ApplyShieldBonusIfDash", 4, 3, 1, [](ShieldAppliersTest& t) { t.hero->Effects()->Dashed = true; }, 11, 0},
        Case{"ApplyShieldBonusIfDash", 4, 3, 0, [](ShieldAppliersTest& t) { t.hero->Effects()->Dashed = true; }, 20, 0},
        Case{"ApplyShieldBonusIfDash", 4, 3, 1, Nothing, 8, 0},
        // A multiplier of 0 still lands the command's own bonus.
        Case{"ApplyShieldBonusIfSwapped", 4, 0, 0, [](ShieldAppliersTest& t) { t.hero->Effects()->Swapped = true; }, 2,
             0},
        Case{"ApplyShieldBonusPerChi", 2, 3, 0,
             [](ShieldAppliersTest& t) {
               std::make_shared<ChiCommand>(t.hero, t.ally, 2, nullptr)->StartCommandExecution();
             },
             10, 0},
        Case{"ApplyShieldBonusPerFury", 2, 3, 0, [](ShieldAppliersTest& t) { t.hero->SetHeroFury(3); }, 13, 0},
        Case{"ApplyShieldBonusPerFury", 2, 3, 0,
             [](ShieldAppliersTest& t) {
               t.hero->SetHeroFury(1);
               t.card->SetCurrentAPCost(2);
             },
             4, 0},
        Case{"ApplyShieldBonusPerSpirit", 2, 3, 0, Nothing, 4, 0},
        Case{"ApplyShieldIfComboShield", 3, 2, 0, [](ShieldAppliersTest& t) { t.card->ComboActive = true; }, 7, 0},
        Case{"ApplyShieldIfComboShield", 3, 2, 0, Nothing, 5, 0},
        Case{"ApplyShieldIfComboDrawACard", 3, 2, 0, Nothing, 5, 0},
        Case{"ApplyShieldIfGuard", 4, 0, 0, CasterFlag(HeroEffects::StanceGuard), 0, 6},
        Case{"ApplyShieldIfGuard", 4, 0, 0, Nothing, 0, 0},
        Case{"ApplyShieldIfTargetedByTarget", 4, 0, 0, Nothing, 0, 0}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name) + "_" + std::to_string(i.index); });

// The low-health bonus holds at a health of exactly Value2 and not one above it.
TEST_F(ShieldAppliersTest, LowHealthBonusHoldsUpToTheThreshold) {
  const int health = ally->Health();
  Cast("ApplyArmorBonusLowHP", 3, health, 4);
  Settle();
  EXPECT_EQ(ally->Shield(), 11);
  ally->DestroyShield();
  Cast("ApplyArmorBonusLowHP", 3, health - 1, 4);
  Settle();
  EXPECT_EQ(ally->Shield(), 7);
}

TEST_F(ShieldAppliersTest, ArmourGoesToTheArmourNotTheShield) {
  ally->DestroyArmor();
  Cast("ApplyArmor", 5, 0, 0);
  Settle();
  EXPECT_EQ(ally->Armor(), 7);
  EXPECT_EQ(ally->Shield(), 0);
}

// The projectile carries the effect's own amount, before the command's formula, and plays only
// with the default visuals on.
TEST_F(ShieldAppliersTest, TheArmourProjectileShowsTheAppliersOwnAmount) {
  test_support::RegisterStandingProjectiles();
  test_support::Shots shots;
  Cast("ApplyShield", 5, 0, 0);
  Settle();
  EXPECT_EQ(ally->Shield(), 7);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].amount, 5);
  EXPECT_TRUE(shots[0].dtArmor);
  EXPECT_FALSE(shots[0].dtDamage || shots[0].dtHeal);

  std::unique_ptr<AbilityEffects> quiet = AbilityEffectsRegistry::Create("ApplyShield");
  quiet->Load("ApplyShield", 5, 0, 0, card.get(), AffectedTargets::Single, ComboType::None, false);
  quiet->Caster = hero;
  quiet->Execute(scene.local.slots[1], false);
  EXPECT_EQ(shots.size(), 1u);
}

TEST_F(ShieldAppliersTest, InstantlyLandsBeforeExecuteReturnsAndThePlainOneWaitsForTheQueue) {
  Cast("ApplyShieldInstantly", 5, 0, 0);
  EXPECT_EQ(ally->Shield(), 7);
  Cast("ApplyShield", 5, 0, 0);
  EXPECT_EQ(ally->Shield(), 7);
  Settle();
  EXPECT_EQ(ally->Shield(), 14);
}

// Conditions are judged when the effect runs: the hero that loses its regeneration before the
// command runs still gets the bonus, and each slot of a card gets its own amount.
TEST_F(ShieldAppliersTest, ConditionsAreJudgedWhenTheEffectRuns) {
  ally->Effects()->Set(HeroEffects::Regeneration);
  auto effect = Cast("ApplyShieldBonusHOT", 3, 2, 0);
  ally->Effects()->Unset(HeroEffects::Regeneration);
  EXPECT_EQ(static_cast<ModifiedArmorShieldApplier*>(effect.get())->ModifiedArmor(), 8);
  effect->Execute(scene.local.slots[0], true);  // the caster's own slot, without regeneration
  EXPECT_EQ(static_cast<ModifiedArmorShieldApplier*>(effect.get())->ModifiedArmor(), 5);
  Settle();
  EXPECT_EQ(ally->Shield(), 10);
  EXPECT_EQ(hero->Shield(), 7);
}

// Stands in for the Guard stance: a stance under its id.
struct GuardStance : BaseStatusEffect {
  EffectID Effect() const override { return EffectID::Stance_Guard; }
  EffectTypeID EffectType() const override { return EffectTypeID::Stance; }
};

TEST_F(ShieldAppliersTest, GuardConsumesTheStanceAtOnceWhenAsked) {
  hero->Effects()->Set(HeroEffects::StanceGuard);
  BaseStatusEffect::Add<GuardStance>(hero->ID(), hero->ID(), 1, 1, 0, false);
  Frame();
  Cast("ApplyShieldIfGuard", 4, 0, 1);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stance_Guard, hero->ID()));
  Settle();
  EXPECT_EQ(hero->Shield(), 6);
  EXPECT_EQ(ally->Shield(), 0);
}

}  // namespace
}  // namespace shield_appliers_test
