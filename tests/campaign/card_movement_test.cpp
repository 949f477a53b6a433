// The card-movement banner in the run's battle: a card an effect puts in a hero's draw pile is
// shown large with "{hero} - Draw"; announcements start a tenth of a second apart and the line
// ends on the latest; each card rests, shrinks away, and the banner hides after the last.

#include <gtest/gtest.h>

#include "battle/hero_deck.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world/camera.h"
#include "foundation/assets/card_asset.h"
#include "support/screen_readability.h"
#include "ui/battle/card_movement.h"
#include "ui/widgets/ui_card.h"

namespace {

class CardMovementTest : public first_battle_support::ShippedFirstBattleFixture {};

TEST_F(CardMovementTest, EffectDrawsAreAnnouncedInTurnAndTheBannerHidesAfterTheLast) {
  test_support::ShotDisplay display;
  display.Open(1280, 720);
  UICardMovement* banner = UICardMovement::Instance();
  ASSERT_NE(banner, nullptr) << "the run's battle builds the banner";
  EXPECT_FALSE(banner->gameObject()->activeSelf()) << "hidden until a card moves";
  HeroVisual* hero = scene.local.hero[0];
  ASSERT_TRUE(hero && hero->heroDeck);
  const std::vector<HeroDeck::Card> pile = hero->heroDeck->DrawPile();
  ASSERT_GE(pile.size(), 3u);

  for (int i = 0; i < 3; ++i) hero->heroDeck->DrawPile_Add(pile[static_cast<size_t>(i)]);
  ASSERT_TRUE(banner->gameObject()->activeSelf());
  EXPECT_EQ(banner->_center->childCount(), 1) << "the first card shows at once";
  Frames(6);
  EXPECT_EQ(banner->_center->childCount(), 2) << "the next a tenth of a second later";
  Frames(8);
  EXPECT_EQ(banner->_center->childCount(), 3);
  EXPECT_EQ(banner->_msgLbl->text(), hero->Name() + " - Draw") << "the line shows the latest, hero and place";
  EXPECT_TRUE(banner->_cardQueue.empty());

  Frames(60 * 3);  // resting: 3 s
  EXPECT_EQ(banner->_center->childCount(), 3);
  Frames(70);  // shrunk away over 1 s, the last 0.2 s after the first
  EXPECT_EQ(banner->_center->childCount(), 0);
  Frames(12);
  EXPECT_FALSE(banner->gameObject()->activeSelf()) << "the banner hides once its last card is gone";

  // A given line is shown as it is, and a later move plays again.
  banner->Add(pile[0], UICardMovement::DestinationID::Expend, hero, "Spent!");
  EXPECT_TRUE(banner->gameObject()->activeSelf());
  EXPECT_EQ(banner->_msgLbl->text(), "Spent!");
  // One card on its own can be read whole (cards shown together lie on one another by design).
  Frames(2);
  display.Keep("card_movement_expend");
  for (const std::string& fault : test_support::FaultsUnder({banner->gameObject()})) ADD_FAILURE() << fault;
  EXPECT_TRUE(NewErrors().empty()) << NewErrors();
}

TEST_F(CardMovementTest, ACardFliesToItsHerosMarkerAndAnotherHerosMarkerIsNotUsed) {
  UICardMovement* banner = UICardMovement::Instance();
  ASSERT_NE(banner, nullptr);
  HeroVisual* hero = scene.local.hero[0];
  HeroVisual* other = scene.local.hero[2];
  engine::Camera* camera = GameManager_Gauntlet::Instance ? GameManager_Gauntlet::Instance->MainCamera : nullptr;
  ASSERT_TRUE(hero && other && camera);
  // Where a hero stands on screen, in the banner's centre space.
  auto onScreen = [&](HeroVisual* h) {
    const engine::Vector3 p = camera->WorldToScreenPoint(h->transform()->position());
    engine::Vector2 local;
    EXPECT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        engine::RectTransform::Of(banner->_center->gameObject()), {p.x, p.y}, local));
    return local;
  };
  const engine::Vector2 heroAt = onScreen(hero), otherAt = onScreen(other);
  ASSERT_GT(engine::Vector2::Distance(heroAt, otherAt), 100.0f) << "the heroes stand apart on screen";
  // Markers: another hero's discard place first, then this hero's, each on its hero.
  banner->_destinations.push_back({UICardMovement::DestinationID::Discard, other, other->gameObject(), nullptr, {}});
  banner->_destinations.push_back({UICardMovement::DestinationID::Discard, hero, hero->gameObject(), nullptr, {}});
  banner->_showSecs = 0.5f;
  banner->_moveSecs = 0.5f;

  banner->Add(hero->heroDeck->DrawPile().at(0), UICardMovement::DestinationID::Discard, hero);
  ASSERT_EQ(banner->_center->childCount(), 1);
  engine::Ref<engine::GameObject> shown = banner->_center->GetChild(0)->gameObject();
  const engine::Vector3 start = shown->transform()->localPosition();
  Frames(55);  // rests the delay and the time inside the sequence, 0.5 s each
  EXPECT_EQ(shown->transform()->localPosition(), start);
  Frames(28);  // nearly there
  ASSERT_TRUE(shown);
  const engine::Vector2 near{shown->transform()->localPosition().x, shown->transform()->localPosition().y};
  EXPECT_LT(engine::Vector2::Distance(near, heroAt), engine::Vector2::Distance(heroAt, otherAt) / 4)
      << "it flies to its own hero's place";
  Frames(20);
  EXPECT_FALSE(shown) << "gone once it arrives";
  Frames(12);
  EXPECT_FALSE(banner->gameObject()->activeSelf());
}

}  // namespace
