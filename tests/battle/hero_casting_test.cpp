// The hero's cast clock on the application's frames, the ways a cast ends, the hand's
// bookkeeping and the move to another slot.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_channeling.h"
#include "board/board_slot.h"
#include "engine/ui/event_data.h"
#include "foundation/assets/card_asset.h"
#include "hero_rules_support.h"

namespace hero_rules_test {
namespace {

constexpr int KNIGHT = 600000;
constexpr int OGRE = 400000;
constexpr float FRAME = 0.02f;

// What the hero sees of a card's cast delay.
struct FakeCast {
  float maxTime = 1.0f;
  CardLogic* card = nullptr;
  BoardSlot* slot = nullptr;
  int playedAtFrame = -1;
};

class HeroCastingTest : public HeroRulesTest {
 protected:
  void SetUp() override {
    HeroRulesTest::SetUp();
    auto& s = HeroVisualServices::Get();
    s.castDelayOf = [this](engine::GameObject* card) -> CastDelay* {
      auto it = casts.find(card);
      return it == casts.end() ? nullptr : Cd(&it->second);
    };
    s.castMaxTime = [](CastDelay* cd) { return Fake(cd)->maxTime; };
    s.castCard = [](CastDelay* cd) { return Fake(cd)->card; };
    s.castSlot = [](CastDelay* cd) { return Fake(cd)->slot; };
    s.playCardNow = [this](CastDelay* cd) {
      Fake(cd)->playedAtFrame = frame;
      caster->CastingComplete();
    };
    s.returnCardToHand = [this](CastDelay*) {
      returned.push_back("cast delay");
      caster->RefundCast();
    };
    s.showCardCostPlayable = [this](CastDelay*) { costShownPlayable = true; };
    s.removeDamagePreview = [this](HeroVisual*, ICharacter* target, engine::GameObject*) {
      previewRemovedFrom.push_back(Id(target));
    };
    s.handObjects = [this](HeroVisual*) { return hand; };
    s.setCardWaiting = [this](engine::GameObject*) { ++waits; };
    s.setUnplayableCard = [this](engine::GameObject* card, bool on) { unplayable[card] = on; };
    s.setCanBePlayedNow = [this](engine::GameObject* card, bool on) { playableNow[card] = on; };
    s.activateTraps = [this](HeroVisual*, bool onMove, bool onAbility, bool) {
      traps.push_back(onMove ? "move" : onAbility ? "ability" : "heal");
    };
  }
  void TearDown() override {
    CardLogic::Clear();
    HeroRulesTest::TearDown();
  }

  static CastDelay* Cd(FakeCast* f) { return reinterpret_cast<CastDelay*>(f); }
  static FakeCast* Fake(CastDelay* cd) { return reinterpret_cast<FakeCast*>(cd); }

  static std::shared_ptr<CardAsset> CardAssetOf(int apCost, CastTurn turn = CastTurn::Instant, int ultimateCost = 0) {
    auto a = std::make_shared<CardAsset>();
    a->name = "Card" + std::to_string(apCost);
    a->ID = "card-" + std::to_string(apCost);
    a->APCost = apCost;
    a->CastTurn = turn;
    a->UltimateCost = ultimateCost;
    return a;
  }

  // A card object in the hero's hand: its id on its IDHolder, its battle card registered.
  engine::GameObject* Card(HeroVisual* hero, int id, std::shared_ptr<CardAsset> asset) {
    engine::GameObject* go = engine::GameObject::Create("Card " + std::to_string(id));
    go->AddComponent<IDHolder>()->SetUniqueID(id);
    cards.push_back(CardLogic::Create(std::move(asset), hero->Owner(), hero, id));
    casts[go].card = cards.back().get();
    return go;
  }

  engine::GameObject* StartCast(HeroVisual* hero, int id, CastTurn turn = CastTurn::Instant) {
    caster = hero;
    engine::GameObject* card = Card(hero, id, CardAssetOf(1, turn));
    hero->CastFromHero(card, true);
    return card;
  }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      app->Step(FRAME);
    }
  }

