// The shield appliers beyond the common form on the small battle fixture (its heroes have no shield
// bonuses, so the formula leaves amounts as they are), fired through the card-effect framework by
// a local hero: the shield or armour that lands on whom, what a class spends beside it, and the
// classes that reach a row, the caster's neighbours or its minions.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "appliers_scene_support.h"
#include "battle/hero_effects.h"
#include "battle/minion.h"
#include "effects/resources/chi.h"
#include "effects/statuses/hex_effects.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"
#include "status/shock_status_effect.h"

namespace appliers_test {
namespace {

template <EffectID Id, EffectTypeID Type = EffectTypeID::Buff>
struct TestStacks : BaseStatusEffect {
  EffectID Effect() const override { return Id; }
  EffectTypeID EffectType() const override { return Type; }
};

class ShieldCountTest : public EffectSceneTest {
 public:
  using EffectSceneTest::Hand;
  HeroVisual* Me() const { return Ally(0); }
  HeroVisual* Mate() const { return Ally(1); }
  HeroVisual* Enemy() const { return Foe(1); }

  template <class S>
  void Give(ICharacter* c, int stacks) {
    BaseStatusEffect::Add<S>(IdOf(c), IdOf(Me()), 1, stacks, 0, false);
    Frame();
  }
  static int Stacks(ICharacter* c, EffectID id) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }

  std::shared_ptr<CardLogic> card;

 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    for (HeroVisual* h : {Me(), Mate()}) {
      h->DestroyShield();
      h->DestroyArmor();
    }
  }
  void TearDown() override {
    card.reset();
    EffectSceneTest::TearDown();
  }
};

// Who gains: the slot's character (the second local hero, or the middle enemy for the classes that
// shield the caster from what the target holds) or the caster.
enum class Gains { Mate, Caster };

struct Row {
  const char* cls;
  int v1, v2, v3;
  void (*setup)(ShieldCountTest&);
  int shield;
  int armour = 0;
  Gains who = Gains::Mate;
  bool atEnemy = false;
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.cls; }

class ShieldCountTable : public ShieldCountTest, public ::testing::WithParamInterface<Row> {};

TEST_P(ShieldCountTable, GiveTheirRulesShieldToTheirCharacter) {
  const Row& r = GetParam();
  card = MakeCard(r.cls, r.v1, r.v2, r.v3, ComboType::Light);
  if (r.setup) r.setup(*this);
  HeroVisual* gains = r.who == Gains::Caster ? Me() : Mate();
  int shield = gains->Shield(), armour = gains->Armor();
  Fire(*card, Me(), r.atEnemy ? FoeSlot(1) : AllySlot(1));
  Drain();
  EXPECT_EQ(gains->Shield() - shield, r.shield);
  EXPECT_EQ(gains->Armor() - armour, r.armour);
  EXPECT_EQ(NewErrors(), 0);
}

using T = ShieldCountTest;
std::string RowName(const ::testing::TestParamInfo<Row>& i) {
  return std::string(i.param.cls) + "_" + std::to_string(i.index);
}

INSTANTIATE_TEST_SUITE_P(
    Multipliers, ShieldCountTable,
    ::testing::Values(
        Row{"ApplyShieldMultCurrent", 3, 0, 0, [](T& t) { t.Mate()->SetShield(6); }, 12},
        Row{"ApplyShieldMultCurrent", 3, 0, 0, nullptr, 0},
        Row{"ApplyShieldMultIfBacklash", 2, 3, 0, [](T& t) { t.Give<TestStacks<EffectID::Thorns>>(t.Mate(), 1); }, 6},
        Row{"ApplyShieldMultIfBacklash", 2, 3, 0, nullptr, 2},
        Row{"ApplyShieldMultIfLastCardInHand", 2, 3, 0, [](T& t) { t.Hand(t.Me(), {}); }, 6},
        Row{"ApplyShieldMultIfLastCardInHand", 2, 3, 0, [](T& t) { t.Hand(t.Me(), {ComboType::None}); }, 2},
        Row{"ApplyShieldMultIfNoCost", 2, 3, 0, [](T& t) { t.card->SetCurrentAPCost(0); }, 6},
        Row{"ApplyShieldMultIfNoCost", 2, 3, 0, [](T& t) { t.card->SetCurrentAPCost(2); }, 2},
        Row{"ApplyShieldMultIfRegen", 2, 3, 0, [](T& t) { t.Give<StatusEffect_HOT>(t.Mate(), 5); }, 6},
        Row{"ApplyShieldMultIfRegen", 2, 3, 0, [](T& t) { t.Give<StatusEffect_HOT_Channeled>(t.Mate(), 5); }, 2},
        Row{"ApplyShieldMultIfTargeted", 2, 3, 0, nullptr, 2}),
    RowName);

