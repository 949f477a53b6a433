// The camera shaker, the black fade and the group fade-in on the frame clock: a shake takes the
// stored values where a request gives none, serves one request a frame, offsets its transform
// while it runs and always leaves the rest pose behind it; the fades end where they should.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/perlin_shaker.h"
#include "engine/core/curve.h"
#include "engine/core/noise.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world/camera.h"
#include "support/app_fixture.h"

namespace {

constexpr float DT = 1.0f / 60;

class ShakeFadeTest : public test_support::AppTest {
 protected:
  void SetUp() override { OpenApp("shardlane_shake_fade"); }
  void TearDown() override { CloseApp(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(DT);
  }
  PerlinShaker* NewShaker() {
    auto* go = engine::GameObject::Create("Camera");
    go->transform()->SetLocalPosition({1, 2, -10});
    auto* shaker = go->AddComponent<PerlinShaker>();
    Frames(1);  // its rest pose is taken before its first frame
    return shaker;
  }
  static bool SamePose(const engine::Quaternion& a, const engine::Quaternion& b) {
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f &&
           std::fabs(a.w - b.w) < 1e-6f;
  }
};

TEST(CurveAndNoise, TheDefaultDamperFallsToAThirdThenToNothingAndNoiseStaysInItsRange) {
  const engine::AnimationCurve d = PerlinShaker::DefaultDamper();
  EXPECT_FLOAT_EQ(d.Evaluate(-1), 1);
  EXPECT_FLOAT_EQ(d.Evaluate(0.9f), 0.33f);
  EXPECT_FLOAT_EQ(d.Evaluate(2), 0);
  EXPECT_GT(d.Evaluate(0.45f), 0.33f);
  EXPECT_LT(d.Evaluate(0.45f), 1);
  EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(0.5f), 0);
  for (float x = -3; x < 3; x += 0.37f) {
    const float n = engine::PerlinNoise(x, x * 0.5f);
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 1);
    EXPECT_NEAR(engine::PerlinNoise(x, x * 0.5f), n, 0) << "the same inputs give the same value";
  }
}

TEST_F(ShakeFadeTest, ARotationShakeUsesTheStoredValuesAndEndsOnTheRestRotation) {
  PerlinShaker* shaker = NewShaker();
  const engine::Quaternion rest = shaker->transform()->localRotation();
  shaker->DoShakeRot(0.3f, 0, 0);
  EXPECT_FLOAT_EQ(shaker->duration, 0.3f);
  EXPECT_FLOAT_EQ(shaker->magnitude, 2);
  EXPECT_FLOAT_EQ(shaker->speed, 20);
  Frames(5);
  EXPECT_TRUE(shaker->Shaking());
  EXPECT_FALSE(SamePose(shaker->transform()->localRotation(), rest)) << "no swing while shaking";
  Frames(30);
  EXPECT_FALSE(shaker->Shaking());
  EXPECT_TRUE(SamePose(shaker->transform()->localRotation(), rest));
}

// A shaker is the registered one only after its own OnAwake, the first such shaker stays it, and
// the registration goes with that shaker.
TEST_F(ShakeFadeTest, OnlyOnAwakeRegistersAShakerAndTheFirstOneStays) {
  PerlinShaker* first = NewShaker();
  PerlinShaker* second = NewShaker();
  EXPECT_EQ(PerlinShaker::Instance(), nullptr) << "waking and starting register nothing";
  first->OnAwake();
  second->OnAwake();
  EXPECT_EQ(PerlinShaker::Instance(), first);
  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(PerlinShaker::Instance(), nullptr) << "no handle to a shaker that is gone";
  second->OnAwake();
  EXPECT_EQ(PerlinShaker::Instance(), second);
  engine::DestroyImmediate(second->gameObject());
}

