// A story's keyword links explain themselves: the pointer resting on a link shows the keyword's
// description in the run manager's keyword label, above the text, and off the link it goes.

#include <gtest/gtest.h>

#include <string>

#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run_state_support.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/battle/text_hover_visual.h"
#include "ui/popups/event_popup.h"

namespace text_hover_test {
namespace {

using runstate_test::RunStateTest;

// Runs the hover component against a label that is really laid out, with a scripted pointer. The
// fixture puts the story label and the keyword label on one canvas and makes its run the active
// manager. The first test finds points over the links by probing the label, then moves the pointer
// one frame at a time. It calls the enter and exit handlers itself, so being over a link and
// having entered the label can be checked separately. The second test checks only that a built
// event popup has the same wiring.
class TextHoverTest : public RunStateTest {
 protected:
  void SetUp() override {
    RunStateTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Screen");
    screen::MakeScreenCanvas(root, 150, false);
    label = screen::Label(root->transform(), "Story", 22, {0, 0}, {900, 120});
    run->_keywordLabelText = TextHoverVisual::BuildKeywordLabel(root->transform());
    GameManager_Gauntlet::Instance = run;  // the active run's manager
  }
  void TearDown() override {
    // The pointer is static, so it is cleared here rather than carried into the next test.
    GameManager_Gauntlet::Instance = nullptr;
    RunStateTest::TearDown();
  }
  // The first screen point over the label (bottom-left pixels) whose link is id ("" for a point
  // on the label off every link).
  engine::Vector2 PointOn(const std::string& id) const {
    // The grid covers 900 by 120 pixels, the size SetUp gives the label, from the top row down.
    // Changing the label's size or place means changing these bounds too.
    for (float y = 420; y > 300; y -= 3)
      for (float x = 190; x < 1090; x += 3)
        if (label->GetLinkAt({x, y}) == id) return {x, y};
    // This failure does not stop the test, which goes on with the point (0, 0), outside the
    // scanned area.
    ADD_FAILURE() << "no point on the link " << id;
    return {0, 0};
  }
  void PointerAt(const engine::Vector2& at) {
    engine::ScriptedInput::Move(at);
    app->Step(1.0f / 60);
  }
  engine::GameObject* KeywordHolder() const { return run->_keywordLabelText->transform()->parent()->gameObject(); }
  engine::Text* label = nullptr;
};

TEST_F(TextHoverTest, TheLinkUnderThePointerShowsItsKeywordAndOffItTheLabelGoes) {
  label->SetText("Seek the <link=\"trader\">Trader</link> before <link=\"noSuchWord\">dusk</link>, friend.");
  TextHoverVisual* hover = TextHoverVisual::AddTo(label);
  ASSERT_TRUE(hover);
  EXPECT_TRUE(label->raycastTarget) << "the label must hear the pointer";
  const std::string trader = GlobalSettings::Instance()->GetKeywordDescription("trader");
  ASSERT_FALSE(trader.empty());
  app->Step(1.0f / 60);

  const engine::Vector2 onTrader = PointOn("trader"), onUnknown = PointOn("noSuchWord"), offLinks = PointOn("");
  PointerAt(onTrader);
  EXPECT_FALSE(KeywordHolder()->activeSelf()) << "nothing before the pointer enters the label";
  engine::PointerEventData data;
  hover->OnPointerEnter(data);
  // The pointer has not moved since the last call; this runs the frame in which the entered hover
  // finds the link.
  PointerAt(onTrader);
  ASSERT_TRUE(KeywordHolder()->activeSelf());
  EXPECT_EQ(run->_keywordLabelText->text(), trader);
  EXPECT_GT(KeywordHolder()->transform()->position().y, label->transform()->position().y)
      << "the keyword label opens above the text";

  // The pointer comes straight from the trader link, so the text still showing is the trader's.
  PointerAt(onUnknown);
  EXPECT_TRUE(KeywordHolder()->activeSelf()) << "a keyword without a description changes nothing";
  EXPECT_EQ(run->_keywordLabelText->text(), trader);
  PointerAt(offLinks);
  EXPECT_FALSE(KeywordHolder()->activeSelf()) << "off the links it hides";

  PointerAt(onTrader);
  ASSERT_TRUE(KeywordHolder()->activeSelf());
  // No frame runs before the check, so the handler itself must hide the label.
  hover->OnPointerExit(data);
  EXPECT_FALSE(KeywordHolder()->activeSelf()) << "the pointer leaving hides it";
  PointerAt(onTrader);
  EXPECT_FALSE(KeywordHolder()->activeSelf()) << "and it stays hidden until the pointer is back";

  // The label is shown again first, or the check after the deactivation would pass without proving
  // anything.
  hover->OnPointerEnter(data);
  PointerAt(onTrader);
  ASSERT_TRUE(KeywordHolder()->activeSelf());
  label->gameObject()->SetActive(false);
  EXPECT_FALSE(KeywordHolder()->activeSelf()) << "the text going takes its keyword label with it";
}

TEST_F(TextHoverTest, AStorysBodyTextExplainsItsKeywords) {
  UIGauntletEventPopup* popup = UIGauntletEventPopup::Build(object->transform(), "EventPopup");
  ASSERT_TRUE(popup && popup->_bodyText);
  EXPECT_TRUE(popup->_bodyText->gameObject()->GetComponent<TextHoverVisual>());
  EXPECT_TRUE(popup->_bodyText->raycastTarget);
}

}  // namespace
}  // namespace text_hover_test
