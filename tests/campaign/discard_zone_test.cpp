// The battle's discard zone as a player uses it in the shipped first battle: it shows from the
// pre-game; a hand card dragged onto it lights its vortex with the cost, and released there it
// goes to its hero's discard pile for its fury cost, while with too little fury it stays in the
// hand and costs nothing. The label's three looks, and the zone read at 1280 x 720.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/card_asset.h"
#include "foundation/localization/localizer.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/battle/discard_zone.h"

namespace discard_zone_test {
namespace {

class DiscardZoneTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void TearDown() override {
    display.Close();
    FirstBattleFixture::TearDown();
  }
  static UIGauntletTrashCard* Zone() {
    auto zones = engine::GameObject::FindObjectsOfType<UIGauntletTrashCard>(true);
    return zones.empty() ? nullptr : zones.front();
  }
  // A living hero's hand card that is no ultimate: its hero's lane, or -1.
  int HandCard(engine::GameObject*& card) {
    for (size_t i = 0; i < scene.local.hero.size(); ++i) {
      HeroVisual* h = scene.local.hero[i];
      if (!Alive(h) || !h->handVis) continue;
      for (engine::GameObject* c : h->handVis->CardsInHand) {
        CardLogic* logic = HandVisual::LogicOf(c);
        if (logic && logic->CardAsset && !logic->CardAsset->Ultimate()) {
          card = c;
          return static_cast<int>(i);
        }
      }
    }
    return -1;
  }
  // Drags the hand card out of its hand and onto the screen point; the release waits for `look`
  // to see the drag over it.
  template <class Look>
  void DragTo(engine::GameObject* card, engine::Vector2 to, Look look) {
    PullOutOfHand(card);
    engine::ScriptedInput::Move(to);
    Frames(2);
    look();
    engine::ScriptedInput::Release(to);
    Frames(4);
  }
  static engine::Vector2 Centre(engine::GameObject* go) { return CentreOf(*engine::RectTransform::Of(go)); }

  test_support::ShotDisplay display;
};

// With the fury for it the card dropped on the zone is discarded and the fury paid; without it
// the card stays in the hand and the fury is kept.
TEST_F(DiscardZoneTest, ACardDroppedOnTheZoneIsDiscardedForItsFury) {
  display.Open(1280, 720);
  scene = BuildFirstBattle();
  for (int i = 0; i < 60 * 60 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  Frames(90);
  UIGauntletTrashCard* zone = Zone();
  ASSERT_TRUE(zone && zone->_discardGroup->activeInHierarchy()) << "no discard zone in the battle";

  for (const bool enough : {false, true}) {
    SCOPED_TRACE(enough ? "fury enough" : "fury short");
    engine::GameObject* card = nullptr;
    const int lane = HandCard(card);
    ASSERT_GE(lane, 0) << "no hand card to discard";
    HeroVisual* hero = scene.local.hero[static_cast<size_t>(lane)];
    HeroDeck* deck = scene.local.deck[static_cast<size_t>(lane)];
    CardLogic* logic = HandVisual::LogicOf(card);
    const int id = logic->ID;
    const auto asset = logic->CardAsset;
    const int cost = UIGauntletTrashCard::DiscardCost(*logic);
    const int fury = enough ? cost + 2 : cost - 1;
    run()->SetCurrentFury(fury);
    const size_t hand = hero->handVis->CardsInHand.size();
    const auto before = deck->DiscardPile();
    const int piled = static_cast<int>(std::count(before.begin(), before.end(), asset));

    DragTo(card, Centre(zone->_discardGroup), [&] {
      EXPECT_TRUE(zone->_discardVortex->activeSelf()) << "the vortex did not light under the dragged card";
      EXPECT_NE(zone->_discardText->text().find(std::to_string(cost)), std::string::npos) << zone->_discardText->text();
      if (enough) {
        display.Keep("discard_zone_1280x720");
        EXPECT_EQ(test_support::FaultsUnder({zone->gameObject()}), std::vector<std::string>{});
      }
    });
    Frames(30);
    EXPECT_FALSE(zone->_discardVortex->activeSelf());
    const auto pile = deck->DiscardPile();
    const int nowPiled = static_cast<int>(std::count(pile.begin(), pile.end(), asset));
    const bool inHand =
        std::any_of(hero->handVis->CardsInHand.begin(), hero->handVis->CardsInHand.end(),
                    [&](engine::GameObject* c) { return HandVisual::LogicOf(c) && HandVisual::LogicOf(c)->ID == id; });
    EXPECT_EQ(inHand, !enough);
    EXPECT_EQ(nowPiled, piled + (enough ? 1 : 0));
    EXPECT_EQ(hero->handVis->CardsInHand.size(), hand - (enough ? 1 : 0));
    EXPECT_EQ(run()->CurrentFury(), enough ? fury - cost : fury);
  }
}

// The label: the cost in red when it exceeds the fury, plain when the fury covers it, and "Can't
// Discard" with the marker for a card that may not be discarded, whatever the fury.
TEST_F(DiscardZoneTest, TheLabelShowsTheCostOrThatTheCardCannotGo) {
  scene = BuildFirstBattle();
  Frames(2);
  UIGauntletTrashCard* zone = Zone();
  ASSERT_TRUE(zone);
  const struct {
    int amount, fury;
    bool shackled;
    const char* key;
    bool marker;
  } rows[] = {{5, 4, false, "<color=red>Discard\n-{0} Fury", false},
              {5, 5, false, "Discard\n-{0} Fury", false},
              {5, 99, true, "Can't Discard", true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    zone->ToggleDiscardZone(true, r.amount, r.fury, r.shackled);
    const std::string want = r.shackled ? Localizer::Get(r.key) : engine::Format(Localizer::Get(r.key), r.amount);
    EXPECT_EQ(zone->_discardText->text(), want);
    EXPECT_EQ(zone->_noDiscardImg->activeSelf(), r.marker);
    EXPECT_TRUE(zone->_discardVortex->activeSelf());
  }
}

}  // namespace
}  // namespace discard_zone_test