INSTANTIATE_TEST_SUITE_P(Counts, ShieldCountTable,
                         ::testing::Values(
                             // Two cards in the caster's hand; on itself one Value1 more.
                             Row{"ApplyShieldPerCardInHand", 3, 0, 0,
                                 [](T& t) {
                                   t.Hand(t.Me(), {ComboType::None, ComboType::None});
                                 },
                                 6},
                             Row{"ApplyShieldPerThisCardTypeInHand", 2, 0, 0,
                                 [](T& t) {
                                   t.Hand(t.Me(), {ComboType::Light, ComboType::Void, ComboType::Light});
                                 },
                                 6},
                             Row{"ApplyShieldPerLightCard", 2, 0, 1,
                                 [](T& t) {
                                   t.Hand(t.Mate(), {ComboType::Light, ComboType::Light});
                                 },
                                 6},
                             Row{"ApplyShieldPerFury", 3, 0, 0,
                                 [](T& t) {
                                   t.Mate()->SetHeroFury(1);
                                   t.card->SetCurrentAPCost(2);
                                 },
                                 0},
                             Row{"ApplyShieldPerFury", 3, 0, 0,
                                 [](T& t) {
                                   t.Mate()->SetHeroFury(4);
                                   t.card->SetCurrentAPCost(1);
                                 },
                                 9},
                             Row{"ApplyShieldPerTargeted", 3, 0, 0, nullptr, 0},
                             // Combo points stay 0: Value1 of armour.
                             Row{"ApplyShieldPerCombo", 4, 0, 0, nullptr, 0, 4}),
                         RowName);