  int frame = 0;
  HeroVisual* caster = nullptr;
  std::map<engine::GameObject*, FakeCast> casts;
  std::vector<std::shared_ptr<CardLogic>> cards;
  std::vector<engine::GameObject*> hand;
  std::map<engine::GameObject*, bool> unplayable, playableNow;
  std::vector<std::string> returned, traps;
  std::vector<int> previewRemovedFrom;
  int waits = 0;
  bool costShownPlayable = false;
};

// The card's own casting time (1 s) only starts the clock: the first frame sets it to the hero's
// casting time, 0.15 s for the player's heroes and 0.5 s for the enemy's, keeping the fraction
// cast so far (none), and the card plays on the first frame that has that much behind it.
TEST_F(HeroCastingTest, TheCastTakesTheCastingTimeOfTheHerosSide) {
  struct Case {
    const char* who;
    float castingTime;
  };
  for (const Case& c : {Case{"Knight", 0.15f}, Case{"Ogre", 0.5f}}) {
    HeroVisual* hero = std::string(c.who) == "Knight" ? knight : ogre;
    engine::GameObject* card = StartCast(hero, hero == knight ? 1001 : 1002);
    const int start = frame;
    for (int i = 0; i < 60 && hero->casting; ++i) Step();
    ASSERT_FALSE(hero->casting) << c.who;
    const float castFor = static_cast<float>(casts[card].playedAtFrame - start - 1) * FRAME;
    EXPECT_GE(castFor, c.castingTime - 0.001f) << c.who;
    EXPECT_LT(castFor, c.castingTime + FRAME) << c.who;
    EXPECT_EQ(hero->castingCard(), nullptr) << c.who;
  }
}

// Midway through the cast the hero's casting time grows from 0.15 s to 0.5 s (it changes sides
// here): the fraction already cast stays, so only the rest is cast at the slower pace.
TEST_F(HeroCastingTest, AChangedCastingTimeKeepsTheFractionCast) {
  engine::GameObject* card = StartCast(knight, 1001);
  Step(4);
  EXPECT_NEAR(knight->CastingProgress(), 0.4f, 1e-4f);
  knight->SetOwner(enemy);
  Step();
  EXPECT_NEAR(knight->CastingProgress(), 0.4f, 1e-4f);
  // 0.5 s x 0.6 left after 0.08 s cast: played 0.38 s after the start, not 0.58 s or 0.5 s.
  for (int i = 0; i < 60 && knight->casting; ++i) Step();
  EXPECT_NEAR(static_cast<float>(casts[card].playedAtFrame - 1) * FRAME, 0.38f, FRAME + 0.001f);
}

// A cast held in the battle queue makes no progress, yet keeps the hand waiting every frame; let
// go, it plays after the hero's casting time.
TEST_F(HeroCastingTest, AHeldCastWaitsWithTheHandWaiting) {
  hand = {engine::GameObject::Create("Other card")};
  engine::GameObject* card = StartCast(knight, 1001);
  knight->QueueCasting(knight->castDelay());
  EXPECT_TRUE(costShownPlayable);
  Step(50);
  EXPECT_TRUE(knight->casting);
  EXPECT_EQ(knight->CastingProgress(), 0.0f);
  EXPECT_EQ(waits, 50);
  knight->ResumeCasting();
  Step(10);
  EXPECT_FALSE(knight->casting);
  EXPECT_EQ(casts[card].playedAtFrame, 59);
}

// While the battle manager holds the turn, only instant and channelled casts go on.
TEST_F(HeroCastingTest, TurnHoldStopsOnlyDelayedCasts) {
  bool hold = true;
  HeroVisualServices::Get().turnHold = [&hold] { return hold; };
  struct Case {
    CastTurn turn;
    bool plays;
  };
  int id = 1001;
  for (const Case& c : {Case{CastTurn::Instant, true}, Case{CastTurn::Channel, true}, Case{CastTurn::Delay, false},
                        Case{CastTurn::Long, false}}) {
    StartCast(knight, id++, c.turn);
    Step(20);
    EXPECT_EQ(!knight->casting, c.plays) << static_cast<int>(c.turn);
    knight->RefundCast();
  }
}

