// The boot scene's logos: each fades in, stays and fades out, then the start-up goes on to the start
// scene; a press
// skips only once the first logo has played; without logos the scene stays.

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "foundation/settings/settings.h"
#include "support/app_fixture.h"
#include "ui/logo_scene.h"

namespace {

class LogoSceneTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("logo_scene");
    engine::SceneManager::Register(Settings::Scenes::MATCH_ENDED_SCENE, [this](engine::Scene&) { ++starts; });
  }
  void TearDown() override { CloseApp(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(1.0f / 60);
  }
  int starts = 0;
};

TEST_F(LogoSceneTest, TheLogosFadeInTurnThenTheStartSceneComes) {
  engine::Ref<LogoFadeVisual> logos = LogoFadeVisual::Build();
  engine::Graphic* title = logos->_logos.at(0).get();
  // A second logo, so that the press after the first one can be seen to skip.
  engine::GameObject* second = engine::GameObject::Create("SecondLogo", logos->transform());
  logos->_logos.push_back(second->AddComponent<engine::Image>());
  Frames(1);
  EXPECT_LT(title->color().a, 0.1f) << "every logo starts unseen";
  Frames(30);
  EXPECT_GT(title->color().a, 0.9f) << "faded in over half a second";
  logos->OnClick_Continue();
  Frames(2);
  EXPECT_EQ(starts, 0) << "a press during the first logo does nothing";
  Frames(130);
  EXPECT_EQ(logos->_index, 1) << "the second logo plays after the first's 2.5 s";
  EXPECT_LT(title->color().a, 0.05f);
  logos->OnClick_Continue();
  Frames(2);
  EXPECT_GE(starts, 1);
  EXPECT_FALSE(logos) << "the start scene takes the logo scene's place";
}

TEST_F(LogoSceneTest, WithoutLogosTheBootSceneStays) {
  LogoFadeVisual* logos = LogoFadeVisual::Build();
  logos->_logos.clear();
  Frames(60 * 4);
  EXPECT_EQ(starts, 0);
  EXPECT_FALSE(logos->HandedOver());
}

}  // namespace
