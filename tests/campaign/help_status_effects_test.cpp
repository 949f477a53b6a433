// The status-effects help screen as a player opens it from the menu bar of a run: all its boxes,
// the category toggles that narrow them, and the board and map held still while it is open.

#include "ui/map/help_status_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/tooltip_visual.h"
#include "campaign/world_map_support.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "ui/map/map_camera_controller.h"
#include "ui/map/menu_bar.h"

namespace help_status_effects_test {
namespace {

using Category = UIHelpStatusEffects::Category;

class HelpStatusEffectsTest : public world_map_support::ShotRunSceneFixture {
 protected:
  // Opens the screen with the menu bar's status-help button and lets its first frame pass.
  UIHelpStatusEffects* Open() {
    UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
    if (!bar || !bar->_helpStatusEffectsBtn) return nullptr;
    bar->_helpStatusEffectsBtn->onClick.Invoke();
    Frames(2);
    GameObject* go = scene.gauntlet->_helpStatusEffectsPopup;
    return go ? go->GetComponent<UIHelpStatusEffects>() : nullptr;
  }
  using GameObject = engine::GameObject;
};

TEST_F(HelpStatusEffectsTest, TheTogglesNarrowTheListToTheCategoriesChosen) {
  StartInVaviru();
  MapCameraController* cam = MapCameraController::Instance();
  ASSERT_TRUE(cam && BoardManager::instance);
  // Opened while the map was already still: closing still lets it scroll again.
  cam->EnableScrolling(false, true);
  UIHelpStatusEffects* help = Open();
  ASSERT_TRUE(help && help->Shown()) << "the status-help button opens the screen";
  EXPECT_FALSE(BoardManager::instance->BoardInteractionON);
  EXPECT_FALSE(cam->ScrollingEnabled());
  EXPECT_EQ(help->ShownBoxes().size(), 72u) << "no toggle on: every box shows";

  // Combo and Instant are each a status and a keyword; the Instant toggle shows the category only.
  const auto& instant = help->_helpEntries.at(Category::Instant);
  const auto& keywords = help->_helpEntries.at(Category::CardModifier);
  EXPECT_TRUE(std::any_of(instant.begin(), instant.end(), [](auto* b) { return b->statusType == StatusType::Combo; }));
  EXPECT_TRUE(std::any_of(keywords.begin(), keywords.end(), [](auto* b) { return b->Icon == TooltipIcon::Combo; }));
  EXPECT_EQ(keywords.size(), 33u);

  struct Step {
    size_t toggle;  // in the categories' order, MajorBuffs first
    bool on;
    size_t shown;
  };
  const Step steps[] = {{4, true, 10}, {1, true, 18}, {6, true, 51}, {6, false, 18}, {4, false, 8}, {1, false, 72}};
  for (const Step& s : steps) {
    help->_toggles[s.toggle]->SetIsOn(s.on);
    EXPECT_EQ(help->ShownBoxes().size(), s.shown) << "toggle " << s.toggle << (s.on ? " on" : " off");
  }
  help->_toggles[4]->SetIsOn(true);
  const std::vector<TooltipBoxVisual*> shown = help->ShownBoxes();
  EXPECT_TRUE(std::equal(instant.begin(), instant.end(), shown.begin(), shown.end()));
  Frames(2);
  KeepShot("help_status_effects_instant");
  EXPECT_EQ(test_support::FaultsUnder({help->gameObject()}), std::vector<std::string>{});
  help->_toggles[4]->SetIsOn(false);
  Frames(2);
  KeepShot("help_status_effects_all");

  help->OnBack_Clicked();
  EXPECT_FALSE(help->Shown());
  EXPECT_TRUE(BoardManager::instance->BoardInteractionON);
  EXPECT_TRUE(cam->ScrollingEnabled());
  // The toggles keep their state, and the boxes are not made again, for the next opening.
  help->_toggles[0]->SetIsOn(true);
  ASSERT_EQ(Open(), help);
  EXPECT_EQ(help->ShownBoxes().size(), 4u);
  EXPECT_EQ(help->_contentWindow->transform()->childCount(), 72);
}

}  // namespace
}  // namespace help_status_effects_test
