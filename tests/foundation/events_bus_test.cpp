#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "events_test_support.h"
#include "foundation/events/all_event_records.h"
#include "foundation/events/clear_all_event_subcribers.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/record_services.h"

namespace {

struct Listener {
  std::string name;
  std::vector<std::string>* calls;
  void On(void*, EventTurnStarted&) { calls->push_back(name); }
};

class EventBusTest : public FreshAppTest {
 protected:
  void SetUp() override {
    FreshAppTest::SetUp();
    StartApp();
  }
  std::vector<std::string> calls;
};

TEST_F(EventBusTest, NullRecordIsRefusedAndEmptyChannelDoesNothing) {
  Listener a{"a", &calls};
  EventTurnStarted::Subcribe(&a, &Listener::On);
  try {
    EventTurnStarted::Trigger(nullptr, static_cast<EventTurnStarted*>(nullptr));
    FAIL() << "a null record was raised";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "data CAN NOT be null!");
  }
  EXPECT_TRUE(calls.empty());
  EventTurnEnded::Trigger(nullptr, EventTurnEnded(nullptr));  // no handlers: nothing happens
}

TEST_F(EventBusTest, HandlerIdentityAndUnsubscribeRemovesLastAddedOccurrence) {
  Listener a{"a", &calls}, b{"b", &calls};
  EventTurnStarted::Subcribe(&a, &Listener::On);
  EventTurnStarted::Subcribe(&b, &Listener::On);
  EventTurnStarted::Subcribe(&a, &Listener::On);
  EventTurnStarted::Trigger(this, EventTurnStarted(nullptr));
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

  // A separate binding of the same object and method is the same handler.
  EventTurnStarted::Unsubcribe(EventHandler<EventTurnStarted>::Bind(&a, &Listener::On));
  calls.clear();
  EventTurnStarted::Trigger(this, EventTurnStarted(nullptr));
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

  // Unsubscribing what is not there changes nothing; a lambda handler is only itself.
  EventTurnStarted::Unsubcribe(EventHandler<EventTurnStarted>([](void*, EventTurnStarted&) {}));
  EXPECT_EQ(EventTurnStarted::SubcriberCount(), 2);
}

TEST_F(EventBusTest, RaiseUsesTheListAsItStoodWhenItBegan) {
  EventHandler<EventTurnStarted> late([&](void*, EventTurnStarted&) { calls.push_back("late"); });
  EventHandler<EventTurnStarted> removed([&](void*, EventTurnStarted&) { calls.push_back("removed"); });
  EventHandler<EventTurnStarted> self;
  self = EventHandler<EventTurnStarted>([&](void*, EventTurnStarted&) {
    calls.push_back("self");
    EventTurnStarted::Unsubcribe(self);
  });
  EventHandler<EventTurnStarted> first([&](void*, EventTurnStarted&) {
    calls.push_back("first");
    EventTurnStarted::Subcribe(late);
    EventTurnStarted::Unsubcribe(removed);
    // A nested raise is complete before the next handler of the outer raise runs.
    EventTurnEnded::Trigger(nullptr, EventTurnEnded(nullptr));
  });
  EventHandler<EventTurnEnded> nested([&](void*, EventTurnEnded&) { calls.push_back("nested"); });
  EventTurnEnded::Subcribe(nested);
  EventTurnStarted::Subcribe(first);
  EventTurnStarted::Subcribe(self);
  EventTurnStarted::Subcribe(removed);

  EventTurnStarted::Trigger(nullptr, EventTurnStarted(nullptr));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "nested", "self", "removed"}));

  calls.clear();
  EventTurnStarted::Unsubcribe(first);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(nullptr));
  EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