// Cancel and interrupt throw the card away (discard, then destroy, and the card's damage preview
// leaves its target and the battle queue); a refund keeps it for its caller.
TEST_F(HeroCastingTest, HowACastEnds) {
  engine::GameObject* slotObject = engine::GameObject::Create("Target slot");
  slotObject->SetActive(false);
  auto* slot = slotObject->AddComponent<BoardSlot>();
  slot->SetItem(ogre->gameObject());
  struct Case {
    const char* how;
    std::function<void(HeroVisual*)> end;
    bool thrownAway;
  };
  const Case cases[] = {{"cancel", [](HeroVisual* h) { h->CancelCast(); }, true},
                        {"interrupt", [](HeroVisual* h) { h->InterruptCast(); }, true},
                        {"refund", [](HeroVisual* h) { h->RefundCast(); }, false}};
  int id = 1001;
  for (const Case& c : cases) {
    queued.clear();
    previewRemovedFrom.clear();
    engine::GameObject* card = StartCast(knight, id);
    casts[card].slot = slot;
    c.end(knight);
    EXPECT_FALSE(knight->casting) << c.how;
    EXPECT_FALSE(knight->abilityCard) << c.how;
    EXPECT_EQ(knight->castingCard(), nullptr) << c.how;
    if (c.thrownAway) {
      EXPECT_EQ(queued, (std::vector<Cmd>{{"discard", id, KNIGHT, 3, 0}, {"destroy", id, 0, 3, 0}})) << c.how;
      EXPECT_EQ(previewRemovedFrom, std::vector<int>{OGRE}) << c.how;
    } else {
      EXPECT_TRUE(queued.empty()) << c.how;
      EXPECT_TRUE(previewRemovedFrom.empty()) << c.how;
    }
    ++id;
  }
}

// A cast card destroyed by some other rule mid-cast ends the cast: the hero is free again and
// nothing reaches the cast delay that went with the card.
TEST_F(HeroCastingTest, ACastWhoseCardIsGoneEnds) {
  engine::GameObject* card = StartCast(knight, 1001);
  Step(2);
  engine::Destroy(card);
  casts.erase(card);
  Step(2);
  EXPECT_FALSE(knight->casting);
  EXPECT_EQ(knight->castDelay(), nullptr);
  EXPECT_TRUE(queued.empty());
  EXPECT_EQ(Logged(engine::LogType::Warning, "cast card is gone"), 1);
}

// Without a card being cast, a cancel queues nothing; it still stops the hero's channel.
TEST_F(HeroCastingTest, CancelWithoutACardOnlyStopsTheChannel) {
  auto* channel = knight->gameObject()->AddComponent<HeroChanneling>();
  channel->IsActive = true;
  knight->casting = true;
  knight->CancelCast();
  EXPECT_FALSE(knight->casting);
  EXPECT_FALSE(channel->IsActive);
  EXPECT_TRUE(queued.empty());
}

// Playability of the hand by the hero's usable action points: an ultimate whatever its cost.
TEST_F(HeroCastingTest, CheckCardCostMarksWhatTheHeroCanPayNow) {
  knight->SetHeroAP(2);
  engine::GameObject* three = Card(knight, 2001, CardAssetOf(3));
  engine::GameObject* two = Card(knight, 2002, CardAssetOf(2));
  engine::GameObject* ultimate = Card(knight, 2003, CardAssetOf(9, CastTurn::Instant, 4));
  hand = {three, two, ultimate};
  unplayable = {{three, true}, {two, true}, {ultimate, true}};
  knight->CheckCardCost();
  EXPECT_EQ(playableNow, (std::map<engine::GameObject*, bool>{{three, false}, {two, true}, {ultimate, true}}));
  // The unplayable mark of a card the hero cannot pay stays as it was.
  EXPECT_EQ(unplayable, (std::map<engine::GameObject*, bool>{{three, true}, {two, false}, {ultimate, false}}));

  // Nothing is re-marked while a cast runs.
  playableNow.clear();
  StartCast(knight, 2004);
  knight->CheckCardCost();
  EXPECT_TRUE(playableNow.empty());
}

