// The minion progression asset and the empty-slot placeholder.

#include <gtest/gtest.h>

#include "battle/minion_status.h"
#include "board/one_summon_manager.h"
#include "engine/core/scene.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets_test_support.h"

namespace {

// Checks the minion cost asset by writing small JSON records, loading them through Resources and
// comparing each getter, with the load errors counted by the text they contain. The asset types
// are registered in SetUp, after the base fixture is ready and before a test loads anything.
// Default values are checked both on a plain object and on a record that names no field, and the
// two must agree. The last test leaves assets aside and looks for the empty-slot placeholder among
// a slot's children.
class MinionCostsTimesTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    RegisterMinionAssetTypes();
  }
};

using Levels = MinionCostsTimes::Levels;

struct LevelCase {
  Levels level;
  int upgradeCost, respawnSecs;
};

// The lookups by level answer the level's own field; a value that is no level answers 0 and no
// card.
TEST_F(MinionCostsTimesTest, LookupsByLevelOnTheDefaults) {
  // Built directly, with no record behind it, so these are the constructor's own values.
  const MinionCostsTimes costs;
  // The levels run from 0 to 4, so 5 and -1 are the nearest values outside on either side. They
  // must fall to the 0 answer and not be used to index anything.
  const LevelCase cases[] = {
      {Levels::Level1, 0, 15},         {Levels::Level2, 150, 20}, {Levels::Level3, 200, 25},
      {Levels::Level4, 250, 30},       {Levels::Level5, 300, 35}, {static_cast<Levels>(5), 0, 0},
      {static_cast<Levels>(-1), 0, 0},
  };
  for (const LevelCase& c : cases) {
    EXPECT_EQ(costs.GetUpgradeCost(c.level), c.upgradeCost) << static_cast<int>(c.level);
    EXPECT_EQ(costs.GetRespawnTime(c.level), c.respawnSecs) << static_cast<int>(c.level);
    // Null for the real levels too, since the defaults name no cards.
    EXPECT_EQ(costs.GetCard(c.level), nullptr) << static_cast<int>(c.level);
  }
}

// Only the three priced specialisations cost anything.
TEST_F(MinionCostsTimesTest, SpecializationCostsOnlyForThePricedFlags) {
  // Five different prices, so a getter reading the wrong field shows up. Lifesteal and core damage
  // are priced as well, yet the lookup must still answer 0 for their flags.
  Write("Minions/Costs", R"({"type": "MinionCostsTimes", "_armorCost": 110, "_splashDamageCost": 120,
                            "_slowCost": 130, "_lifestealCost": 140, "_coreDamageCost": 150})");
  auto costs = engine::Resources::Load<MinionCostsTimes>("Minions/Costs");
  ASSERT_TRUE(costs) << ErrorText();
  // Walks the flag values by number from 0 up to and including Ward, so the unpriced flags are
  // tested along with the three priced ones.
  for (int f = 0; f <= static_cast<int>(MinionEffects::Ward); ++f) {
    const auto flag = static_cast<MinionEffects>(f);
    int expected = flag == MinionEffects::GiveArmorOnSpawn ? 110
                   : flag == MinionEffects::SplashAttack   ? 120
                   : flag == MinionEffects::SlowOnAttack   ? 130
                                                           : 0;
    EXPECT_EQ(costs->GetSpecializationCost(flag), expected) << "flag " << f;
  }
}

