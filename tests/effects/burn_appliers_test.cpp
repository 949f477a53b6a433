// The burn and damage-over-time appliers cast by a player hero at the middle enemy hero: the
// stacks each class's rule puts on the target and its row neighbours once the queued commands
// have run, and what ApplyBurnCommand refuses.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/card_logic.h"
#include "board/hand_visual.h"
#include "board/one_card_manager.h"
#include "commands/burn_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/burn_appliers.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "status/over_time_status_effects.h"
#include "support/standing_projectiles.h"
#include "support/status_battle_scene.h"

namespace burn_appliers_test {
namespace {

// Casts burn and damage-over-time effects from the player's hero at an enemy slot and compares the
// stacks that end up on the enemy row. Cast builds an effect by its registered name and executes
// it directly; most of the outcome waits in the command queue until Settle, so checks placed
// before Settle see only what the effect does at once. BurnAmounts runs a table of classes through
// that path, while the single tests cover area activation, the hand, projectiles, the caster's
// shield and ApplyBurnCommand itself.
class BurnAppliersTest : public status_scene::StatusSceneTest {
 public:
  // The table's set-up steps reach these.
  using StatusSceneTest::foe;
  using StatusSceneTest::hero;
  using StatusSceneTest::scene;
  // Effects are loaded with a raw pointer to this card, so the fixture has to own it for the whole
  // test.
  std::shared_ptr<CardLogic> card;

 protected:
  void SetUp() override {
    StatusSceneTest::SetUp();
    for (HeroVisual* h : {scene.enemy.hero[2]}) {
      h->DestroyArmor();
      h->DestroyWard();
      h->DestroyShield();
    }
    // Each test gets its own asset and card, so a ComboActive or Channeled flag set by one cannot
    // leak into another.
    auto asset = std::make_shared<CardAsset>();
    asset->ID = "burn-applier-test-card";
    card = CardLogic::Create(asset, local(), hero);
  }

  HeroVisual* Enemy(int i) const { return scene.enemy.hero[i]; }
  BoardSlot* SlotOf(int i) const { return scene.enemy.slots[i]; }

  // The burn and the damage over time on the three enemy heroes.
  std::array<int, 3> Stacks(EffectID id) const {
    // All three heroes are returned in row order, so one comparison also proves that nothing
    // landed where a 0 is expected.
    return {BaseStatusEffect::GetStackCount(id, Enemy(0)->ID()), BaseStatusEffect::GetStackCount(id, Enemy(1)->ID()),
            BaseStatusEffect::GetStackCount(id, Enemy(2)->ID())};
  }

