// The resolution queue: lane order, one cast at a time awaited until its spell ends, the stuck
// time-out on the virtual clock, and the lock on the local hand with each of its releases.
//
// The local side's line-up holds the three local heroes, whose hands the queue locks. A dragged
// card is the drag tip on a card object carrying the card's cast delay; an ended spell is a spell
// effect that never started, naming its caster, destination and card. Held casts are card objects
// under real heroes, which the queue resumes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_queue.h"
#include "battle/card_logic.h"
#include "battle/hero_channeling.h"
#include "battle/heroes.h"
#include "battle_hero_support.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "commands/command.h"
#include "commands/drag_on_target.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "spells/spell_effect_generic.h"

namespace {

using battlehero_test::BattleAppTest;

constexpr float kDt = 0.05f;

class BattleQueueTest : public BattleAppTest {
 protected:
  struct Cast {
    HeroVisual* hero = nullptr;
    CardLogic* card = nullptr;
  };
  struct Resume {
    CastDelay* cast;
    float time;
  };

  void SetUp() override {
    BattleAppTest::SetUp();
    // Each hero stands in the hero slot of its lane, as on the board.
    for (int lane = 0; lane < 3; ++lane) {
      locals.push_back(
          MakeHero("Local" + std::to_string(lane), Asset("Knight" + std::to_string(lane), HeroType::Hero, 50), local));
      enemies.push_back(MakeHero("Enemy" + std::to_string(lane),
                                 Asset("Ghoul" + std::to_string(lane), HeroType::Monster, 50), enemy));
      for (HeroVisual* hero : {locals.back(), enemies.back()}) {
        auto* slot = engine::GameObject::Create("Slot")->AddComponent<BoardSlot>();
        slot->Lane = lane;
        hero->engine::Component::gameObject()->transform()->SetParent(slot->gameObject()->transform());
      }
    }

    auto* lineUp = local->gameObject()->AddComponent<Heroes>();
    lineUp->hero1 = locals[0];
    lineUp->hero2 = locals[1];
    lineUp->hero3 = locals[2];
    local->heroes = lineUp;

    EventAbilityEnded::Subcribe(abilityEnded);

    runManager = engine::GameObject::Create("RunManager");
    queue = runManager->AddComponent<BattleQueue>();
    app->Step(kDt);  // the first update makes it the active queue
  }

  void TearDown() override {
    EventAbilityEnded::Unsubcribe(abilityEnded);
    Command::Clear();
    CardLogic::Clear();
    BattleAppTest::TearDown();
  }

  CardLogic* MakeCard(const std::string& name, CastTurn turn, HeroVisual* hero) {
    auto asset = std::make_shared<CardAsset>();
    asset->name = name;
    auto card = CardLogic::Create(asset, hero->Owner(), hero);
    card->CastTurn = turn;
    cards.push_back(card);
    return card.get();
  }

  // A held cast of the hero: a card object under the hero carrying its cast delay, queued on its
  // side.
  CastDelay* Queue(HeroVisual* hero, const std::string& cardName) {
    engine::GameObject* card = engine::GameObject::Create(cardName, hero->engine::Component::gameObject()->transform());
    auto* cd = card->AddComponent<CastDelay>();
    CardLogic* logic = MakeCard(cardName, CastTurn::Delay, hero);
    cd->SetHeroOwner(hero);
    cd->cl = CardLogic::Get(logic->ID);
    casts[cd] = {hero, logic};
    latestCast[hero] = cd;
    // The hero holds the cast in its side's queue until the queue resumes it.
    hero->QueueCasting(cd);
    return cd;
  }

  SpellEffectBase* MakeSpell(ICharacter* caster, BoardSlot* destination, CardLogic* card) {
    engine::GameObject* go = engine::GameObject::Create("Spell");
    go->SetActive(false);
    auto* spell = go->AddComponent<SpellEffect_Instant>();
    spell->SetCaster(caster);
    spell->SetDestinationSlot(destination);
    spell->SetCard(card);
    return spell;
  }

  void EndSpell(SpellEffectBase* spell) { EventSpellEffectEnded::Trigger(nullptr, spell); }

