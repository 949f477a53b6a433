// The hand rows in a built battle scene: the pool of tokens, drawing through the side's draw and
// the card commands, laying out, the range marks, hand-wide costs and giving tokens back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/hand_visual_slots.h"
#include "board/hover_preview.h"
#include "board/where_is_the_card_or_summon.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/events/records_cards.h"
#include "support/card_views_scene.h"

namespace {

using test_support::CardViewsTest;

int HiddenTokens(const HandVisual& hand) {
  int n = 0;
  for (const auto& t : hand._cardTokenPool)
    if (t && !t->activeSelf()) ++n;
  return n;
}

// A run that draws no picture makes a hand's tokens at its draws, not ahead of them.
class UndrawnCardViewsTest : public CardViewsTest {
 protected:
  engine::ApplicationOptions Options() const override {
    engine::ApplicationOptions o;
    o.drawFrames = false;
    return o;
  }
};

TEST_F(UndrawnCardViewsTest, AHandThatDrawsNoPictureMakesItsTokensAtItsDraws) {
  HandVisual* hand = hands[0];
  EXPECT_TRUE(hand->_cardTokenPool.empty());
  auto a = Draw(1, Card("A"));
  auto b = Draw(1, Card("B"));
  ASSERT_TRUE(a && b);
  ASSERT_EQ(hand->CardsInHand.size(), 2u);
  EXPECT_EQ(hand->_cardTokenPool.size(), 2u);
  EXPECT_EQ(HandVisual::LogicOf(hand->CardsInHand[0]), b.get());
  EXPECT_EQ(HandVisual::LogicOf(hand->CardsInHand[1]), a.get());
  EXPECT_EQ(HiddenTokens(*hand), 0);
}

TEST_F(CardViewsTest, DrawnCardsTakePooledTokensAndLeaveThemThroughTheDestroyCommand) {
  HandVisual* hand = hands[0];
  ASSERT_EQ(hand->_cardTokenPool.size(), 10u);
  EXPECT_EQ(HiddenTokens(*hand), 10);

  int added = 0, removed = 0;
  EventCardAddedToHand::Handler onAdded([&](void*, EventCardAddedToHand& e) {
    ++added;
    EXPECT_EQ(e.Hero, scene.local.hero[0]);
    EXPECT_NE(e.CardManager, nullptr);
  });
  EventCardRemovedFromHand::Handler onRemoved([&](void*, EventCardRemovedFromHand& e) {
    ++removed;
    EXPECT_EQ(e.Target, scene.local.hero[0]);
  });
  EventCardAddedToHand::Subcribe(onAdded);
  EventCardRemovedFromHand::Subcribe(onRemoved);

  auto a = Draw(1, Card("A"));
  auto b = Draw(1, Card("B"));
  auto c = Draw(1, Card("C"));
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(added, 3);
  ASSERT_EQ(hand->CardsInHand.size(), 3u);
  // Newest first, each on a token of the pool, in pool order, carrying its card's id and side tag.
  EXPECT_EQ(HandVisual::LogicOf(hand->CardsInHand[0]), c.get());
  EXPECT_EQ(HandVisual::LogicOf(hand->CardsInHand[2]), a.get());
  EXPECT_EQ(hand->CardsInHand[2], hand->_cardTokenPool[0].get());
  EXPECT_EQ(hand->CardsInHand[0], hand->_cardTokenPool[2].get());
  EXPECT_EQ(HiddenTokens(*hand), 7);
  for (engine::GameObject* card : hand->CardsInHand) {
    EXPECT_TRUE(card->activeSelf());
    EXPECT_EQ(card->tag, "BottomCard");
    EXPECT_EQ(card->transform()->parent(), hand->slots->transform());
  }
  EXPECT_EQ(ViewOf(b)->cardAsset->name, "B");
  EXPECT_EQ(IDHolder::GetObjectWithID(b->ID), ObjectOf(b));

  // A played card leaves the hand through the destroy command; with killCardNow its token goes
  // back to the pool at once.
  engine::GameObject* tokenOfA = ObjectOf(a);
  std::make_shared<DestroyCardCommand>(a->ID, scene.local.player->ID(), true)->AddToQueue();
  Frame();
  Frame();
  EXPECT_EQ(removed, 1);
  ASSERT_EQ(hand->CardsInHand.size(), 2u);
  EXPECT_FALSE(tokenOfA->activeSelf());
  EXPECT_EQ(tokenOfA->transform()->parent(), hand->transform());
  EXPECT_EQ(HandVisual::ViewOf(tokenOfA)->cardAsset, nullptr);
  EXPECT_EQ(scene.local.hero[0]->heroCards.size(), 2u);

  // The first hidden token in pool order serves the next draw, with a fresh id holder.
  auto d = Draw(1, Card("D"));
  EXPECT_EQ(ObjectOf(d), tokenOfA);
  Frame();
  EXPECT_EQ(tokenOfA->GetComponents<IDHolder>().size(), 1u);
  EXPECT_EQ(IDHolder::GetObjectWithID(d->ID), tokenOfA);

  EventCardAddedToHand::Unsubcribe(onAdded);
  EventCardRemovedFromHand::Unsubcribe(onRemoved);
}

// A token drawn again answers to its new card alone: the card it showed before is no longer
// found on it, before or after the frame ends, and the token carries one id holder.
TEST_F(CardViewsTest, ATokenDrawnAgainAnswersToItsNewCardAlone) {
  auto first = Draw(1, Card("First"));
  ASSERT_TRUE(first);
  engine::GameObject* token = ObjectOf(first);
  ASSERT_NE(token, nullptr);
  std::make_shared<DestroyCardCommand>(first->ID, scene.local.player->ID(), true)->AddToQueue();
  Frame();
  Frame();
  ASSERT_FALSE(token->activeSelf());

  auto second = Draw(1, Card("Second"));
  ASSERT_EQ(ObjectOf(second), token);
  for (const char* when : {"in the draw's frame", "after it"}) {
    SCOPED_TRACE(when);
    EXPECT_FALSE(IDHolder::Contains(first->ID));
    EXPECT_EQ(IDHolder::GetObjectWithID(second->ID), token);
    EXPECT_EQ(HandVisual::LogicOf(token), second.get());
    EXPECT_EQ(token->GetComponents<IDHolder>().size(), 1u);
    Frame();
  }
}

// A card drawn face down holds no text while it shows its back, not even the text its token
// showed for the card before; turned over, it shows the text the same card drawn face up shows.
TEST_F(CardViewsTest, ACardDrawnFaceDownTakesItsTextWhenTurnedOver) {
  auto card = Card("Spark");
  card->Description = "Deal [d1] damage";
  card->specialAbilityAmount = 3;
  auto open = Draw(1, card);
  ASSERT_TRUE(open);
  const std::string shown = ViewOf(open)->descBox1->text();
  ASSERT_FALSE(shown.empty());
  engine::GameObject* token = ObjectOf(open);
  std::make_shared<DestroyCardCommand>(open->ID, scene.local.player->ID(), true)->AddToQueue();
  Frame();
  Frame();

  scene.local.player->HideCards();
  auto hidden = Draw(1, card);
  ASSERT_EQ(ObjectOf(hidden), token);
  OneCardManager* view = ViewOf(hidden);
  EXPECT_EQ(view->descBox1->text(), "");
  auto* face = token->GetComponent<BetterCardRotation>();
  ASSERT_NE(face, nullptr);
  face->RotateCardToggle(true);
  EXPECT_EQ(view->descBox1->text(), shown);
}

// What a token's front shows of its card: whether each picture and mark is on, and what the
// shown pictures and numbers hold (a part switched off keeps whatever it held).
std::vector<std::string> FrontOf(const OneCardManager& view) {
  std::vector<std::string> out;
  auto add = [&out](const engine::GameObject* part, const std::string& held) {
    out.push_back(part->name + (part->activeSelf() ? " on " + held : " off"));
  };
  for (const engine::Image* image :
       {view.CardBodyImages, view.CardGraphicImage, view._comboElementalIcon, view.AOEHolderImage,
        view.Range_Enemy_Melee, view.Range_Enemy_Ranged, view.Range_Ally_Melee, view.Range_Minion})
    add(image->gameObject(), image->sprite());
  for (const engine::GameObject* mark : {view.CastingTypeIcon, view.UltFireFX, view.MinionHealthGroup}) add(mark, "");
  add(view.MinionAttackGroup, view.MinionAttackText->text());
  return out;
}

// A delayed card in the hand carries the casting mark with its picture (an empty picture draws a
// flat square); an instant or channelled card carries none.
TEST_F(CardViewsTest, OnlyAQueuedCardShowsTheCastingMarkAndTheMarkHasItsPicture) {
  const std::pair<CastTurn, bool> cases[] = {
      {CastTurn::Delay, true}, {CastTurn::Long, true}, {CastTurn::Instant, false}, {CastTurn::Channel, false}};
  for (const auto& [turn, marked] : cases) {
    SCOPED_TRACE(static_cast<int>(turn));
    auto card = Card("Lance");
    card->CastTurn = turn;
    auto drawn = Draw(1, card);
    ASSERT_TRUE(drawn);
    const engine::GameObject* mark = ViewOf(drawn)->CastingTypeIcon;
    EXPECT_EQ(mark->activeSelf(), marked);
    EXPECT_NE(mark->GetComponent<engine::Image>()->sprite(), "");
    std::make_shared<DestroyCardCommand>(drawn->ID, scene.local.player->ID(), true)->AddToQueue();
    Frame();
    Frame();
  }
}

// A card drawn face down leaves its front's pictures and marks for its turn. Turned over, its
// front shows what the same card drawn face up shows, not what its token showed for the card
// before.
TEST_F(CardViewsTest, ACardDrawnFaceDownShowsItsOwnFrontOnceTurned) {
  auto before = Card("Before");
  before->comboType = ComboType::Arcana;
  before->rangeType = RangeType::Ranged;
  before->affectedTargets = AffectedTargets::AOE;
  before->CastTurn = CastTurn::Long;
  auto minion = Card("Minion");
  minion->IsMinion = true;
  minion->Attack = 4;
  minion->comboType = ComboType::Nature;
  minion->rangeType = RangeType::Minion;
  auto plain = Card("Plain");

  for (const auto& hidden : {minion, plain}) {
    SCOPED_TRACE(hidden->name);
    // The reference: the same card drawn face up into another row.
    auto open = Draw(2, hidden);
    ASSERT_TRUE(open);
    const std::vector<std::string> shown = FrontOf(*ViewOf(open));

    auto first = Draw(1, before);
    ASSERT_TRUE(first);
    engine::GameObject* token = ObjectOf(first);
    std::make_shared<DestroyCardCommand>(first->ID, scene.local.player->ID(), true)->AddToQueue();
    Frame();
    Frame();
    for (HandVisual* row : hands) row->TakeCardsOpenly = false;
    auto drawn = Draw(1, hidden);
    ASSERT_EQ(ObjectOf(drawn), token);
    OneCardManager* view = ViewOf(drawn);
    token->GetComponent<BetterCardRotation>()->RotateCardToggle(true);
    EXPECT_EQ(FrontOf(*view), shown);

    for (HandVisual* row : hands) row->TakeCardsOpenly = true;
    for (const auto& card : {open, drawn})
      std::make_shared<DestroyCardCommand>(card->ID, scene.local.player->ID(), true)->AddToQueue();
    Frame();
    Frame();
  }
}

TEST_F(CardViewsTest, APoolInUseGrowsAndGivesTokensBackInPoolOrder) {
  HandVisual* hand = hands[1];
  std::vector<engine::GameObject*> tokens;
  for (int i = 0; i < 11; ++i) {
    auto logic = CardLogic::Create(Card("Card" + std::to_string(i)), scene.local.player, scene.local.hero[1]);
    hand->GivePlayerACard(logic.get(), false, true, 0, false);
    tokens.push_back(hand->card);
  }
  EXPECT_EQ(hand->_cardTokenPool.size(), 11u);
  EXPECT_EQ(tokens[10], hand->_cardTokenPool[10].get());
  EXPECT_EQ(hand->CardsInHand.size(), 11u);

  // Giving back tokens 7 and 3 makes them the next ones handed out, 3 first.
  for (int i : {7, 3}) {
    hand->RemoveCard(tokens[static_cast<size_t>(i)]);
    hand->ResetCardToken(tokens[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(hand->GetNewCardToken(), tokens[3]);
  EXPECT_EQ(hand->_cardTokenPoolIndex, 3);
  EXPECT_EQ(hand->GetNewCardToken(), tokens[7]);
  engine::GameObject* fresh = hand->GetNewCardToken();
  ASSERT_EQ(hand->_cardTokenPool.size(), 12u);
  EXPECT_EQ(fresh, hand->_cardTokenPool[11].get());

  // Emptying the hand gives back every token still under the slot container.
  hand->RemoveAllCards();
  Frame();
  EXPECT_TRUE(hand->CardsInHand.empty());
  EXPECT_EQ(HiddenTokens(*hand), 9);  // the three handed out above were never placed
}

// A token that has left its hand (a leftover of a battle) outlives the battle's sides: a cost
// change it hears once the battle is gone still shows, and its side, gone, is not asked to
// re-check the playable cards.
TEST_F(CardViewsTest, ATokenLeftBehindOutlivesItsSideAndStillShowsItsCost) {
  auto card = Draw(1, Card("Stray", 2));
  ASSERT_TRUE(card);
  engine::GameObject* token = ObjectOf(card);
  OneCardManager* view = ViewOf(card);
  ASSERT_TRUE(token && view);
  ASSERT_EQ(static_cast<Player*>(view->_owner), scene.local.player);
  token->transform()->SetParent(nullptr);

  engine::DestroyImmediate(scene.root);
  scene = {};
  EXPECT_EQ(static_cast<Player*>(view->_owner), nullptr);
  view->SetAPCost(4);
  EXPECT_EQ(view->APCostTextMP->text(), "4");
  engine::DestroyImmediate(token);
}

// A card without targets still gets its token, so the hand shows every card its hero holds and
// the card can leave the hand again.
TEST_F(CardViewsTest, ACardWithoutTargetsIsShownAndLeavesTheHand) {
  auto none = Draw(1, Card("Idle", 1, TargetingOptions::NoTarget));
  ASSERT_TRUE(none);
  EXPECT_EQ(Errors("Idle Targets set to None!"), 1);
  ASSERT_EQ(hands[0]->CardsInHand.size(), 1u);
  engine::GameObject* token = hands[0]->CardsInHand[0];
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(HandVisual::LogicOf(token), none.get());
  EXPECT_EQ(token->GetComponentInChildren<DragOnTarget>(true)->Targets, TargetingOptions::NoTarget);
  EXPECT_EQ(HandVisual::ViewOf(token)->DragTip(), token->GetComponentInChildren<DragOnTarget>(true));

  std::make_shared<DestroyCardCommand>(none->ID, scene.local.player->ID(), true)->AddToQueue();
  Frame();
  Frame();
  EXPECT_TRUE(hands[0]->CardsInHand.empty());
  EXPECT_FALSE(token->activeSelf());
}

TEST_F(CardViewsTest, TheHandLaysItsCardsOnItsSlotsAndCentresThem) {
  HandVisual* hand = hands[0];
  for (const char* n : {"A", "B", "C"}) Draw(1, Card(n));
  Seconds(1.0f);
  // Six slots spread for three cards: the last slot at the spread, even steps between; the hand
  // builder spreads three cards a card's width apart.
  const auto& slot = hand->slots->Children;
  const float spread3 = hand->slots->_cards2Dist;
  EXPECT_LT(spread3 / 5, -2.2f) << "three cards side by side";
  EXPECT_NEAR(slot[5]->localPosition().x, spread3, 1e-4f);
  EXPECT_NEAR(slot[1]->localPosition().x, spread3 / 5, 1e-4f);
  EXPECT_NEAR(slot[2]->localPosition().z, 0.10f, 1e-4f);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(hand->CardsInHand[k]->transform()->localPosition().x, slot[k]->localPosition().x, 1e-3f) << k;
    EXPECT_NEAR(hand->CardsInHand[k]->transform()->localPosition().z, slot[k]->localPosition().z, 1e-3f) << k;
  }
  // The container moves by half the spread of the occupied slots.
  EXPECT_NEAR(hand->slots->transform()->localPosition().x, -spread3 / 5, 1e-3f);

  // A fourth card narrows the spread; the enemy side's hand keeps its cards where the fly-in left
  // them but still spaces its slots.
  Draw(1, Card("D"));
  Seconds(1.0f);
  EXPECT_NEAR(slot[5]->localPosition().x, hand->slots->_cards3Dist, 1e-4f);
  EXPECT_GT(hand->slots->_cards3Dist, spread3) << "four cards stand closer";
  EXPECT_NEAR(hand->slots->transform()->localPosition().x, -slot[3]->localPosition().x * 0.5f, 1e-3f);

  auto enemyCard = CardLogic::Create(Card("E"), scene.enemy.player, scene.enemy.hero[1]);
  enemyHand->GivePlayerACard(enemyCard.get(), false, true, 0, false);
  engine::GameObject* token = enemyHand->CardsInHand[0];
  const float startX = token->transform()->localPosition().x;
  Seconds(1.0f);
  EXPECT_EQ(token->tag, "TopCard");
  EXPECT_NEAR(enemyHand->slots->transform()->localPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(token->transform()->localPosition().x, startX, 1e-3f);
  EXPECT_NEAR(token->transform()->localPosition().y, enemyHand->slots->Children[0]->localPosition().y, 1e-3f);
}

TEST(SameDistanceChildrenTest, SpreadsBySizeOfHand) {
  struct Case {
    int cards;
    float last;
  } cases[] = {{0, -4.6f}, {3, -4.6f}, {4, -3.9f}, {5, -3.3f}, {6, -2.8f}, {7, -2.5f}, {12, -2.5f}, {-1, -2.5f}};
  SameDistanceChildren spread;
  for (const Case& c : cases) EXPECT_FLOAT_EQ(spread.DistanceFor(c.cards), c.last) << c.cards;
}

TEST(HandRangeMarksTest, BoardTargetingSwitchesTheMarks) {
  using B = BoardTargeting;
  auto f = [](std::initializer_list<B> list) {
    int v = 0;
    for (B b : list) v |= static_cast<int>(b);
    return v;
  };
  struct Case {
    int flags;
    int marks;  // bit k-1: mark k
  } cases[] = {
      {f({B::EnemyHeroFront}), 0b000010},
      {f({B::EnemySummonLeft, B::EnemyHeroRight}), 0b000101},
      {f({B::AllEnemyHeros}), 0b000111},
      {f({B::AllAllySummons}), 0b111000},
      {f({B::HeroSelf}), 0b010000},
      {f({B::AllyHeroRight, B::AllySummonLeft}), 0b101000},
      {0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HandVisual::RangeMarksFor(c.flags), c.marks) << c.flags;
}

TEST_F(CardViewsTest, TheNewestCardDecidesTheRangeMarks) {
  HandVisual* hand = hands[2];
  auto front = Card("Front");
  front->TargetBoardSlots = static_cast<int>(BoardTargeting::EnemyHeroFront);
  auto allies = Card("Allies");
  allies->TargetBoardSlots = static_cast<int>(BoardTargeting::AllAllySummons);
  Draw(3, front);
  auto last = Draw(3, allies);
  engine::Image* marks[] = {hand->RangeSlot1, hand->RangeSlot2, hand->RangeSlot3,
                            hand->RangeSlot4, hand->RangeSlot5, hand->RangeSlot6};
  std::string shown;
  for (engine::Image* m : marks) shown += m->gameObject()->activeSelf() ? '1' : '0';
  EXPECT_EQ(shown, "000111");

  hand->PlayAnAbilityFromHand(last->ID);
  shown.clear();
  for (engine::Image* m : marks) shown += m->gameObject()->activeSelf() ? '1' : '0';
  EXPECT_EQ(shown, "010000");
}

TEST_F(CardViewsTest, APlayedCardIsShownAtThePreviewSpotAndThenGoesBack) {
  HandVisual* hand = hands[0];
  auto card = Draw(1, Card("Shown"));
  engine::GameObject* token = ObjectOf(card);
  Seconds(0.6f);
  hand->PlayAnAbilityFromHand(card->ID);
  EXPECT_TRUE(hand->CardsInHand.empty());
  EXPECT_EQ(token->transform()->parent(), nullptr);
  Seconds(1.1f);
  const engine::Vector3 at = token->transform()->position();
  const engine::Vector3 spot = hand->PlayPreviewSpot->position();
  EXPECT_NEAR(at.x, spot.x, 1e-3f);
  EXPECT_NEAR(at.y, spot.y, 1e-3f);
  EXPECT_TRUE(token->activeSelf());
  Seconds(2.1f);
  EXPECT_FALSE(token->activeSelf());
  EXPECT_EQ(token->transform()->parent(), hand->transform());

  // An id that names nothing is logged, not thrown.
  hand->PlayAnAbilityFromHand(987654);
  EXPECT_EQ(Errors("987654"), 1);
}

TEST_F(CardViewsTest, TheDrawLimitCountsTheHandRow) {
  HeroVisual* hero = scene.local.hero[0];
  hero->SetMaxAbilityCards(2);
  EXPECT_TRUE(Draw(1, Card("A")));
  EXPECT_TRUE(Draw(1, Card("B")));
  EXPECT_FALSE(Draw(1, Card("C")));
  auto ult = Card("Ult");
  ult->UltimateCost = 3;
  EXPECT_TRUE(Draw(1, ult));
  EXPECT_TRUE(hands[0]->HandContainsUlt());
  // With the ultimate in the row the hand holds one card more, and no further.
  hands[0]->RemoveCard(hands[0]->CardsInHand[2]);
  EXPECT_TRUE(Draw(1, Card("D")));
  EXPECT_FALSE(Draw(1, Card("E")));
}

TEST_F(CardViewsTest, HandWideCostsReachTheViewsAndTheCards) {
  HandVisual* hand = hands[0];
  auto a = Draw(1, Card("A", 3));
  auto b = Draw(1, Card("B", 2));
  Seconds(0.3f);

  hand->ReduceAPCost(1);
  EXPECT_EQ(a->CurrentAPCost(), 2);
  EXPECT_EQ(b->CurrentAPCost(), 1);
  EXPECT_EQ(ViewOf(a)->APCostTextMP->text(), "2");
  EXPECT_EQ(ViewOf(a)->APCostTextMP->color(), OneCardManager::COST_GREEN);

  hand->ResetAPCost();
  EXPECT_EQ(a->CurrentAPCost(), 3);
  EXPECT_EQ(ViewOf(a)->APCostTextMP->text(), "3");
  EXPECT_EQ(ViewOf(a)->APCostTextMP->color(), OneCardManager::COST_WHITE);

  hand->SetAPCostSpecificCard(0, a->CardAsset.get());
  EXPECT_EQ(a->CurrentAPCost(), 0);
  EXPECT_EQ(b->CurrentAPCost(), 2);

  // A dazed hero's draw raises every card to its asset cost plus 2, shown in black.
  scene.local.hero[0]->Effects()->Set(HeroEffects::Daze);
  auto c = Draw(1, Card("C", 1));
  for (auto& [card, cost] : {std::pair{a, 5}, std::pair{b, 4}, std::pair{c, 3}}) {
    EXPECT_EQ(card->CurrentAPCost(), cost) << card->CardAsset->name;
    EXPECT_EQ(ViewOf(card)->APCostTextMP->text(), std::to_string(cost));
    EXPECT_EQ(ViewOf(card)->APCostTextMP->color(), OneCardManager::COST_BLACK);
  }
}

TEST_F(CardViewsTest, ADrawWithReducedCostLowersItAfterTwoFramesAndTheLabelFollows) {
  auto card = Draw(1, Card("Cheap", 3), 2);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->CurrentAPCost(), 3);
  Frame();
  Frame();
  EXPECT_EQ(card->CurrentAPCost(), 1);
  Seconds(0.15f);
  EXPECT_EQ(ViewOf(card)->APCostTextMP->text(), "1");
  EXPECT_EQ(ViewOf(card)->APCostTextMP->color(), OneCardManager::COST_GREEN);

  // A token given back and drawn again follows its new card's cost changes; while it waits in the
  // pool, the change of a card it no longer shows leaves its label alone.
  engine::GameObject* token = ObjectOf(card);
  std::make_shared<DestroyCardCommand>(card->ID, scene.local.player->ID(), true)->AddToQueue();
  Frame();
  Frame();
  ASSERT_FALSE(token->activeSelf());
  auto* view = HandVisual::ViewOf(token);
  card->SetCurrentAPCost(0);
  Seconds(0.15f);
  EXPECT_EQ(view->APCostTextMP->text(), "1");
  auto next = Draw(1, Card("Next", 4));
  ASSERT_EQ(ObjectOf(next), token);
  EXPECT_EQ(view->APCostTextMP->text(), "4");
  next->SetCurrentAPCost(2);
  Seconds(0.15f);
  EXPECT_EQ(view->APCostTextMP->text(), "2");
  EXPECT_EQ(view->APCostTextMP->color(), OneCardManager::COST_GREEN);
}

}  // namespace

namespace {

// A drawn card is drawn in its hand's order from the frame it arrives in, on a fresh token and on
// one given back from another slot alike; and a cost change reaches it there, whichever card the
// token showed before.
TEST_F(CardViewsTest, ADrawnCardTakesItsHandsDrawingOrderAndHearsItsCostAtOnce) {
  auto first = Draw(1, Card("First", 3));
  auto second = Draw(1, Card("Second", 3));
  Draw(1, Card("Third", 3));
  Seconds(1.0f);
  engine::GameObject* token = ObjectOf(first);  // the oldest card, in the last slot
  auto* place = token->GetComponent<WhereIsTheCardOrSummon>();
  ASSERT_NE(place->canvas, nullptr);
  EXPECT_EQ(place->canvas->sortingOrder(), WhereIsTheCardOrSummon::HandSortingOrder(2));
  std::make_shared<DestroyCardCommand>(first->ID, scene.local.player->ID(), true)->AddToQueue();
  Frame();
  Frame();
  ASSERT_FALSE(token->activeSelf());

  for (const char* name : {"Again", "Fresh"}) {
    auto drawn = Draw(1, Card(name, 3));
    engine::GameObject* shown = ObjectOf(drawn);
    if (std::string(name) == "Again") {
      EXPECT_EQ(shown, token) << "the token given back serves the next draw";
    }
    engine::Canvas* canvas = shown->GetComponent<WhereIsTheCardOrSummon>()->canvas;
    EXPECT_EQ(canvas->sortingOrder(), WhereIsTheCardOrSummon::HandSortingOrder(0)) << name;
    EXPECT_EQ(canvas->sortingLayerName(), WhereIsTheCardOrSummon::LAYER_CARDS) << name;

    drawn->SetCurrentAPCost(1);
    Seconds(0.15f);
    EXPECT_EQ(ViewOf(drawn)->APCostTextMP->text(), "1") << name;
    EXPECT_EQ(ViewOf(second)->APCostTextMP->text(), "3") << name;
  }
}

// A token given back and drawn again shows its new card: whether it looks playable is read from
// the card its new id holder names, in the frame of the draw (while the old holder is on its
// way out) and after it.
TEST_F(CardViewsTest, ATokenDrawnAgainLooksAsPlayableAsItsNewCard) {
  HeroVisual* hero = scene.local.hero[0];
  auto cheap = Draw(1, Card("Cheap", 1));
  engine::GameObject* token = ObjectOf(cheap);
  ASSERT_NE(token, nullptr);
  CastDelay* cd = HandVisual::ViewOf(token)->CastDelay();
  ASSERT_NE(cd, nullptr);
  hero->SetHeroAP(2);
  cd->ShowCardCostPlayable();
  EXPECT_FALSE(cd->LooksUnplayable());
  std::make_shared<DestroyCardCommand>(cheap->ID, scene.local.player->ID(), true)->AddToQueue();
  Frame();
  Frame();
  ASSERT_FALSE(token->activeSelf());

  auto dear = Draw(1, Card("Dear", 3));
  ASSERT_EQ(ObjectOf(dear), token);
  for (const char* when : {"in the frame of the draw", "a frame later"}) {
    SCOPED_TRACE(when);
    hero->SetHeroAP(2);
    cd->ShowCardCostPlayable();
    EXPECT_EQ(cd->cl.get(), dear.get());
    EXPECT_TRUE(cd->LooksUnplayable());
    hero->SetHeroAP(3);
    cd->ShowCardCostPlayable();
    EXPECT_FALSE(cd->LooksUnplayable());
    Frame();
  }
}

TEST_F(CardViewsTest, HandCardsTakeTheirPlaceStateAndFace) {
  HandVisual* hand = hands[0];
  auto a = Draw(1, Card("A"));
  auto b = Draw(1, Card("B"));
  Seconds(1.0f);
  for (auto& [card, slot] : {std::pair{b, 0}, std::pair{a, 1}}) {
    auto* place = ObjectOf(card)->GetComponent<WhereIsTheCardOrSummon>();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Slot(), slot);
    EXPECT_EQ(place->VisualState(), VisualStates::BottomHand);
  }
  auto enemyCard = CardLogic::Create(Card("E"), scene.enemy.player, scene.enemy.hero[1]);
  enemyHand->GivePlayerACard(enemyCard.get(), false, true, 0, false);
  EXPECT_EQ(enemyHand->CardsInHand[0]->GetComponent<WhereIsTheCardOrSummon>()->VisualState(), VisualStates::TopHand);

  // A side that hides its cards lowers its rows and draws face down from then on.
  scene.local.player->HideCards();
  EXPECT_FALSE(hand->TakeCardsOpenly);
  EXPECT_NEAR(hand->transform()->localPosition().y, -0.7f, 1e-5f);
  auto hidden = Draw(1, Card("Hidden"));
  auto* face = ObjectOf(hidden)->GetComponent<BetterCardRotation>();
  ASSERT_NE(face, nullptr);
  EXPECT_FALSE(face->CardFront->activeSelf());
  EXPECT_TRUE(face->CardBack->activeSelf());

  // The hidden front is filled all the same: turned over (a cast shows it) it names its card.
  // A token given back from the open part of the hand comes out face down as well.
  OneCardManager* view = ViewOf(hidden);
  EXPECT_EQ(view->NameText->text(), "Hidden");
  EXPECT_EQ(view->APCostTextMP->text(), "1");
  face->RotateCardToggle(true);
  EXPECT_TRUE(view->NameText->gameObject()->activeInHierarchy());
  EXPECT_FALSE(face->CardBack->activeSelf());
  engine::GameObject* openToken = ObjectOf(a);
  std::make_shared<DestroyCardCommand>(a->ID, scene.local.player->ID(), true)->AddToQueue();
  Frame();
  Frame();
  ASSERT_FALSE(openToken->activeSelf());
  auto again = Draw(1, Card("Again"));
  ASSERT_EQ(ObjectOf(again), openToken);
  auto* againFace = openToken->GetComponent<BetterCardRotation>();
  EXPECT_FALSE(againFace->CardFront->activeSelf());
  EXPECT_TRUE(againFace->CardBack->activeSelf());
  EXPECT_EQ(ViewOf(again)->NameText->text(), "Again");
}

}  // namespace
