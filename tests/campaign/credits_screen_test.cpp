// The credits' backer list and its timed screens: how a line of the list reads (its name and
// tier, a bad line logged and skipped), and how long a screen stays by its number of lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "foundation/presentation/screen_widgets.h"
#include "support/app_fixture.h"
#include "ui/shell/credits_screen.h"

namespace credits_screen_test {
namespace {

class CreditsTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override { OpenLoggedApp("shardlane_credits"); }
  void TearDown() override { CloseApp(); }
};

// Each line's name and tier, the tiers sorted; the line that cannot be read is logged by its
// text and the lines after it are still read.
TEST_F(CreditsTest, TheListReadsNamesAndTiersAndSkipsABadLine) {
  const BackerCredits b = BackerCredits::Parse(
      ",Mira,Holt,COMMON\n"
      "Fox,Ada,Rune,RARE\r\n"
      ",,,EPIC\n"
      ",Zed,Arn,APEX\n"
      ",Bea,Cole,UNCOMMON\n"
      ",Cal,Dunn,RARE COMMON\n"
      "only,two\n"
      ",Eve,Fay,LEGENDARY\n"
      ",Gus,Hale,BRONZE\n");
  const std::vector<std::string> common{"Bea Cole", "Cal Dunn", "Mira Holt"}, rare{"Ada \"Fox\" Rune"},
      epic{"Anonymous"}, legendary{"Eve Fay", "Zed Arn"};
  EXPECT_EQ(b.tiers[0], common) << "a tier text containing COMMON is common, whatever else it holds";
  EXPECT_EQ(b.tiers[1], rare);
  EXPECT_EQ(b.tiers[2], epic);
  EXPECT_EQ(b.tiers[3], legendary) << "APEX is legendary";
  EXPECT_EQ(b.errors, std::vector<std::string>{"only,two"});
  EXPECT_EQ(Logged(engine::LogType::Error, "Error with only,two"), 1);
}

// A screen stays at least 0.2 s per line of its content: 40 lines make 8 s, 10 lines keep the 5 s.
TEST_F(CreditsTest, AScreenStaysLongerTheMoreLinesItHolds) {
  for (const auto& [lines, secs] : {std::pair{40, 8.0f}, std::pair{10, 5.0f}}) {
    SCOPED_TRACE(lines);
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->SetActive(false);
    panel->AddComponent<engine::CanvasGroup>();
    auto* scroll = panel->AddComponent<UICreditsScroll>();
    engine::GameObject* content = engine::GameObject::Create("Content", panel->transform());
    for (int i = 0; i < lines; ++i) screen::Label(content->transform(), "Name", 20, {0, 0}, {100, 30})->SetText("n");
    scroll->_contentRoot = content;
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(scroll->_nextPanelSecs, secs);
    engine::DestroyImmediate(panel);
  }
}

}  // namespace
}  // namespace credits_screen_test