  // The casts resumed so far, in order: a hero that no longer holds its latest cast has been
  // resumed (each hero holds one cast at a time here).
  const std::vector<Resume>& Resumed() {
    for (auto& [hero, cd] : latestCast)
      if (!hero->HoldCasting() && resumedCasts.insert(cd).second) resumed.push_back({cd, engine::Time::time()});
    return resumed;
  }
  // Runs for that long, noting resumes frame by frame.
  void Run(float seconds) {
    app->RunUntil(
        [this] {
          Resumed();
          return false;
        },
        seconds, kDt);
  }

  // The spell of the cast resumed last ends.
  void EndLastResumed() {
    const Cast& c = casts.at(Resumed().back().cast);
    EndSpell(MakeSpell(c.hero, nullptr, c.card));
  }

  DragOnTarget* MakeDrag(CardLogic* card) {
    engine::GameObject* cardObject = engine::GameObject::Create(card->CardAsset->name);
    cardObject->AddComponent<CastDelay>()->cl = CardLogic::Get(card->ID);
    return AddDragOnTargetTip(cardObject)->GetComponent<DragOnTarget>();
  }

  void StartDrag(DragOnTarget* d, Player* side, HeroVisual* hero) {
    EventCardStartDrag record(d, side, hero);
    EventCardStartDrag::Trigger(nullptr, record);
  }
  void EndDrag(DragOnTarget* d, ICharacter* target, bool valid) {
    EventCardEndDrag record(d, target, valid);
    EventCardEndDrag::Trigger(nullptr, record);
  }

  void StartPlay(QueueID id) { queue->StartCoroutine(queue->Play(id)); }

  // Steps until the count of resumed casts reaches n; false after maxSeconds.
  bool StepUntilResumed(size_t n, float maxSeconds = 30.0f) {
    return app->RunUntil([&] { return Resumed().size() >= n; }, maxSeconds, kDt);
  }

  // The local heroes whose hand is locked now.
  int Locked() const {
    int n = 0;
    for (HeroVisual* h : locals) n += h->CardsLocked();
    return n;
  }

