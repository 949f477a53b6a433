// A card drawn into a hero's hand is cast through its real cast delay: the hero counts its
// casting time on the engine clock and hands back to the cast delay, which plays the card.

#include <string>

#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "board/one_card_manager.h"
#include "board/where_is_the_card_or_summon.h"
#include "support/card_views_scene.h"

namespace {

class HeroCastSceneTest : public test_support::CardViewsTest {
 protected:
  void SetUp() override {
    CardViewsTest::SetUp();
    // Each slot's targeting marker, as the board's scene places them: the cast's re-check every
    // 0.25 s asks it where the cast goes.
    for (BattleSide* side : {&scene.local, &scene.enemy})
      for (BoardSlot* slot : side->slots) {
        auto* marker = engine::GameObject::Create("Marker", slot->transform())->AddComponent<BoardTargetLocation>();
        marker->_boardSlot = slot;
        slot->TargetLocation = marker;
      }
    Frame();
  }
  void TearDown() override { CardViewsTest::TearDown(); }

  // Steps frames until the hero stops casting; the game time that took.
  float CastFor(HeroVisual* hero) {
    float t = 0;
    while (hero->casting && t < 2.0f) {
      Frame();
      t += DT;
    }
    return t;
  }
};

// 0.15 s for the player's hero, 0.5 s for the enemy's, whatever the card's own casting time; the
// card is played (its delay ends) rather than refunded.
TEST_F(HeroCastSceneTest, TheCardPlaysAfterTheCastingTimeOfTheHerosSide) {
  struct Case {
    const char* who;
    bool local;
    float castingTime;
  };
  for (const Case& c : {Case{"player", true, 0.15f}, Case{"enemy", false, 0.5f}}) {
    SCOPED_TRACE(c.who);
    HeroVisual* caster = c.local ? scene.local.hero[0] : scene.enemy.hero[1];
    HeroVisual* target = c.local ? scene.enemy.hero[1] : scene.local.hero[0];
    Player* side = c.local ? scene.local.player : scene.enemy.player;
    caster->SetHeroAP(5);
    auto card = side->DrawACard(caster, 0, false, Card(std::string("Bolt ") + c.who), false);
    ASSERT_NE(card, nullptr);
    Seconds(0.3f);
    engine::GameObject* object = ObjectOf(card);
    ASSERT_NE(object, nullptr);
    CastDelay* cd = object->GetComponentInChildren<CastDelay>(true);
    ASSERT_NE(cd, nullptr);

    cd->StartDelayTargetedAbility(side->ID(), card->ID, target->ID(), false);
    ASSERT_TRUE(caster->casting);
    EXPECT_EQ(caster->castingCard(), object);
    EXPECT_EQ(caster->castDelay(), cd);
    const float took = CastFor(caster);
    EXPECT_GE(took, c.castingTime);
    EXPECT_LE(took, c.castingTime + 3 * DT);
    EXPECT_FALSE(cd->delayRunning);
    EXPECT_EQ(caster->castingCard(), nullptr);
  }
}

// A card of a hidden hand, cast and refunded, comes back showing its front: the text on it is the
// text the same card drawn face up shows.
TEST_F(HeroCastSceneTest, ARefundedFaceDownCardShowsItsText) {
  HeroVisual* caster = scene.local.hero[0];
  auto spark = Card("Spark");
  spark->Description = "Deal [d1] damage";
  spark->specialAbilityAmount = 3;
  auto open = scene.local.player->DrawACard(caster, 0, false, spark, false);
  ASSERT_NE(open, nullptr);
  const std::string shown = ViewOf(open)->descBox1->text();
  ASSERT_FALSE(shown.empty());

  scene.local.player->HideCards();
  auto hidden = scene.local.player->DrawACard(caster, 0, false, spark, false);
  ASSERT_NE(hidden, nullptr);
  Seconds(0.1f);
  OneCardManager* view = ViewOf(hidden);
  ASSERT_FALSE(view->CardFront->activeSelf());
  ASSERT_EQ(view->descBox1->text(), "");
  CastDelay* cd = ObjectOf(hidden)->GetComponentInChildren<CastDelay>(true);
  ASSERT_NE(cd, nullptr);
  cd->StartDelayTargetedAbility(scene.local.player->ID(), hidden->ID, scene.enemy.hero[0]->ID(), false);
  ASSERT_TRUE(caster->casting);

  cd->ReturnCardToHand(true);
  EXPECT_TRUE(view->CardFront->activeSelf());
  EXPECT_EQ(view->descBox1->text(), shown);
}

// The hand's release after a cast marks every card at once from its cost: the lock's unplayable
// mark goes, the card the hero can pay glows as playable, the dear one neither glows nor reads
// playable, and the cards are back in their row's state. While the hero still casts, its cards
// are left playable, as the release marks them.
TEST_F(HeroCastSceneTest, ReleasingTheHandMarksEachCardFromItsCost) {
  HeroVisual* hero = scene.local.hero[0];
  hero->SetHeroAP(2);
  auto cheap = scene.local.player->DrawACard(hero, 0, false, Card("Cheap", 1), false);
  auto dear = scene.local.player->DrawACard(hero, 0, false, Card("Dear", 3), false);
  Seconds(0.1f);
  OneCardManager* views[] = {ViewOf(cheap), ViewOf(dear)};
  ASSERT_TRUE(views[0] && views[1]);
  ASSERT_NE(hero->gameObject()->tag.find("Bottom"), std::string::npos);
  struct Case {
    const char* name;
    bool casting;
    bool playable[2];
  };
  for (const Case& c : {Case{"idle", false, {true, false}}, Case{"still casting", true, {true, true}}}) {
    SCOPED_TRACE(c.name);
    hero->LockCards(true);
    hero->WaitCard();
    ASSERT_TRUE(views[0]->UnplayableCard());
    hero->casting = c.casting;
    hero->UnlockCards();
    hero->casting = false;
    EXPECT_FALSE(hero->CardsLocked());
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i == 0 ? "cheap" : "dear");
      OneCardManager* view = views[i];
      EXPECT_FALSE(view->UnplayableCard());
      EXPECT_EQ(view->CanBePlayedNow(), c.playable[i]);
      EXPECT_EQ(view->TokenBorderGlow->gameObject()->activeSelf(), c.playable[i]);
      auto* where = view->gameObject()->GetComponentInChildren<WhereIsTheCardOrSummon>(true);
      ASSERT_NE(where, nullptr);
      EXPECT_EQ(where->VisualState(), VisualStates::BottomHand);
    }
  }
}

