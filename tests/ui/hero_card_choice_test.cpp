// The hero card tile in the shipped game at its home screen: what a locked, a free and an in-use
// tile show, which clicks open the item-details panel or the assign panel, and which tiles can be
// dragged out of their list and back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/home_screen_fixture.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/card_list.h"
#include "persistence/hero_collection.h"
#include "ui/details/detail_pages.h"
#include "ui/details/hero_card_choice.h"
#include "ui/details/item_details_panel.h"

namespace hero_card_choice_test {
namespace {

using engine::GameObject;

class HeroCardChoiceTest : public first_battle_support::HomeScreenFixture {
 protected:
  static engine::PointerEventData Pointer(int id) {
    engine::PointerEventData e;
    e.pointerId = id;
    return e;
  }
};

TEST_F(HeroCardChoiceTest, LockAndUseDecideWhatTheTileOpensAndWhetherItMoves) {
  ASSERT_TRUE(BootToHome());
  std::shared_ptr<HeroAsset> warden = HeroCollection::Instance().FromName("Warden");
  std::shared_ptr<CardAsset> card = CardList::Instance().FromName("Stone Guard+", false);
  ASSERT_TRUE(warden && card);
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
  GameObject::Create("Before", list->transform());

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
    tile->OnAssignB();
    EXPECT_FALSE(tile->AssignPanelShown());

    for (int id : {-2, 0}) {
      engine::PointerEventData e = Pointer(id);
      tile->OnClick(e);
      ASSERT_TRUE(details->Shown()) << "pointer " << id;
      EXPECT_EQ(details->CardPage()->ShownCard(), card);
      details->OnClose_Clicked();
      Frames(2);
    }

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
      const float w = engine::LayoutUtility::GetPreferredWidth(engine::RectTransform::Of(tile->gameObject()));
      EXPECT_EQ(size->minHeight(), w) << "a square as wide as the tile";
      tile->OnEndDrag(drag);
      Frames(1);
      EXPECT_EQ(tile->transform()->parent(), list->transform());
      EXPECT_EQ(tile->transform()->GetSiblingIndex(), index);
      EXPECT_FALSE(list->transform()->Find("temp " + card->name));
    }
    EXPECT_EQ(tile->transform()->parent(), list->transform());

    // Rolling off closes an open assign panel and puts the tile back to its size.
    tile->OnClick(left);
    tile->OnRollToggle(true);
    Frames(10);
    EXPECT_NEAR(tile->transform()->localScale.x, UIHeroCardChoice::ROLL_SCALE, 1e-3f);
    tile->OnRollToggle(false);
    EXPECT_FALSE(tile->AssignPanelShown());
    EXPECT_EQ(tile->transform()->localScale.x, 1.0f);
    engine::DestroyImmediate(tile->gameObject());
  }
  engine::DestroyImmediate(canvas);
}

}  // namespace
}  // namespace hero_card_choice_test