  std::vector<HeroVisual*> locals, enemies;
  std::vector<std::shared_ptr<CardLogic>> cards;
  std::map<CastDelay*, Cast> casts;
  std::map<HeroVisual*, CastDelay*> latestCast;
  std::vector<Resume> resumed;
  std::set<CastDelay*> resumedCasts;
  struct Ended {
    CardLogic* card;
    ICharacter* caster;
    ICharacter* target;
  };
  std::vector<Ended> ended;
  EventAbilityEnded::Handler abilityEnded{[this](void*, EventAbilityEnded& e) {
    ended.push_back({e.Card, e.Caster, e.Target});
  }};
  engine::GameObject* runManager = nullptr;
  BattleQueue* queue = nullptr;
};

TEST_F(BattleQueueTest, TheFirstUpdateMakesTheActiveQueueAndItsDestructionClearsIt) {
  EXPECT_EQ(BattleQueue::Instance(), queue);
  EXPECT_FALSE(BattleQueue::Casting());
  engine::Destroy(queue);
  app->Step(kDt);
  EXPECT_EQ(BattleQueue::Instance(), nullptr);
  // Without an active queue the static operations do nothing.
  int token = 0;
  BattleQueue::Add(QueueID::Player, reinterpret_cast<CastDelay*>(&token));
  EXPECT_FALSE(BattleQueue::ContainedInPlayerQueue(reinterpret_cast<CastDelay*>(&token)));
}

TEST_F(BattleQueueTest, AddRemoveAndContainment) {
  CastDelay* mine = Queue(locals[0], "Slash");
  CastDelay* theirs = Queue(enemies[1], "Bite");
  EXPECT_TRUE(BattleQueue::ContainedInPlayerQueue(mine));
  EXPECT_FALSE(BattleQueue::ContainedInPlayerQueue(theirs));
  ASSERT_EQ(queue->EnemyQueue().size(), 1u);
  // An unknown queue id and a second add of a waiting cast are ignored.
  BattleQueue::Add(static_cast<QueueID>(7), mine);
  BattleQueue::Add(QueueID::Player, mine);
  EXPECT_EQ(queue->PlayerQueue().size(), 1u);
  BattleQueue::Remove(mine);
  BattleQueue::Remove(theirs);
  EXPECT_TRUE(queue->PlayerQueue().empty());
  EXPECT_TRUE(queue->EnemyQueue().empty());
}

TEST_F(BattleQueueTest, EnemyCastsResolveInLaneOrderEachAwaitedAndSpacedByTheGap) {
  CastDelay* lane2 = Queue(enemies[2], "Bite");
  CastDelay* lane0 = Queue(enemies[0], "Claw");
  CastDelay* lane1 = Queue(enemies[1], "Howl");
  BattleQueue::SetCasting(true);  // left over from the action phase: the resolution clears it
  StartPlay(QueueID::Enemy);
  ASSERT_EQ(Resumed().size(), 1u);  // the first cast is resumed at once
  EXPECT_EQ(Resumed()[0].cast, lane0);
  EXPECT_TRUE(BattleQueue::Casting());

  // The next cast waits for the spell of the current one, however long it takes.
  Run(3.0f);
  EXPECT_EQ(Resumed().size(), 1u);
  EndLastResumed();
  EXPECT_FALSE(BattleQueue::Casting());
  float endedAt = engine::Time::time();
  Run(0.5f);
  EXPECT_EQ(Resumed().size(), 1u) << "the gap after a cast is 0.6 s";
  ASSERT_TRUE(StepUntilResumed(2, 0.3f));
  EXPECT_EQ(Resumed()[1].cast, lane1);
  EXPECT_NEAR(Resumed()[1].time - endedAt, BattleQueue::CAST_GAP_SECONDS, 2 * kDt);

  EndLastResumed();
  ASSERT_TRUE(StepUntilResumed(3, 1.0f));
  EXPECT_EQ(Resumed()[2].cast, lane2);
  EndLastResumed();
  Run(1.0f);
  EXPECT_EQ(Resumed().size(), 3u);
  EXPECT_TRUE(queue->EnemyQueue().empty()) << "the resolved queue is emptied";
  // An enemy spell never touches the local hand.
  EXPECT_EQ(Locked(), 0);
  EXPECT_TRUE(ended.empty());
}

TEST_F(BattleQueueTest, LocalCastsResolveInTheOrderTheyWereQueued) {
  CastDelay* first = Queue(locals[2], "Smite");
  CastDelay* second = Queue(locals[0], "Guard");
  StartPlay(QueueID::Player);
  ASSERT_EQ(Resumed().size(), 1u);
  EXPECT_EQ(Resumed()[0].cast, first);
  // A local spell's end raises the ability's end and unlocks the hand, which lets the queue go on.
  EndLastResumed();
  EXPECT_FALSE(BattleQueue::Casting());
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].caster, locals[2]);
  ASSERT_TRUE(StepUntilResumed(2, 1.0f));
  EXPECT_EQ(Resumed()[1].cast, second);
  // The enemy queue is untouched by the local resolution.
  CastDelay* waiting = Queue(enemies[0], "Bite");
  EndLastResumed();
  Run(1.0f);
  EXPECT_TRUE(queue->PlayerQueue().empty());
  ASSERT_EQ(queue->EnemyQueue().size(), 1u);
  EXPECT_EQ(queue->EnemyQueue()[0].get(), waiting);
}

TEST_F(BattleQueueTest, AStuckCastIsAbandonedAfterTenSecondsOfGameTime) {
  Queue(enemies[0], "Bite");
  CastDelay* next = Queue(enemies[1], "Claw");
  StartPlay(QueueID::Enemy);

  // A paused game does not count towards the time-out.
  engine::Time::SetTimeScale(0.0f);
  Run(20.0f);
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(Logged(engine::LogType::Error, "got stuck casting"), 0);

  Run(9.8f);
  EXPECT_EQ(Logged(engine::LogType::Error, "got stuck casting"), 0);
  EXPECT_EQ(Resumed().size(), 1u);
  EXPECT_TRUE(BattleQueue::Casting());

  app->RunUntil(
      [this] {
        Resumed();
        return Logged(engine::LogType::Error, "got stuck casting") > 0;
      },
      0.5f, kDt);
  EXPECT_EQ(Logged(engine::LogType::Error, "Ghoul0 got stuck casting Bite"), 1);
  // The abandoned cast is no longer in flight: the end-turn button and new drags are free.
  EXPECT_FALSE(BattleQueue::Casting());
  ASSERT_TRUE(StepUntilResumed(2, 0.8f));
  EXPECT_EQ(Resumed()[1].cast, next);
}

