// In a built battle the artifacts act on their hero's own health, combos, draws and AP: the
// links between those classes are connected by the battle manager, and put back when it goes.
#include <gtest/gtest.h>

#include <memory>

#include "battle/hero_artifacts.h"
#include "battle/hero_combos.h"
#include "battle_scene_support.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/histories/history_services.h"

namespace {

using battlescene_test::BattleSceneTest;

std::shared_ptr<ArtifactAsset> Artifact(Artifact::Stat stat, Artifact::BoostType type, const char* value) {
  auto a = std::make_shared<ArtifactAsset>();
  a->ID = "rule-links-artifact";
  a->PassiveBonuses.push_back({stat, type, value});
  return a;
}

TEST_F(BattleSceneTest, ArtifactBonusesReachTheirHerosHealthCombosDrawsAndAP) {
  Build();
  HeroVisual* hero = scene.local.hero[0];
  ASSERT_TRUE(hero && hero->Combo());
  auto* artifacts = hero->gameObject()->GetComponent<HeroArtifacts>();
  ASSERT_TRUE(artifacts);
  const int maxBefore = hero->MaxHealth();
  ASSERT_EQ(hero->Health(), maxBefore);
  const int drawsBefore = hero->StartAbilityCards();
  const int apBefore = hero->RefreshAP;

  auto health = Artifact(Artifact::Stat::Health, Artifact::BoostType::Flat, "10");
  auto combo = Artifact(Artifact::Stat::Arcana_AddAmount, Artifact::BoostType::Flat, "2");
  auto draws = Artifact(Artifact::Stat::Redraw, Artifact::BoostType::Flat, "1");
  auto ap = Artifact(Artifact::Stat::MaxAP, Artifact::BoostType::Flat, "1");
  for (auto& a : {health, combo, draws, ap}) artifacts->Activate(a);

  EXPECT_EQ(hero->MaxHealth(), maxBefore + 10);
  EXPECT_EQ(hero->Health(), maxBefore + 10);  // a hero at full health stays at full health
  EXPECT_EQ(hero->Combo()->Arcana_AddAmount, 2);
  EXPECT_EQ(hero->StartAbilityCards(), drawsBefore + 1);
  EXPECT_EQ(hero->RefreshAP, apBefore + 1);

  for (auto& a : {health, combo, draws, ap}) artifacts->Deactivate(a);
  EXPECT_EQ(hero->MaxHealth(), maxBefore);
  EXPECT_EQ(hero->Health(), maxBefore);
  EXPECT_EQ(hero->Combo()->Arcana_AddAmount, 0);
  EXPECT_EQ(hero->StartAbilityCards(), drawsBefore);
  EXPECT_EQ(hero->RefreshAP, apBefore);
}

TEST_F(BattleSceneTest, RuleLinksLeaveWithTheBattleManager) {
  const auto& heal = HistoryServices::Get().heal;
  ASSERT_FALSE(heal);
  Build();
  EXPECT_TRUE(heal);
  engine::Destroy(scene.root);
  scene = {};
  Frame();
  EXPECT_FALSE(heal);
}

}  // namespace