  // The cast is always Single, so stacks on the neighbours come from the class's own rule and not
  // from area targeting.
  void Cast(const std::string& name, int v1, int v2, int v3, int slot = 1) {
    // The effect is destroyed when this call returns, before Settle runs what it queued, so queued
    // commands must not refer back to it.
    std::unique_ptr<AbilityEffects> effect = AbilityEffectsRegistry::Create(name);
    effect->Load(name, v1, v2, v3, card.get(), AffectedTargets::Single, ComboType::Elemental, false);
    // Execute is called without going through ActivateEffect, which is given the caster as an
    // argument, so here it has to be set by hand.
    effect->Caster = hero;
    effect->Execute(SlotOf(slot), true);
  }
};

// The expected stacks are totals after the cast, including whatever setUp placed beforehand.
struct Case {
  const char* name;
  int v1, v2, v3;
  std::function<void(BurnAppliersTest&)> setUp;
  std::array<int, 3> burn;
  std::array<int, 3> dot;
};
// GoogleTest finds this overload by its name and signature. Without it a failing case would be
// printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Goes straight to the status base with the foe as source, so the rules of ApplyBurnCommand play
// no part in the set-up.
void Burn(BurnAppliersTest& t, int enemy, int amount) {
  BaseStatusEffect::Add<StatusEffect_Burn>(t.scene.enemy.hero[enemy]->ID(), t.foe->ID(), 1, amount, 0, false);
}
void Dot(BurnAppliersTest& t, int enemy, int amount) {
  BaseStatusEffect::Add<StatusEffect_DOT>(t.scene.enemy.hero[enemy]->ID(), t.foe->ID(), 1, amount, 0, false);
}
// The test calls setUp unconditionally, and an empty std::function would throw there, so cases
// without a set-up need a real callable.
auto Nothing = [](BurnAppliersTest&) {};

class BurnAmounts : public BurnAppliersTest, public ::testing::WithParamInterface<Case> {};

TEST_P(BurnAmounts, PutTheirRulesAmountOnTheirTargets) {
  const Case& c = GetParam();
  c.setUp(*this);
  Frame();  // statuses set up beforehand begin, and set their flags
  Cast(c.name, c.v1, c.v2, c.v3);
  Settle();
  // Both statuses are compared in every case, so a class that applied the wrong one of the two
  // would fail as well.
  EXPECT_EQ(Stacks(EffectID::Burn), c.burn);
  EXPECT_EQ(Stacks(EffectID::DOT), c.dot);
}

// Some classes appear with and without their condition, because the fallback differs:
// ApplyBurnBonusIfCombo gives 3 + 2 = 5 with the combo and still 3 without it, while ApplyBurnMult
// turns a burn of 5 into 10 and leaves an unburned target at 0, its first value of 9 playing no
// part. The index in the generated test name keeps such repeated classes apart, since GoogleTest
// requires unique names.
INSTANTIATE_TEST_SUITE_P(
    Classes, BurnAmounts,
    ::testing::Values(
        Case{"ApplyBurn", 3, 2, 0, Nothing, {0, 3, 0}, {0, 0, 0}},
        Case{"ApplyBurnBonusIfCombo",
             3,
             2,
             0,
             [](BurnAppliersTest& t) { t.card->ComboActive = true; },
             {0, 5, 0},
             {0, 0, 0}},
        Case{"ApplyBurnBonusIfCombo", 3, 2, 0, Nothing, {0, 3, 0}, {0, 0, 0}},
        Case{"ApplyBurnCurrentToAdjacent", 2, 4, 0, [](BurnAppliersTest& t) { Burn(t, 1, 3); }, {4, 3, 4}, {0, 0, 0}},
        Case{"ApplyBurnCurrentToAdjacent", 2, 4, 0, Nothing, {0, 0, 0}, {0, 0, 0}},
        Case{"ApplyBurnMult", 9, 2, 0, [](BurnAppliersTest& t) { Burn(t, 1, 5); }, {0, 10, 0}, {0, 0, 0}},
        Case{"ApplyBurnMult", 9, 2, 0, Nothing, {0, 0, 0}, {0, 0, 0}},
        Case{"ApplyBurnPerFury",
             2,
             1,
             0,
             [](BurnAppliersTest& t) { t.scene.enemy.hero[1]->SetHeroFury(3); },
             {0, 4, 0},
             {0, 0, 0}},
        Case{"ApplyBurnPerPower", 3, 0, 0, Nothing, {0, 3, 0}, {0, 0, 0}},
        Case{"ApplyBurnPerSelfBurn",
             2,
             0,
             1,
             [](BurnAppliersTest& t) {
               // This burn belongs on the caster, which the Burn helper cannot reach, as it
               // addresses enemy heroes only.
               BaseStatusEffect::Add<StatusEffect_Burn>(t.hero->ID(), t.foe->ID(), 1, 2, 0, false);
             },
             {0, 6, 0},
             {0, 0, 0}},
        Case{"ApplyBurnSplashIfPower",
             2,
             1,
             0,
             [](BurnAppliersTest& t) { t.hero->Effects()->Set(HeroEffects::Power); },
             {2, 2, 2},
             {0, 0, 0}},
        Case{"ApplyBurnSplashIfPower", 2, 1, 0, Nothing, {0, 2, 0}, {0, 0, 0}},
        Case{"ApplyBurnPerShieldSplash",
             0,
             0,
             1,
             [](BurnAppliersTest& t) { t.hero->AddShield(ShieldType::Direct_Shield, 6, t.hero->ID()); },
             {6, 6, 6},
             {0, 0, 0}},
        Case{"ApplyBurnPerShieldSplash", 0, 0, 1, Nothing, {0, 0, 0}, {0, 0, 0}},
        Case{"ApplyBurnPerAllMinions", 3, 1, 0, Nothing, {0, 0, 0}, {0, 0, 0}},
        Case{"ApplyBurnPerDevotion", 3, 1, 0, Nothing, {0, 0, 0}, {0, 0, 0}},
        Case{"ApplyBurnIfMinionInLane", 3, 1, 0, Nothing, {0, 0, 0}, {0, 0, 0}},
        Case{"ApplyBurnMultIfMinionInLane", 3, 2, 0, Nothing, {0, 3, 0}, {0, 0, 0}},
        Case{"ApplyDOT", 4, 2, 0, Nothing, {0, 0, 0}, {0, 4, 0}},
        Case{"ApplyDOTExtraMinions", 3, 2, 0, Nothing, {0, 0, 0}, {0, 6, 0}},
        Case{"ApplyDOTMult", 9, 2, 0, [](BurnAppliersTest& t) { Dot(t, 1, 5); }, {0, 0, 0}, {0, 10, 0}},
        Case{"ApplyDOTMult", 9, 2, 0, Nothing, {0, 0, 0}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name) + "_" + std::to_string(i.index); });

// Through the card-effect base's own activation: an area cast at the middle enemy gives each of
// the three its full amount.
TEST_F(BurnAppliersTest, AnAreaActivationGivesEveryTargetTheFullAmount) {
  std::unique_ptr<AbilityEffects> effect = AbilityEffectsRegistry::Create("ApplyDOT");
  effect->Load("ApplyDOT", 4, 2, 0, card.get(), AffectedTargets::AOE, ComboType::None, false);
  effect->ActivateEffect(4, 2, 0, Enemy(1), hero, false, card.get(), AffectedTargets::AOE, ComboType::None, false);
  Settle();
  EXPECT_EQ(Stacks(EffectID::DOT), (std::array<int, 3>{4, 4, 4}));
  // The arguments given here win over those given to Load: the first value is now 3 and the cast
  // is Single, so only the first hero grows, 4 + 3 = 7, and the others stay at 4.
  effect->ActivateEffect(3, 2, 0, Enemy(0), hero, false, card.get(), AffectedTargets::Single, ComboType::None, false);
  Settle();
  EXPECT_EQ(Stacks(EffectID::DOT), (std::array<int, 3>{7, 4, 4}));
}

TEST_F(BurnAppliersTest, PerElementalCardCountsTheElementalCardsInTheCastersHand) {
  ASSERT_FALSE(hero->handVis);
  hero->handVis = engine::GameObject::Create("hand")->AddComponent<HandVisual>();
  // The Light card between the two Elemental ones shows that the count goes by school and not by
  // the size of the hand.
  for (ComboType school : {ComboType::Elemental, ComboType::Light, ComboType::Elemental}) {
    engine::GameObject* go = engine::GameObject::Create("held card");
    auto asset = std::make_shared<CardAsset>();
    asset->comboType = school;
    go->AddComponent<OneCardManager>()->cardAsset = asset;
    hero->handVis->CardsInHand.push_back(go);
  }
  Cast("ApplyBurnPerElementalCardInHand", 3, 0, 0);
  Settle();
  EXPECT_EQ(Stacks(EffectID::Burn)[1], 8);
  // Leaves the hero without a hand again, as the fixture built it, before tear-down begins.
  hero->handVis = nullptr;
}

// A channelled card's burn shows no projectile; the burn lands all the same.
TEST_F(BurnAppliersTest, AChannelledBurnShowsNoProjectile) {
  test_support::RegisterStandingProjectiles();
  test_support::Shots shots;
  Cast("ApplyBurn", 3, 1, 0);
  // Checked before Settle: the projectile is launched while the effect executes, not when the burn
  // lands.
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].amount, 3);
  card->CardAsset->Channeled = true;
  Cast("ApplyBurn", 2, 1, 0);
  // The one shot counted here is still that of the first cast.
  EXPECT_EQ(shots.size(), 1u);
  Settle();
  // Both casts landed, 3 + 2 = 5, so the channelled one lost its projectile but not its burn.
  EXPECT_EQ(Stacks(EffectID::Burn)[1], 5);
}

