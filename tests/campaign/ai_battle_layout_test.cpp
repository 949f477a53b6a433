// Laying out only the layout groups whose inputs changed (with the groups above and below them)
// leaves every rectangle of a whole battle as laying out all of a root canvas's groups does: the
// shipped first battle, the AI on both sides, is played once each way from one seed, and every
// active rectangle's fields and position are compared frame by frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"
#include "support/ai_battle.h"
#include "support/app_fixture.h"

namespace ai_battle_layout_test {
namespace {

constexpr int kFrameLimit = 60 * 900;

// What layout writes and reads of every active rectangle, as one number (the raw fields: reading
// the anchored position would sync it, and so change what is compared).
uint64_t RectsHash() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  for (engine::GameObject* go : engine::World::Current()->AllObjects(false)) {
    const engine::RectTransform* rt = go->rectTransform();
    if (!rt) continue;
    const engine::Vector3& p = rt->transform()->localPosition();
    for (float v : {rt->anchorMin().x, rt->anchorMin().y, rt->anchorMax().x, rt->anchorMax().y, rt->pivot().x,
                    rt->pivot().y, rt->sizeDelta().x, rt->sizeDelta().y, p.x, p.y})
      mix(v);
  }
  return h;
}

class AiBattleLayoutTest : public test_support::AppTest {
 protected:
  // Plays one battle in a fresh application; answers each frame's rectangles.
  std::vector<uint64_t> Play(bool wholeRoots) {
    engine::ApplicationOptions options;
    options.drawFrames = false;
    OpenApp("shardlane_ai_battle_layout", options);
    engine::CanvasSystem::SetWholeRootLayout(wholeRoots);
    engine::CanvasSystem::SetLayoutUndrawn(true);  // its frames lay out as a drawn run's do
    std::vector<uint64_t> frames;
    {
      test_support::AiBattle battle(7);
      while (!battle.over() && battle.frames() < kFrameLimit) {
        battle.Step(*app);
        frames.push_back(RectsHash());
      }
      EXPECT_TRUE(battle.over()) << "the battle did not end in " << kFrameLimit << " frames";
    }
    engine::CanvasSystem::SetWholeRootLayout(false);
    engine::CanvasSystem::SetLayoutUndrawn(false);
    CloseApp();
    return frames;
  }
};

TEST_F(AiBattleLayoutTest, LayingOutWhatChangedPlacesEveryRectangleAsLayingOutEverything) {
  const std::vector<uint64_t> whole = Play(true);
  const std::vector<uint64_t> changed = Play(false);
  ASSERT_GT(whole.size(), 1000u);
  size_t differ = 0;
  while (differ < whole.size() && differ < changed.size() && whole[differ] == changed[differ]) ++differ;
  EXPECT_EQ(whole.size(), changed.size());
  EXPECT_EQ(differ, whole.size()) << "the rectangles first differ after frame " << differ + 1;
}

}  // namespace
}  // namespace ai_battle_layout_test
