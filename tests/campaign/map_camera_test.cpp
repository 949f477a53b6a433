// The map's camera in a real run: the wheel's zoom steps and their bounds, each province's view as
// the world map enters it (the islands locked, and once unlocked zooming only or not panning), the
// two-finger drag, the lens's widening and colour split for the shards' fall, and the swap to the
// battleground's view (the battle camera's move, the day's ambient tint, the lens's battle value)
// when a battle begins.

#include <gtest/gtest.h>

#include <optional>

#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/world_map_support.h"
#include "engine/input/input.h"
#include "engine/render/render_effects.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/animator.h"
#include "engine/world/camera.h"
#include "ui/map/map_camera_controller.h"
#include "ui/map/map_view.h"

namespace map_camera_test {
namespace {

using engine::ScriptedInput;

class MapCameraTest : public world_map_support::RunSceneFixture {
 protected:
  MapCameraController* Cam() const { return MapCameraController::Instance(); }
  // The lens the last frame drew the map's ground through, or none.
  static std::optional<engine::ScreenEffect> MapLens() {
    for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands())
      if (c.kind == engine::DrawCommand::Kind::PushClip)
        if (auto fx = engine::render_effects::EffectOf(c.owner)) return fx;
    return std::nullopt;
  }
  // The map started and its first shards' show over, the view zoomed in (a province's box is
  // then wider than the view, so it pans).
  void StartZoomedIn() {
    StartInVaviru();
    ASSERT_TRUE(Cam());
    Frames(130);  // the lens back from the shards' fall
    for (int i = 0; i < 3; ++i) Wheel(1);
  }
  void Wheel(float dy) {
    ScriptedInput::Scroll(dy);
    Frame();
  }
  // The view centre after a few frames of the arrow key held.
  engine::Vector2 AfterHolding(engine::KeyCode key) {
    const engine::Vector2 before = Cam()->Position;
    ScriptedInput::KeyDown(key);
    Frames(3);
    ScriptedInput::KeyUp(key);
    Frame();
    return Cam()->Position - before;
  }
};

// The wheel steps the zoom between 0 and the top step, the focal length following; the province's
// view scrolls and says where it arrived.
TEST_F(MapCameraTest, TheWheelStepsTheZoomWithinItsBounds) {
  StartInVaviru();
  ASSERT_TRUE(Cam());
  EXPECT_GE(Logged(engine::LogType::Log, "Arrived in Vaviru"), 1);
  EXPECT_TRUE(Cam()->ScrollingEnabled());
  EXPECT_FLOAT_EQ(Cam()->ZoomLevel(), 0);
  const struct Step {
    float wheel, zoom, focal;
  } steps[] = {{-1, 0, 50}, {1, 1, 50 + 44.0f / 3}, {1, 2, 50 + 88.0f / 3}, {1, 3, 94},
               {1, 3, 94},  {-1, 2, 50 + 88.0f / 3}};
  const float scaleAtZero = Cam()->Scale();
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.wheel) + " to " + std::to_string(s.zoom));
    Wheel(s.wheel);
    EXPECT_FLOAT_EQ(Cam()->ZoomLevel(), s.zoom);
    if (s.wheel > 0 || s.zoom > 0) {
      EXPECT_NEAR(Cam()->FocalLength(), s.focal, 1e-3f);
    }
  }
  EXPECT_GT(Cam()->Scale(), scaleAtZero) << "zoomed in, the map is drawn larger";
  // A popup's lock: the wheel does nothing, and the depth of field is off.
  Cam()->EnableScrolling(false, false);
  Wheel(1);
  EXPECT_FLOAT_EQ(Cam()->ZoomLevel(), 2);
  EXPECT_FLOAT_EQ(Cam()->FocalLength(), 1);
}

// The roads follow the view: panned and zoomed, each shown road still runs from its node's tile to
// the other's, as wide as the zoom draws it.
TEST_F(MapCameraTest, TheRoadsFollowThePanAndTheZoom) {
  StartZoomedIn();
  auto tileAt = [&](const UIGauntletNode* n) {
    for (const UIGauntletMapView::Tile& t : run.view->Tiles())
      if (t.node.get() == n) return engine::RectTransform::Of(t.root)->anchoredPosition();
    return engine::Vector2{1e9f, 1e9f};
  };
  auto expectOnTheirTiles = [&](const char* what) {
    int shown = 0;
    for (const UIGauntletMapView::Road& r : run.view->Roads()) {
      if (!r.image->gameObject()->activeInHierarchy()) continue;
      ++shown;
      const engine::Vector2 a = tileAt(r.a.get()), b = tileAt(r.b.get());
      const engine::RectTransform* rt = engine::RectTransform::Of(r.image->gameObject());
      EXPECT_NEAR(rt->anchoredPosition().x, (a.x + b.x) / 2, 0.01f) << what;
      EXPECT_NEAR(rt->anchoredPosition().y, (a.y + b.y) / 2, 0.01f) << what;
      EXPECT_NEAR(rt->sizeDelta().x, engine::Vector2::Distance(a, b), 0.01f) << what;
    }
    EXPECT_GT(shown, 0) << what;
  };
  expectOnTheirTiles("zoomed in");
  ASSERT_TRUE(AfterHolding(engine::KeyCode::RightArrow).x != 0 || AfterHolding(engine::KeyCode::LeftArrow).x != 0);
  expectOnTheirTiles("panned");
  Wheel(-1);
  Frames(2);
  expectOnTheirTiles("zoomed out");
}