TEST_F(BurnAppliersTest, PerShieldSplashSpendsTheCastersShieldAtOnce) {
  hero->AddShield(ShieldType::Direct_Shield, 6, hero->ID());
  Cast("ApplyBurnPerShieldSplash", 0, 0, 1);
  // With no Settle in between, this shows that the shield is spent during the cast itself and not
  // by a queued command.
  EXPECT_EQ(hero->Shield(), 0);
}

TEST_F(BurnAppliersTest, AndShieldSelfPerBurnBurnsAtOnceThenShieldsTheCasterByTheNewTotal) {
  Burn(*this, 1, 2);
  Frame();
  // The 2 already burning and the 3 added make 5, and 5 x 2 = 10 is cut to the cap of 5. A shield
  // counted on the earlier burn alone would be 2 x 2 = 4, below the cap, so the two readings can
  // be told apart.
  Cast("ApplyBurnAndShieldSelfPerBurn", 3, 2, 5);
  EXPECT_EQ(Stacks(EffectID::Burn)[1], 5);  // on the target before the effect returns
  EXPECT_EQ(hero->Shield(), 0);
  Settle();
  EXPECT_EQ(hero->Shield(), 5);  // 5 x 2 clamped to 5
}

TEST_F(BurnAppliersTest, TheBurnCommandRefusesAndCountsOnlyBurnsThatHappen) {
  std::vector<int> burned;
  // Collects the amount of each burn reported, which is how the test tells a refused burn from one
  // that happened.
  EventBurned::Subcribe(EventBurned::Handler([&](void*, EventBurned& e) { burned.push_back(e.Amount); }));
  struct Refusal {
    const char* name;
    std::function<void()> on, off;
  };
  HeroVisual* target = Enemy(1);
  const Refusal refusals[] = {
      {"stasis", [&] { target->Effects()->Set(HeroEffects::Stasis); },
       [&] { target->Effects()->Unset(HeroEffects::Stasis); }},
      {"no minor debuffs", [&] { target->Effects()->Set(HeroEffects::Enchant_NoMinorDebuffs); },
       [&] { target->Effects()->Unset(HeroEffects::Enchant_NoMinorDebuffs); }},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    r.on();
    // The command is started directly instead of being queued, so its result can be checked on the
    // very next line.
    std::make_shared<ApplyBurnCommand>(target->ID(), hero->ID(), 3, 1, nullptr, false)->StartCommandExecution();
    EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Burn, target->ID()));
    // The flag is cleared before the next round, so each refusal is caused by its own flag alone.
    r.off();
  }
  // An amount the status base refuses adds no burn and is not reported as one.
  std::make_shared<ApplyBurnCommand>(target->ID(), hero->ID(), -2, 1, nullptr, false)->StartCommandExecution();
  // Covers both flags and the negative amount, as nothing has cleared the list since the
  // subscription.
  EXPECT_TRUE(burned.empty());

  // The caster's Phoenix Pendant adds its extra burn.
  auto pendantRecord = std::make_shared<ArtifactAsset>();
  pendantRecord->name = "Phoenix Pendant";
  pendantRecord->PassiveBonuses.push_back(
      {Artifact::Stat::Custom, Artifact::BoostType::Script, "Artifact_PhoenixPendant"});
  // The first bonus names the script, and this second entry carries the number it adds: 3 + 2 = 5.
  pendantRecord->PassiveBonuses.push_back({Artifact::Stat::Ignore, Artifact::BoostType::Flat, "2"});
  // Holds a raw pointer to the record, so the record must outlive it. Being declared later, the
  // pendant is destroyed first.
  Artifact_PhoenixPendant pendant(hero, pendantRecord.get());
  std::make_shared<ApplyBurnCommand>(target->ID(), hero->ID(), 3, 1, nullptr, false)->StartCommandExecution();
  EXPECT_EQ(Stacks(EffectID::Burn)[1], 5);
  // The event reports the amount with the pendant's bonus included, and reports it once.
  EXPECT_EQ(burned, std::vector<int>{5});
}

}  // namespace
}  // namespace burn_appliers_test
