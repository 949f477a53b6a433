// A hand of two cards as a player drags them through the event system, whichever goes first: each
// drag casts the card picked up, and each card is cast once. A card being cast waits in front of
// the hand, over the card that took its place; a drag started on it right away casts nothing
// (it has left the hand), and the card beneath is cast once the first has gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/player.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_cards.h"
#include "foundation/localization/localizer.h"
#include "support/checkout_paths.h"
#include "support/floating_text.h"

namespace hand_drag_test {
namespace {

// The shipped wave: a monster across every lane.
class HandDragTest : public first_battle_support::FirstBattleFixture,
                     public ::testing::WithParamInterface<std::vector<int>> {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
};

TEST_P(HandDragTest, EachDraggedCardCastsItselfOnce) {
  std::vector<int> cast;
  EventCardPlayed::Handler onPlayed{[&](void*, EventCardPlayed& e) {
    if (e.Card && e.Caster && e.Caster->Owner() == scene.local.player) cast.push_back(e.Card->ID);
  }};
  EventCardPlayed::Subcribe(onPlayed);
  scene = BuildFirstBattle();
  for (int i = 0; i < 60 * 60 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  Frames(90);

  // A hero holding two cards, with the AP for both.
  HeroVisual* hero = nullptr;
  size_t lane = 0;
  for (size_t i = 0; i < scene.local.hero.size(); ++i) {
    HeroVisual* h = scene.local.hero[i];
    if (Alive(h) && h->handVis && h->handVis->CardsInHand.size() >= 2 && !hero) hero = h, lane = i;
  }
  ASSERT_TRUE(hero) << "no hero holds two cards";
  hero->SetHeroAP(10);
  Frames(2);
  std::vector<int> ids;
  for (int k = 0; k < 2; ++k)
    ids.push_back(HandVisual::LogicOf(hero->handVis->CardsInHand[static_cast<size_t>(k)])->ID);

  // Drags the card with that id onto the one across the hero's lane, which every card of either
  // reach may be cast at.
  auto drag = [&](int id) {
    engine::GameObject* card = IDHolder::GetObjectWithID(id);
    ASSERT_TRUE(card);
    CardLogic* logic = HandVisual::LogicOf(card);
    ASSERT_TRUE(logic && logic->CardAsset);
    const auto& side = logic->CardAsset->TargetsEnemyBoard() ? scene.enemy.hero : scene.local.hero;
    ASSERT_TRUE(Alive(side[lane]));
    DragCard(card, side[lane]);
  };
  const int first = ids[static_cast<size_t>(GetParam()[0])], second = ids[static_cast<size_t>(GetParam()[1])];
  drag(first);
  Frames(8);  // its hero's casting time
  EXPECT_EQ(cast, std::vector<int>{first});
  // At once, while the first card is still being cast in front of the hand: the pointer may meet
  // that card where the second now stands, and it is not cast again.
  drag(second);
  ASSERT_FALSE(cast.empty());
  EXPECT_EQ(std::count(cast.begin(), cast.end(), first), 1) << "the first card was cast twice";
  EXPECT_LE(cast.size(), 2u);
  Frames(90);
  if (cast.size() < 2) drag(second);
  Frames(60);
  EXPECT_EQ(cast, (std::vector<int>{first, second}));
  EventCardPlayed::Unsubcribe(onPlayed);
}

INSTANTIATE_TEST_SUITE_P(Orders, HandDragTest, ::testing::Values(std::vector<int>{0, 1}, std::vector<int>{1, 0}),
                         [](const ::testing::TestParamInfo<std::vector<int>>& info) {
                           return info.param[0] == 0 ? std::string("LeftFirst") : std::string("RightFirst");
                         });

// A card let go over an enemy it cannot reach (two lanes from its hero) is not cast, goes back to
// the hand, and says why above that enemy.
constexpr const char* kQuickShotID = "7d1c2a40-5b9e-4e61-9a43-0c8f6e2b1a03";

class OutOfReachTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
};

TEST_F(OutOfReachTest, ACardLetGoOverAnEnemyOutOfReachSaysWhyAndStaysInTheHand) {
  int casts = 0;
  EventCardPlayed::Handler onPlayed{[&](void*, EventCardPlayed& e) {
    if (e.Caster && e.Caster->Owner() == scene.local.player) ++casts;
  }};
  EventCardPlayed::Subcribe(onPlayed);
  scene = BuildFirstBattle();
  for (int i = 0; i < 60 * 60 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  Frames(90);
  // The first lane's hero is dealt a ranged attack (the Ranger's Quick Shot), which reaches the
  // lane in front and the one beside it.
  HeroVisual* hero = scene.local.hero[0];
  ASSERT_TRUE(Alive(hero) && hero->handVis);
  std::shared_ptr<CardAsset> quickShot = CardList::Instance().FromID(kQuickShotID, false);
  ASSERT_TRUE(quickShot && quickShot->rangeType == RangeType::Ranged);
  std::shared_ptr<CardLogic> dealt = scene.local.player->DrawACard(1, true, false, 0, false, quickShot, false);
  ASSERT_TRUE(dealt) << "the hand took no card";
  Frames(30);
  engine::GameObject* card = IDHolder::GetObjectWithID(dealt->ID);
  ASSERT_TRUE(card);
  HeroVisual* far = scene.enemy.hero[2];
  ASSERT_TRUE(Alive(far));
  hero->SetHeroAP(10);
  Frames(2);
  test_support::ClearFloatingTexts();
  const size_t held = hero->handVis->CardsInHand.size();
  DragCard(card, far);
  Frames(5);
  EXPECT_EQ(casts, 0) << "a card was cast two lanes away";
  EXPECT_EQ(hero->handVis->CardsInHand.size(), held) << "the card left the hand";
  const std::vector<std::string> floating = test_support::FloatingTexts();
  EXPECT_NE(std::find(floating.begin(), floating.end(), Localizer::Get("Drag_OutOfReach")), floating.end())
      << "the drop was refused without a word";
  EventCardPlayed::Unsubcribe(onPlayed);
}

}  // namespace
}  // namespace hand_drag_test