INSTANTIATE_TEST_SUITE_P(
    StatusStacks, ShieldCountTable,
    ::testing::Values(
        Row{"ApplyShieldPerBacklash", 2, 0, 1, [](T& t) { t.Give<TestStacks<EffectID::Thorns>>(t.Mate(), 3); }, 6},
        Row{"ApplyShieldPerHex", 2, 5, 0, [](T& t) { t.Give<StatusEffect_Hex>(t.Me(), 4); }, 5},
        Row{"ApplyShieldPerDevotion", 2, 3, 1, [](T& t) { t.Give<TestStacks<EffectID::Devotion>>(t.Me(), 5); }, 6},
        Row{"ApplyShieldPerRegen", 1, 0, 1, [](T& t) { t.Give<StatusEffect_HOT>(t.Mate(), 7); }, 7},
        // The cap is always applied: Value2 0 gives nothing.
        Row{"ApplyShieldPerWound", 2, 0, 1, [](T& t) { t.Give<StatusEffect_Wound>(t.Enemy(), 3); }, 0, 0,
            Gains::Caster, true},
        Row{"ApplyShieldPerWound", 2, 5, 1, [](T& t) { t.Give<StatusEffect_Wound>(t.Enemy(), 3); }, 6, 0,
            Gains::Caster, true},
        Row{"ApplyShieldPerHemorrhage", 2, 0, 1, [](T& t) { t.Give<TestStacks<EffectID::Hemorrhage>>(t.Me(), 3); },
            6},
        Row{"ApplyShieldAndPerHemorrhage", 2, 3, 0,
            [](T& t) { t.Give<TestStacks<EffectID::Hemorrhage>>(t.Me(), 2); }, 8},
        Row{"ApplyShieldPerFaith", 3, 0, 0, [](T& t) { t.Give<TestStacks<EffectID::Faith>>(t.Me(), 2); }, 6},
        Row{"ApplyShieldPerFaith", 3, 0, 0, nullptr, 0},
        Row{"ApplyShieldPerSelfBurn", 2, 3, 1, [](T& t) { t.Give<StatusEffect_Burn>(t.Me(), 5); }, 6},
        Row{"ApplyShieldPerTargetBurn", 2, 0, 0, [](T& t) { t.Give<StatusEffect_Burn>(t.Enemy(), 4); }, 8, 0,
            Gains::Caster, true},
        Row{"ApplyShieldPerTargetBurn", 2, 0, 0, nullptr, 0, 0, Gains::Caster, true},
        Row{"ApplyShieldPerTargetPoison", 2, 2, 1, [](T& t) { t.Give<StatusEffect_Poison>(t.Enemy(), 4); }, 4, 0,
            Gains::Caster, true},
        // Value3 1 counts positive statuses: Thorns and heal over time, however many stacks.
        Row{"ApplyShieldPerStatusEffect", 3, 0, 1,
            [](T& t) {
              t.Give<TestStacks<EffectID::Thorns>>(t.Mate(), 4);
              t.Give<StatusEffect_HOT>(t.Mate(), 5);
            },
            0, 6},
        Row{"ApplyShieldPerStatusEffect", 3, 0, 3, [](T& t) { t.Give<StatusEffect_HOT>(t.Mate(), 5); }, 0, 0}),
    RowName);

TEST_F(ShieldCountTest, SpentStacksAreTakenOffAtOnce) {
  Give<TestStacks<EffectID::Devotion>>(Me(), 5);
  Give<TestStacks<EffectID::Devotion>>(Mate(), 2);
  card = MakeCard("ApplyShieldPerDevotion", 2, 3, 1);
  Fire(*card, Me(), AllySlot(1));
  EXPECT_EQ(Stacks(Me(), EffectID::Devotion), 2);  // the three counted
  EXPECT_EQ(Stacks(Mate(), EffectID::Devotion), 2);

  Give<StatusEffect_Burn>(Me(), 5);
  card = MakeCard("ApplyShieldPerSelfBurn", 2, 3, 1);
  Fire(*card, Me(), AllySlot(1));
  EXPECT_EQ(Stacks(Me(), EffectID::Burn), 2);

  Give<StatusEffect_Wound>(Enemy(), 3);
  card = MakeCard("ApplyShieldPerWound", 2, 5, 1);
  Fire(*card, Me(), FoeSlot(1));
  EXPECT_EQ(Stacks(Enemy(), EffectID::Wound), 0);

  Give<TestStacks<EffectID::Faith>>(Me(), 2);
  card = MakeCard("ApplyShieldPerFaith", 1, 0, 1);
  Fire(*card, Me(), AllySlot(1));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Faith, Me()->ID()));
  EXPECT_EQ(NewErrors(), 0);
}

// A minion's Burn is spent like a hero's, and the shield is the full Value1 per stack counted.
TEST_F(ShieldCountTest, AMinionsBurnIsSpentAndCountsInFull) {
  Minion* wisp = Summon(enemy(), 1);
  Give<StatusEffect_Burn>(wisp, 4);
  card = MakeCard("ApplyShieldPerTargetBurn", 2, 3, 1);
  Fire(*card, Me(), scene.enemy.slots[4]);
  EXPECT_EQ(Stacks(wisp, EffectID::Burn), 1);
  Drain();
  EXPECT_EQ(Me()->Shield(), 6);
  EXPECT_EQ(NewErrors(), 0);
}