// A raise nested in a raise of the same channel leaves the outer one its list: a handler the outer
// raise has not reached yet, removed after the nested raise ended, is still called by it, and a
// handler added then is first called by the next raise. The churn of handlers beforehand leaves
// the list room to grow in place.
TEST_F(EventBusTest, NestedRaiseOfTheSameChannelKeepsTheOuterRaisesList) {
  int depth = 0;
  EventHandler<EventTurnStarted> added(
      [&](void*, EventTurnStarted&) { calls.push_back("added" + std::to_string(depth)); });
  EventHandler<EventTurnStarted> late(
      [&](void*, EventTurnStarted&) { calls.push_back("late" + std::to_string(depth)); });
  EventHandler<EventTurnStarted> outer([&](void*, EventTurnStarted&) {
    calls.push_back("outer" + std::to_string(depth));
    if (depth > 0) return;
    ++depth;
    EventTurnStarted::Trigger(nullptr, EventTurnStarted(nullptr));
    --depth;
    EventTurnStarted::Unsubcribe(late);
    EventTurnStarted::Subcribe(added);
  });
  Listener tail{"tail", &calls};
  for (int i = 0; i < 50; ++i) EventTurnStarted::Subcribe(&tail, &Listener::On);
  for (int i = 0; i < 49; ++i) EventTurnStarted::Unsubcribe(&tail, &Listener::On);
  EventTurnStarted::Subcribe(outer);
  EventTurnStarted::Subcribe(late);

  EventTurnStarted::Trigger(nullptr, EventTurnStarted(nullptr));
  EXPECT_EQ(calls, (std::vector<std::string>{"tail", "outer0", "tail", "outer1", "late1", "late0"}));
  EXPECT_EQ(EventTurnStarted::SubcriberCount(), 3);

  calls.clear();
  EventTurnStarted::Unsubcribe(outer);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(nullptr));
  EXPECT_EQ(calls, (std::vector<std::string>{"tail", "added0"}));
}

TEST_F(EventBusTest, ThrowingHandlerStopsTheRaiseAndSkipsLogging) {
  EventHandler<EventTurnStarted> thrower([&](void*, EventTurnStarted&) { throw std::runtime_error("boom"); });
  Listener after{"after", &calls};
  EventTurnStarted::Subcribe(thrower);
  EventTurnStarted::Subcribe(&after, &Listener::On);
  EventTurnStarted record(nullptr);
  record.ShowInConsole = true;
  EXPECT_THROW(EventTurnStarted::Trigger(nullptr, record), std::runtime_error);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(EventTurnStarted::SubcriberCount(), 2);
  for (const auto& line : GameLogEntries()) EXPECT_EQ(line.find("EventTurnStarted"), std::string::npos) << line;
}

TEST_F(EventBusTest, FlaggedRecordWritesItsTextFormAfterTheHandlers) {
  EventMatchTime record(90);
  record.ShowInConsole = true;
  std::string seen;
  EventHandler<EventMatchTime> h([&](void*, EventMatchTime& r) { seen = r.ToString(); });
  EventMatchTime::Subcribe(h);
  EventMatchTime::Trigger(nullptr, record);
  auto entries = GameLogEntries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back(), "00:00:00,NORMAL," + seen);
  EXPECT_NE(seen.find(" Event: EventMatchTime Time: 01:30"), std::string::npos) << seen;
}

TEST_F(EventBusTest, PooledRecordsDeliverOneSharedInstance) {
  std::vector<EventHeartsChanged*> hearts;
  EventHandler<EventHeartsChanged> h([&](void*, EventHeartsChanged& r) { hearts.push_back(&r); });
  EventHeartsChanged::Subcribe(h);
  EventHeartsChanged::Trigger(this, 5.0f, 4.0f);
  float firstStamp = hearts[0]->Timestamp;
  app->Step(0.5f);
  EventHeartsChanged::Trigger(this, 3.0f, 5.0f);
  ASSERT_EQ(hearts.size(), 2u);
  EXPECT_EQ(hearts[0], hearts[1]);
  EXPECT_EQ(hearts[0]->NewValue, 3.0f);
  EXPECT_EQ(hearts[0]->PrevValue, 5.0f);
  EXPECT_EQ(hearts[0]->Timestamp, firstStamp);

  int heroA = 0, heroB = 0;
  auto* a = reinterpret_cast<HeroVisual*>(&heroA);
  auto* b = reinterpret_cast<HeroVisual*>(&heroB);
  EventHeroEnergy* first = EventHeroEnergy::Next(a, 2.0f, false);
  EventHeroEnergy* second = EventHeroEnergy::Next(b, 5.0f, true);
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->Hero, b);
  EXPECT_TRUE(second->MaxEnergy);

  // A reused regeneration tick takes the battle time as its timestamp (0 without a battle).
  EventHeroRegenTick::Next(a, 3);
  EXPECT_EQ(EventHeroRegenTick::Next(b, 4)->Timestamp, 0.0f);
  EventRecordServices::Get().battleTime = [] { return 42.0f; };
  EXPECT_EQ(EventHeroRegenTick::Next(a, 1)->Timestamp, 42.0f);
  EventRecordServices::Get().battleTime = nullptr;
}