TEST_F(BattleQueueTest, ACastTakenOutWhileAnEarlierOneResolvesIsNotResumed) {
  Queue(enemies[0], "Bite");
  CastDelay* cancelled = Queue(enemies[1], "Claw");
  CastDelay* last = Queue(enemies[2], "Howl");
  StartPlay(QueueID::Enemy);
  BattleQueue::Remove(cancelled);  // its hero was interrupted meanwhile
  EndLastResumed();
  ASSERT_TRUE(StepUntilResumed(2, 1.0f));
  EXPECT_EQ(Resumed()[1].cast, last);
  EndLastResumed();
  Run(1.0f);
  EXPECT_EQ(Resumed().size(), 2u);
}

TEST_F(BattleQueueTest, ACastQueuedWhileTheResolutionRunsIsPlayedAfterTheOthers) {
  CastDelay* first = Queue(enemies[0], "Bite");
  StartPlay(QueueID::Enemy);
  CastDelay* late = Queue(enemies[1], "Claw");
  EndLastResumed();
  ASSERT_TRUE(StepUntilResumed(2, 1.0f));
  EXPECT_EQ(Resumed()[0].cast, first);
  EXPECT_EQ(Resumed()[1].cast, late);
  EndLastResumed();
  Run(1.0f);
  EXPECT_EQ(Resumed().size(), 2u) << "each cast once";
  EXPECT_TRUE(queue->EnemyQueue().empty());
}

TEST_F(BattleQueueTest, ACardObjectThatGoesTakesItsCastOutOfTheQueue) {
  CastDelay* gone = Queue(enemies[0], "Bite");
  CastDelay* kept = Queue(enemies[1], "Claw");
  engine::Destroy(gone->gameObject());
  app->Step(kDt);
  ASSERT_EQ(queue->EnemyQueue().size(), 1u);
  EXPECT_EQ(queue->EnemyQueue()[0], kept);
}

// A component to run the resolution on, as the run manager runs it on its own component.
class Runner : public engine::Component {};

// The run manager's resolution phase: it awaits the playback, then the turn goes on.
engine::Routine ResolveThenGoOn(BattleQueue* queue, QueueID id, float* wentOnAt) {
  co_await queue->Play(id);
  *wentOnAt = engine::Time::time();
}

TEST_F(BattleQueueTest, TheTurnGoesOnOnlyAfterTheLastQueuedCastAndAtOnceForAnEmptyQueue) {
  auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
  float wentOnAt = -1;
  runner->StartCoroutine(ResolveThenGoOn(queue, QueueID::Player, &wentOnAt));
  EXPECT_EQ(wentOnAt, engine::Time::time()) << "nothing queued: no wait at all";

  Queue(locals[0], "Slash");
  Queue(locals[1], "Guard");
  wentOnAt = -1;
  runner->StartCoroutine(ResolveThenGoOn(queue, QueueID::Player, &wentOnAt));
  EndLastResumed();
  ASSERT_TRUE(StepUntilResumed(2, 1.0f));
  Run(0.5f);
  EXPECT_LT(wentOnAt, 0) << "the second cast has not ended";
  EndLastResumed();
  const float lastEnded = engine::Time::time();
  ASSERT_TRUE(app->RunUntil(
      [&] {
        Resumed();
        return wentOnAt >= 0;
      },
      1.0f, kDt));
  EXPECT_NEAR(wentOnAt - lastEnded, BattleQueue::CAST_GAP_SECONDS, 2 * kDt) << "after the last cast's gap";
  EXPECT_TRUE(queue->PlayerQueue().empty());
}

