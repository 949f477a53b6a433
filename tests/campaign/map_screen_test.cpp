// The world map as a player sees it at 1280 x 720, read from what the frame draws: the start
// choice, then the province after the squad is placed and after a move with its popup. Every text
// of the map view and of the popup stands whole on the screen, none is cut by its box, none
// overlaps another, and each is at least 14 pixels high; every reachable node shows its step cost.
// Screenshots go to the build folder (screenshots/world_map_*.png) under SDL's dummy video driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "campaign/map/map_view.h"
#include "campaign/world_map_support.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/presentation/art.h"

namespace map_screen_test {
namespace {

using T = GauntletNodeType;

class MapScreenTest : public world_map_support::RunSceneFixture {
 protected:
  void SetUp() override {
    RunSceneFixture::SetUp();
    engine::DisplayOptions o;
    o.width = 1280;
    o.height = 720;
    o.resizable = false;
    o.softwareRenderer = true;
    std::string error;
    display = engine::Display::Open(o, &error);
    if (!display) std::printf("no SDL display (%s): the frame is read without a screenshot\n", error.c_str());
    engine::Screen::SetResolution(1280, 720);
    Art::Load();
  }
  void TearDown() override {
    RunSceneFixture::TearDown();
    if (display) engine::Display::Close();
  }

  void Shot(const std::string& name) {
    if (!display) return;
    std::filesystem::create_directories("screenshots");
    std::string error;
    EXPECT_TRUE(engine::Display::Screenshot("screenshots/world_map_" + name + ".png", &error)) << error;
  }

  // The faults of the map's and the popups' drawn texts in the last frame.
  std::vector<std::string> Faults() const {
    // The texts that belong to the map view and the popup queue; the map's texts under the popup
    // on show are hidden by its panel.
    std::set<std::pair<std::string, std::string>> keys, popupKeys;
    for (engine::Text* t : run.view->gameObject()->GetComponentsInChildren<engine::Text>(false))
      keys.insert({t->gameObject()->name, t->text()});
    engine::Rect panel{};
    if (BasePopup* p = Popup()) {
      for (engine::Text* t : p->gameObject()->GetComponentsInChildren<engine::Text>(false))
        popupKeys.insert({t->gameObject()->name, t->text()});
      const engine::Vector2 size = engine::RectTransform::Of(p->gameObject())->sizeDelta;
      panel = engine::Rect(640 - size.x / 2, 360 - size.y / 2, size.x, size.y);
    }
    auto hidden = [&](const engine::Rect& r) {
      return panel.width > 0 && r.x < panel.xMax() && panel.x < r.xMax() && r.y < panel.yMax() && panel.y < r.yMax();
    };
    struct Drawn {
      std::string what;
      std::vector<engine::Rect> lines;
    };
    std::vector<Drawn> drawn;
    std::vector<std::string> faults;
    for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands()) {
      if (c.kind != engine::DrawCommand::Kind::Text || c.text.text.empty() || c.text.color.a <= 0.05f) continue;
      const bool popupText = popupKeys.count({c.owner, c.text.text}) > 0;
      if (!popupText && !keys.count({c.owner, c.text.text})) continue;
      const engine::text::Layout layout = engine::text::LayoutText(c.text);
      if (!popupText && std::any_of(layout.lines.begin(), layout.lines.end(), [&](const auto& l) { return hidden(l.rect); }))
        continue;
      const std::string what = "\"" + c.text.text + "\" (" + c.owner + ")";
      if (layout.truncated) faults.push_back("cut by its box: " + what);
      if (c.text.size < 14.0f) faults.push_back("too small (" + std::to_string(c.text.size) + " px): " + what);
      Drawn d{what, {}};
      for (const auto& line : layout.lines)
        if (!line.plain.empty() && line.rect.width > 0) {
          d.lines.push_back(line.rect);
          if (line.rect.x < 0 || line.rect.y < 0 || line.rect.xMax() > 1280.5f || line.rect.yMax() > 720.5f)
            faults.push_back("off screen: " + what);
        }
      drawn.push_back(d);
    }
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
      return a.x + 1 < b.xMax() && b.x + 1 < a.xMax() && a.y + 1 < b.yMax() && b.y + 1 < a.yMax();
    };
    for (size_t i = 0; i < drawn.size(); ++i)
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        bool hit = false;
        for (const auto& a : drawn[i].lines)
          for (const auto& b : drawn[j].lines) hit = hit || overlap(a, b);
        if (hit) faults.push_back("overlap: " + drawn[i].what + " and " + drawn[j].what);
      }
    return faults;
  }

  bool display = false;
};

TEST_F(MapScreenTest, EveryNodeLabelStepCostAndPopupCanBeRead) {
  BuildRun();
  Frames(2);
  Shot("choice");
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "the start choice";

  run.world->OnVaviruStart_Clicked();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON; }));
  Frames(2);
  Shot("province");
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "the province";
  int costs = 0;
  for (const UIGauntletMapView::Tile& t : run.view->Tiles()) {
    UIGauntletNode* n = t.node.get();
    if (n && n->NodeState() == GauntletNodeState::Preview && !n->Blocked && n->ThisNodeCorruption() >= 1) {
      EXPECT_EQ(t.cost->text(), "+" + std::to_string(n->ThisNodeCorruption())) << n->Key;
      ++costs;
    }
  }
  EXPECT_GE(costs, 1) << "no reachable node shows a step cost";

  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
  ASSERT_TRUE(target);
  target->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind != T::ActivateNodeDelay; }, 120));
  Frames(2);
  Shot("popup");
  EXPECT_EQ(Faults(), std::vector<std::string>{}) << "the node's popup";
}

}  // namespace
}  // namespace map_screen_test