// Each field is read from its own key; the cards are resolved from their resource paths.
TEST_F(MinionCostsTimesTest, ReadsEveryFieldAndResolvesTheLevelCards) {
  // The cards are written before the costs are loaded, because the costs record refers to them by
  // resource path.
  Write("Cards/Imp", R"({"type": "CardAsset", "ID": "imp-1"})");
  Write("Cards/Imp Lord", R"({"type": "CardAsset", "ID": "imp-5"})");
  // Each number differs from the others in the record, so two swapped keys cannot cancel out.
  Write("Minions/Costs", R"({"type": "MinionCostsTimes",
      "Level1Card": "Cards/Imp", "Level5Card": "Cards/Imp Lord",
      "Level2Cost": 2, "Level3Cost": 3, "Level4Cost": 4, "Level5Cost": 5,
      "Level1RespawnSecs": 11, "Level2RespawnSecs": 12, "Level3RespawnSecs": 13, "Level4RespawnSecs": 14,
      "Level5RespawnSecs": 15,
      "_lifestealCost": 21, "_armorCost": 22, "_slowCost": 23, "_coreDamageCost": 24, "_splashDamageCost": 25,
      "_armorOnSpawn": 31, "_slowOnAttackStacks": 32, "_slowOnAttackDurationSecs": 33,
      "_splashDamgePercent": 0.41, "_lifestealPercent": 0.42, "_cursePercent": 0.43, "_shockPercent": 0.44,
      "_overgrowthPercent": 0.45, "_killedByHero": 51, "_killedByMinion": 52})");
  auto costs = engine::Resources::Load<MinionCostsTimes>("Minions/Costs");
  ASSERT_TRUE(costs) << ErrorText();
  EXPECT_EQ(Errors(), 0) << ErrorText();

  // Stops the test before the next line would follow a null card.
  ASSERT_TRUE(costs->GetCard(Levels::Level1));
  EXPECT_EQ(costs->GetCard(Levels::Level1)->ID, "imp-1");
  ASSERT_TRUE(costs->GetCard(Levels::Level5));
  EXPECT_EQ(costs->GetCard(Levels::Level5)->ID, "imp-5");
  // The record has no Level3Card key; that gives a null card and no error.
  EXPECT_EQ(costs->GetCard(Levels::Level3), nullptr);

  // Value l stands for level l + 1, whose cost in the record is also l + 1: l = 1 is Level2 and
  // costs 2.
  for (int l = 1; l <= 4; ++l) EXPECT_EQ(costs->GetUpgradeCost(static_cast<Levels>(l)), l + 1);
  // The record gives no cost for level 1; the answer is the class's constant.
  EXPECT_EQ(costs->GetUpgradeCost(Levels::Level1), MinionCostsTimes::LEVEL1_COST);
  // The respawn times start at level 1, so l = 0 gives 11 and l = 4 gives 15.
  for (int l = 0; l <= 4; ++l) EXPECT_EQ(costs->GetRespawnTime(static_cast<Levels>(l)), 11 + l);

  EXPECT_EQ(costs->LifestealCost(), 21);
  EXPECT_EQ(costs->ArmorCost(), 22);
  EXPECT_EQ(costs->SlowCost(), 23);
  EXPECT_EQ(costs->CoreDamageCost(), 24);
  EXPECT_EQ(costs->SplashDamageCost(), 25);
  EXPECT_EQ(costs->ArmorOnSpawn(), 31);
  EXPECT_EQ(costs->SlowOnAttackStacks(), 32);
  EXPECT_EQ(costs->SlowOnAttackDurationSecs(), 33);
  EXPECT_FLOAT_EQ(costs->SplashDamgePercent(), 0.41f);
  EXPECT_FLOAT_EQ(costs->LifeStealPercent(), 0.42f);
  EXPECT_FLOAT_EQ(costs->CursePercent(), 0.43f);
  EXPECT_FLOAT_EQ(costs->ShockPercent(), 0.44f);
  EXPECT_FLOAT_EQ(costs->OvergrowthPercent(), 0.45f);
  EXPECT_EQ(costs->KilledByHeroGold(), 51);
  EXPECT_EQ(costs->KilledByMinionGold(), 52);
}

