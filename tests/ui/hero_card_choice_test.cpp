// The hero card tile in the shipped game at its home screen: what a locked, a free and an in-use
// tile show, which clicks open the item-details panel or the assign panel, and which tiles can be
// dragged out of their list and back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/home_screen_fixture.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/hero_collection.h"
#include "support/shot_sizes.h"
#include "ui/details/detail_pages.h"
#include "ui/details/hero_card_choice.h"
#include "ui/details/hero_page.h"
#include "ui/details/item_details_panel.h"

namespace hero_card_choice_test {
namespace {

using engine::GameObject;

// Checks the hero card tile from two sides after booting to the home screen. The first test builds
// a tile in a list of its own and calls its handlers directly with hand-made pointer events; the
// second opens the hero page and works its tiles through scripted presses, moves and releases.
// Both use the same hero and the item-details panel held by the UI controller. Frames have to run
// between scripted input and the checks, because the screen reacts to input as frames pass.
class HeroCardChoiceTest : public first_battle_support::HomeScreenFixture {
 protected:
  // Sets the pointer id and leaves the rest of the event at its defaults. Id -1 stands for the
  // left button here; -2 and 0 are the ids that must open the details.
  static engine::PointerEventData Pointer(int id) {
    engine::PointerEventData e;
    e.pointerId = id;
    return e;
  }
};

// Runs one tile per table row through the same steps: load, left click, other clicks, drag, roll
// over and off. Each round must leave the details closed and the list as it was, since the next
// row starts from there.
TEST_F(HeroCardChoiceTest, LockAndUseDecideWhatTheTileOpensAndWhetherItMoves) {
  ASSERT_TRUE(BootToHome());
  std::shared_ptr<HeroAsset> warden = HeroCollection::Instance().FromName("Warden");
  std::shared_ptr<CardAsset> card = CardList::Instance().FromName("Stone Guard+", false);
  ASSERT_TRUE(warden && card);
  // The table below counts on this level: a card unlocking at Level_1 is free and one at Level_3
  // is locked. A hero already at level 3 would unlock the second row too.
  ASSERT_EQ(warden->Level(), HERO_LEVEL::Level_1);
  UIItemDetails* details = UIController::Instance()->ItemDetails();
  ASSERT_TRUE(details);

  // The tile stands in a list two levels under the screen's canvas.
  GameObject* canvas = GameObject::Create("TileCanvas", nullptr);
  screen::MakeScreenCanvas(canvas, 300);
  GameObject* holder = GameObject::Create("Holder", canvas->transform());
  screen::Place(holder, {0.5f, 0.5f}, {0, 0}, {600, 300});
  GameObject* list = GameObject::Create("List", holder->transform());
  screen::Place(list, {0.5f, 0.5f}, {0, 0}, {600, 300});
  // Holds sibling index 0, so the tile is not first in the list and a return to the front would
  // fail the index check.
  GameObject::Create("Before", list->transform());

  // unlockAt and used go into Load; unlocked, assigns and drags are the expected results. The "in
  // use" row shows that being unlocked is not enough: the tile must also be unused to assign or
  // drag.
  struct Case {
    const char* name;
    HERO_LEVEL unlockAt;
    bool used, unlocked, assigns, drags;
  } cases[] = {{"free", HERO_LEVEL::Level_1, false, true, true, true},
               {"locked", HERO_LEVEL::Level_3, false, false, false, false},
               {"in use", HERO_LEVEL::Level_1, true, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIHeroCardChoice* tile = UIHeroCardChoice::Create(list->transform());
    tile->Load(warden, card, c.unlockAt, c.used);
    EXPECT_EQ(tile->Unlocked(), c.unlocked);
    EXPECT_EQ(tile->_cardLbl->text(), card->name);
    EXPECT_EQ(tile->_lock->activeSelf(), !c.unlocked);
    EXPECT_EQ(tile->_cardUnlockAtLbl->gameObject()->activeSelf(), !c.unlocked);
    EXPECT_EQ(tile->_selected->activeSelf(), c.used);
    EXPECT_EQ(tile->_cardImg->color() == engine::Color(1, 1, 1, 1), c.unlocked) << "white when unlocked, grey if not";

    engine::PointerEventData left = Pointer(-1);
    tile->OnClick(left);
    EXPECT_EQ(tile->AssignPanelShown(), c.assigns) << "a left click assigns only a free card";
    EXPECT_FALSE(details->Shown());
    // For the locked and in-use rows the panel is already closed, and the call must not open it.
    tile->OnAssignB();
    EXPECT_FALSE(tile->AssignPanelShown());

    // Lock and use make no difference here: both ids open the card's details in all three rows.
    // Closing between them makes the second id open the panel anew.
    for (int id : {-2, 0}) {
      engine::PointerEventData e = Pointer(id);
      tile->OnClick(e);
      ASSERT_TRUE(details->Shown()) << "pointer " << id;
      EXPECT_EQ(details->CardPage()->ShownCard(), card);
      details->OnClose_Clicked();
      Frames(2);
    }

    // Read before the drag, which moves the tile out of the list; the placeholder is looked up at
    // this index and the tile must come back to it.
    const int index = tile->transform()->GetSiblingIndex();
    engine::PointerEventData drag = Pointer(-1);
    tile->OnStartDrag(drag);
    EXPECT_EQ(tile->Dragging(), c.drags);
    if (c.drags) {
      EXPECT_EQ(tile->transform()->parent(), holder->transform()) << "lifted to its grandparent";
      engine::Transform* temp = list->transform()->GetChild(index);
      ASSERT_EQ(temp->gameObject()->name, "temp " + card->name);
      auto* size = temp->gameObject()->GetComponent<engine::LayoutElement>();
      ASSERT_TRUE(size);
      // Measured on the lifted tile. The comparison is exact, so the placeholder's minimum height
      // has to be this same value.
      const float w = engine::LayoutUtility::GetPreferredWidth(engine::RectTransform::Of(tile->gameObject()));
      EXPECT_EQ(size->minHeight(), w) << "a square as wide as the tile";
      tile->OnEndDrag(drag);
      // Leaves a frame for the placeholder to go before it is searched for by name.
      Frames(1);
      EXPECT_EQ(tile->transform()->parent(), list->transform());
      EXPECT_EQ(tile->transform()->GetSiblingIndex(), index);
      EXPECT_FALSE(list->transform()->Find("temp " + card->name));
    }
    EXPECT_EQ(tile->transform()->parent(), list->transform());

    // Rolling off closes an open assign panel and puts the tile back to its size.
    tile->OnClick(left);
    // The growth is given ten frames and a small tolerance, while rolling off is checked with no
    // frame in between, so the size must be back at exactly 1 at once.
    tile->OnRollToggle(true);
    Frames(10);
    EXPECT_NEAR(tile->transform()->localScale().x, UIHeroCardChoice::ROLL_SCALE, 1e-3f);
    tile->OnRollToggle(false);
    EXPECT_FALSE(tile->AssignPanelShown());
    EXPECT_EQ(tile->transform()->localScale().x, 1.0f);
    engine::DestroyImmediate(tile->gameObject());
  }
  engine::DestroyImmediate(canvas);
}

// The hero page's deck tab, opened as a player opens it: the hero's three card places name its
// starters, and the page makes a tile for each of its cards: the starters in use, a level card
// locked below its level. A right click on a tile opens the card over the page; once the hero has
// the level, the card is free to drag, and dropped on a place it assigns nothing and goes back.
TEST_F(HeroCardChoiceTest, TheHeroPagesDeckTabMakesATileForEachOfTheHerosCards) {
  ASSERT_TRUE(BootToHome());
  std::shared_ptr<HeroAsset> warden = HeroCollection::Instance().FromName("Warden");
  ASSERT_TRUE(warden);
  UIItemDetails* details = UIController::Instance()->ItemDetails();
  ASSERT_TRUE(details);
  // Corners 0 and 2 are opposite, so their mean is the middle: (100, 50) and (300, 150) give (200,
  // 100).
  auto centre = [](GameObject* go) {
    auto c = engine::RectTransform::Of(go)->GetWorldCorners();
    return engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  };
  // Press and release fall in separate frames, so the button is seen going down and then up.
  // Button 0 is left, 1 is right.
  auto click = [&](GameObject* go, int button) {
    engine::ScriptedInput::Press(centre(go), button);
    Frame();
    engine::ScriptedInput::Release(centre(go), button);
    Frames(2);
  };
  // A lambda that returns a value cannot use ASSERT_TRUE, so a missing tab is recorded and the
  // click skipped; the caller's check of the deck panel then ends the test.
  auto openTab = [&] {
    details->Show(warden, false);
    UIItemDetailsHero* page = details->HeroPage();
    Frames(2);
    engine::Transform* tab = page->transform()->Find("HeroDetails_TabChoices");
    EXPECT_TRUE(tab);
    if (tab) click(tab->gameObject(), 0);
    return page;
  };
  UIItemDetailsHero* page = openTab();
  ASSERT_TRUE(page->_choicesPanel->activeInHierarchy()) << "the deck tab did not open";
  const std::vector<std::shared_ptr<CardAsset>> starters = warden->HeroCards.Starters();
  ASSERT_EQ(starters.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(page->_choiceSlotLbls[i]->text(),
              std::string(1, static_cast<char>('A' + i)) + ": " + starters[i]->Localized_Name());
  const auto& tiles = page->ChoiceTiles();
  // The order matters as well as the count: starters come first, so the level card is at index 3
  // here and after the reopening.
  ASSERT_EQ(tiles.size(), 4u) << "three starters and the level-3 card";
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(tiles[i]->Card(), starters[i]);
    EXPECT_TRUE(tiles[i]->Used() && tiles[i]->Unlocked());
  }
  UIHeroCardChoice* levelCard = tiles[3].get();
  EXPECT_EQ(levelCard->Card()->name, "Stone Guard+");
  EXPECT_FALSE(levelCard->Unlocked()) << "a level-1 hero has its level-3 card";
  EXPECT_TRUE(levelCard->_cardUnlockAtLbl->gameObject()->activeInHierarchy());
  // The window changes size during this call and is set back afterwards, so positions for later
  // clicks are worked out after it.
  EXPECT_EQ(test_support::LookAtEachSize("hero_page_deck", {page->gameObject()}, [&](int n) { Frames(n); }),
            std::vector<std::string>{});

  click(levelCard->gameObject(), 1);
  ASSERT_TRUE(details->CardPage()->gameObject()->activeInHierarchy()) << "a right click opens no card page";
  EXPECT_EQ(details->CardPage()->ShownCard(), levelCard->Card());
  details->OnClose_Clicked();
  Frames(2);
  EXPECT_TRUE(page->gameObject()->activeInHierarchy()) << "closing the card does not go back to the hero";

  // The level is checked as at least 3, so the XP need not land on that level exactly.
  HeroCollection::Instance().SetXP(*warden, 860);
  ASSERT_GE(static_cast<int>(warden->Level()), 3);
  page = openTab();
  // Fetched again because the page has been loaded anew since the earlier pointer was taken.
  levelCard = page->ChoiceTiles()[3].get();
  ASSERT_TRUE(levelCard->Unlocked());
  const std::string placeA = page->_choiceSlotLbls[0]->text();
  const engine::Vector2 home = engine::RectTransform::Of(levelCard->gameObject())->anchoredPosition();
  GameObject* slotA = page->_choicesPanel->transform()->Find("CardA")->gameObject();
  // Both points are taken before the press, as the tile's own centre moves once it is dragged.
  const engine::Vector2 from = centre(levelCard->gameObject()), to = centre(slotA);
  engine::ScriptedInput::Press(from);
  Frame();
  // A short move with its own frame lets the drag begin before the pointer jumps to the place.
  engine::ScriptedInput::Move({from.x + 30, from.y});
  Frame();
  engine::ScriptedInput::Move(to);
  Frames(2);
  EXPECT_TRUE(levelCard->Dragging()) << "the free card does not drag";
  EXPECT_NEAR(centre(levelCard->gameObject()).y, to.y, 40) << "the tile does not follow the pointer";
  engine::ScriptedInput::Release(to);
  Frames(2);
  EXPECT_FALSE(levelCard->Dragging());
  EXPECT_EQ(levelCard->transform()->parent(), page->_choiceRow);
  // Anchored positions are relative to the parent, so this comparison relies on the tile being
  // back in the row, as checked just before.
  EXPECT_TRUE(engine::RectTransform::Of(levelCard->gameObject())->anchoredPosition() == home)
      << "the tile did not go back";
  EXPECT_EQ(page->_choiceSlotLbls[0]->text(), placeA) << "a drop on a place assigned the card";
}

}  // namespace
}  // namespace hero_card_choice_test
