// The pending cast of a card in a built battle scene (knights against ghouls): bound to its board
// slot, re-checked every 0.25 s of game time, played onto whatever stands in the slot, refunded,
// moved by a taunt, and its card shown playable or greyed out.
//
// The card objects are small: an object under the hero carrying the cast delay, with the arrow
// built under it. The cast hands itself to the real hero; the battle is in its action phase
// (TurnHold), so the hero holds a delayed card until a test plays it, unless a test lets the
// hero's own clock run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_queue.h"
#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/card_token_builder.h"
#include "board/cast_delay.h"
#include "board/empty_slot_character.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "board/targeting_arrow_visual.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace {

constexpr float kDt = 0.1f;

class CastDelayTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_cast_delay");
    scene = test_support::BuildKnightsAgainstGhouls();
    // Each slot's targeting marker, as the board's scene places them: the re-check asks it where
    // the cast goes.
    for (BattleSide* side : {&scene.local, &scene.enemy})
      for (BoardSlot* slot : side->slots) {
        auto* marker = engine::GameObject::Create("Marker", slot->transform())->AddComponent<BoardTargetLocation>();
        marker->_boardSlot = slot;
        slot->TargetLocation = marker;
      }
    app->Step(0.05f);
    Command::Clear();
    scene.manager->TurnHold = true;
    EventCardCasting::Subcribe(casting);
    EventCardReturnedToHand::Subcribe(returned);
  }

  void TearDown() override {
    EventCardCasting::Unsubcribe(casting);
    EventCardReturnedToHand::Unsubcribe(returned);
    Command::Clear();
    if (scene.root) engine::DestroyImmediate(scene.root);
    CloseApp();
  }

  // A card object of the hero with its cast delay and arrow, tagged by the hero's side, and its
  // battle card.
  CastDelay* MakeCard(HeroVisual* hero, const std::string& name, std::shared_ptr<CardAsset> asset = nullptr) {
    if (!asset) {
      asset = std::make_shared<CardAsset>();
      asset->name = name;
      asset->CastingTime = 1.0f;
      asset->APCost = 2;
      asset->CastTurn = CastTurn::Delay;
    }
    const bool local = hero->Owner() == scene.local.player;
    engine::GameObject* card = engine::GameObject::Create(name, hero->engine::Component::gameObject()->transform());
    card->tag = local ? "BottomCard" : "TopCard";
    auto* cd = card->AddComponent<CastDelay>();
    BuildTargetingArrow(card, card->tag);
    auto logic = CardLogic::Create(asset, hero->Owner(), hero);
    cards.push_back(logic);
    card->AddComponent<IDHolder>()->SetUniqueID(logic->ID);
    app->Step(0.01f);  // the card object starts
    return cd;
  }

  int CardID(CastDelay* cd) const { return cd->gameObject()->GetComponent<IDHolder>()->UniqueID(); }

  void Cast(CastDelay* cd, HeroVisual* target) {
    cd->StartDelayTargetedAbility(cd->HeroOwner()->Owner()->ID(), CardID(cd), target->ID(), false);
  }

  // The play command that PlayCardNow queued, with the character now standing in its slot.
  std::shared_ptr<PlayAnAbilityCardCommand> QueuedPlay() {
    for (auto& c : Command::CommandQueue())
      if (auto play = std::dynamic_pointer_cast<PlayAnAbilityCardCommand>(c)) {
        play->RefreshTarget();
        return play;
      }
    return nullptr;
  }

  // Puts the object into the slot as its occupant (as a swap or a summon does), or empties the slot.
  static void Stand(BoardSlot* slot, HeroVisual* hero) {
    if (!hero) {
      slot->SetItem(nullptr);
      return;
    }
    hero->engine::Component::gameObject()->transform()->SetParent(slot->transform());
    slot->SetItem(hero->engine::Component::gameObject());
  }

  BattleScene scene;
  std::vector<std::shared_ptr<CardLogic>> cards;
  std::vector<EventCardCasting> castings;
  std::vector<CastDelay*> refunds;
  EventCardCasting::Handler casting{[this](void*, EventCardCasting& e) { castings.push_back(e); }};
  EventCardReturnedToHand::Handler returned{[this](void*, EventCardReturnedToHand& e) { refunds.push_back(e.Card); }};
};