TEST_F(EventBusTest, CatalogueSweepsAllButTheKeptChannels) {
  EXPECT_EQ(ClearAllEventSubcribers::ClearedChannelCount(), 180);
  EXPECT_EQ(ClearAllEventSubcribers::RecordTypeCount(), 185);

  GameLog::Instance();  // the log reports each channel that had handlers
  Listener a{"played", &calls};
  EventHandler<EventCardPlayed> p1([&](void*, EventCardPlayed&) { calls.push_back("played"); });
  EventHandler<EventCardPlayed> p2([&](void*, EventCardPlayed&) { calls.push_back("played"); });
  EventCardPlayed::Subcribe(p1);
  EventCardPlayed::Subcribe(p2);
  EventTurnStarted::Subcribe(&a, &Listener::On);
  EventHandler<EventEmpty> empty([&](void*, EventEmpty&) { calls.push_back("empty"); });
  EventHandler<EventCardEnemyQueued> queued([&](void*, EventCardEnemyQueued&) { calls.push_back("queued"); });
  EventHandler<EventOnHitStart> hitStart([&](void*, EventOnHitStart&) { calls.push_back("hitStart"); });
  EventHandler<EventAllSubcribersCleared> all([&](void*, EventAllSubcribersCleared&) { calls.push_back("all"); });
  EventEmpty::Subcribe(empty);
  EventCardEnemyQueued::Subcribe(queued);
  EventOnHitStart::Subcribe(hitStart);
  EventAllSubcribersCleared::Subcribe(all);

  ClearAllEventSubcribers::Execute();
  EXPECT_EQ(calls, (std::vector<std::string>{"all"}));

  calls.clear();
  EventCardPlayed::Trigger(nullptr, EventCardPlayed(nullptr, nullptr, nullptr, false));
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(nullptr));
  EventEmpty::Trigger(nullptr, EventEmpty());
  EventCardEnemyQueued::Trigger(nullptr, EventCardEnemyQueued(nullptr, nullptr, nullptr));
  EventOnHitStart::Trigger(nullptr, EventOnHitStart(nullptr, nullptr, nullptr));
  EXPECT_EQ(calls, (std::vector<std::string>{"empty", "queued", "hitStart"}));

  std::vector<std::string> cleared;
  for (const auto& line : GameLogEntries())
    if (line.find("Cleared ") != std::string::npos) cleared.push_back(line.substr(line.find("Cleared ")));
  EXPECT_EQ(cleared, (std::vector<std::string>{"Cleared 2 subscribers from EventCardPlayed",
                                               "Cleared 1 subscribers from EventTurnStarted"}));
}

// ---------------------------------------------------------------- tokens

int turnsHeard = 0;
void HearTurn(void*, EventTurnStarted&) { ++turnsHeard; }

