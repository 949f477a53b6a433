// The run's previews over the shipped first battle, as the board's icons and heroes reach them: a
// battle modifier's artifact shows on the shared artifact preview, a casting monster's card on
// the large card preview, and both go when the pointer leaves or the battle ends; the shipped
// artifacts' widest and longest texts read on the artifact preview clear of the card's border.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "board/hero_visual.h"
#include "board/modifier_school_wheel_icons.h"
#include "campaign/first_battle_support.h"
#include "campaign/world_map_support.h"
#include "engine/core/object.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/types/campaign_types.h"
#include "persistence/artifact_collection.h"
#include "ui/battle/artifact_preview.h"
#include "ui/map/preview_card.h"
#include "ui/widgets/ui_card.h"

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

// The shipped artifacts whose rules texts run widest on the card's face, and the longest of them,
// on the shared artifact preview: each line of the text stands inside the card's panel, clear of
// its border by a margin, and nothing of it is cut.
using BattlePreviewsScreenTest = world_map_support::WithShotDisplay<BattlePreviewsTest>;

TEST_F(BattlePreviewsScreenTest, TheWidestAndLongestArtifactTextsStayClearOfTheCardsBorder) {
  UIGauntletArtifactPreview* preview = ArtifactPreview();
  ASSERT_TRUE(preview);
  // Each artifact's widest line on the face, laid out as the preview loads it (as wide as its box
  // at most), and the longest text.
  std::vector<std::pair<float, std::shared_ptr<ArtifactAsset>>> widest;
  std::shared_ptr<ArtifactAsset> longest;
  size_t longestLength = 0;
  for (const auto& a : ArtifactCollection::Instance().All(ArtifactCollection::Source::All)) {
    ASSERT_TRUE(preview->Show(a, nullptr));
    const engine::Text& desc = *preview->_card->_descLbl;
    const engine::Rect box = engine::RectTransform::Of(desc.gameObject())->rect();
    float width = 0;
    for (const auto& line : engine::text::LayoutText(desc.MakeDrawText({0, 0, box.width, box.height}, 1, 1)).lines)
      width = std::max(width, line.rect.width);
    widest.push_back({width, a});
    if (desc.text().size() > longestLength) longestLength = desc.text().size(), longest = a;
  }
  ASSERT_GE(widest.size(), 3u);
  std::stable_sort(widest.begin(), widest.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  std::vector<std::shared_ptr<ArtifactAsset>> shown{widest[0].second, widest[1].second, widest[2].second, longest};

  for (const auto& a : shown) {
    ASSERT_TRUE(preview->Show(a, nullptr));
    Frames(2);
    if (a == longest) display.Keep("artifact_preview_longest");
    if (a == widest[0].second) display.Keep("artifact_preview_widest");
    const auto c =
        engine::RectTransform::Of(preview->_card->_front->transform()->Find("Panel")->gameObject())->GetWorldCorners();
    const engine::Rect panel{c[0].x, 720 - c[2].y, c[2].x - c[0].x, c[2].y - c[0].y};
    // The margin kept, in screen pixels at the card's scale on the screen, a pixel of slack.
    const float margin = UICard::DESCRIPTION_MARGIN * panel.width / (UICard::SIZE.x - 10) - 1;
    const std::string text = preview->_card->_descLbl->text();
    int lines = 0;
    for (const test_support::DrawnText& t : test_support::DrawnTexts(false)) {
      if (t.owner != "Description" || t.text != text) continue;
      EXPECT_FALSE(t.truncated) << a->name;
      for (const engine::Rect& r : t.lines) {
        ++lines;
        EXPECT_TRUE(r.x >= panel.x + margin && r.xMax() <= panel.xMax() - margin && r.yMax() <= panel.yMax() - margin)
            << a->name << ": a line of \"" << text << "\" at " << r.x << ".." << r.xMax() << " touches the border of "
            << panel.x << ".." << panel.xMax();
      }
    }
    EXPECT_GT(lines, 0) << a->name << ": its text was not drawn";
  }
  preview->Hide();
}

TEST_F(BattlePreviewsTest, ACastingMonstersCardShowsOnTheCardPreviewUntilThePointerLeaves) {
  UIGauntletPreviewCard* preview = UIGauntletPreviewCard::Instance();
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
