// Random enemy mutations in a real run: on a difficulty whose banes include the enemy mutations,
// the map's battle popup loads the wave and the enemies draw their mutations by chance; a
// mutation shows its shipped picture card, stays through the fight and ends with the battle.

#include <gtest/gtest.h>

#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "campaign/world_map_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_match.h"
#include "foundation/types/campaign_types.h"
#include "status/base_status_effect.h"
#include "status/mutation_status_effects.h"
#include "status/random_enemy_mutations.h"
#include "ui/popups/battle_popup.h"

namespace enemy_mutations_test {
namespace {

class EnemyMutationsRunTest : public world_map_support::RunSceneFixture {
 protected:
  void TearDown() override {
    Settings::Difficulty = static_cast<GameDifficulty>(0);
    RunSceneFixture::TearDown();
  }
};

TEST_F(EnemyMutationsRunTest, AMonsterBattleIsFoughtWithTheEnemiesMutations) {
  Settings::Difficulty = GameDifficulty::Apex;
  BuildRun();
  ASSERT_TRUE(BaneAsset::IsBaneActive(BaneAsset::ID::EnemyMutations)) << "Apex brings the mutation bane";
  run.world->OnVaviruStart_Clicked();
  CloseWelcome();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  EXPECT_EQ(RandomEnemyMutations::MutationCount, 1);
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return n->NodeType() == GauntletNodeType::Monster; });
  ASSERT_TRUE(target);
  target->ClearMutations();
  target->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == GauntletNodeType::Monster; }, 120));
  auto* popup = dynamic_cast<UIGauntletBattlePopup*>(Popup());
  ASSERT_TRUE(popup && popup->Battle());

  // The wave's enemies carry the component and have had their chance: what each remembers is
  // what stands on it, one line in the log each.
  Frame();
  size_t picked = 0;
  std::vector<HeroVisual*> enemies;
  for (HeroVisual* enemy : scene.gauntlet->EnemyHeroes())
    if (enemy && enemy->heroAsset && enemy->gameObject()->activeSelf()) enemies.push_back(enemy);
  ASSERT_FALSE(enemies.empty());
  for (HeroVisual* enemy : enemies) {
    auto* mutations = enemy->GetComponent<RandomEnemyMutations>();
    ASSERT_NE(mutations, nullptr) << "the bane gave " << enemy->heroAsset->name << " no mutation component";
    ASSERT_LE(mutations->Remembered().size(), 1u);
    EXPECT_EQ(mutations->List().size(), mutations->Remembered().size());
    picked += mutations->Remembered().size();
  }
  EXPECT_EQ(static_cast<size_t>(Logged(engine::LogType::Log, "Picked Enemy Mutation - StatusEffect_")), picked);

  // A named mutation (as a story reward gives one) on the middle enemy: it shows its shipped
  // picture card, stays through the fight and ends with the battle.
  HeroVisual* middle = enemies[enemies.size() / 2];
  auto* mutations = middle->GetComponent<RandomEnemyMutations>();
  mutations->Clear();
  Frame();
  const float lifesteal = middle->Effects()->LifestealPercent();
  mutations->SetMutation(EffectID::Soulstealer);
  Frame();
  EXPECT_FLOAT_EQ(middle->Effects()->LifestealPercent(), lifesteal + StatusEffect_Soulstealer::LIFE_STEAL);
  ASSERT_EQ(mutations->List().size(), 1u);
  BaseStatusEffect* mutation = mutations->List()[0];
  EXPECT_EQ(mutation->EffectType(), EffectTypeID::Mutation);
  std::shared_ptr<CardLogic> picture = CardLogic::Get(mutation->CardLogicID);
  ASSERT_TRUE(picture && picture->CardAsset);
  EXPECT_EQ(picture->CardAsset->ID, MutationCardID(EffectID::Soulstealer)) << "the shipped picture card";

  int pregames = 0;
  EventMatchPregame::Handler onPregame{[&](void*, EventMatchPregame&) { ++pregames; }};
  EventMatchPregame::Subcribe(onPregame);
  popup->OnFight_Clicked();
  ASSERT_TRUE(Until([&] { return scene.manager->InBattle && pregames > 0; }, 60 * 20));
  for (int i = 0; i < 5; ++i) Frame();
  EventMatchPregame::Unsubcribe(onPregame);
  EXPECT_EQ(pregames, 1);
  EXPECT_FALSE(mutation->Ended()) << "the mutation lasts into the fight";
  // The pregame gives again only what ended: every mutation drawn as the wave loaded, and the
  // named one, stands on its enemy once, its rule applied once.
  EXPECT_EQ(mutations->List(), std::vector<BaseStatusEffect*>{mutation});
  EXPECT_EQ(mutation->Amount(), 1);
  EXPECT_FLOAT_EQ(middle->Effects()->LifestealPercent(), lifesteal + StatusEffect_Soulstealer::LIFE_STEAL);
  for (HeroVisual* enemy : enemies)
    for (BaseStatusEffect* m : enemy->GetComponent<RandomEnemyMutations>()->List()) {
      EXPECT_EQ(m->Amount(), 1) << BaseStatusEffect::ClassName(*m) << " on " << enemy->heroAsset->name;
      EXPECT_EQ(BaseStatusEffect::GetStackCount(m->Effect(), enemy->ID()), 1);
    }
  scene.gauntlet->BattleComplete(BattleCompleteReason::Victory);
  EXPECT_TRUE(Until([&] { return middle->GetComponent<RandomEnemyMutations>() == nullptr; }, 60 * 30));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Soulstealer, middle->ID()));
}

}  // namespace
}  // namespace enemy_mutations_test