TEST_F(BattleQueueTest, AResolutionOutlivingItsQueueStopsWithoutTouchingIt) {
  Queue(enemies[0], "Bite");
  Queue(enemies[1], "Claw");
  auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
  runner->StartCoroutine(queue->Play(QueueID::Enemy));
  ASSERT_EQ(Resumed().size(), 1u);
  engine::Destroy(queue);  // the battle scene goes while a cast resolves
  Run(1.0f);
  EndLastResumed();
  Run(2.0f);
  EXPECT_EQ(Resumed().size(), 1u);
  EXPECT_EQ(BattleQueue::Instance(), nullptr);
}

TEST_F(BattleQueueTest, TheBattlesCompletionEmptiesBothQueuesAndClearsCasting) {
  Queue(locals[0], "Slash");
  Queue(enemies[0], "Bite");
  BattleQueue::SetCasting(true);
  EventGauntletBattleCompleted record(BattleCompleteReason::Victory, nullptr);
  EventGauntletBattleCompleted::Trigger(nullptr, record);
  EXPECT_TRUE(queue->PlayerQueue().empty());
  EXPECT_TRUE(queue->EnemyQueue().empty());
  EXPECT_FALSE(BattleQueue::Casting());

  // A resolution under way when the battle ends resumes nothing more.
  Queue(enemies[0], "Bite");
  Queue(enemies[1], "Claw");
  StartPlay(QueueID::Enemy);
  ASSERT_EQ(Resumed().size(), 1u);
  EventGauntletBattleCompleted::Trigger(nullptr, record);
  Run(2.0f);
  EXPECT_EQ(Resumed().size(), 1u);
  EXPECT_FALSE(BattleQueue::Casting());
}

TEST_F(BattleQueueTest, ALocalDragLocksTheOtherCardsAndTheDropDecidesTheRelease) {
  struct Case {
    const char* name;
    CastTurn turn;
    bool valid;
    bool unlockedAtDrop;
  };
  const Case cases[] = {
      {"instant on a valid target", CastTurn::Instant, true, false},
      {"instant on no target", CastTurn::Instant, false, true},
      {"delayed on a valid target", CastTurn::Delay, true, true},
      {"medium on a valid target", CastTurn::Medium, true, true},
      {"long on a valid target", CastTurn::Long, true, true},
      {"channel on a valid target", CastTurn::Channel, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleQueue::SetCasting(false);
    for (HeroVisual* h : locals) h->LockCards(false, static_cast<CardLogic*>(nullptr));
    DragOnTarget* drag = MakeDrag(MakeCard("Card", c.turn, locals[1]));
    StartDrag(drag, local, locals[1]);
    EXPECT_TRUE(BattleQueue::Casting());
    EXPECT_EQ(Locked(), 3);
    for (HeroVisual* h : enemies) EXPECT_FALSE(h->CardsLocked());
    EndDrag(drag, enemies[0], c.valid);
    EXPECT_EQ(BattleQueue::Casting(), !c.unlockedAtDrop);
    EXPECT_EQ(Locked(), c.unlockedAtDrop ? 0 : 3);
    // The end-drag handler listens for one drop only.
    EndDrag(drag, enemies[0], false);
    EXPECT_EQ(Locked(), c.unlockedAtDrop ? 0 : 3);
  }
}

TEST_F(BattleQueueTest, WithoutCardViewsTheHeroesLockTheirOwnHands) {
  DragOnTarget* drag = MakeDrag(MakeCard("Slash", CastTurn::Instant, locals[0]));
  StartDrag(drag, local, locals[0]);
  for (HeroVisual* h : locals) EXPECT_TRUE(h->CardsLocked());
  for (HeroVisual* h : enemies) EXPECT_FALSE(h->CardsLocked());
  EndDrag(drag, nullptr, false);
  for (HeroVisual* h : locals) EXPECT_FALSE(h->CardsLocked());
}

TEST_F(BattleQueueTest, AnInstantCastKeepsTheHandLockedUntilItsSpellEnds) {
  CardLogic* card = MakeCard("Fire Bolt", CastTurn::Instant, locals[0]);
  DragOnTarget* drag = MakeDrag(card);
  StartDrag(drag, local, locals[0]);
  EndDrag(drag, enemies[1], true);
  ASSERT_TRUE(BattleQueue::Casting());

  // An enemy spell ending meanwhile clears the flag but leaves the hand alone.
  EndSpell(MakeSpell(enemies[2], nullptr, nullptr));
  EXPECT_FALSE(BattleQueue::Casting());
  EXPECT_EQ(Locked(), 3);
  BattleQueue::SetCasting(true);

  BoardSlot* slot = engine::GameObject::Create("EnemySlot1")->AddComponent<BoardSlot>();
  slot->SetItem(enemies[1]->engine::Component::gameObject());
  EndSpell(MakeSpell(locals[0], slot, card));
  EXPECT_FALSE(BattleQueue::Casting());
  EXPECT_EQ(Locked(), 0);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].caster, locals[0]);
  EXPECT_EQ(ended[0].target, enemies[1]);
  EXPECT_EQ(ended[0].card, card);
  // The queued twin of the notice waits in the command queue.
  EXPECT_EQ(Command::CommandQueue().size(), 1u);
}

