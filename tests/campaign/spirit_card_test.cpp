// The shrine's two small widgets in a real run: the spirit card (its school, glows, darkening,
// highlight and the squad portraits it shows) and the stat-shard display of a hero's stats panel.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "support/screen_readability.h"
#include "ui/popups/spirit_card.h"
#include "ui/widgets/hero_panels.h"

namespace spirit_card_test {
namespace {

using first_battle_support::DT;

// The school pairs are written straight into the hero assets the scene uses, so a test changes
// them through SetSchools, which keeps the old values for TearDown.
class SpiritCardTest : public first_battle_support::ShippedFirstBattleFixture {
 protected:
  void TearDown() override {
    // This runs before the base TearDown because Asset reaches the heroes through the scene. Entry
    // i of saved belongs to hero i, which holds as long as a test calls SetSchools once at most;
    // with no call the list is empty and nothing is written.
    for (size_t i = 0; i < saved.size(); ++i)
      if (HeroAsset* h = Asset(i)) h->ComboType_Primary = saved[i].first, h->ComboType_Secondary = saved[i].second;
    ShippedFirstBattleFixture::TearDown();
  }
  // Null for a place without a hero, so callers check before they write.
  HeroAsset* Asset(size_t i) const { return scene.local.hero[i] ? scene.local.hero[i]->heroAsset.get() : nullptr; }
  // Gives the squad's heroes these schools (put back after the test).
  void SetSchools(const std::array<std::pair<ComboType, ComboType>, 3>& schools) {
    for (size_t i = 0; i < 3; ++i) {
      HeroAsset* h = Asset(i);
      // A fatal assertion leaves only this helper, not the test that called it. Heroes changed
      // before it are already in saved and are still put back.
      ASSERT_TRUE(h);
      saved.push_back({h->ComboType_Primary, h->ComboType_Secondary});
      h->ComboType_Primary = schools[i].first;
      h->ComboType_Secondary = schools[i].second;
    }
  }
  std::vector<bool> Portraits(const UIGauntletSpiritCard& card) const {
    std::vector<bool> out;
    for (engine::GameObject* go : card._heroPortraits) out.push_back(go->activeSelf());
    return out;
  }
  // Shock is not asked for, since a school without a glow has no object to read here. The result
  // follows the order of this list, not the order in which glows were lit.
  std::vector<ComboType> Glowing(const UIGauntletSpiritCard& card) const {
    std::vector<ComboType> out;
    for (ComboType ct : {ComboType::Elemental, ComboType::Arcana, ComboType::Nature, ComboType::Void, ComboType::Light})
      if (card.Glow(ct)->activeSelf()) out.push_back(ct);
    return out;
  }
  // The cast cuts off the fraction, so two frames are added to be past the end of a fade: 12.9
  // frames become 12, then 14.
  float Seconds(float s) {
    Frames(static_cast<int>(s / DT) + 2);
    return s;
  }
  std::vector<std::pair<ComboType, ComboType>> saved;
  test_support::ShotDisplay shots;
};

TEST_F(SpiritCardTest, ThePortraitsShowTheHeroesOfTheSchoolWithUsesLeft) {
  // Void is primary for the first hero and secondary for the other two, so the table below shows
  // whether both fields count.
  SetSchools({{{ComboType::Void, ComboType::Nature},
               {ComboType::Arcana, ComboType::Void},
               {ComboType::Light, ComboType::Void}}});
  engine::GameObject* canvas = engine::GameObject::Create("SpiritCanvas", scene.root->transform());
  screen::MakeScreenCanvas(canvas, 400);
  UIGauntletSpiritCard* card = UIGauntletSpiritCard::Create(canvas->transform());
  Frames(2);
  EXPECT_EQ(Portraits(*card), (std::vector<bool>{false, false, false})) << "all hidden until told";
  EXPECT_FALSE(card->_heroPortrait1->sprite().empty()) << "hero 1's small portrait";

  // Both arrays go by hero position. For Void all three heroes match but the first has 0 uses
  // left, which gives hidden, shown, shown. For Light only the third hero matches and has 0, so
  // the fives of the others show nobody.
  struct Case {
    ComboType school;
    int remaining[3];
    std::vector<bool> shown;
  } cases[] = {{ComboType::Void, {0, 2, 1}, {false, true, true}},
               {ComboType::Arcana, {1, 1, 1}, {false, true, false}},
               {ComboType::Light, {5, 5, 0}, {false, false, false}},
               {ComboType::Nature, {3, 0, 0}, {true, false, false}}};
  // One card serves all cases without a reset, so SetHeroes must also hide what the case before
  // showed: the third portrait, on for Void, has to go off for Arcana.
  for (const Case& c : cases) {
    card->SetHeroes(c.school, c.remaining[0], c.remaining[1], c.remaining[2]);
    EXPECT_EQ(Portraits(*card), c.shown) << static_cast<int>(c.school);
  }

  card->LoadCard(ComboType::Void, 10, 4);
  EXPECT_EQ(card->SpiritType(), ComboType::Void);
  EXPECT_EQ(card->_nameLlb->text(), GlobalSettings::Instance()->GetSpiritName(ComboType::Void));
  EXPECT_EQ(card->_descLbl->text(), GlobalSettings::Instance()->GetSpiritShortDesc(ComboType::Void));
  EXPECT_EQ(Glowing(*card), std::vector<ComboType>{ComboType::Void});
  shots.Open();
  Frames(3);
  shots.Keep("spirit_card_1280x720");
  EXPECT_EQ(test_support::FaultsUnder({canvas}), std::vector<std::string>{});
  shots.Close();

  card->DarkenCard();
  EXPECT_TRUE(Glowing(*card).empty());
  for (engine::Image* image : card->_darkenImagesGroup) EXPECT_EQ(image->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  // Taken while darkened, so the check after BrightenCard can show that only the alpha moves, from
  // 0.5 to 1, while red, green and blue stay.
  const engine::Color nameColor = card->_nameLlb->color();
  EXPECT_FLOAT_EQ(nameColor.a, 0.5f);
  // No school is passed here: the card has to remember Void from LoadCard to light the right glow
  // again.
  card->BrightenCard();
  for (engine::Image* image : card->_darkenImagesGroup) EXPECT_EQ(image->color(), engine::Color(1, 1, 1, 1));
  EXPECT_EQ(card->_nameLlb->color(), engine::Color(nameColor.r, nameColor.g, nameColor.b, 1)) << "the colour is kept";
  EXPECT_EQ(Glowing(*card), std::vector<ComboType>{ComboType::Void});
  card->ShowGlow(ComboType::Shock);
  EXPECT_EQ(Glowing(*card), std::vector<ComboType>{ComboType::Void}) << "a school without a glow shows none";
  card->ResetGlows();
  EXPECT_TRUE(Glowing(*card).empty());

  // The highlight: in to 0.8 quickly, out to nothing more slowly, even from halfway in; hiding the
  // card takes it away at once.
  card->OnRollToggle_Highlight(true);
  Seconds(UIGauntletSpiritCard::HIGHLIGHT_IN_SECS);
  EXPECT_FLOAT_EQ(card->_highlight->color().a, UIGauntletSpiritCard::HIGHLIGHT_ALPHA);
  card->OnRollToggle_Highlight(false);
  // Three frames are too few for the fade out to finish, so an alpha of exactly 0 here would mean
  // that the highlight was cut off.
  Frames(3);
  EXPECT_GT(card->_highlight->color().a, 0.0f) << "the fade out takes its time";
  Seconds(UIGauntletSpiritCard::HIGHLIGHT_OUT_SECS);
  EXPECT_FLOAT_EQ(card->_highlight->color().a, 0.0f);
  card->OnRollToggle_Highlight(true);
  Frames(3);
  // No frame runs between hiding the card and the check, so the alpha must be cleared by the
  // deactivation itself; a fade step would come too late.
  card->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(card->_highlight->color().a, 0.0f);

  // The card is still inactive from the step above. activeSelf reads the highlight's own flag, so
  // the selection can be checked all the same.
  card->SelectCard(true);
  EXPECT_TRUE(card->_selectedHighlight->activeSelf());
  card->SelectCard(false);
  EXPECT_FALSE(card->_selectedHighlight->activeSelf());
}

// A boon added to a hero's stats panel shows as a stat-shard display with the shard's name and
// its description without stats; the panel finds it again by its artifact.
TEST_F(SpiritCardTest, AStatShardDisplayShowsItsShard) {
  // No picture is set on this shard, which is what the hidden image below depends on.
  auto shard = std::make_shared<ArtifactAsset>();
  shard->ID = shard->name = "Stat Shard of Resolve";
  UIGauntletHeroStats* stats = UIGauntletHeroStats::Create(scene.root->transform());
  stats->AddBoonDisplay(shard);
  // Fatal on purpose, as the next line takes element 0.
  ASSERT_EQ(stats->Displays().size(), 1u);
  UIGauntletStatShardDisplay* d = stats->Displays()[0];
  EXPECT_EQ(d->Artifact, shard);
  EXPECT_EQ(d->_shardTitle->text(), shard->Localized_Name());
  EXPECT_EQ(d->_shardDesc->text(), shard->GetDescription(true, false));
  EXPECT_FALSE(d->_shardImage->gameObject()->activeSelf()) << "a shard without a picture shows none";
  // The display belongs to the panel, so d is not used after this call; the list is asked again.
  stats->RemoveBoon(shard);
  EXPECT_TRUE(stats->Displays().empty());
}

}  // namespace
}  // namespace spirit_card_test