// A token of the function form hears its channel from Keep to Drop or to its end, keeps once however
// often it is kept, and, once a clear emptied the channel, its Drop takes nothing off the handler of
// the same function that another token kept since.
TEST_F(EventBusTest, AFunctionTokenHearsUntilItIsDroppedOrGoesAndTakesOffOnlyItsOwnHandler) {
  turnsHeard = 0;
  const auto raise = [] { EventTurnStarted::Trigger(nullptr, EventTurnStarted(nullptr)); };
  struct Case {
    const char* what;
    std::function<void(EventSubscription<EventTurnStarted>&)> keep;
  };
  const Case cases[] = {
      {"a free function", [](EventSubscription<EventTurnStarted>& t) { t.Keep(&HearTurn); }},
      {"a lambda",
       [](EventSubscription<EventTurnStarted>& t) { t.Keep([](void*, EventTurnStarted&) { ++turnsHeard; }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    turnsHeard = 0;
    {
      EventSubscription<EventTurnStarted> token;
      c.keep(token);
      c.keep(token);
      raise();
      EXPECT_EQ(turnsHeard, 1);
      EXPECT_TRUE(token.Kept());
    }
    raise();
    EXPECT_EQ(turnsHeard, 1) << "the token's handler outlived it";

    EventSubscription<EventTurnStarted> dropped, later;
    c.keep(dropped);
    dropped.Drop();
    EXPECT_FALSE(dropped.Kept());
    raise();
    EXPECT_EQ(turnsHeard, 1);

    c.keep(dropped);
    EventTurnStarted::ClearSubcribers();
    c.keep(later);
    dropped.Drop();
    raise();
    EXPECT_EQ(turnsHeard, 2) << "a stale token took another token's handler off";
    later.Drop();
    EXPECT_EQ(EventTurnStarted::SubcriberCount(), 0);
  }
}

// A one-shot runs at the first raise that its condition accepts and at no other, having left the
// channel before its handler runs (which raises the channel again and destroys its own token here).
// Dropped by an earlier handler of the same raise it is not run; a one-shot nobody holds runs at the
// next raise; a clear of the channel before takes either away, and the held one's Drop is harmless.
TEST_F(EventBusTest, AOneShotRunsOnceAtItsFirstMatchAndLeavesTheChannel) {
  const auto raise = [] { EventTurnStarted::Trigger(nullptr, EventTurnStarted(nullptr)); };
  int seen = 0, ran = 0;
  auto token = std::make_unique<EventSubscription<EventTurnStarted>>();
  token->KeepOnce([&](EventTurnStarted&) { return ++seen == 2; },
                  [&](void*, EventTurnStarted&) {
                    ++ran;
                    raise();
                    token.reset();
                  });
  raise();
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(token->Kept());
  raise();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(token, nullptr);
  raise();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(EventTurnStarted::SubcriberCount(), 0);

  EventSubscription<EventTurnStarted> first, second;
  first.Keep([&](void*, EventTurnStarted&) { second.Drop(); });
  second.KeepOnce([](EventTurnStarted&) { return true; }, [&](void*, EventTurnStarted&) { ++ran; });
  raise();
  EXPECT_EQ(ran, 1) << "a one-shot dropped during the raise still ran";
  first.Drop();

  EventSubscription<EventTurnStarted>::Once([&](void*, EventTurnStarted&) { ++ran; });
  raise();
  raise();
  EXPECT_EQ(ran, 2);

  EventSubscription<EventTurnStarted> held;
  held.KeepOnce([](EventTurnStarted&) { return true; }, [&](void*, EventTurnStarted&) { ++ran; });
  EventSubscription<EventTurnStarted>::Once([&](void*, EventTurnStarted&) { ++ran; });
  EventTurnStarted::ClearSubcribers();
  EventTurnStarted::Subcribe(EventTurnStarted::Handler::Function(&HearTurn));
  turnsHeard = 0;
  raise();
  held.Drop();
  raise();
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(turnsHeard, 2) << "the cleared one-shot's Drop took another handler off";
}

// Nothing but this test raises this record, so the token below makes its channel.
class EventKeptToExit : public BaseEvent<EventKeptToExit> {};

// A token kept in a static outlives every application run and is destroyed at process exit, after
// the tests: the channel it made when it was made is still there for its Drop then (the sanitizer
// fails the run otherwise). An application reset empties the channel under it; kept anew, it hears.
TEST_F(EventBusTest, ATokenKeptInAStaticOutlivesTheApplicationRun) {
  static int heard = 0;
  static EventSubscription<EventKeptToExit> kept;
  kept.Drop();
  kept.Keep([](void*, EventKeptToExit&) { ++heard; });
  heard = 0;
  EventKeptToExit::Trigger(nullptr, EventKeptToExit());
  EXPECT_EQ(heard, 1);

  app.reset();
  StartApp();
  EventKeptToExit::Trigger(nullptr, EventKeptToExit());
  EXPECT_EQ(heard, 1);
  kept.Drop();
  kept.Keep([](void*, EventKeptToExit&) { ++heard; });
  EventKeptToExit::Trigger(nullptr, EventKeptToExit());
  EXPECT_EQ(heard, 2);
}

}  // namespace
