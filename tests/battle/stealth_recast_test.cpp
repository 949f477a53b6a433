// A hero of the player's side that turns stealthy is no longer the aim of the enemy casts already
// on their way to it: on the small built board (three knights against three ghouls, the ghouls
// played by the enemy AI), each such cast goes back to its caster's hand and its caster casts the
// same card again half a second later, at another knight; a cast at another knight goes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "engine/core/object.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "status/base_status_effect.h"
#include "status/defensive_status_effects.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace {

constexpr float kDt = 0.05f;
constexpr int kEnemyHeroFront = 1024;

class StealthRecastTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_stealth");
    scene = test_support::BuildKnightsAgainstGhouls();
    app->Step(kDt);
    scene.manager->InBattle = true;
    EventCardAPCostChanged::Subcribe(onMade);
    EventCardCasting::Subcribe(onCasting);
    // The enemy side plays by the campaign's AI, on the controller the battle gave it.
    controller = scene.enemy.player->GetComponent<AIController>();
    if (!controller) controller = scene.enemy.player->gameObject()->AddComponent<AIController>();
    controller->Setup(scene.enemy.player, scene.manager, AI_Difficulty::Gauntlet);
    ai = dynamic_cast<AI_Gauntlet*>(controller->Current());
  }

  void TearDown() override {
    EventCardAPCostChanged::Unsubcribe(onMade);
    EventCardCasting::Unsubcribe(onCasting);
    if (scene.root) engine::DestroyImmediate(scene.root);
    CardLogic::Clear();
    CloseApp();
  }

  void Steps(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kDt) app->Step(kDt);
  }

  HeroVisual* ghoul(int lane) const { return scene.enemy.hero[static_cast<size_t>(lane)]; }
  HeroVisual* knight(int lane) const { return scene.local.hero[static_cast<size_t>(lane)]; }

  // A card held for the enemy's resolution phase, drawn into the ghoul's hand the battle's way.
  CardLogic* Give(HeroVisual* hero, const std::string& name) {
    auto card = std::make_shared<CardAsset>();
    card->name = name;
    card->TargetBoardSlots = kEnemyHeroFront;
    card->rangeType = RangeType::Melee;
    card->CastTurn = CastTurn::Delay;
    card->APCost = 1;
    auto drawn = hero->Owner()->DrawACard(hero, 0, false, card, false);
    EXPECT_TRUE(drawn) << name;
    return drawn.get();
  }
  static bool InHand(HeroVisual* hero, CardLogic* card) {
    return std::find(hero->heroCards.begin(), hero->heroCards.end(), card) != hero->heroCards.end();
  }
  // The target of the latest cast of the card since `from`, 0 for none.
  int LatestTargetOf(CardLogic* card, size_t from) const {
    int target = 0;
    for (size_t i = from; i < casts.size(); ++i)
      if (casts[i].cardID == card->ID) target = casts[i].targetID;
    return target;
  }

  struct CastRecord {
    int cardID = 0;
    int targetID = 0;
  };
  BattleScene scene;
  AIController* controller = nullptr;
  AI_Gauntlet* ai = nullptr;
  std::vector<CastRecord> casts;
  // Every card made for a hero gets its card object under the hero, with the card's id and its
  // cast delay, as the hand row gives it.
  std::set<int> tokens;
  EventHandler<EventCardAPCostChanged> onMade{[this](void*, EventCardAPCostChanged& e) {
    HeroVisual* hero = e.Card ? e.Card->Hero.get() : nullptr;
    if (!hero || !tokens.insert(e.Card->ID).second) return;
    engine::GameObject* token =
        engine::GameObject::Create("Card" + std::to_string(e.Card->ID), hero->gameObject()->transform());
    token->AddComponent<IDHolder>()->SetUniqueID(e.Card->ID);
    token->AddComponent<CastDelay>();
  }};
  EventHandler<EventCardCasting> onCasting{[this](void*, EventCardCasting& e) {
    casts.push_back({e.Card ? e.Card->ID : 0, e.CastDelay ? e.CastDelay->TargetID : 0});
  }};
};

TEST_F(StealthRecastTest, EnemyCastsAtTheStealthedHeroAreRefundedAndCastAgainElsewhere) {
  ASSERT_TRUE(ai);
  CardLogic* bite = Give(ghoul(0), "Bite");
  CardLogic* claw = Give(ghoul(1), "Claw");
  CardLogic* howl = Give(ghoul(2), "Howl");
  ASSERT_TRUE(ai->Cast(bite->ID, knight(0)->ID()));
  ASSERT_TRUE(ai->Cast(claw->ID, knight(0)->ID()));
  ASSERT_TRUE(ai->Cast(howl->ID, knight(2)->ID()));
  ASSERT_EQ(casts.size(), 3u);
  for (int lane = 0; lane < 3; ++lane) ASSERT_TRUE(ghoul(lane)->casting) << lane;

  ASSERT_TRUE(BaseStatusEffect::Add<StatusEffect_Stealth>(knight(0)->ID(), knight(0)->ID(), 1, 1, 0, false));
  app->Step(kDt);  // the status launches and begins
  ASSERT_TRUE(knight(0)->Effects()->Has(HeroEffects::Stealthed));
  EXPECT_FALSE(ghoul(0)->casting);
  EXPECT_FALSE(ghoul(1)->casting);
  EXPECT_TRUE(InHand(ghoul(0), bite)) << "the bite went back to its caster's hand";
  EXPECT_TRUE(InHand(ghoul(1), claw)) << "the claw went back to its caster's hand";
  EXPECT_TRUE(ghoul(2)->casting) << "the cast at another knight goes on";
  EXPECT_EQ(ai->RecastOf(ghoul(0)), bite);
  EXPECT_EQ(ai->RecastOf(ghoul(1)), claw);
  EXPECT_EQ(ai->RecastOf(ghoul(2)), nullptr);

  const size_t before = casts.size();
  Steps(0.3f);
  EXPECT_EQ(casts.size(), before) << "not before half a second";
  Steps(0.4f);
  const int biteAt = LatestTargetOf(bite, before), clawAt = LatestTargetOf(claw, before);
  EXPECT_NE(biteAt, 0) << "the bite was not cast again";
  EXPECT_NE(clawAt, 0) << "the claw was not cast again";
  EXPECT_NE(biteAt, knight(0)->ID());
  EXPECT_NE(clawAt, knight(0)->ID());
  EXPECT_EQ(LatestTargetOf(howl, before), 0) << "the howl was not touched";
}

}  // namespace
