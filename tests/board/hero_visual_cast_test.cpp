// A card drawn into a hero's hand is cast through its real cast delay: the hero counts its
// casting time on the engine clock and hands back to the cast delay, which plays the card.

#include <string>

#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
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
  void TearDown() override {
    CardViewsTest::TearDown();
  }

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

}  // namespace
