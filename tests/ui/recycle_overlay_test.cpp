// The battle board's card-recycle overlay in the shipped first battle.

#include <gtest/gtest.h>

#include "board/board.h"
#include "campaign/first_battle_support.h"
#include "engine/core/object.h"
#include "ui/shell/small_panels.h"

namespace small_panels_test {
namespace {

using RecycleOverlayTest = first_battle_support::ShippedFirstBattleFixture;

// The board holds its overlay, whose vortex is hidden from the first frame; its effect follows
// each request unless the overlay is shackled.
TEST_F(RecycleOverlayTest, TheBoardsOverlayHidesItsVortexAndTogglesItsEffectUnlessShackled) {
  UIRecycle* overlay = scene.board->RecycleCardOverlay.get();
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->transform()->IsChildOf(scene.board->transform()));
  EXPECT_FALSE(overlay->_vortex->activeSelf());
  EXPECT_FALSE(overlay->_recycleFX->activeSelf());
  overlay->ToggleRecycleFX(true);
  EXPECT_TRUE(overlay->_recycleFX->activeSelf());
  overlay->_shackled = true;
  overlay->ToggleRecycleFX(false);
  EXPECT_TRUE(overlay->_recycleFX->activeSelf()) << "a shackled overlay keeps its effect as it is";
  overlay->_shackled = false;
  overlay->ToggleRecycleFX(false);
  EXPECT_FALSE(overlay->_recycleFX->activeSelf());
}

}  // namespace
}  // namespace small_panels_test
