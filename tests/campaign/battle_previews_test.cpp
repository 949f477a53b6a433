// The run's previews over the shipped first battle, as the board's icons and heroes reach them: a
// battle modifier's artifact shows on the shared artifact preview, a casting monster's card on
// the large card preview, and both go when the pointer leaves or the battle ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/battle_run_hooks.h"
#include "board/hero_visual.h"
#include "board/modifier_school_wheel_icons.h"
#include "campaign/first_battle_support.h"
#include "campaign/widgets/ui_card.h"
#include "engine/core/object.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/types/campaign_types.h"
#include "persistence/artifact_collection.h"
#include "ui/battle/artifact_preview.h"
#include "ui/map/preview_card.h"

namespace battle_previews_test {
namespace {

class BattlePreviewsTest : public first_battle_support::ShippedFirstBattleFixture {
 protected:
  UIGauntletArtifactPreview* ArtifactPreview() const { return UIGauntletArtifactPreview::OfRun(); }
};

TEST_F(BattlePreviewsTest, AModifiersArtifactShowsOnTheSharedArtifactPreviewUntilThePointerLeaves) {
  UIGauntletArtifactPreview* preview = ArtifactPreview();
  ASSERT_TRUE(preview) << "the run scene has no artifact preview";
  EXPECT_FALSE(preview->Shown());
  auto artifacts = ArtifactCollection::Instance().All(ArtifactCollection::Source::All);
  ASSERT_FALSE(artifacts.empty());
  const std::shared_ptr<ArtifactAsset>& artifact = artifacts.front();

  engine::GameObject* go = engine::GameObject::Create("Blessing", scene.root->transform());
  auto* icon = go->AddComponent<BattleModifierIcon>();
  icon->UpdateIcon(BattleModifier::Blessing, "", "", CurseID{}, BlessingID{}, "", 1, artifact);
  icon->RollToggle_Desc(true);
  ASSERT_TRUE(preview->Shown());
  EXPECT_EQ(preview->_card->ArtifactCard, artifact);
  icon->RollToggle_Desc(false);
  EXPECT_FALSE(preview->Shown());

  // An artifact the catalogue does not know shows nothing, and says so to the caller.
  EXPECT_FALSE(BattleRunHooks::Current().ShowArtifactPreview("No Such Artifact", go));
  EXPECT_FALSE(preview->Shown());
  // The end of a battle puts the previews away.
  ASSERT_TRUE(BattleRunHooks::Current().ShowArtifactPreview(artifact->name, go));
  run()->HideBattlePreviews();
  EXPECT_FALSE(preview->Shown());
  EXPECT_EQ(NewErrors(), "");
}

TEST_F(BattlePreviewsTest, ACastingMonstersCardShowsOnTheCardPreviewUntilThePointerLeaves) {
  UIGauntletPreviewCard* preview = run()->GauntletPreviewCard.get();
  ASSERT_TRUE(preview);
  HeroVisual* monster = scene.enemy.hero[0];
  ASSERT_TRUE(monster && monster->heroAsset);
  std::shared_ptr<CardAsset> card;
  for (const auto& c : monster->heroAsset->AllCards())
    if (c && !card) card = c;
  ASSERT_TRUE(card);

  BattleRunHooks::Current().PreviewCard(card.get(), monster);
  EXPECT_TRUE(preview->Shown());
  ASSERT_TRUE(preview->Asset());
  EXPECT_EQ(preview->Asset()->name, card->name);
  monster->Mouse_OnRollOut();
  EXPECT_FALSE(preview->Shown()) << "leaving the monster hides its card";

  BattleRunHooks::Current().PreviewCard(card.get(), monster);
  BattleRunHooks::Current().PreviewCard(nullptr, monster);
  EXPECT_FALSE(preview->Shown());
  EXPECT_EQ(NewErrors(), "");
}

}  // namespace
}  // namespace battle_previews_test