TEST_F(BattleQueueTest, AMissedCardReleasesTheHand) {
  CardLogic* card = MakeCard("Arrow", CastTurn::Instant, locals[2]);
  DragOnTarget* drag = MakeDrag(card);
  StartDrag(drag, local, locals[2]);
  EndDrag(drag, enemies[0], true);
  EventCardMissed record(card, locals[2], enemies[0]);
  EventCardMissed::Trigger(nullptr, record);
  EXPECT_FALSE(BattleQueue::Casting());
  EXPECT_EQ(Locked(), 0);
  EXPECT_TRUE(ended.empty());
}

TEST_F(BattleQueueTest, AChannelLetsTheResolutionGoOnAndReleasesTheHandWhenItEnds) {
  CardLogic* card = MakeCard("Beam", CastTurn::Channel, locals[1]);
  engine::GameObject* heroObject = locals[1]->engine::Component::gameObject();
  auto* channel = heroObject->GetComponent<HeroChanneling>();
  if (!channel) channel = heroObject->AddComponent<HeroChanneling>();
  channel->IsActive = true;
  BattleQueue::SetCasting(true);
  for (HeroVisual* h : locals) h->LockCards(true, static_cast<CardLogic*>(nullptr));  // the cast's lock
  EndSpell(MakeSpell(locals[1], nullptr, card));
  EXPECT_FALSE(BattleQueue::Casting()) << "the resolution may go on";
  EXPECT_TRUE(ended.empty());
  EXPECT_EQ(Locked(), 3);

  // An enemy channel's end is not the local hand's business.
  EventChannelEnded enemyEnd(nullptr, enemies[0], locals[0]);
  EventChannelEnded::Trigger(nullptr, enemyEnd);
  EXPECT_TRUE(ended.empty());

  channel->IsActive = false;
  EventChannelEnded end(card, locals[1], enemies[1]);
  EventChannelEnded::Trigger(nullptr, end);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].target, enemies[1]);
  EXPECT_EQ(Locked(), 0);
  EXPECT_EQ(Command::CommandQueue().size(), 1u);
}

TEST_F(BattleQueueTest, ADragThatStartsWhileSomethingIsInFlightNeitherLocksNorListens) {
  BattleQueue::SetCasting(true);  // a queued cast is resolving
  DragOnTarget* drag = MakeDrag(MakeCard("Slash", CastTurn::Delay, locals[0]));
  StartDrag(drag, local, locals[0]);
  EXPECT_EQ(Locked(), 0);
  EndDrag(drag, nullptr, false);
  EXPECT_TRUE(BattleQueue::Casting()) << "no end-drag handler, so no release";

  // A drag by the other side listens for its end but locks nothing.
  BattleQueue::SetCasting(false);
  StartDrag(drag, enemy, enemies[0]);
  EXPECT_EQ(Locked(), 0);
  EXPECT_FALSE(BattleQueue::Casting());
}

}  // namespace
