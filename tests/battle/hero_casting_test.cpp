// The hero's cast clock on the application's frames, the ways a cast ends, the hand's
// bookkeeping and the move to another slot.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_channeling.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/card_token_builder.h"
#include "board/cast_delay.h"
#include "board/fx_shoot.h"
#include "board/hand_visual.h"
#include "board/one_card_manager.h"
#include "board/preview_damage.h"
#include "board/where_is_the_card_or_summon.h"
#include "commands/drag_on_target.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/scene.h"
#include "engine/ui/event_data.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "hero_rules_support.h"

namespace hero_rules_test {
namespace {

constexpr int KNIGHT = 600000;
constexpr int OGRE = 400000;
constexpr float FRAME = 0.02f;

// A damage effect that deals nothing when played.
class QuietDamage : public AbilityEffects {
 public:
  void ActivateEffect(int, int, int, ICharacter*, ICharacter*, bool, ::CardLogic*, ::AffectedTargets, ::ComboType,
                      bool) override {}
};

// Card tokens as the battle makes them, with their cast delay (and its arrow) and the drag's
// tip, in the hero's hand row. A cast starts through the card's cast delay, aimed at the hero
// facing the caster in the first lane.
class HeroCastingTest : public HeroRulesTest {
 protected:
  void SetUp() override {
    HeroRulesTest::SetUp();
    for (HeroVisual* hero : {knight, ogre})
      BuildHandVisual(hero->gameObject()->transform(), hero, hero == knight ? AreaPosition::Bottom : AreaPosition::Top,
                      hero->gameObject()->name + " Hand", 6);
    // Each hero slot forecasts the damage of the casts aimed at it, and its targeting marker tells
    // a running cast where it goes.
    for (BoardSlot* slot : {localSlots[0], enemySlots[0]}) {
      slot->PreviewDamage = slot->gameObject()->AddComponent<PreviewDamage>();
      auto* marker = engine::GameObject::Create("Marker", slot->transform())->AddComponent<BoardTargetLocation>();
      marker->_boardSlot = slot;
      slot->TargetLocation = marker;
    }
    AbilityEffectsRegistry::Register<QuietDamage>("DealDamageToTarget");
    EventCardReturnedToHand::Subcribe(onReturned);
  }
  void TearDown() override {
    EventCardReturnedToHand::Unsubcribe(onReturned);
    HeroRulesTest::TearDown();
  }

  static std::shared_ptr<CardAsset> CardAssetOf(int apCost, CastTurn turn = CastTurn::Instant, int ultimateCost = 0) {
    auto a = std::make_shared<CardAsset>();
    a->name = "Card" + std::to_string(apCost);
    a->ID = "card-" + std::to_string(apCost);
    a->APCost = apCost;
    a->CastTurn = turn;
    a->CastingTime = 1.0f;
    a->UltimateCost = ultimateCost;
    a->AbilityScriptName = "DealDamageToTarget";
    a->TargetBoardSlots = static_cast<int>(BoardTargeting::EnemyHeroFront);
    return a;
  }

  // A card token in the hero's hand: its id on its IDHolder, its battle card registered.
  engine::GameObject* Card(HeroVisual* hero, int id, std::shared_ptr<CardAsset> asset) {
    engine::GameObject* token = BuildCardToken(hero->handVis->transform());
    token->tag = hero == knight ? "BottomCard" : "TopCard";
    IDHolder* holder = token->GetComponent<IDHolder>();
    if (!holder) holder = token->AddComponent<IDHolder>();
    holder->SetUniqueID(id);
    cards.push_back(CardLogic::Create(asset, hero->Owner(), hero, id));
    View(token)->cardAsset = asset;
    hero->handVis->CardsInHand.push_back(token);
    return token;
  }
  static OneCardManager* View(engine::GameObject* card) { return card->GetComponent<OneCardManager>(); }
  static VisualStates StateOf(engine::GameObject* card) {
    return card->GetComponent<WhereIsTheCardOrSummon>()->VisualState();
  }

  // The hero casts the card at the hero facing it, through the card's cast delay.
  engine::GameObject* StartCast(HeroVisual* hero, int id, CastTurn turn = CastTurn::Instant) {
    engine::GameObject* card = Card(hero, id, CardAssetOf(1, turn));
    app->Step(0.0f);  // the token's parts start
    HeroVisual* target = hero == knight ? ogre : knight;
    card->GetComponent<CastDelay>()->StartDelayTargetedAbility(hero->Owner()->ID(), id, target->ID(), false);
    return card;
  }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      app->Step(FRAME);
    }
  }
  // Steps until the hero's cast has ended (at most n frames); the frame it ended on.
  int StepUntilCastEnds(HeroVisual* hero, int n = 60) {
    for (int i = 0; i < n && hero->casting; ++i) Step();
    return frame;
  }