TEST_F(CastDelayTest, AStartedCastIsBoundToTheTargetsSlotAndTellsTheHeroAndTheArrow) {
  HeroVisual* caster = scene.local.hero[0];
  HeroVisual* target = scene.enemy.hero[1];
  CastDelay* cd = MakeCard(caster, "Fire Bolt");
  engine::GameObject* refundMarker = engine::GameObject::Create("Refund", cd->transform());
  refundMarker->SetActive(false);
  cd->RefundCard = refundMarker;
  Cast(cd, target);

  EXPECT_TRUE(cd->delayRunning);
  EXPECT_EQ(cd->TargetSlot(), scene.enemy.slots[1]);
  EXPECT_EQ(cd->TargetID, target->ID());
  EXPECT_EQ(cd->HeroOwner(), caster);
  EXPECT_EQ(cd->Side(), scene.local.player);
  ASSERT_TRUE(cd->cl);
  EXPECT_EQ(cd->cl->ID, CardID(cd));
  EXPECT_FLOAT_EQ(cd->maxTime, 1.0f);
  EXPECT_TRUE(cd->abilityCard);
  EXPECT_TRUE(caster->casting) << "the hero casts the card";
  EXPECT_EQ(caster->castingCard(), cd->gameObject());
  EXPECT_EQ(caster->castDelay(), cd);
  EXPECT_TRUE(caster->abilityCard);
  EXPECT_EQ(static_cast<int>(cd->CurrentVisualState()), 8) << "the card is Casting";
  EXPECT_TRUE(refundMarker->activeSelf()) << "a local cast shows its refund marker";
  ASSERT_NE(cd->targetingArrow, nullptr);
  EXPECT_TRUE(cd->targetingArrow->hasTarget);
  EXPECT_EQ(cd->targetingArrow->Target(), scene.enemy.slots[1]);
  ASSERT_EQ(castings.size(), 1u);
  EXPECT_EQ(castings[0].Caster, caster);
  EXPECT_EQ(castings[0].Target, scene.enemy.slots[1]);
  EXPECT_EQ(castings[0].CastDelay, cd);
  EXPECT_EQ(castings[0].Card, cd->cl.get());
}

TEST_F(CastDelayTest, TheCardLandsOnWhoeverStandsInTheSlotWhenTheCastCompletes) {
  struct Case {
    const char* name;
    bool swapIn;  // another hero steps into the slot; otherwise the slot is left empty
  };
  for (const Case c : {Case{"the target swapped lanes", true}, Case{"the target left the slot empty", false}}) {
    SCOPED_TRACE(c.name);
    Command::Clear();
    HeroVisual* caster = scene.local.hero[1];
    CastDelay* cd = MakeCard(caster, std::string("Spear ") + c.name);
    BoardSlot* slot1 = scene.enemy.slots[1];
    BoardSlot* slot2 = scene.enemy.slots[2];
    HeroVisual* first = dynamic_cast<HeroVisual*>(slot1->Character());
    HeroVisual* second = dynamic_cast<HeroVisual*>(slot2->Character());
    ASSERT_TRUE(first && second);
    Cast(cd, first);
    // The targeted hero moves away; the cast stays aimed at the slot.
    Stand(slot2, first);
    Stand(slot1, c.swapIn ? second : nullptr);
    for (int i = 0; i < 4; ++i) app->Step(kDt);  // a re-check in between does not follow the hero
    EXPECT_EQ(cd->TargetSlot(), slot1);
    EXPECT_TRUE(caster->casting);

    cd->PlayCardNow();
    auto play = QueuedPlay();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->TargetSlot(), slot1);
    if (c.swapIn) EXPECT_EQ(play->Target(), second);
    else EXPECT_NE(dynamic_cast<EmptySlot*>(play->Target()), nullptr) << "the slot's placeholder takes the card";
    EXPECT_EQ(play->Caster(), caster);
    EXPECT_FALSE(cd->delayRunning);
    EXPECT_FALSE(cd->targetingArrow->hasTarget);
    EXPECT_FALSE(caster->casting) << "the hero's cast is complete";
    EXPECT_EQ(caster->castingCard(), nullptr);
    // Both back where they were for the next case.
    Stand(slot1, first);
    Stand(slot2, second);
  }
}