// A cast marks every hand card as waiting, with its preview switched on, whatever it was before:
// a card already waiting whose preview was switched off among them.
TEST_F(HeroCastSceneTest, WaitingHandCardsCanBePreviewed) {
  HeroVisual* hero = scene.local.hero[0];
  auto card = scene.local.player->DrawACard(hero, 0, false, Card("Cheap", 1), false);
  Seconds(0.1f);
  OneCardManager* view = ViewOf(card);
  ASSERT_NE(view, nullptr);
  auto* where = view->gameObject()->GetComponentInChildren<WhereIsTheCardOrSummon>(true);
  ASSERT_TRUE(where && where->hover);
  struct Case {
    const char* name;
    VisualStates state;
    bool preview;
  };
  for (const Case& c :
       {Case{"in its row", VisualStates::BottomHand, true}, Case{"kept from preview", VisualStates::TopHand, false},
        Case{"waiting, preview off", VisualStates::Waiting, false}, Case{"waiting", VisualStates::Waiting, true}}) {
    SCOPED_TRACE(c.name);
    where->SetVisualState(c.state);
    where->hover->SetThisPreviewEnabled(c.preview);
    hero->WaitCard();
    EXPECT_EQ(where->VisualState(), VisualStates::Waiting);
    EXPECT_TRUE(where->hover->ThisPreviewEnabled());
  }
}

}  // namespace