// The islands' views start locked at zoom 0; once scrolling is back there, the wheel zooms but
// neither the arrow keys nor two fingers pan the view.
TEST_F(MapCameraTest, TheIslandsViewsZoomButDoNotPan) {
  StartZoomedIn();
  ASSERT_TRUE(AfterHolding(engine::KeyCode::RightArrow).x != 0 || AfterHolding(engine::KeyCode::LeftArrow).x != 0)
      << "a province pans";
  const struct Case {
    void (MapCameraController::*view)(float);
    const char* arrival;
  } cases[] = {{&MapCameraController::WorldMapToFinalBoss, "Arrived in Torvelin Island"},
               {&MapCameraController::WorldMapToTutorial, "Arrived in Everia"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrival);
    Wheel(1);
    (Cam()->*c.view)(0);
    EXPECT_FALSE(Cam()->ScrollingEnabled());
    EXPECT_FLOAT_EQ(Cam()->ZoomLevel(), 0);
    EXPECT_EQ(Logged(engine::LogType::Log, c.arrival), 1);
    Cam()->EnableScrolling(true, false);  // as a battle's end gives it back
    for (int i = 0; i < 3; ++i) Wheel(1);
    EXPECT_FLOAT_EQ(Cam()->ZoomLevel(), 3) << "the wheel still zooms";
    for (engine::KeyCode key : {engine::KeyCode::RightArrow, engine::KeyCode::LeftArrow, engine::KeyCode::UpArrow,
                                engine::KeyCode::DownArrow}) {
      const engine::Vector2 moved = AfterHolding(key);
      EXPECT_EQ(moved.x, 0);
      EXPECT_EQ(moved.y, 0);
    }
    ScriptedInput::TouchDown(0, {600, 300});
    ScriptedInput::TouchDown(1, {700, 300});
    Frame();
    EXPECT_FALSE(Cam()->DraggingMap) << "no drag on an island";
    ScriptedInput::TouchUp(1, {700, 300});
    ScriptedInput::TouchUp(0, {600, 300});
    Frame();
  }
  EXPECT_TRUE(Cam()->OnBossIsland() && Cam()->OnTutorialIsland()) << "the island marks stay";
}

// Centring moves the view onto the squad's node in a province, and leaves the final island's view
// alone.
TEST_F(MapCameraTest, CentringFollowsTheSquadOutsideTheIslands) {
  StartZoomedIn();
  const engine::Vector3 at = Current()->transform()->position();
  const engine::Vector2 there = Cam()->Clamped({at.x, at.y});
  Cam()->Position = Cam()->Clamped({Cam()->lx, Cam()->lz});
  ASSERT_NE(Cam()->Position.x, there.x);
  Cam()->CenterCamOnCurrentNode(0.5f);
  Frames(40);
  EXPECT_NEAR(Cam()->Position.x, there.x, 0.01f);
  EXPECT_NEAR(Cam()->Position.y, there.y, 0.01f);
  EXPECT_GE(Logged(engine::LogType::Log, "Centering Camera"), 1);

  UIGauntletProvince* island = run.world->VekorsIsland();
  ASSERT_TRUE(island && !island->Nodes().empty());
  run.world->SetCurrentNodeRef(island->Nodes().front());
  const engine::Vector2 before = Cam()->Position;
  Cam()->CenterCamOnCurrentNode(0);
  EXPECT_EQ(Cam()->Position.x, before.x);
  EXPECT_EQ(Cam()->Position.y, before.y);
}

// One finger never drags the map; the second finger starts the drag, the map follows the first,
// and lifting the second ends the drag.
TEST_F(MapCameraTest, TwoFingersDragTheMap) {
  StartZoomedIn();
  Cam()->Position = Cam()->Clamped({(Cam()->lx + Cam()->ux) / 2, (Cam()->lz + Cam()->uz) / 2});
  ScriptedInput::TouchDown(0, {600, 300});
  Frame();
  ScriptedInput::TouchMove(0, {560, 300});
  Frame();
  EXPECT_FALSE(Cam()->DraggingMap);
  ScriptedInput::TouchDown(1, {700, 300});
  Frame();
  EXPECT_TRUE(Cam()->DraggingMap);
  const engine::Vector2 before = Cam()->Position;
  ScriptedInput::TouchMove(0, {540, 300});
  ScriptedInput::TouchMove(1, {680, 300});
  Frame();
  EXPECT_GT(Cam()->Position.x, before.x) << "the view moves against the finger";
  ScriptedInput::TouchUp(1, {680, 300});
  Frame();
  EXPECT_FALSE(Cam()->DraggingMap);
  ScriptedInput::TouchUp(0, {540, 300});
  Frame();
}