TEST_F(CastDelayTest, TheTargetIsRecheckedOnTheFirstFramePastAQuarterSecondThenTheCountRestarts) {
  // An enemy cast writes its value into its arrow's value label at the start and at every
  // re-check, which makes the re-checks visible.
  HeroVisual* caster = scene.enemy.hero[0];
  CastDelay* cd = MakeCard(caster, "Bite");
  engine::Text* value =
      engine::GameObject::Create("Value", cd->targetingArrow->transform())->AddComponent<engine::Text>();
  cd->targetingArrow->_turnNumText = value;
  std::vector<float> writes;
  auto noteWrite = [&] {
    if (value->text().empty()) return;
    writes.push_back(engine::Time::time());
    value->SetText("");
  };
  Cast(cd, scene.local.hero[0]);
  noteWrite();
  ASSERT_EQ(writes.size(), 1u);
  const float start = engine::Time::time();
  for (int i = 0; i < 9; ++i) {
    app->Step(kDt);
    noteWrite();
  }
  ASSERT_EQ(writes.size(), 4u);
  // 0.1, 0.2, 0.3 > 0.25: the third frame checks; the excess is dropped, so again after three.
  EXPECT_NEAR(writes[1] - start, 0.3f, 1e-3f);
  EXPECT_NEAR(writes[2] - start, 0.6f, 1e-3f);
  EXPECT_NEAR(writes[3] - start, 0.9f, 1e-3f);

  // The slot's marker now stands for another slot: the cast and its arrow follow it.
  BoardSlot* other = scene.local.slots[2];
  scene.local.slots[0]->TargetLocation->_boardSlot = other;
  for (int i = 0; i < 3; ++i) app->Step(kDt);
  EXPECT_EQ(cd->TargetSlot(), other);
  EXPECT_EQ(cd->targetingArrow->Target(), other);
  scene.local.slots[0]->TargetLocation->_boardSlot = scene.local.slots[0];
}

TEST_F(CastDelayTest, AFailedRecheckCancelsTheHerosCastOnceAndSaysWhy) {
  HeroVisual* caster = scene.local.hero[2];
  CastDelay* cd = MakeCard(caster, "Smite");
  Cast(cd, scene.enemy.hero[2]);
  ASSERT_TRUE(caster->casting);
  BoardTargetLocation* marker = scene.enemy.slots[2]->TargetLocation;
  scene.enemy.slots[2]->TargetLocation = nullptr;
  for (int i = 0; i < 3; ++i) app->Step(kDt);
  EXPECT_FALSE(caster->casting) << "the hero's cast is cancelled";
  EXPECT_EQ(Logged(engine::LogType::Warning, "lost its target (no targeting location)"), 1);
  // Later checks do not cancel again: the hero has moved on to another cast, which goes on.
  scene.enemy.slots[2]->TargetLocation = marker;
  CastDelay* next = MakeCard(caster, "Smite Again");
  Cast(next, scene.enemy.hero[1]);
  scene.enemy.slots[2]->TargetLocation = nullptr;
  for (int i = 0; i < 6; ++i) app->Step(kDt);
  EXPECT_TRUE(caster->casting);
  EXPECT_EQ(caster->castDelay(), next);
  EXPECT_EQ(Logged(engine::LogType::Warning, "lost its target"), 1) << "the failed check is not repeated";
  scene.enemy.slots[2]->TargetLocation = marker;
}