TEST_F(ShakeFadeTest, RequestsOfOneFrameCollapseAndANewerShakePutsTheOlderOnesPartBack) {
  PerlinShaker* shaker = NewShaker();
  shaker->DoShakeRot(1, 0.5f, 0);
  shaker->DoShakeRot(2, 0, 10);
  EXPECT_FLOAT_EQ(shaker->duration, 2);
  EXPECT_FLOAT_EQ(shaker->magnitude, 0.5f);
  EXPECT_FLOAT_EQ(shaker->speed, 10);

  // Position and rotation asked in one frame: the position shake first, the rotation a frame
  // later, which stops it and leaves the position where it rests.
  shaker->DoShakePos(1, 3, 0);
  Frames(1);
  Frames(1);
  EXPECT_FALSE(shaker->testPosition);
  EXPECT_FALSE(shaker->testRotation);
  EXPECT_EQ(shaker->transform()->localPosition(), (engine::Vector3{1, 2, -10}));
  EXPECT_TRUE(shaker->Shaking());
}

TEST_F(ShakeFadeTest, AShakeOfNoDurationMakesNoOffset) {
  PerlinShaker* shaker = NewShaker();
  shaker->duration = 0;
  shaker->DoShakePos(0, 5, 0);
  Frames(2);
  EXPECT_EQ(shaker->transform()->localPosition(), (engine::Vector3{1, 2, -10}));
  EXPECT_FALSE(shaker->Shaking());
}

// A projection shake moves the picture, not the camera: while it runs the main camera maps the
// same world point to another screen point with the camera where it was; after it the camera has
// its own projection back and maps every point as before. A rotation asked meanwhile stops it and
// still leaves the projection as it was.
TEST_F(ShakeFadeTest, AProjectionShakeShiftsThePictureAndGivesTheCameraItsProjectionBack) {
  engine::Screen::SetResolution(1280, 720);
  auto* go = engine::GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = go->AddComponent<engine::Camera>();
  camera->orthographic = false;
  auto* shaker = go->AddComponent<PerlinShaker>();
  shaker->magnitude = 0.01f;
  shaker->duration = 0.5f;
  Frames(1);
  const engine::Vector3 point{1, 1, 0};
  const engine::Vector3 atRest = camera->WorldToScreenPoint(point);
  shaker->testProjection = true;
  float moved = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    const engine::Vector3 now = camera->WorldToScreenPoint(point);
    moved = std::max(moved, std::fabs(now.x - atRest.x) + std::fabs(now.y - atRest.y));
    // A screen point and the world point behind it stay each other's image during the shake.
    const engine::Vector3 back = camera->ScreenToWorldPoint(now);
    EXPECT_NEAR(back.x, point.x, 1e-3f);
    EXPECT_NEAR(back.y, point.y, 1e-3f);
  }
  EXPECT_GT(moved, 1.0f) << "the picture never moved";
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0);
  EXPECT_TRUE(camera->HasCustomProjection());
  Frames(30);
  EXPECT_FALSE(camera->HasCustomProjection());
  EXPECT_FLOAT_EQ(camera->WorldToScreenPoint(point).x, atRest.x);
  EXPECT_FLOAT_EQ(camera->projectionMatrix()(0, 2), 0);

  shaker->testProjection = true;
  Frames(5);
  EXPECT_TRUE(camera->HasCustomProjection());
  shaker->DoShakeRot(0.1f, 0, 0);
  Frames(1);
  EXPECT_FALSE(camera->HasCustomProjection()) << "the stopped projection shake left its shift";
}

TEST_F(ShakeFadeTest, TheBlackFadeEndsHiddenAndTheGroupFadesInAfterItsHold) {
  auto* go = engine::GameObject::Create("Fade");
  go->AddComponent<engine::Canvas>();
  auto* black = engine::GameObject::Create("Black", go->transform())->AddComponent<engine::Image>();
  auto* fade = go->AddComponent<FadeBlack>();
  fade->_blackImg = black;
  Frames(1);  // its first frame fades from black over 2 s
  fade->FadeToBlack(1);
  fade->FadeToTransparent(2);
  Frames(150);
  EXPECT_FALSE(black->enabled());

  auto* groupObject = engine::GameObject::Create("Group", go->transform());
  groupObject->SetActive(false);
  auto* group = groupObject->AddComponent<engine::CanvasGroup>();
  groupObject->AddComponent<FadeOnCanvasGroup>()->_canvas = group;
  groupObject->SetActive(true);
  Frames(27);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  Frames(36);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

}  // namespace
