// The board-effect appliers place their zone on every target slot, with the card's seconds and
// milliseconds.

#include <gtest/gtest.h>

#include <vector>

#include "appliers_scene_support.h"
#include "board/board_effect.h"

namespace appliers_test {
namespace {

class BoardEffectAppliersTest : public EffectSceneTest {
 protected:
  static std::vector<BaseBoardEffect*> Zones() { return engine::GameObject::FindObjectsOfType<BaseBoardEffect>(true); }
};

TEST_F(BoardEffectAppliersTest, EverySlotOfTheAreaGetsItsOwnZone) {
  auto heal = MakeCard("ApplyBoardEffect_Heal", 8, 500);
  Fire(*heal, Ally(0), AllySlot(1));
  std::vector<BaseBoardEffect*> zones = Zones();
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_NE(dynamic_cast<BoardEffect_Heal*>(zones[0]), nullptr);
  EXPECT_EQ(zones[0]->CurrentSlot, AllySlot(1));
  EXPECT_FLOAT_EQ(zones[0]->DurationSec, 8.0f);
  EXPECT_FLOAT_EQ(zones[0]->TickRateSec, 0.5f);
  // An area reaches empty slots too; the weak cloud places the weakening cloud.
  auto cloud = MakeCard("ApplyBoardEffectWeakCloud", 4, 0, 0, ComboType::None, AffectedTargets::AOE);
  Fire(*cloud, Ally(0), FoeSlot(4));
  int clouds = 0;
  for (BaseBoardEffect* z : Zones())
    if (auto* c = dynamic_cast<BoardEffect_WeakenCloud*>(z)) {
      ++clouds;
      EXPECT_FLOAT_EQ(c->TickRateSec, 0.0f);
    }
  EXPECT_EQ(clouds, 3);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
