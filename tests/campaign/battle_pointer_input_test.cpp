// The run manager's battle pointer input in a built battle scene: it carries the card drag input
// on its own object, a pull on a hovered hand card past the threshold starts one drag, and taps
// on the battleground cycle through the pooled click effects only in a running, unpaused battle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_scene_support.h"
#include "board/board.h"
#include "board/player_area.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/draggable.h"
#include "commands/draggable_hand_input.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/render_system.h"
#include "engine/world/camera.h"

namespace {

using engine::Vector3;

// Feeds scripted pointer moves, presses and releases to a built battle scene and checks what the
// run manager makes of them. Positions are given in world units and projected to the screen
// through the test's camera, and each input change is followed by a frame before its effect is
// read. Counting drag actions on a hand card record how many drags start. The fixture turns on the
// battle, the side's controls and the board's input first; the ground test then switches pause and
// battle to see taps refused.
class CountingActions : public DraggableActions {
 public:
  // Points to a counter owned by the test; it must be set before a drag starts, because
  // OnStartDrag writes through it.
  int* starts = nullptr;
  void OnStartDrag() override { ++*starts; }
  void OnEndDrag() override {}
  void OnDraggingInUpdate() override {}
  void ReturnCardToHand() override {}
  // Accepts every drag, so the pointer's path decides whether one starts.
  bool CanDrag() const override { return true; }
  bool DragSuccessful() override { return true; }
};

class BattlePointerInputTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    // With an orthographic size of 5 the view is 10 units high, so 600 pixels give 60 per unit,
    // and a pull of 0.6 units is 36 pixels.
    engine::Screen::SetResolution(800, 600);
    Build();
    engine::GameObject* camObject = engine::GameObject::Create("Battle Camera", scene.root->transform());
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition({0, 0, -10});
    cam = camObject->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    // The manager gets the camera that ScreenOf projects with, so its ray for a tap passes through
    // the world point the test named.
    run()->MainCamera = cam;
    gm()->IsPreGame = false;
    gm()->InBattle = true;
    Frame();
    // The player's turn: the side accepts control and the board takes input.
    scene.local.area->ControlsON = true;
    scene.board->BoardInteractionON = true;
  }

  GameManager_Gauntlet* run() const { return scene.gauntlet; }
  engine::Vector2 ScreenOf(const Vector3& world) const {
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Gives the press and the release a frame each, so the input is seen going down and then up.
  void Tap(const Vector3& at) {
    engine::ScriptedInput::Press(ScreenOf(at));
    Frame();
    engine::ScriptedInput::Release(ScreenOf(at));
    Frame();
  }

  engine::Camera* cam = nullptr;
};

TEST_F(BattlePointerInputTest, TheRunManagerCarriesTheDragInputAndAnUpwardPullStartsOneDrag) {
  ASSERT_NE(CardDragInput::Instance(), nullptr);
  EXPECT_EQ(CardDragInput::Instance()->gameObject(), run()->gameObject()) << "the input is the run manager's";
  int starts = 0;
  engine::GameObject* card = engine::GameObject::Create("Hand Card", scene.root->transform());
  card->transform()->SetPosition({0, -3, 0});
  engine::GameObject* tip = engine::GameObject::Create("Tip", card->transform());
  // The drag parts sit on this tagged child, while the hover names the parent card. The parent is
  // also what must come back as CurrentDraggingCard.
  tip->tag = "BottomCard";
  tip->AddComponent<CountingActions>()->starts = &starts;
  tip->AddComponent<Draggable>();
  Frame();

  engine::ScriptedInput::Move(ScreenOf({0, -3, 0}));
  Frame();
  // The hover is reported by hand, since this card has no collider for the pointer to find.
  run()->UpdatedHoveredCard(card);
  EXPECT_EQ(run()->CurrentHoveredCard, card);
  engine::ScriptedInput::Press(ScreenOf({0, -3, 0}));
  Frame();
  engine::ScriptedInput::Move(ScreenOf({0.4f, -3.4f, 0}));  // sideways and down: no drag
  Frame();
  EXPECT_EQ(starts, 0);
  engine::ScriptedInput::Move(ScreenOf({0, -2.4f, 0}));  // 0.6 up from where the hover began
  Frame();
  // Another 1.4 units up in the same press must not start a second drag.
  engine::ScriptedInput::Move(ScreenOf({0, -1, 0}));
  Frame();
  Frame();
  EXPECT_EQ(starts, 1) << "one drag per press";
  EXPECT_TRUE(run()->FingerDown);
  EXPECT_TRUE(run()->CardDragging);
  EXPECT_EQ(run()->CurrentDraggingCard, card);
  engine::ScriptedInput::Release(ScreenOf({0, -1, 0}));
  Frame();
  Frame();
  EXPECT_FALSE(run()->FingerDown);
  EXPECT_FALSE(run()->CardDragging);
  EXPECT_EQ(run()->CurrentHoveredCard, nullptr);
}

TEST_F(BattlePointerInputTest, GroundTapsCycleThroughThePoolOnlyInARunningUnpausedBattle) {
  engine::GameObject* ground = engine::GameObject::Create("Ground", scene.root->transform());
  ground->layer = engine::LayerMask::NameToLayer("Ground");
  // The box is one unit deep and centred at z 5, so its near face, where the camera's ray arrives,
  // is at 4.5.
  ground->transform()->SetPosition({0, 0, 5});
  ground->transform()->SetLocalScale({20, 20, 1});
  ground->AddComponent<engine::BoxCollider>();
  run()->_fxClickPool.clear();  // a pool of three instead of the run's twenty
  // Reset together with the pool, so the first tap uses effect 0.
  run()->_fxClickPoolIndex = 0;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* fx = engine::GameObject::Create("Click " + std::to_string(i), run()->gameObject()->transform());
    fx->SetActive(false);
    run()->_fxClickPool.push_back(fx);
  }
  std::vector<int> used;
  auto tapAndSeeWhich = [&](const Vector3& at) {
    // Switching every effect off first means that one found active afterwards was lit by this tap;
    // -1 means the tap lit none.
    for (engine::GameObject* fx : run()->_fxClickPool) fx->SetActive(false);
    Tap(at);
    int which = -1;
    for (size_t i = 0; i < run()->_fxClickPool.size(); ++i)
      if (run()->_fxClickPool[i]->activeSelf()) which = static_cast<int>(i);
    return which;
  };
  // Four taps on a pool of three make the index wrap, so the last one reuses effect 0.
  for (int i = 0; i < 4; ++i) used.push_back(tapAndSeeWhich({1, 1, 0}));
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0})) << "the taps cycle through every pooled effect";
  const Vector3 at = run()->_fxClickPool[0]->transform()->position();
  EXPECT_NEAR(at.x, 1, 0.05f);
  EXPECT_NEAR(at.y, 1, 0.05f);
  EXPECT_NEAR(at.z, 4.5f, 0.05f) << "the effect stands where the ray meets the ground";

  gm()->GamePaused = true;
  EXPECT_EQ(tapAndSeeWhich({1, 1, 0}), -1) << "no effect while paused";
  // Pause is lifted before the battle flag is cleared, so each refusal has a single cause.
  gm()->GamePaused = false;
  gm()->InBattle = false;
  EXPECT_EQ(tapAndSeeWhich({1, 1, 0}), -1) << "no effect outside a battle";
  // Four accepted taps leave the index at 4 modulo 3, which is 1, and the two refused ones do not
  // move it.
  EXPECT_EQ(run()->_fxClickPoolIndex, 1) << "refused taps use no effect";
}

}  // namespace
