// A label bent along its curve: each character is lifted by the curve's height where it stands,
// over the span of 400 units about the label's place, and only bent again when its text, its
// scale or key 1 of its curve changes.

#include <gtest/gtest.h>

#include <cmath>

#include "board/video_clips.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/app_fixture.h"

namespace {

constexpr float DT = 1.0f / 60;

class WarpTextTest : public test_support::AppTest {
 protected:
  void SetUp() override { OpenApp("shardlane_warp_text"); }
  void TearDown() override { CloseApp(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(DT);
  }
  // A one-letter label whose letter's middle stands at local x `middle` (the label at world x 0).
  engine::Text* NewLabel(float middle, const std::string& text = "H") {
    auto* go = engine::GameObject::Create("Title");
    auto* rt = engine::RectTransform::Of(go);
    rt->SetSizeDelta({200, 60});
    rt->SetPivot({0.5f - middle / 200, 0.5f});
    auto* label = go->AddComponent<engine::Text>();
    label->SetFontSize(30);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetText(text);
    return label;
  }
};

TEST_F(WarpTextTest, ALetterIsLiftedByTheCurvesHeightWhereItStands) {
  struct Case {
    float middle, lift;
  };
  // The default curve peaks at 2 a quarter of the way along, and is 0 in the middle; x 10.
  for (const Case& k : {Case{-100, 20}, Case{0, 0}, Case{100, 20}}) {
    engine::Text* label = NewLabel(k.middle);
    const std::vector<engine::CharacterGeometry> before = label->GenerateCharacterGeometry();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_NEAR((before[0].corners[0].x + before[0].corners[2].x) / 2, k.middle, 0.5f);
    label->gameObject()->AddComponent<WarpText>();
    Frames(6);
    const auto& bent = label->UploadedCharacterGeometry();
    ASSERT_EQ(bent.size(), 1u) << "not bent at " << k.middle;
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(bent[0].corners[c].y - before[0].corners[c].y, k.lift, 0.05f) << "corner " << c;
      EXPECT_NEAR(bent[0].corners[c].x, before[0].corners[c].x, 0.05f) << "turned at a flat key";
    }
    engine::DestroyImmediate(label->gameObject());
  }
}

TEST_F(WarpTextTest, OnlyTheTextTheScaleOrKeyOneBendItAgainAndAnEmptyLabelNever) {
  engine::Text* label = NewLabel(-60);
  auto* warp = label->gameObject()->AddComponent<WarpText>();
  Frames(6);
  ASSERT_FALSE(label->UploadedCharacterGeometry().empty());
  auto bentAgain = [&](auto change) {
    label->ClearCharacterGeometry();
    change();
    Frames(4);
    return !label->UploadedCharacterGeometry().empty();
  };
  EXPECT_FALSE(bentAgain([] {}));
  EXPECT_FALSE(bentAgain([&] { warp->VertexCurve.MoveKey(0, {0, 1, 0, 0}); })) << "key 0 alone";
  EXPECT_FALSE(bentAgain([&] { warp->VertexCurve.MoveKey(2, {0.5f, 1, 0, 0}); })) << "key 2 alone";
  EXPECT_TRUE(bentAgain([&] { warp->VertexCurve.MoveKey(1, {0.25f, 3, 0, 0}); }));
  EXPECT_TRUE(bentAgain([&] { warp->CurveScale = 2; }));
  EXPECT_TRUE(bentAgain([&] { label->SetText("Hi"); }));
  EXPECT_EQ(label->UploadedCharacterGeometry().size(), 2u);

  // Enabled again, the scale starts from the one it was made with, not from ten times it.
  warp->CurveScale = 1;
  label->gameObject()->SetActive(false);
  label->gameObject()->SetActive(true);
  Frames(6);
  EXPECT_FLOAT_EQ(warp->CurveScale, 10);

  engine::Text* empty = NewLabel(0, "");
  empty->gameObject()->AddComponent<WarpText>();
  Frames(10);
  EXPECT_TRUE(empty->UploadedCharacterGeometry().empty());
}

}  // namespace