  // The casts of the caster the slot's damage forecast holds.
  static int Forecasts(BoardSlot* slot, HeroVisual* caster) {
    int n = 0;
    for (const auto& [hero, card] : slot->PreviewDamage->DamageDealers()) n += hero.get() == caster;
    return n;
  }

  int frame = 0;
  std::vector<std::shared_ptr<CardLogic>> cards;
  int returned = 0;
  EventCardReturnedToHand::Handler onReturned{[this](void*, EventCardReturnedToHand&) { ++returned; }};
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
    StartCast(hero, hero == knight ? 1001 : 1002);
    const int start = frame;
    const int played = StepUntilCastEnds(hero);
    ASSERT_FALSE(hero->casting) << c.who;
    const float castFor = static_cast<float>(played - start - 1) * FRAME;
    EXPECT_GE(castFor, c.castingTime - 0.001f) << c.who;
    EXPECT_LT(castFor, c.castingTime + FRAME) << c.who;
    EXPECT_EQ(hero->castingCard(), nullptr) << c.who;
  }
}

// Midway through the cast the hero's casting time grows from 0.15 s to 0.5 s (it changes sides
// here): the fraction already cast stays, so only the rest is cast at the slower pace.
TEST_F(HeroCastingTest, AChangedCastingTimeKeepsTheFractionCast) {
  StartCast(knight, 1001);
  Step(4);
  EXPECT_NEAR(knight->CastingProgress(), 0.4f, 1e-4f);
  knight->SetOwner(enemy);
  Step();
  EXPECT_NEAR(knight->CastingProgress(), 0.4f, 1e-4f);
  // 0.5 s x 0.6 left after 0.08 s cast: played 0.38 s after the start, not 0.58 s or 0.5 s.
  const int played = StepUntilCastEnds(knight);
  EXPECT_NEAR(static_cast<float>(played - 1) * FRAME, 0.38f, FRAME + 0.001f);
}

// A cast held in the battle queue makes no progress, yet keeps the hand waiting every frame; let
// go, it plays after the hero's casting time.
TEST_F(HeroCastingTest, AHeldCastWaitsWithTheHandWaiting) {
  engine::GameObject* other = Card(knight, 2001, CardAssetOf(1));
  StartCast(knight, 1001);
  knight->QueueCasting(knight->castDelay());
  Step(50);
  EXPECT_TRUE(knight->casting);
  EXPECT_EQ(knight->CastingProgress(), 0.0f);
  EXPECT_EQ(StateOf(other), VisualStates::Waiting);
  knight->ResumeCasting();
  EXPECT_EQ(StepUntilCastEnds(knight, 20), 59);
  EXPECT_FALSE(knight->casting);
}

// A card with a pre-fire effect sends it from the hero to the hero, its pre-fire time before the
// cast plays.
TEST_F(HeroCastingTest, APrefireEffectLeavesTheHeroForTheHeroBeforeTheCastPlays) {
  engine::Templates::Register("TestPrefire", [] {
    engine::GameObject* go = engine::GameObject::Create("TestPrefire");
    go->AddComponent<FXShoot>()->TravelStyle = TravelStyleID::Custom;
    return go;
  });
  auto skin = std::make_shared<CardSkinAsset>();
  skin->PrefireTemplate = "TestPrefire";
  skin->PrefireTime = 0.06f;
  AssetServices::Get().CardSkin = [skin](const std::string&, const std::string&) { return skin; };
  StartCast(knight, 1001);
  int firedAt = -1;
  for (int i = 0; i < 20 && knight->casting; ++i) {
    Step();
    if (firedAt < 0 && !engine::GameObject::FindObjectsOfType<FXShoot>().empty()) firedAt = frame;
  }
  auto shots = engine::GameObject::FindObjectsOfType<FXShoot>();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->caster.get(), knight->gameObject());
  EXPECT_EQ(shots[0]->target.get(), knight->gameObject());
  // 0.15 s to cast: the effect leaves once 0.06 s or less are left.
  EXPECT_NEAR(static_cast<float>(frame - firedAt) * FRAME, 0.06f, FRAME + 0.001f);
  AssetServices::Get().CardSkin = nullptr;
}