// A record that names nothing keeps the constructor's values; a malformed field is reported with
// the file and the field, keeps its default, and the rest of the record still loads.
TEST_F(MinionCostsTimesTest, MissingFieldsKeepDefaultsAndMalformedOnesAreReported) {
  Write("Minions/Empty", R"({"type": "MinionCostsTimes"})");
  auto empty = engine::Resources::Load<MinionCostsTimes>("Minions/Empty");
  ASSERT_TRUE(empty);
  // A field left out is not an error; only malformed ones are reported.
  EXPECT_EQ(Errors(), 0) << ErrorText();
  EXPECT_EQ(empty->LifestealCost(), 100);
  EXPECT_EQ(empty->CoreDamageCost(), 100);
  EXPECT_EQ(empty->ArmorOnSpawn(), 15);
  EXPECT_EQ(empty->SlowOnAttackStacks(), 2);
  EXPECT_EQ(empty->SlowOnAttackDurationSecs(), 2);
  EXPECT_FLOAT_EQ(empty->SplashDamgePercent(), 0.3f);
  EXPECT_FLOAT_EQ(empty->LifeStealPercent(), 0.25f);
  EXPECT_FLOAT_EQ(empty->CursePercent(), 0.1f);
  EXPECT_FLOAT_EQ(empty->ShockPercent(), 0.5f);
  EXPECT_FLOAT_EQ(empty->OvergrowthPercent(), 0.5f);
  EXPECT_EQ(empty->KilledByHeroGold(), 20);
  EXPECT_EQ(empty->KilledByMinionGold(), 5);

  // One wrong kind each way, text where a number belongs and a number where a card path belongs,
  // followed by a good field.
  Write("Minions/Broken", R"({"type": "MinionCostsTimes", "Level3Cost": "cheap", "Level2Card": 7,
                              "_shockPercent": 0.75})");
  auto broken = engine::Resources::Load<MinionCostsTimes>("Minions/Broken");
  // A malformed field does not fail the load: an object still comes back.
  ASSERT_TRUE(broken);
  // Both errors name the file, and each of the two checks below finds just one of them by its
  // field.
  EXPECT_EQ(Errors("Broken"), 2) << ErrorText();
  EXPECT_EQ(Errors("Level3Cost"), 1) << ErrorText();
  EXPECT_EQ(Errors("Level2Card"), 1) << ErrorText();
  // 200 is the default from the first test, so the bad text neither zeroed the cost nor changed
  // it.
  EXPECT_EQ(broken->GetUpgradeCost(Levels::Level3), 200);
  EXPECT_EQ(broken->GetCard(Levels::Level2), nullptr);
  // This field comes after the two bad ones and differs from its default of 0.5, so reading went
  // on past them.
  EXPECT_FLOAT_EQ(broken->ShockPercent(), 0.75f);
}

// ---- the empty-slot placeholder ----

using MinionSpawningTest = AssetsTest;

// Under accepts a child only if it has both the placeholder's name and the MinionSpawning
// component. The test offers each half on its own before the real clone.
TEST_F(MinionSpawningTest, TheBoardFindsThePlaceholderUnderASlotByItsCloneName) {
  engine::Templates::Register("MinionSpawning", [] {
    auto* go = engine::GameObject::Create("MinionSpawning");
    go->AddComponent<MinionSpawning>();
    return go;
  });
  engine::GameObject* slot = engine::GameObject::Create("SummonSlot4");
  // A slot with no children answers null.
  EXPECT_EQ(MinionSpawning::Under(slot->transform()), nullptr);

  // Objects that are not the placeholder: the right name without the component, the component
  // under another name.
  engine::GameObject::Create(std::string(MinionSpawning::PLACEHOLDER_NAME), slot->transform());
  engine::GameObject::Create("Summon", slot->transform())->AddComponent<MinionSpawning>();
  EXPECT_EQ(MinionSpawning::Under(slot->transform()), nullptr);

  // The clone's name is set by Instantiate, and the lookup depends on it matching
  // PLACEHOLDER_NAME; the check on the name below pins the two together.
  engine::GameObject* placeholder = engine::Instantiate("MinionSpawning", slot->transform());
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->name, MinionSpawning::PLACEHOLDER_NAME);
  MinionSpawning* found = MinionSpawning::Under(slot->transform());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->gameObject(), placeholder);
  // Nothing has assigned a manager to the clone, so the pointer must start as null and not as
  // garbage.
  EXPECT_EQ(found->_manager, nullptr);

  // Another slot does not see it, and once it is being removed it is gone.
  EXPECT_EQ(MinionSpawning::Under(engine::GameObject::Create("SummonSlot5")->transform()), nullptr);
  // No frame runs between this and the next lookup, so an object already marked for removal has to
  // be passed over at once.
  engine::Destroy(placeholder);
  EXPECT_EQ(MinionSpawning::Under(slot->transform()), nullptr);
  // A null transform is a valid argument and finds nothing.
  EXPECT_EQ(MinionSpawning::Under(nullptr), nullptr);
}

}  // namespace