// Each slot of an area card computes its own amount and sends it to the card's main target.
TEST_F(ShieldCountTest, PerAPSendsEverySlotsShieldToTheMainTarget) {
  card = MakeCard("ApplyShieldPerAP", 2, 0, 0, ComboType::None, AffectedTargets::AOE);
  card->SetCurrentAPCost(3);
  Fire(*card, Me(), AllySlot(1));
  Drain();
  EXPECT_EQ(Mate()->Shield(), 3 * 6);
  EXPECT_EQ(Me()->Shield(), 0);
  EXPECT_EQ(Logged(engine::LogType::Log, "3 = Current AP Cost"), 3);
}

// ---- rows, neighbours, minions ----

TEST_F(ShieldCountTest, CurrentToAdjacentCopiesTheCastersShieldToItsNeighboursTwoFramesLater) {
  for (HeroVisual* h : {Ally(0), Ally(2)}) h->DestroyShield();
  Mate()->SetShield(3);
  card = MakeCard("ApplyShieldAndCurrentToAdjacent", 4, 0, 0, ComboType::None, AffectedTargets::Single, Mate());
  Fire(*card, Mate(), AllySlot(1));
  EXPECT_EQ(Mate()->Shield(), 7);  // at once
  Frame();
  EXPECT_EQ(Ally(0)->Shield(), 0);
  Frame();
  Frame();
  Drain();
  EXPECT_EQ(Ally(0)->Shield(), 7);
  EXPECT_EQ(Ally(2)->Shield(), 7);
  EXPECT_EQ(Mate()->Shield(), 7);

  // Capped at Value2; a caster at the end of its row has one neighbour.
  for (HeroVisual* h : {Ally(0), Ally(1), Ally(2)}) h->DestroyShield();
  card = MakeCard("ApplyShieldAndCurrentToAdjacent", 6, 5, 0);
  Fire(*card, Me(), AllySlot(0));
  for (int i = 0; i < 3; ++i) Frame();
  Drain();
  EXPECT_EQ(Me()->Shield(), 6);
  EXPECT_EQ(Ally(1)->Shield(), 5);
  EXPECT_EQ(Ally(2)->Shield(), 0);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ShieldCountTest, RowClassesReachTheRowAroundTheirTargetOrCaster) {
  auto shields = [&] { return std::vector<int>{Ally(0)->Shield(), Ally(1)->Shield(), Ally(2)->Shield()}; };
  auto clear = [&] {
    for (HeroVisual* h : {Ally(0), Ally(1), Ally(2)}) h->DestroyShield();
  };
  // Over the caster's own slot and its neighbours: the caster Value1, the others Value1 + its 6.
  clear();
  Mate()->SetShield(6);
  card = MakeCard("ApplyShieldCurrentToAdjacent", 2, 0, 0, ComboType::None, AffectedTargets::AOE, Mate());
  Fire(*card, Mate(), AllySlot(1));
  Drain();
  EXPECT_EQ(shields(), (std::vector<int>{8, 8, 8}));

  clear();
  card = MakeCard("ApplyShieldIfComboSplashShield", 3, 5);
  card->ComboActive = true;
  Fire(*card, Me(), AllySlot(1));
  Drain();
  EXPECT_EQ(shields(), (std::vector<int>{5, 5, 5}));
  card->ComboActive = false;
  Fire(*card, Me(), AllySlot(1));
  Drain();
  EXPECT_EQ(shields(), (std::vector<int>{5, 8, 5}));

  // A card that costs something shields only its caster, whoever it aims at.
  clear();
  card = MakeCard("ApplyShieldSplashIfFree", 3);
  card->SetCurrentAPCost(1);
  Fire(*card, Me(), AllySlot(2));
  Drain();
  EXPECT_EQ(shields(), (std::vector<int>{3, 0, 0}));
  card->SetCurrentAPCost(0);
  Fire(*card, Me(), AllySlot(2));
  Drain();
  EXPECT_EQ(shields(), (std::vector<int>{3, 3, 3}));

  // The target's Shock times Value1 to every slot of the row around the caster; Value3 1 ends it.
  clear();
  Give<StatusEffect_Shock>(Enemy(), 3);
  card = MakeCard("ApplyShieldSplashPerShock", 2, 0, 1);
  Fire(*card, Me(), FoeSlot(1));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Shock, Enemy()->ID()));
  Drain();
  EXPECT_EQ(shields(), (std::vector<int>{6, 6, 0}));
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ShieldCountTest, MinionsAreShieldedAtOnceAndCountedOrSacrificed) {
  Minion* mine = Summon(local(), 0);
  Summon(enemy(), 2);
  card = MakeCard("ApplyShieldAndHalfToAlliedMinions", 5);
  Fire(*card, Me(), AllySlot(1));
  EXPECT_EQ(mine->Shield(), 2);  // half of 5, halves to even, before the main shield lands
  EXPECT_EQ(Mate()->Shield(), 0);
  Drain();
  EXPECT_EQ(Mate()->Shield(), 5);

  Mate()->DestroyShield();
  card = MakeCard("ApplyShieldPerMinion", 2);
  Fire(*card, Me(), AllySlot(1));
  Drain();
  EXPECT_EQ(Mate()->Shield(), 4);  // both boards' minions

  Mate()->DestroyShield();
  card = MakeCard("ApplyShieldPerAllMinionHealth", 1);
  Fire(*card, Me(), AllySlot(1));
  Drain();
  EXPECT_EQ(Mate()->Shield(), 1 + mine->Health());

  card = MakeCard("ApplyShieldPerMinionHPMult", 2, 0, 1);
  int health = mine->Health();
  Fire(*card, Me(), scene.local.slots[3]);
  EXPECT_TRUE(mine->IsDead());
  Drain();
  EXPECT_EQ(Me()->Shield(), 2 * health);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(ShieldCountTest, HealthAndTheLastHitSizeTheShield) {
  card = MakeCard("ApplyShieldMaxHealth", 0);
  Fire(*card, Me(), AllySlot(1));
  Drain();
  EXPECT_EQ(Mate()->Armor(), Mate()->MaxHealth());

  // The caster takes armour from the last hit the target hero took; a minion target gives none,
  // not what the hero gave before.
  Enemy()->DestroyShield();
  Enemy()->DestroyArmor();
  Enemy()->Damage(DamageSource::Direct, ComboType::None, 4, Mate()->ID(), false, false);
  card = MakeCard("ApplyShieldPerDamageDealt", 0);
  Fire(*card, Me(), FoeSlot(1));
  Drain();
  EXPECT_EQ(Me()->Armor(), 4);
  Minion* wisp = Summon(enemy(), 1);
  wisp->Damage(DamageSource::Direct, ComboType::None, 3, Mate()->ID(), false, false);
  Fire(*card, Me(), scene.enemy.slots[4]);
  Drain();
  EXPECT_EQ(Me()->Armor(), 4);

  // Health the caster lost this turn; none lost: nothing.
  Mate()->DestroyShield();
  card = MakeCard("ApplyShieldPerHealthLostThisTurn", 0);
  Fire(*card, Me(), AllySlot(1));
  Drain();
  EXPECT_EQ(Mate()->Shield(), 0);
  ASSERT_TRUE(Me()->HealthHistory());
  Me()->DestroyArmor();
  Me()->Damage(DamageSource::Direct, ComboType::None, 5, Enemy()->ID(), false, false);
  Fire(*card, Me(), AllySlot(1));
  Drain();
  EXPECT_EQ(Mate()->Shield(), 5);

  // The slot's ward as armour for the card's main target.
  Ally(2)->AddWard(ShieldType::Direct_Ward, 3, Me()->ID());
  int armour = Ally(2)->Armor();
  card = MakeCard("ApplyShieldPerWard", 0);
  Fire(*card, Me(), AllySlot(2));
  Drain();
  EXPECT_GT(Ally(2)->Ward(), 0);
  EXPECT_EQ(Ally(2)->Armor() - armour, Ally(2)->Ward());
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