// While the battle manager holds the turn, only instant and channelled casts go on.
TEST_F(HeroCastingTest, TurnHoldStopsOnlyDelayedCasts) {
  manager->TurnHold = true;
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
  BoardSlot* slot = enemySlots[0];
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
    Command::Clear();
    StartCast(knight, id);
    ASSERT_EQ(Forecasts(slot, knight), 1) << c.how << ": the cast forecasts its damage on the Ogre";
    c.end(knight);
    EXPECT_FALSE(knight->casting) << c.how;
    EXPECT_FALSE(knight->abilityCard) << c.how;
    EXPECT_EQ(knight->castingCard(), nullptr) << c.how;
    if (c.thrownAway) {
      EXPECT_EQ(Queued(), (std::vector<Cmd>{{"discard", id, KNIGHT, 3, 0}, {"destroy", id, 0, 3, 0}})) << c.how;
      EXPECT_EQ(Forecasts(slot, knight), 0) << c.how;
    } else {
      EXPECT_TRUE(Queued().empty()) << c.how;
      EXPECT_EQ(Forecasts(slot, knight), 1) << c.how << ": the refund's caller takes it back";
      PreviewDamage::RemoveAll(knight, ogre, CardLogic::Get(id).get());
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
  Step(2);
  EXPECT_FALSE(knight->casting);
  EXPECT_EQ(knight->castDelay(), nullptr);
  EXPECT_TRUE(Queued().empty());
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
  EXPECT_TRUE(Queued().empty());
}

// Playability of the hand by the hero's usable action points: an ultimate whatever its cost.
TEST_F(HeroCastingTest, CheckCardCostMarksWhatTheHeroCanPayNow) {
  knight->SetHeroAP(2);
  engine::GameObject* three = Card(knight, 2001, CardAssetOf(3));
  engine::GameObject* two = Card(knight, 2002, CardAssetOf(2));
  engine::GameObject* ultimate = Card(knight, 2003, CardAssetOf(9, CastTurn::Instant, 4));
  for (engine::GameObject* card : {three, two, ultimate}) View(card)->SetUnplayableCard(true);
  knight->CheckCardCost();
  EXPECT_FALSE(View(three)->CanBePlayedNow());
  EXPECT_TRUE(View(two)->CanBePlayedNow());
  EXPECT_TRUE(View(ultimate)->CanBePlayedNow());
  // The unplayable mark of a card the hero cannot pay stays as it was.
  EXPECT_TRUE(View(three)->UnplayableCard());
  EXPECT_FALSE(View(two)->UnplayableCard());
  EXPECT_FALSE(View(ultimate)->UnplayableCard());

  // Nothing is re-marked while a cast runs.
  View(two)->SetCanBePlayedNow(false);
  StartCast(knight, 2004);
  knight->CheckCardCost();
  EXPECT_FALSE(View(two)->CanBePlayedNow());
}

// A locked hand refuses every card but the one spared (the card being dragged).
TEST_F(HeroCastingTest, LockCardsSparesTheSkippedCard) {
  engine::GameObject* a = Card(knight, 2001, CardAssetOf(1));
  engine::GameObject* b = Card(knight, 2002, CardAssetOf(1));
  for (engine::GameObject* card : {a, b}) View(card)->SetCanBePlayedNow(true);
  knight->LockCards(true, CardLogic::Get(2002).get());
  EXPECT_TRUE(View(a)->UnplayableCard());
  EXPECT_FALSE(View(a)->CanBePlayedNow());
  EXPECT_FALSE(View(b)->UnplayableCard()) << "the spared card";
  EXPECT_TRUE(View(b)->CanBePlayedNow());
  EXPECT_TRUE(knight->CardsLocked());
  knight->LockCards(false);
  EXPECT_TRUE(View(a)->CanBePlayedNow());
  EXPECT_TRUE(View(b)->CanBePlayedNow());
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
  EXPECT_TRUE(Queued().empty());
  EXPECT_TRUE(events.trashed.empty());
  // A cast running meanwhile keeps its card.
  engine::GameObject* cast = StartCast(knight, 1001);
  knight->TrashCard(2001, false);
  EXPECT_EQ(Queued(), (std::vector<Cmd>{{"destroy", 2001, 0, 3, 0}}));
  EXPECT_EQ(events.trashed, std::vector<std::string>{"Knight"});
  EXPECT_EQ(knight->castingCard(), cast);
  EXPECT_TRUE(knight->abilityCard);
  knight->CancelCast();
  EXPECT_EQ(Queued().back(), (Cmd{"destroy", 1001, 0, 3, 0}));
}

// A card object without a cast delay or a drag to take it back cannot hold the hero in the
// refund: the cast ends as a refund, throwing nothing away.
TEST_F(HeroCastingTest, ARefundEndsEvenWithoutAPartToTakeTheCardBack) {
  engine::GameObject* bare = engine::GameObject::Create("Bare card", knight->gameObject()->transform());
  knight->CastFromHero(bare, true);
  knight->InterruptAndRefund();
  EXPECT_FALSE(knight->casting);
  EXPECT_EQ(knight->castingCard(), nullptr);
  knight->CastFromHero(bare, true);
  knight->QueueCasting(nullptr);
  knight->SwapAndRefundCard();
  EXPECT_FALSE(knight->HoldCasting());
  EXPECT_FALSE(knight->casting);
  EXPECT_EQ(returned, 0);
  EXPECT_TRUE(Queued().empty());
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

// The knight moves along the hero row of its side's board, its slots 4 apart.
class HeroMoveTest : public HeroCastingTest {
 protected:
  void SetUp() override {
    HeroCastingTest::SetUp();
    for (int i = 0; i < 2; ++i) {
      slots[i] = localSlots[static_cast<size_t>(i)];
      slots[i]->transform()->SetLocalPosition({static_cast<float>(i) * 4.0f, 0, 0});
    }
    knight->transform()->SetLocalPosition({0, 0, 0});
  }
  BoardSlot* slots[2] = {};
};

// The hero takes the new slot, gives back the card it was casting, loses
// Protected, and reports the move at once and again 0.1 s later.
TEST_F(HeroMoveTest, MoveTakesTheSlotRefundsTheCastAndReports) {
  MoveEvents events;
  knight->Effects()->Set(HeroEffects::Protected);
  StartCast(knight, 1001);
  knight->Move(1, false, true, true);
  EXPECT_EQ(knight->boardSlot(), slots[1]);
  EXPECT_EQ(slots[1]->Item(), knight->gameObject());
  EXPECT_EQ(returned, 1) << "the card goes back to the hand";
  EXPECT_FALSE(knight->casting);
  EXPECT_TRUE(Queued().empty());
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

// The hero swapped with may go before the move's second report: that report names no hero for it
// rather than one that is no longer there.
TEST_F(HeroMoveTest, TheDelayedReportOfASwapNamesNoHeroOnceTheOtherIsGone) {
  HeroVisual* squire = MakeHero("Squire", Asset("Squire", HeroType::Hero, 30), local);
  slots[1]->SetItem(squire->gameObject());
  ASSERT_EQ(slots[1]->Character(), squire);
  int delayed = 0;
  HeroVisual* swapped = squire;
  EventHandler<EventHeroMovedDelayed> onDelayed{[&](void*, EventHeroMovedDelayed& e) {
    ++delayed;
    swapped = e.SwappedHero;
  }};
  EventHeroMovedDelayed::Subcribe(onDelayed);
  knight->Move(1, false, true, true);
  engine::Destroy(squire->gameObject());
  Step(8);
  EventHeroMovedDelayed::Unsubcribe(onDelayed);
  EXPECT_EQ(delayed, 1);
  EXPECT_EQ(swapped, nullptr);
}

// A slot its side does not have is refused with an error; the hero stays where it is.
TEST_F(HeroMoveTest, MoveToAnUnknownSlotIsRefused) {
  MoveEvents events;
  knight->Move(7, false, false, true);
  EXPECT_EQ(knight->boardSlot(), slots[0]);
  EXPECT_EQ(Logged(engine::LogType::Error, "cannot move: its side has no slot 7"), 1);
  EXPECT_TRUE(events.raised.empty());
}

// While the run reorders its heroes a move reports nothing.
TEST_F(HeroMoveTest, MoveWhileReorderingRaisesNoEvents) {
  MoveEvents events;
  run->reordering = true;
  knight->Move(1, false, false, true);
  Step(10);
  EXPECT_EQ(knight->boardSlot(), slots[1]);
  EXPECT_TRUE(events.raised.empty());
}

}  // namespace
}  // namespace hero_rules_test
