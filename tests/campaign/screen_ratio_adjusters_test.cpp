// The screen-shape adjusters: a screen wider than 1.7 times its height takes the phone values,
// anything else the tablet ones, each applied once when the object starts.

#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "foundation/presentation/screen_ratio_adjusters.h"
#include "support/app_fixture.h"

namespace {

// Resolution and safe area are static state of the screen and outlive a test's app, so each test
// sets the shape it needs and the teardown puts both back.
class ScreenRatioAdjustersTest : public test_support::AppTest {
 protected:
  void SetUp() override { OpenApp("screen_ratio"); }
  // Without the cleared safe area, a cut-out set by one test would reach the next, and the test of
  // a wide screen without one depends on there being none.
  void TearDown() override {
    engine::Screen::SetSafeArea(std::nullopt);
    engine::Screen::SetResolution(1280, 720);
    CloseApp();
  }
  // One frame is enough for the adjusters to start, so their fields must be filled in before this
  // call.
  void Start() { app->Step(1.0f / 60); }
  // The position (5, 7) and size 100 by 40 are recognisable values: an adjuster that writes only x
  // or only the width must leave the 7 and the 40 standing.
  static engine::GameObject* UiObject(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    rt->SetSizeDelta({100, 40});
    rt->SetAnchoredPosition({5, 7});
    return go;
  }
};

TEST_F(ScreenRatioAdjustersTest, EachTakesThePhoneValueAboveOnePointSevenAndTheTabletOneElse) {
  // The ratios are 1.78, 1.33 and exactly 1.7; the last expects tablet values because the limit
  // itself does not count as wide.
  const struct {
    int w, h;
    bool phone;
  } screens[] = {{1920, 1080, true}, {2048, 1536, false}, {1700, 1000, false}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    engine::Screen::SetResolution(s.w, s.h);
    // A phone-shaped screen with a cut-out, so the x adjuster takes its phone place too.
    engine::Screen::SetSafeArea(engine::Rect(80, 0, static_cast<float>(s.w - 160), static_cast<float>(s.h)));

    engine::GameObject* cam = engine::GameObject::Create("Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    cam->AddComponent<UniversalBattleCameraAdjuster>();
    engine::GameObject* canvas = UiObject("Canvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    // Halfway between the two expected results, 1 and 0, so either one shows that the scaler was
    // written to.
    scaler->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<UniversalRatioScaler>();
    engine::GameObject* panel = UiObject("Panel");
    auto* scale = panel->AddComponent<UniversalScaleAdjuster>();
    scale->_tabletScale = 0.8f;
    scale->_phoneScale = 1.1f;
    auto* x = panel->AddComponent<UniversalTransformXAdjuster>();
    x->_tabletLocalXPos = -30;
    x->_phoneLocalXPos = 60;
    auto* width = panel->AddComponent<UniversalWidthAdjuster>();
    width->_tabletWidth = 300;
    width->_phoneWidth = 420;
    Start();

    EXPECT_FLOAT_EQ(camera->fieldOfView, s.phone ? 30.0f : 36.0f);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, s.phone ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, s.phone ? 1.1f : 0.8f);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().z, s.phone ? 1.1f : 0.8f);
    engine::RectTransform* rt = engine::RectTransform::Of(panel);
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(s.phone ? 60.0f : -30.0f, 7.0f)) << "y is kept";
    EXPECT_EQ(rt->sizeDelta(), engine::Vector2(s.phone ? 420.0f : 300.0f, 40.0f)) << "the height is kept";

    // Applied once: a later change of the screen is not followed.
    engine::Screen::SetResolution(1000, 1000);
    // 1000x1000 is a tablet shape, so in the 1920x1080 pass a second application would turn the
    // field of view from 30 to 36.
    Start();
    EXPECT_FLOAT_EQ(camera->fieldOfView, s.phone ? 30.0f : 36.0f);
    for (engine::GameObject* go : {cam, canvas, panel}) engine::DestroyImmediate(go);
  }
}

// At 1.78 the shape alone would pass for a phone, but the x adjuster also wants a safe area
// smaller than the screen, so x becomes -30 and not 60.
TEST_F(ScreenRatioAdjustersTest, AWideScreenWithoutACutOutKeepsTheTabletPlace) {
  engine::Screen::SetResolution(1920, 1080);
  engine::GameObject* panel = UiObject("Panel");
  auto* x = panel->AddComponent<UniversalTransformXAdjuster>();
  x->_tabletLocalXPos = -30;
  x->_phoneLocalXPos = 60;
  Start();
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(panel)->anchoredPosition().x, -30.0f);
}

TEST_F(ScreenRatioAdjustersTest, WithoutThePartItAdaptsAnAdjusterChangesNothing) {
  engine::Screen::SetResolution(1920, 1080);
  engine::GameObject* plain = engine::GameObject::Create("Plain");
  plain->AddComponent<UniversalBattleCameraAdjuster>();
  plain->AddComponent<UniversalRatioScaler>();
  auto* scale = plain->AddComponent<UniversalScaleAdjuster>();
  // On this wide screen a scale of 2 would show at once if a plain transform were enough for the
  // adjuster.
  scale->_phoneScale = 2;
  plain->AddComponent<UniversalWidthAdjuster>();
  plain->AddComponent<UniversalTransformXAdjuster>();
  Start();
  EXPECT_EQ(plain->transform()->localScale(), engine::Vector3(1, 1, 1));
  // GetComponent only looks, while RectTransform::Of, as UiObject uses it, gives a new object its
  // rectangle and would spoil this check.
  EXPECT_EQ(plain->GetComponent<engine::RectTransform>(), nullptr) << "no rectangle was made for it";
}

}  // namespace