// The shards' fall widens the view over two seconds and splits the colours to full strength;
// switching both off brings them back; a battle's lighter split is set at once.
TEST_F(MapCameraTest, TheLensWidensAndSplitsTheColoursOverTwoSeconds) {
  StartInVaviru();
  ASSERT_TRUE(Cam());
  Frames(130);  // the lens back from the shards' fall
  EXPECT_FLOAT_EQ(Cam()->FieldOfView(), 30);
  const float normalScale = Cam()->Scale();
  Cam()->ToggleMapFocalChange(true);
  Cam()->ToggleChromaticAberration(true);
  Frames(60);
  EXPECT_GT(Cam()->FieldOfView(), 30);
  EXPECT_LT(Cam()->FieldOfView(), 35);
  EXPECT_GT(Cam()->ChromaticAberration(), 0.04f);
  EXPECT_LT(Cam()->ChromaticAberration(), 1);
  Frames(62);
  EXPECT_FLOAT_EQ(Cam()->FieldOfView(), 35);
  EXPECT_FLOAT_EQ(Cam()->ChromaticAberration(), 1);
  EXPECT_LT(Cam()->Scale(), normalScale) << "a wider view draws the map smaller";
  // The map's ground is drawn through the lens: at zoom 0 a pixel's blur outside the band in
  // focus, and the colours 12 pixels apart (at 720 pixels high).
  std::optional<engine::ScreenEffect> lens = MapLens();
  ASSERT_TRUE(lens) << "the map's ground is drawn without the camera's lens";
  EXPECT_NEAR(lens->channelOffset, 12, 1e-2f);
  EXPECT_NEAR(lens->blur, 1, 1e-2f);
  EXPECT_FLOAT_EQ(lens->sharpBand, MapCameraController::SHARP_BAND);
  Cam()->ToggleMapFocalChange(false);
  Cam()->ToggleChromaticAberration(false);
  Frames(122);
  EXPECT_FLOAT_EQ(Cam()->FieldOfView(), 30);
  EXPECT_FLOAT_EQ(Cam()->ChromaticAberration(), 0.04f);
  EXPECT_FLOAT_EQ(Cam()->Scale(), normalScale);
  lens = MapLens();
  ASSERT_TRUE(lens);
  EXPECT_FALSE(lens->Splits()) << "the map's slight aberration splits nothing";
  // The depth of field off (a popup's lock): the ground is drawn as it is.
  Cam()->ToggleDof(false);
  Frames(2);
  EXPECT_FALSE(MapLens());
  Cam()->ToggleChromaticAberrationBattleMode(true);
  EXPECT_FLOAT_EQ(Cam()->ChromaticAberration(), 0.01f);
}

// A battle from the map: the battle camera's animator moves onto the battleground, the ambient
// tint goes to the day colour over two seconds, and the map's camera is locked with the battle's
// lens; the battle's end gives the map its scrolling back.
TEST_F(MapCameraTest, ABattleSwapsToTheBattlegroundsView) {
  StartInVaviru();
  ASSERT_TRUE(Cam() && scene.gauntlet->MainCamera);
  auto* animator = scene.gauntlet->MainCamera->gameObject()->AddComponent<engine::Animator>();
  animator->AddState({"Map", 1, true});
  animator->AddState({"Battle", 1, true});
  animator->AddTransition({"", "Battle", "GoToBattle"});
  animator->AddTransition({"", "Map", "Reset"});
  animator->SetBool("GoToDestroyShard", true);
  scene.gauntlet->Ambient_Daytime = engine::Color(0.9f, 0.8f, 0.7f);
  engine::RenderSystem::SetAmbientLight(engine::Color());
  ASSERT_TRUE(FightNearby(GauntletNodeType::Monster));
  EXPECT_TRUE(animator->IsName("Battle"));
  EXPECT_FALSE(animator->GetBool("GoToDestroyShard"));
  EXPECT_TRUE(engine::RenderSystem::ambientLight() == scene.gauntlet->Ambient_Daytime);
  EXPECT_FALSE(Cam()->ScrollingEnabled());
  EXPECT_FLOAT_EQ(Cam()->ChromaticAberration(), 0.01f);
  scene.gauntlet->BattleCameraControl(false);
  Frame();
  EXPECT_TRUE(animator->IsName("Map"));
}

}  // namespace
}  // namespace map_camera_test
