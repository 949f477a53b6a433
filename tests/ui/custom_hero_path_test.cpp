// The custom path editor on the shipped content, opened from the hero page's
// ultimates tab: each place offers the cards standing there in the hero's
// authored paths (repeats kept), a pick changes that place only, and Save
// stores the path in the roster as the hero's current path with the counts it
// had, so that the next opening shows it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/first_battle_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "persistence/hero_collection.h"
#include "persistence/store_answers.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/details/custom_hero_path.h"
#include "ui/details/hero_page.h"
#include "ui/details/item_details_panel.h"
#include "ui/rewards/card_picker.h"
#include "ui/widgets/ui_card.h"

namespace custom_hero_path_test {
namespace {

class CustomHeroPathTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void SetUp() override {
    FirstBattleFixture::SetUp();
    store_answers::Install();
  }
  void TearDown() override {
    if (panel) engine::DestroyImmediate(panel->gameObject());
    display.Close();
    store_answers::Uninstall();
    FirstBattleFixture::TearDown();
  }
  UIItemDetails* panel = nullptr;
  test_support::ShotDisplay display;
};

std::string IdOf(const std::shared_ptr<CardAsset>& c) { return c ? c->ID : "none"; }

// Three authored paths sharing their D card: D offers it three times. Picking
// the second path's B and saving keeps every count and makes the custom path
// current; reopening shows it.
TEST_F(CustomHeroPathTest, APickAndSaveBecomeTheCurrentCustomPath) {
  display.Open(1280, 720);
  std::shared_ptr<HeroAsset> warden = HeroCollection::Instance().FromName("Warden");
  ASSERT_TRUE(warden);
  ASSERT_FALSE(warden->HeroCards.Paths.empty());
  std::shared_ptr<HeroPathAsset> first = warden->HeroCards.Paths.front().get();
  ASSERT_TRUE(first && first->A.Card.get() && first->B.Card.get());
  // Two more authored paths: the second with the first's A card at B, the third
  // its ultimate again.
  auto second = first->Clone(), third = first->Clone();
  second->B.Card.Set(first->A.Card.get());
  warden->HeroCards.Paths.resize(3);
  warden->HeroCards.Paths[1].Set(second);
  warden->HeroCards.Paths[2].Set(third);
  // The stored custom path: the first path's cards with counts of its own.
  auto stored = first->Clone();
  stored->ID = HeroCollection::CUSTOM_PATH_ID;
  stored->A.Count = 2, stored->B.Count = 3, stored->C.Count = 1, stored->D.Count = 4;
  HeroCollection::Instance().SaveCustomPath(*warden, *stored);

  panel = UIItemDetails::Create(nullptr);
  panel->Show(warden, false);
  UIItemDetailsHero* page = panel->HeroPage();
  page->OnUltimateBtn_Clicked();
  ASSERT_TRUE(page->_customPathBtn->gameObject()->activeInHierarchy());
  page->OnCustomPath_Clicked();
  UICustomHeroPath* editor = page->_customPath;
  ASSERT_TRUE(editor->Shown());
  EXPECT_EQ(editor->_heroNameLbl->text(), warden->Localized_Name());
  ASSERT_EQ(editor->Candidates(UICustomHeroPath::D).size(), 3u);
  for (const auto& d : editor->Candidates(UICustomHeroPath::D)) EXPECT_EQ(IdOf(d), IdOf(first->D.Card.get()));
  EXPECT_EQ(editor->Candidates(UICustomHeroPath::Ultimate).size(), 3u);
  EXPECT_EQ(IdOf(editor->_cards[UICustomHeroPath::B]->Card), IdOf(first->B.Card.get())) << "the stored cards show";
  Frames(40);  // the cards grow into place
  display.Keep("custom_hero_path");
  EXPECT_EQ(test_support::FaultsUnder({editor->gameObject()}), std::vector<std::string>{});

  editor->OnB_Clicked();
  UICardPicker* picker = editor->_picker.get();
  ASSERT_TRUE(picker->Shown());
  ASSERT_EQ(picker->Cards().size(), 3u);
  picker->OnCard_Clicked(picker->Cards()[1].get());
  picker->OnClicked();
  EXPECT_EQ(IdOf(editor->_cards[UICustomHeroPath::B]->Card), IdOf(first->A.Card.get()));
  editor->OnSave_Clicked();
  EXPECT_FALSE(editor->Shown());

  std::shared_ptr<HeroPathAsset> current = HeroCollection::Instance().GetCurrentPath(*warden);
  ASSERT_TRUE(current) << "the saved path is found as the current one";
  EXPECT_EQ(current->ID, HeroCollection::CUSTOM_PATH_ID);
  EXPECT_EQ(IdOf(current->B.Card.get()), IdOf(first->A.Card.get()));
  EXPECT_EQ(IdOf(current->A.Card.get()), IdOf(first->A.Card.get()));
  EXPECT_EQ(IdOf(current->D.Card.get()), IdOf(first->D.Card.get()));
  EXPECT_EQ(std::vector<int>({current->A.Count, current->B.Count, current->C.Count, current->D.Count}),
            std::vector<int>({2, 3, 1, 4}))
      << "a pick keeps every count";
  EXPECT_EQ(page->_pathName->text(), current->Localized_Name()) << "the page shows the saved path";

  page->OnCustomPath_Clicked();
  EXPECT_EQ(IdOf(editor->_cards[UICustomHeroPath::B]->Card), IdOf(first->A.Card.get()));
}

// A hero without authored paths offers nothing; confirming the empty list
// leaves the place's card.
TEST_F(CustomHeroPathTest, AnEmptyCandidateListChangesNothing) {
  std::shared_ptr<HeroAsset> warden = HeroCollection::Instance().FromName("Warden");
  ASSERT_TRUE(warden);
  std::shared_ptr<HeroPathAsset> first = warden->HeroCards.Paths.front().get();
  auto stored = first->Clone();
  stored->ID = HeroCollection::CUSTOM_PATH_ID;
  HeroCollection::Instance().SaveCustomPath(*warden, *stored);
  warden->HeroCards.Paths.clear();
  panel = UIItemDetails::Create(nullptr);
  panel->Show(warden, false);
  UICustomHeroPath* editor = panel->HeroPage()->_customPath;
  panel->HeroPage()->OnCustomPath_Clicked();
  ASSERT_TRUE(editor->Shown());
  editor->OnA_Clicked();
  EXPECT_TRUE(editor->_picker->Cards().empty());
  EXPECT_TRUE(editor->_picker->OkClickable());
  editor->_picker->OnClicked();
  EXPECT_EQ(IdOf(editor->Path()->A.Card.get()), IdOf(first->A.Card.get()));
}

}  // namespace
}  // namespace custom_hero_path_test
