// Artifact tokens and portraits: the stack numbers its tokens' order and depth and renumbers them
// when one is equipped, the count label hides with the last token, the miniatures' drawer closes
// to keep one in view, and a portrait takes its hero's name and picture.

#include <gtest/gtest.h>

#include "board/artifact_tokens_portraits.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/hero_asset.h"
#include "support/app_fixture.h"

namespace {

// A fixed step makes the frame counts below read as time: 70 frames are about 1.17 seconds, 20
// about a third of a second.
constexpr float DT = 1.0f / 60;

class TokensTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_tokens");
    // The stack is given this template by name through tokenTemplate. The canvas has to be on it
    // because the tests read each token's sorting order from there.
    engine::Templates::Register("Token", [] {
      auto* go = engine::GameObject::Create("Token");
      go->AddComponent<engine::Canvas>();
      go->AddComponent<ArtifactTokenVisual>();
      return go;
    });
  }
  void TearDown() override { CloseApp(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(DT);
  }
};

TEST_F(TokensTest, TheStackNumbersItsTokensAndRenumbersThemWhenOneIsEquipped) {
  auto* stack = engine::GameObject::Create("Stack")->AddComponent<ArtifactTokenManager>();
  stack->tokenTemplate = "Token";
  stack->TextCanvas = engine::GameObject::Create("CountCanvas");
  stack->totalArtifactsText =
      engine::GameObject::Create("Count", stack->TextCanvas->transform())->AddComponent<engine::Text>();
  std::vector<ArtifactTokenVisual*> tokens;
  for (int i = 0; i < 3; ++i) tokens.push_back(stack->CreateArtifactToken(nullptr, nullptr, i));
  for (int i = 0; i < 3; ++i) {
    // Order falls and depth grows along the stack: token 0 gets -1 and 0.01, token 2 gets -3 and
    // 0.03.
    EXPECT_EQ(tokens[i]->GetComponent<engine::Canvas>()->sortingOrder(), -(i + 1));
    EXPECT_FLOAT_EQ(tokens[i]->transform()->localPosition().z, 0.01f * static_cast<float>(i + 1));
  }
  // The first click only arms confirmEquip; it takes the second to equip the token.
  tokens[0]->OnClick();
  EXPECT_TRUE(tokens[0]->confirmEquip);
  tokens[0]->OnClick();  // equips: out of the stack, then off to its hero
  ASSERT_EQ(stack->AllTokens.size(), 2u);
  // With token 0 out, the others move up one place: token 1 goes from -2 to -1, token 2 from depth
  // 0.03 to 0.02.
  EXPECT_EQ(tokens[1]->GetComponent<engine::Canvas>()->sortingOrder(), -1);
  EXPECT_FLOAT_EQ(tokens[2]->transform()->localPosition().z, 0.02f);
  EXPECT_EQ(stack->totalArtifactsText->text(), "2");
  // Taken while the token still exists, since the raw pointer in tokens must not be used once the
  // flight has destroyed it; the Ref then tests false.
  engine::Ref<engine::GameObject> flying = tokens[0]->gameObject();
  Frames(70);
  EXPECT_FALSE(flying) << "the equipped token is gone when its flight ends";
  stack->RemoveTokenFromList(tokens[1]);
  stack->RemoveTokenFromList(tokens[2]);
  EXPECT_FALSE(stack->TextCanvas->activeSelf());
}

TEST_F(TokensTest, TheDrawerClosesToKeepOneMiniatureInView) {
  auto* drawer = engine::GameObject::Create("Drawer")->AddComponent<ArtifactMiniSliderVisual>();
  drawer->_controller = engine::GameObject::Create("Controller");
  // The fifth miniature is inactive, so four count. Closing slides the row left by 4 - 1 = 3
  // offsets, which leaves one in view.
  for (int i = 0; i < 5; ++i) engine::GameObject::Create("Mini", drawer->_controller->transform())->SetActive(i < 4);
  Frames(1);
  EXPECT_FALSE(drawer->_controller->activeSelf()) << "hidden outside a battle";
  drawer->CloseDrawer();
  Frames(20);
  EXPECT_NEAR(drawer->_controller->transform()->localPosition().x, -3 * drawer->_offsetSize, 1e-2f);
  // The match start shows the controller again but must leave the drawer's closed state as
  // CloseDrawer set it.
  EventMatchStarted started;
  EventMatchStarted::Trigger(nullptr, started);
  EXPECT_TRUE(drawer->_controller->activeSelf());
  EXPECT_FALSE(drawer->Open()) << "a drawer closed in one battle opens closed in the next";
}

TEST_F(TokensTest, APortraitTakesItsHerosNameAndPicture) {
  auto hero = std::make_shared<HeroAsset>();
  hero->name = "Warden";
  auto* go = engine::GameObject::Create("Portrait");
  // Kept inactive until the hero, text and image are assigned. No frame runs before the checks, so
  // the portrait has to fill itself during the activation.
  go->SetActive(false);
  auto* portrait = go->AddComponent<HeroPortraitVisual>();
  portrait->heroAsset = hero;
  portrait->NameText = engine::GameObject::Create("Name", go->transform())->AddComponent<engine::Text>();
  portrait->HeroPortraitImage = engine::GameObject::Create("Image", go->transform())->AddComponent<engine::Image>();
  go->SetActive(true);
  EXPECT_EQ(portrait->NameText->text(), "Warden");
  // The asset is given only a name, so this asks for some picture, not a particular one.
  EXPECT_FALSE(portrait->HeroPortraitImage->sprite().empty());
}

}  // namespace