// A summon's card flies under its side's board area for the whole casting time, so its hero can
// go while the card stays. What went is said once, the cast reads nothing of it, and nobody
// plays the card.
TEST_F(CastDelayTest, AHeroGoneMidCastIsSaidOnceAndNothingOfItIsRead) {
  HeroVisual* caster = scene.local.hero[2];
  CastDelay* cd = MakeCard(caster, "Orphaned Wolf");
  cd->StartDelaySummon(scene.local.player->ID(), CardID(cd), 5, false);
  ASSERT_TRUE(cd->delayRunning);
  engine::Destroy(caster->engine::Component::gameObject());
  for (int i = 0; i < 4; ++i) app->Step(kDt);  // a re-check after it went
  cd->PlayCardNow();
  EXPECT_EQ(QueuedPlay(), nullptr);
  EXPECT_FALSE(cd->delayRunning);
  EXPECT_EQ(Logged(engine::LogType::Error, "no casting hero for card"), 1);
  EXPECT_EQ(Logged(engine::LogType::Warning, "its casting hero is gone"), 1);
}

TEST_F(CastDelayTest, ARefundPutsTheCardBackAndTakesTheCastOutOfTheQueue) {
  auto* queue = test_support::RunObject(scene)->AddComponent<BattleQueue>();
  app->Step(0.01f);
  auto asset = std::make_shared<CardAsset>();
  asset->name = "Drain";
  asset->APCost = 1;
  asset->AbilityScriptName_Second = "DamagePerAP";  // an X-cost card
  HeroVisual* caster = scene.local.hero[0];
  CastDelay* cd = MakeCard(caster, "Drain", asset);
  engine::GameObject* refundMarker = engine::GameObject::Create("Refund", cd->transform());
  cd->RefundCard = refundMarker;
  Cast(cd, scene.enemy.hero[0]);
  cd->cl->SetCurrentAPCost(4);
  BattleQueue::Add(QueueID::Player, cd);
  ASSERT_TRUE(BattleQueue::ContainedInPlayerQueue(cd));

  cd->ReturnCardToHand(true);
  EXPECT_FALSE(caster->casting) << "the hero's cast is refunded";
  EXPECT_EQ(caster->castingCard(), nullptr);
  EXPECT_FALSE(cd->delayRunning);
  EXPECT_FALSE(refundMarker->activeSelf());
  EXPECT_FALSE(cd->targetingArrow->hasTarget);
  EXPECT_EQ(static_cast<int>(cd->CurrentVisualState()), 1) << "back in the bottom hand";
  EXPECT_FALSE(BattleQueue::ContainedInPlayerQueue(cd));
  EXPECT_EQ(cd->cl->CurrentAPCost(), 1) << "an X-cost card's cost is reset";
  EXPECT_EQ(refunds, std::vector<CastDelay*>{cd});
  // The hand re-places its cards at once and again when the 0.3 s return ends.
  EXPECT_EQ(cd->HandReplacements(), 1);
  for (int i = 0; i < 4; ++i) app->Step(kDt);
  EXPECT_EQ(cd->HandReplacements(), 2);
  EXPECT_EQ(cd->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
  (void)queue;
}

TEST_F(CastDelayTest, ATauntMovesAnEnemyCastToTheMinionRowOfItsLaneOnce) {
  HeroVisual* caster = scene.enemy.hero[1];
  CastDelay* cd = MakeCard(caster, "Claw");
  Cast(cd, scene.local.hero[1]);
  ASSERT_EQ(cd->TargetSlot(), scene.local.slots[1]);
  cd->RetargetToMinionRow();
  EXPECT_EQ(cd->TargetSlot(), scene.local.slots[4]) << "the summon slot of lane 1";
  EXPECT_EQ(cd->targetingArrow->Target(), scene.local.slots[4]);
  cd->RetargetToMinionRow();
  EXPECT_EQ(cd->TargetSlot(), scene.local.slots[4]);
  cd->RetargetToHeroRow();
  EXPECT_EQ(cd->TargetSlot(), scene.local.slots[4]);
}

TEST_F(CastDelayTest, PlayingWithoutATargetSlotLogsCancelsAndStillEndsTheDelay) {
  HeroVisual* caster = scene.local.hero[0];
  CastDelay* cd = MakeCard(caster, "Lost");
  Cast(cd, scene.enemy.hero[0]);
  cd->SetTargetSlot(nullptr);
  cd->PlayCardNow();
  EXPECT_EQ(Logged(engine::LogType::Error, "no target slot"), 1);
  EXPECT_FALSE(caster->casting);
  EXPECT_FALSE(cd->delayRunning);
  EXPECT_EQ(QueuedPlay(), nullptr);
}

TEST_F(CastDelayTest, ACastAtAnUnknownTargetIsRefusedWithAnError) {
  HeroVisual* caster = scene.local.hero[0];
  CastDelay* cd = MakeCard(caster, "Nowhere");
  cd->StartDelayTargetedAbility(scene.local.player->ID(), CardID(cd), 987654, false);
  EXPECT_GE(Logged(engine::LogType::Error, "Can't start the cast"), 1);
  EXPECT_FALSE(cd->delayRunning);
  EXPECT_FALSE(caster->casting) << "the hero counts down no cast that could never be played";
  EXPECT_TRUE(castings.empty());
}

TEST_F(CastDelayTest, TheCardLooksPlayableOrGreyedByItsHeroAndCost) {
  struct Case {
    const char* name;
    bool enemy;
    int ap;
    HeroEffects flag;
    bool locked;
    bool bullet;
    bool greyed;
  };
  const Case cases[] = {
      {"enough AP", false, 2, HeroEffects::None, false, false, false},
      {"too little AP", false, 1, HeroEffects::None, false, false, true},
      {"silenced", false, 5, HeroEffects::Silenced, false, false, true},
      {"stunned", false, 5, HeroEffects::Stunned, false, false, true},
      {"asleep", false, 5, HeroEffects::Sleep, false, false, true},
      {"locked by its keyword", false, 5, HeroEffects::None, true, false, true},
      {"a bullet card without ammunition", false, 5, HeroEffects::None, false, true, true},
      {"an enemy card without AP", true, 0, HeroEffects::Silenced, true, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroVisual* hero = c.enemy ? scene.enemy.hero[0] : scene.local.hero[0];
    auto asset = std::make_shared<CardAsset>();
    asset->name = "Card" + std::to_string(n++);
    asset->APCost = 2;
    asset->Bullet = c.bullet;
    asset->AmmoCost = c.bullet ? 1 : 0;
    CastDelay* cd = MakeCard(hero, asset->name, asset);
    hero->SetHeroAP(c.ap);
    if (c.flag != HeroEffects::None) hero->Effects()->Set(c.flag, nullptr);
    cd->CardLocked = c.locked;
    cd->ShowCardCostPlayable();
    EXPECT_EQ(cd->LooksUnplayable(), c.greyed);
    if (c.flag != HeroEffects::None) hero->Effects()->Unset(c.flag);
  }
}

TEST_F(CastDelayTest, TheLookIsLeftAloneWhileACastRuns) {
  HeroVisual* hero = scene.local.hero[0];
  CastDelay* cd = MakeCard(hero, "Busy");
  hero->SetHeroAP(0);
  Cast(cd, scene.enemy.hero[0]);
  cd->ShowCardCostPlayable();
  EXPECT_FALSE(cd->LooksUnplayable()) << "a casting card stays lit";
  cd->ReturnCardToHand(true);
  EXPECT_TRUE(cd->LooksUnplayable()) << "back in the hand it shows what it costs";
}

TEST_F(CastDelayTest, AValueNeedsACard) {
  HeroVisual* hero = scene.local.hero[0];
  CastDelay* cd = MakeCard(hero, "Plain");
  cd->cl = nullptr;
  EXPECT_EQ(cd->GetValueNumber(scene.enemy.slots[0]), 0);
  cd->UpdateCardLogic(CardID(cd));
  ASSERT_TRUE(cd->cl);
  EXPECT_EQ(cd->GetValueNumber(scene.enemy.slots[0]), 0) << "a card without damage effects previews nothing";
}

TEST_F(CastDelayTest, TheOneSecondRefreshLiftsOnlyACardStillBeingCast) {
  HeroVisual* caster = scene.local.hero[0];
  CastDelay* cd = MakeCard(caster, "Slow");
  engine::Transform* token = cd->transform();
  Cast(cd, scene.enemy.hero[0]);
  for (int i = 0; i < 4; ++i) app->Step(kDt);
  EXPECT_NEAR(token->localPosition().y, -0.5f, 1e-4f);
  // Pushed out of place while casting: the refresh at 1 s puts it back on its spot.
  auto local = token->localPosition();
  local.y = 0.3f;
  token->SetLocalPosition(local);
  for (int i = 0; i < 10; ++i) app->Step(kDt);
  EXPECT_NEAR(token->localPosition().y, -0.5f, 1e-4f);

  // The second cast of the same object has no refresh, and a refund before it would not be
  // undone by one: the card stays in the hand.
  cd->ReturnCardToHand(true);
  for (int i = 0; i < 4; ++i) app->Step(kDt);
  Cast(cd, scene.enemy.hero[0]);
  for (int i = 0; i < 4; ++i) app->Step(kDt);
  local = token->localPosition();
  local.y = 0.3f;
  token->SetLocalPosition(local);
  for (int i = 0; i < 10; ++i) app->Step(kDt);
  EXPECT_NEAR(token->localPosition().y, 0.3f, 1e-4f);

  CastDelay* refunded = MakeCard(scene.local.hero[1], "Refunded");
  Cast(refunded, scene.enemy.hero[1]);
  app->Step(kDt);
  refunded->ReturnCardToHand(true);
  for (int i = 0; i < 12; ++i) app->Step(kDt);
  EXPECT_NEAR(refunded->transform()->localPosition().y, 0.0f, 1e-4f);
}

TEST_F(CastDelayTest, ASummonCastAimsAtItsOwnSidesSlotWithoutPreviewOrEvent) {
  HeroVisual* caster = scene.local.hero[2];
  CastDelay* cd = MakeCard(caster, "Wolf");
  cd->StartDelaySummon(scene.local.player->ID(), CardID(cd), 5, false);
  EXPECT_TRUE(cd->delayRunning);
  EXPECT_FALSE(cd->abilityCard);
  EXPECT_EQ(cd->TargetSlot(), scene.local.slots[5]);
  EXPECT_TRUE(caster->casting);
  EXPECT_EQ(caster->castingCard(), cd->gameObject());
  EXPECT_FALSE(caster->abilityCard) << "a summon";
  EXPECT_FLOAT_EQ(cd->maxTime, 1.0f);
  EXPECT_TRUE(castings.empty());
  EXPECT_EQ(cd->transform()->parent(), scene.local.area->transform()) << "held by the side's area while it flies";
  EXPECT_EQ(cd->targetingArrow->Target(), scene.local.slots[5]);
  EXPECT_EQ(static_cast<int>(cd->CurrentVisualState()), 8);
}

TEST_F(CastDelayTest, OnTheHerosOwnClockTheCardPlaysOntoTheSlotsOccupantAfterTheCastingTime) {
  // Outside the action phase the hero's casting step counts the time and plays the card.
  scene.manager->TurnHold = false;
  std::vector<ICharacter*> playedOn;
  EventCardPlayStart::Handler onPlay{[&](void*, EventCardPlayStart& e) { playedOn.push_back(e.Target); }};
  EventCardPlayStart::Subcribe(onPlay);

  HeroVisual* caster = scene.local.hero[0];
  CastDelay* cd = MakeCard(caster, "Quick");
  BoardSlot* slot0 = scene.enemy.slots[0];
  BoardSlot* slot1 = scene.enemy.slots[1];
  HeroVisual* aimedAt = scene.enemy.hero[0];
  HeroVisual* other = scene.enemy.hero[1];
  Cast(cd, aimedAt);
  EXPECT_TRUE(caster->casting);
  EXPECT_EQ(caster->castDelay(), cd);
  // The two enemies swap lanes while the card is being cast.
  Stand(slot1, aimedAt);
  Stand(slot0, other);
  const float start = engine::Time::time();
  ASSERT_TRUE(app->RunUntil([&] { return !cd->delayRunning; }, 1.0f, 0.01f));
  const float took = engine::Time::time() - start;
  EXPECT_GT(took, 0.1f);
  EXPECT_LT(took, 0.25f) << "a local hero casts in 0.15 s whatever the card's own time";
  EXPECT_FALSE(caster->casting);
  for (int i = 0; i < 5; ++i) app->Step(0.01f);
  ASSERT_FALSE(playedOn.empty());
  EXPECT_EQ(playedOn.front(), other) << "whoever stands in the slot takes the card";
  EventCardPlayStart::Unsubcribe(onPlay);
  Stand(slot0, aimedAt);
  Stand(slot1, other);
}

TEST_F(CastDelayTest, AfterPlayTheCardFliesOffAndItsTokenGoesBackToTheHandsPool) {
  HeroVisual* caster = scene.local.hero[1];
  HandVisual* hand =
      BuildHandVisual(caster->engine::Component::gameObject()->transform(), caster, AreaPosition::Bottom, "Hand", 1);
  struct Case {
    const char* name;
    bool discard;
    float seconds;  // the flight's length
  };
  for (const Case c : {Case{"to the discard pile", true, 0.45f}, Case{"out of play", false, 0.25f}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* token = BuildCardToken(hand->transform());
    token->tag = "BottomCard";
    auto* cd = token->GetComponent<CastDelay>();
    ASSERT_NE(cd, nullptr);
    app->Step(0.01f);
    ASSERT_EQ(cd->handVis, hand);
    cd->delayRunning = true;
    if (c.discard) cd->SendCardToDiscardPile();
    else cd->SendCardToExpend();
    EXPECT_FALSE(cd->delayRunning);
    app->RunUntil([] { return false; }, c.seconds - 0.1f, 0.01f);
    EXPECT_TRUE(token->activeSelf()) << "still flying";
    app->RunUntil([] { return false; }, 0.2f, 0.01f);
    EXPECT_FALSE(token->activeSelf()) << "back in the pool";
    EXPECT_EQ(token->transform()->parent(), hand->transform());
  }
}

TEST_F(CastDelayTest, EveryCardTokenCarriesItsCastAndArrowAndTheCastMovesTheToken) {
  HeroVisual* caster = scene.local.hero[0];
  engine::GameObject* token = BuildCardToken(caster->engine::Component::gameObject()->transform());
  token->tag = "BottomCard";
  auto* cd = token->GetComponent<CastDelay>();
  ASSERT_NE(cd, nullptr);
  ASSERT_NE(token->GetComponentInChildren<TargetingArrowVisual>(true), nullptr);
  auto* view = token->GetComponent<OneCardManager>();
  auto asset = std::make_shared<CardAsset>();
  asset->name = "Token Card";
  asset->CastTurn = CastTurn::Delay;
  view->cardAsset = asset;
  auto logic = CardLogic::Create(asset, caster->Owner(), caster);
  cards.push_back(logic);
  IDHolder* holder = token->GetComponent<IDHolder>();
  if (!holder) holder = token->AddComponent<IDHolder>();
  holder->SetUniqueID(logic->ID);
  app->Step(0.01f);
  EXPECT_EQ(cd->manager, view);
  EXPECT_EQ(cd->targetingArrow, token->GetComponentInChildren<TargetingArrowVisual>(true));

  cd->StartDelayTargetedAbility(scene.local.player->ID(), logic->ID, scene.enemy.hero[0]->ID(), false);
  for (int i = 0; i < 4; ++i) app->Step(kDt);
  // A local card rises to its casting spot: the token itself moves, not the hero holding it.
  EXPECT_NEAR(token->transform()->localPosition().y, -0.5f, 1e-4f);
  EXPECT_EQ(caster->engine::Component::gameObject()->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_TRUE(cd->targetingArrow->hasTarget);
}

}  // namespace