// A locked hand refuses every card but the one spared (the card being dragged).
TEST_F(HeroCastingTest, LockCardsSparesTheSkippedCard) {
  engine::GameObject* a = Card(knight, 2001, CardAssetOf(1));
  engine::GameObject* b = Card(knight, 2002, CardAssetOf(1));
  hand = {a, b};
  knight->LockCards(true, casts[b].card);
  EXPECT_EQ(unplayable, (std::map<engine::GameObject*, bool>{{a, true}}));
  EXPECT_EQ(playableNow, (std::map<engine::GameObject*, bool>{{a, false}}));
  EXPECT_TRUE(knight->CardsLocked());
  knight->LockCards(false);
  EXPECT_EQ(playableNow, (std::map<engine::GameObject*, bool>{{a, true}, {b, true}}));
}

struct TrashEvents {
  std::vector<std::string> trashed;
  TrashEvents() { BaseEvent<EventCardTrashed>::Subcribe(this, &TrashEvents::On); }
  ~TrashEvents() { BaseEvent<EventCardTrashed>::Unsubcribe(this, &TrashEvents::On); }
  void On(void*, EventCardTrashed& e) { trashed.push_back(e.Caster ? e.Caster->heroAsset->name : "none"); }
};

// A trashed card is reported and destroyed; an id that names nothing changes nothing.
TEST_F(HeroCastingTest, TrashCardRemovesAKnownCardOnly) {
  TrashEvents events;
  Card(knight, 2001, CardAssetOf(1));
  knight->TrashCard(9999, false);
  EXPECT_TRUE(queued.empty());
  EXPECT_TRUE(events.trashed.empty());
  // A cast running meanwhile keeps its card.
  engine::GameObject* cast = StartCast(knight, 1001);
  knight->TrashCard(2001, false);
  EXPECT_EQ(queued, (std::vector<Cmd>{{"destroy", 2001, 0, 3, 0}}));
  EXPECT_EQ(events.trashed, std::vector<std::string>{"Knight"});
  EXPECT_EQ(knight->castingCard(), cast);
  EXPECT_TRUE(knight->abilityCard);
  knight->CancelCast();
  EXPECT_EQ(queued.back(), (Cmd{"destroy", 1001, 0, 3, 0}));
}

// A cast delay whose return does not end the cast cannot hold the hero in the refund: the cast
// ends as a refund, throwing nothing away.
TEST_F(HeroCastingTest, ARefundEndsEvenWhenTheReturnDoesNot) {
  HeroVisualServices::Get().returnCardToHand = [this](CastDelay*) { returned.push_back("ignored"); };
  HeroVisualServices::Get().dragReturnCardToHand = [this](engine::GameObject*) { returned.push_back("ignored"); };
  StartCast(knight, 1001);
  knight->InterruptAndRefund();
  EXPECT_FALSE(knight->casting);
  EXPECT_EQ(knight->castingCard(), nullptr);
  StartCast(knight, 1002);
  knight->QueueCasting(knight->castDelay());
  knight->SwapAndRefundCard();
  EXPECT_FALSE(knight->HoldCasting());
  EXPECT_FALSE(knight->casting);
  EXPECT_EQ(returned, (std::vector<std::string>{"ignored", "ignored"}));
  EXPECT_TRUE(queued.empty());
}

struct MoveEvents {
  std::vector<std::string> raised;
  MoveEvents() {
    BaseEvent<EventHeroMoved>::Subcribe(this, &MoveEvents::OnMoved);
    BaseEvent<EventHeroMovedDelayed>::Subcribe(this, &MoveEvents::OnDelayed);
  }
  ~MoveEvents() {
    BaseEvent<EventHeroMoved>::Unsubcribe(this, &MoveEvents::OnMoved);
    BaseEvent<EventHeroMovedDelayed>::Unsubcribe(this, &MoveEvents::OnDelayed);
  }
  static std::string Of(const char* what, BoardSlot* from, BoardSlot* to, bool swap) {
    return std::string(what) + " " + std::to_string(from ? from->ID : -1) + ">" + std::to_string(to ? to->ID : -1) +
           (swap ? " swap" : "");
  }
  void OnMoved(void*, EventHeroMoved& e) { raised.push_back(Of("moved", e.PrevSlot, e.NewSlot, e.IsSwap)); }
  void OnDelayed(void*, EventHeroMovedDelayed& e) { raised.push_back(Of("delayed", e.PrevSlot, e.NewSlot, e.IsSwap)); }
};

class HeroMoveTest : public HeroCastingTest {
 protected:
  void SetUp() override {
    HeroCastingTest::SetUp();
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* go = engine::GameObject::Create("Slot " + std::to_string(i));
      go->SetActive(false);
      slots[i] = go->AddComponent<BoardSlot>();
      slots[i]->ID = i;
      slots[i]->Lane = i;
      go->transform()->localPosition = {static_cast<float>(i) * 4.0f, 0, 0};
      go->SetActive(true);
    }
    knight->transform()->SetParent(slots[0]->transform(), false);
    slots[0]->SetItem(knight->gameObject());
    HeroVisualServices::Get().sideSlot = [this](HeroVisual*, int position) {
      return position >= 0 && position < 2 ? slots[position] : nullptr;
    };
    HeroVisualServices::Get().reorderingHeroes = [this] { return reordering; };
  }
  BoardSlot* slots[2] = {};
  bool reordering = false;
};

// The hero takes the new slot, springs its move traps, gives back the card it was casting, loses
// Protected, and reports the move at once and again 0.1 s later.
TEST_F(HeroMoveTest, MoveTakesTheSlotRefundsTheCastAndReports) {
  MoveEvents events;
  knight->Effects()->Set(HeroEffects::Protected);
  StartCast(knight, 1001);
  traps.clear();
  knight->Move(1, false, true, true);
  EXPECT_EQ(knight->boardSlot(), slots[1]);
  EXPECT_EQ(slots[1]->Item(), knight->gameObject());
  EXPECT_EQ(traps, std::vector<std::string>{"move"});
  EXPECT_EQ(returned, std::vector<std::string>{"cast delay"});
  EXPECT_FALSE(knight->casting);
  EXPECT_TRUE(queued.empty());
  EXPECT_FALSE(knight->Effects()->Has(HeroEffects::Protected));
  EXPECT_TRUE(knight->Effects()->Swapped);
  EXPECT_EQ(events.raised, std::vector<std::string>{"moved 0>1 swap"});
  Step(3);
  EXPECT_EQ(events.raised.size(), 1u);
  Step(5);
  EXPECT_EQ(events.raised, (std::vector<std::string>{"moved 0>1 swap", "delayed 0>1 swap"}));
  // The tween carries the hero to the slot's centre within 0.2 s.
  Step(10);
  EXPECT_NEAR(knight->transform()->position().x, 4.0f, 1e-3f);
}

// A slot its side does not have is refused with an error; the hero stays where it is.
TEST_F(HeroMoveTest, MoveToAnUnknownSlotIsRefused) {
  MoveEvents events;
  knight->Move(7, false, false, true);
  EXPECT_EQ(knight->boardSlot(), slots[0]);
  EXPECT_EQ(Logged(engine::LogType::Error, "cannot move: its side has no slot 7"), 1);
  EXPECT_TRUE(events.raised.empty());
  EXPECT_TRUE(traps.empty());
}

// While the run reorders its heroes a move springs the traps but reports nothing.
TEST_F(HeroMoveTest, MoveWhileReorderingRaisesNoEvents) {
  MoveEvents events;
  reordering = true;
  knight->Move(1, false, false, true);
  Step(10);
  EXPECT_EQ(knight->boardSlot(), slots[1]);
  EXPECT_EQ(traps, std::vector<std::string>{"move"});
  EXPECT_TRUE(events.raised.empty());
}

}  // namespace
}  // namespace hero_rules_test
