// The spell-effect pipeline: its phases and events on the stepped clock, its end on every path
// (so the cast queue never stalls), a channel's re-runs, creation failures and the links it
// installs for played cards, channels and the cast queue.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle_queue.h"
#include "engine/audio/audio.h"
#include "foundation/events/records_cards.h"
#include "spell_effect_support.h"
#include "spells/spell_effect_generic.h"
#include "spells/spell_effect_registry.h"

namespace spells_test {
namespace {

// Every hook fails; the pipeline must still run through and end.
class FailingHooksSpell : public SpellEffectBase {
 public:
  // The text "hook" ends up in the log line as "failed (hook)".
  // EverySpellReachesItsEndEventAndGoes counts eight such lines, one for each override here, so a
  // change to the text or to the number of overrides has to be matched there.
  void OnFire_Start(FXShoot*) override { throw std::runtime_error("hook"); }
  void OnFire_End() override { throw std::runtime_error("hook"); }
  void OnTravel_Start(FXShoot*) override { throw std::runtime_error("hook"); }
  void OnTravel_End() override { throw std::runtime_error("hook"); }
  void OnImpact_Start(FXShoot*) override { throw std::runtime_error("hook"); }
  void OnImpact_End() override { throw std::runtime_error("hook"); }
  void OnLinger_Start(FXShoot*) override { throw std::runtime_error("hook"); }
  void OnLinger_End() override { throw std::runtime_error("hook"); }
};

// Lands once per run: a flag set at the impact, cleared at the start of each run.
class OncePerRunSpell : public SpellEffect_Instant {
 public:
  void OnImpact_Start(FXShoot* fx) override {
    // A second impact in the same run returns here and lands nothing. The flag is set before the
    // base handler is called, so a run counts as landed even if that handler throws.
    if (_landed) return;
    _landed = true;
    SpellEffect_Instant::OnImpact_Start(fx);
  }

 protected:
  // Without this reset the second and third runs of the channel test would stop at the guard
  // above, and its landed slots would be {1} instead of {1, 1, 1}.
  void BeginRun() override { _landed = false; }

 private:
  bool _landed = false;
};

// Adds two scripted spell classes to the stage, registered by name so that Create and an asset's
// Script can ask for them like the built-in ones.
class SpellEffectBaseTest : public SpellStageTest {
 public:
  void SetUp() override {
    SpellStageTest::SetUp();
    SpellEffectRegistry::Register<FailingHooksSpell>("TestFailingHooks");
    SpellEffectRegistry::Register<OncePerRunSpell>("TestOncePerRun");
  }

  // Read by the EverySpellReachesItsEndEventAndGoes loop after a case's setUp has run, so a case
  // can change the card's effect slots or withhold the destination. The loop puts both fields back
  // to these defaults before each case.
  std::vector<int> cardSlots{1};
  bool noDestination = false;
};

TEST_F(SpellEffectBaseTest, WithoutTemplatesEveryPhaseRunsInTheFirstFrameInOrder) {
  CardLogic* card = MakeCard({1, 2, 3});
  SpellEffectBase* spell = SpellEffectBase::Create("SpellEffect_Instant", startSlot, destSlot, caster, card, true);
  ASSERT_TRUE(spell);
  EXPECT_TRUE(spell->AutoDestroy);
  EXPECT_EQ(spell->gameObject()->name, "SpellEffect_Instant");
  EXPECT_TRUE(Stage::events.empty()) << "nothing runs before the engine starts the spell";
  // Taken while the spell is alive, because the object is expected to go. The raw spell pointer
  // must not be followed after that, while the Ref can still be asked and then gives null.
  engine::Ref<engine::GameObject> object(spell->gameObject());

  Frame();
  // With no templates set there is no visual to wait for, so one frame carries the run from fire
  // to end. The three landings come before the impact event, and the target is reported hit once,
  // not once per effect slot.
  EXPECT_EQ(Stage::events, (std::vector<std::string>{"land1", "land2", "land3", "impacted", "hit Target", "ended"}));
  for (const Landing& l : Stage::landings) {
    EXPECT_EQ(l.target, target);
    EXPECT_TRUE(l.isCrit);
  }
  EXPECT_EQ(Logged(engine::LogType::Log, "Fire Start"), 1);
  Frame();
  EXPECT_FALSE(object.get()) << "the spell destroys its object at its end";
}

TEST_F(SpellEffectBaseTest, PhasesWaitForTheirVisualsOnTheClock) {
  asset->FiringTemplate = "TestFire";
  asset->TravelingTemplate = "TestTravel";
  asset->ImpactTemplate = "TestImpact";
  asset->LingeringTemplate = "TestLinger";
  CardLogic* card = MakeCard({1});
  SpellEffectBase::Create("SpellEffect_BasicAttack", startSlot, destSlot, caster, card, false);
  Frame();
  // Fire, travel, impact and linger each take half a second; the basic attack lands when the
  // impact visual arrives, before the impact event.
  Seconds(1.2f);
  // At about 1.2 s the fire visual (0 to 0.5) and the travel visual (0.5 to 1.0) are done, and the
  // impact visual is still on its way until 1.5.
  EXPECT_TRUE(Stage::events.empty());
  Seconds(0.5f);
  // At about 1.7 s the impact has arrived and the linger visual runs until 2.0, so "ended" must
  // not be in the list yet.
  EXPECT_EQ(Stage::events, (std::vector<std::string>{"land1", "impacted", "hit Target"}));
  Seconds(0.6f);
  EXPECT_EQ(Count("ended"), 1);
}

// Where each generic class lands, told apart by the impact visual at that moment: not made yet
// (travel end), made but not arrived (impact start), arrived (impact end).
TEST_F(SpellEffectBaseTest, GenericClassesLandTheirSlotsAtTheirHook) {
  // One cast per row: filled gives the card's effect slots, landed the slots expected to act, in
  // order, and moment the name the Stage::Moment lambda below must give at each landing.
  struct Case {
    const char* script;
    std::vector<int> filled;
    std::vector<int> landed;
    const char* moment;
    const char* failure = nullptr;  // what the one logged hook failure names, if the card lacks a slot
  };
  // Rows fill more slots than they land to show which ones a class picks: Vanish holds {1, 2} and
  // lands 1. The first Instant row holds {1, 3} and passes over the empty slot 2 without a
  // failure, whereas Hemorrage lands 1 and then fails on slot 3.
  const Case cases[] = {
      {"SpellEffect_Instant", {1, 3}, {1, 3}, "impact start"},
      {"SpellEffect_Instant", {1, 2, 3}, {1, 2, 3}, "impact start"},
      {"SpellEffect_BasicAttack", {1, 2, 3}, {1}, "impact end"},
      {"SpellEffect_Minion", {1, 2}, {1}, "impact end"},
      {"SpellEffect_Trap", {1, 2}, {1}, "impact start"},
      {"SpellEffect_Arrow", {1, 2}, {1}, "travel end"},
      {"SpellEffect_Bomb", {1}, {1}, "travel end"},
      {"SpellEffect_BroadSword", {1}, {1}, "impact end"},
      {"SpellEffect_Dagger", {1}, {1}, "impact end"},
      {"SpellEffect_Heal", {1}, {1}, "travel end"},
      {"SpellEffect_Assassinate", {1, 2, 3}, {1, 3}, "impact start"},
      {"SpellEffect_Backstab", {1, 3}, {1, 3}, "impact start"},
      {"SpellEffect_Hemorrage", {1}, {1}, "impact start", "no effect in slot 3"},
      {"SpellEffect_Vanish", {1, 2}, {1}, "impact start"},
      {"SpellEffect_SilkCocoon", {1, 2, 3}, {1, 2}, "impact end"},
      {"SpellEffect_SilkCocoon", {1}, {1}, "impact end", "no effect in slot 2"},
      {"SpellEffect_Testing", {1, 2, 3}, {}, ""},
  };
  // Both visuals are needed to tell the hooks apart. With no travel or impact visual the phases
  // would fall into the same frame, and the lambda would have no impact object to judge by.
  asset->TravelingTemplate = "TestTravel";
  asset->ImpactTemplate = "TestImpact";
  Stage::Moment = [this] {
    // Checked first, because the impact visual can still exist after the event and would then be
    // read as "impact end". The count covers the current case alone, since the loop clears the
    // events before each cast.
    if (Count("impacted") > 0) return std::string("after the impact event");
    FXShoot* impact = nullptr;
    for (FXShoot* fx : engine::GameObject::FindObjectsOfType<FXShoot>())
      if (fx->gameObject()->name.rfind("TestImpact", 0) == 0) impact = fx;
    // Travel has its own visual and the impact visual is made after it, so a landing with no
    // impact object in the scene happened at the end of the travel.
    if (!impact) return std::string("travel end");
    return std::string(impact->IsFinished() ? "impact end" : "impact start");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Stage::events.clear();
    Stage::landings.clear();
    // The log keeps growing over the cases, so both counts are taken before the cast and compared
    // as differences afterwards.
    const int failedBefore = Logged(engine::LogType::Error, "failed");
    const int namedBefore = c.failure ? Logged(engine::LogType::Error, c.failure) : 0;
    // Create hands back a spell even for an unknown script name, as the next test shows, so a
    // successful cast alone would not prove that the class is registered.
    EXPECT_TRUE(SpellEffectRegistry::Has(c.script));
    SpellEffectBase::Create(c.script, startSlot, destSlot, caster, MakeCard(c.filled), true);
    // Long enough for travel and impact at half a second each, with time for the visuals to go. A
    // TestImpact object left over from this case would make the lambda misname a travel-end
    // landing in the next.
    Seconds(2.0f);
    // Compared on its own because the loop below checks nothing when there are no landings, as
    // with SpellEffect_Testing, whose moment is therefore left empty.
    EXPECT_EQ(LandedSlots(), c.landed);
    for (const Landing& l : Stage::landings) {
      EXPECT_EQ(l.moment, c.moment);
      EXPECT_EQ(l.target, target);
      EXPECT_TRUE(l.isCrit);
    }
    EXPECT_EQ(Count("ended"), 1);
    // The hooks that are not the class's own do nothing and report nothing; a slot the card
    // lacks is a failure, logged once.
    EXPECT_EQ(Logged(engine::LogType::Error, "failed") - failedBefore, c.failure ? 1 : 0);
    if (c.failure) {
      EXPECT_EQ(Logged(engine::LogType::Error, c.failure) - namedBefore, 1);
    }
  }
  EXPECT_EQ(Logged(engine::LogType::Error, "Script not found"), 0);
  // The failure names its hook and its card.
  EXPECT_EQ(
      Logged(engine::LogType::Error, "OnImpact_Start failed (SpellEffectBase - Test Card has no effect in slot 3"), 1);
  EXPECT_EQ(Logged(engine::LogType::Error, "OnImpact_End failed (SpellEffectBase - Test Card has no effect in slot 2"),
            1);
}

TEST_F(SpellEffectBaseTest, EverySpellReachesItsEndEventAndGoes) {
  // Each row breaks one thing through setUp and allows seconds for the end to come. Rows whose
  // visual never arrives get PHASE_TIME_LIMIT plus 1.5 s, since there the time limit is what moves
  // the spell on.
  struct Case {
    const char* what;
    const char* script;
    std::function<void(SpellEffectBaseTest&)> setUp;
    float seconds;
  };
  // clang-format off
  const Case cases[] = {
      {"unknown fire template", "SpellEffect_Instant", [](SpellEffectBaseTest& t) { t.asset->FiringTemplate = "NoSuchTemplate"; }, 0.1f},
      {"fire template without a projectile", "SpellEffect_Instant",
       [](SpellEffectBaseTest& t) { t.asset->FiringTemplate = "TestNoProjectile"; }, 0.1f},
      {"linger template without a projectile", "SpellEffect_Instant",
       [](SpellEffectBaseTest& t) { t.asset->LingeringTemplate = "TestNoProjectile"; }, 0.1f},
      {"impact visual that never arrives", "SpellEffect_Instant",
       [](SpellEffectBaseTest& t) { t.asset->ImpactTemplate = "TestStuck"; }, SpellEffectBase::PHASE_TIME_LIMIT + 1.5f},
      {"inactive travel visual", "SpellEffect_Arrow",
       [](SpellEffectBaseTest& t) { t.asset->TravelingTemplate = "TestInactive"; }, SpellEffectBase::PHASE_TIME_LIMIT + 1.5f},
      {"linger visual that never arrives", "SpellEffect_Instant",
       [](SpellEffectBaseTest& t) { t.asset->LingeringTemplate = "TestStuck"; }, SpellEffectBase::PHASE_TIME_LIMIT + 1.5f},
      {"unknown script", "SpellEffect_NoSuchScript", [](SpellEffectBaseTest&) {}, 0.1f},
      {"every hook fails", "TestFailingHooks", [](SpellEffectBaseTest& t) { t.asset->ImpactTemplate = "TestImpact"; }, 1.0f},
      {"a hit listener fails", "SpellEffect_Instant",
       [](SpellEffectBaseTest&) { EventOnHit::Subcribe(EventOnHit::Handler([](void*, EventOnHit&) { throw std::runtime_error("listener"); })); },
       0.1f},
      {"no card effect at all", "SpellEffect_Instant", [](SpellEffectBaseTest& t) { t.cardSlots = {}; }, 0.1f},
      {"no destination slot", "SpellEffect_Instant", [](SpellEffectBaseTest& t) { t.noDestination = true; }, 0.1f},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new asset drops the templates set by the previous case. The index has to be pointed at it
    // as well, or casts would go on using the old one.
    asset = std::make_shared<SpellEffectAsset>();
    index->DefaultFX = asset;
    cardSlots = {1};
    noDestination = false;
    Stage::events.clear();
    // Removes the throwing listener of the "a hit listener fails" case, which would otherwise be
    // called in the cases after it.
    EventOnHit::ClearSubcribers();
    // Runs after all the resets, which would undo its changes, and before Create, which reads the
    // slots, the destination and the asset.
    c.setUp(*this);
    SpellEffectBase* spell = SpellEffectBase::Create(c.script, startSlot, noDestination ? nullptr : destSlot, caster,
                                                     MakeCard(cardSlots), false);
    ASSERT_TRUE(spell);
    engine::Ref<engine::GameObject> object(spell->gameObject());
    Seconds(c.seconds);
    Frame();
    EXPECT_EQ(Count("ended"), 1);
    Frame();
    EXPECT_FALSE(object.get());
  }
  EXPECT_EQ(Logged(engine::LogType::Error, "Script not found! - SpellEffect_NoSuchScript"), 1);
  // Three cases have a visual that does not arrive: the stuck impact, the inactive travel and the
  // stuck linger. Each has to be cut off by the time limit.
  EXPECT_GE(Logged(engine::LogType::Warning, "did not arrive in time"), 3);
  // Each of the failing class's eight hooks is logged once, by name and reason.
  EXPECT_EQ(Logged(engine::LogType::Error, "failed (hook)"), 8);
  // That case sets an impact template and no other, so this line also shows that the linger hooks
  // are called when there is no linger visual.
  EXPECT_EQ(Logged(engine::LogType::Error, "OnLinger_End failed (hook); the cast goes on"), 1);
}

TEST_F(SpellEffectBaseTest, AChannelRerunsTheSameSpellAndEachRunEnds) {
  // This cast goes through the card's asset instead of a script name, so the class to make is
  // taken from Script.
  asset->Script = "TestOncePerRun";
  asset->TravelingTemplate = "TestTravel";
  CardLogic* card = MakeCard({1});

  // Made and kept as a channel makes and keeps it.
  SpellEffectBase* spell =
      SpellEffectBase::Create(SpellEffectBase::AssetOf(card), startSlot, destSlot, nullptr, card, false);
  ASSERT_TRUE(spell);
  // Must be set before the first frame. A run that ends with AutoDestroy on destroys the object,
  // and there would be nothing left to activate again. The caster, null at creation, is likewise
  // set before the first run needs it.
  spell->AutoDestroy = false;
  spell->SetCaster(caster);
  engine::Ref<engine::GameObject> object = spell->gameObject();
  Frame();
  Seconds(1.0f);
  ASSERT_EQ(Count("ended"), 1);

  // Each later hit runs like the first: the once-per-run flag is cleared for it.
  for (int hit = 2; hit <= 3; ++hit) {
    // Starts a new run on the same component with a new destination; the landing targets checked
    // below change from target to other accordingly.
    spell->Activate(startSlot, otherSlot);
    Seconds(1.0f);
    EXPECT_EQ(Count("ended"), hit);
  }
  // The engine's own start of the spell counts as the first run and the two Activate calls as the
  // second and third. Equal started and ended counts mean that no run was left open.
  EXPECT_EQ(spell->RunsStarted(), 3);
  EXPECT_EQ(spell->RunsEnded(), 3);
  EXPECT_EQ(LandedSlots(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(Stage::landings[0].target, target);
  EXPECT_EQ(Stage::landings[1].target, other);
  for (const Landing& l : Stage::landings) EXPECT_FALSE(l.isCrit);
  EXPECT_TRUE(object.get()) << "a channel's spell is not destroyed by its end";
}

TEST_F(SpellEffectBaseTest, AHitThatComesWhileTheLastIsInFlightEndsToo) {
  asset->TravelingTemplate = "TestTravel";
  SpellEffectBase* spell =
      SpellEffectBase::Create("SpellEffect_Arrow", startSlot, destSlot, caster, MakeCard({1}), false);
  ASSERT_TRUE(spell);
  spell->AutoDestroy = false;
  Frame();
  Seconds(0.2f);
  // About 0.2 s into a half-second flight. The arrow lands at travel end, so the first run has not
  // landed yet, and the new run must neither cancel it nor take over its end: two ends and two
  // landings are expected.
  spell->Activate(startSlot, otherSlot);
  Seconds(1.0f);
  EXPECT_EQ(Count("ended"), 2);
  EXPECT_EQ(LandedSlots(), (std::vector<int>{1, 1}));
}

TEST_F(SpellEffectBaseTest, CreationFailuresAreLoggedAndLeaveNothing) {
  int created = 0;
  EventSpellEffectCreated::Subcribe(
      EventSpellEffectCreated::Handler([&](void*, EventSpellEffectCreated&) { ++created; }));
  CardLogic* card = MakeCard({1});

  EXPECT_EQ(SpellEffectBase::Create(nullptr, "X", startSlot, destSlot, caster, card, false), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Error, "SpellEffectBase - effect type was null or not found for card Test Card"),
            1);

  // A factory that is valid but returns no component. Here the failure comes after the spell's
  // object has been named, so the test also checks that no object of that name stays in the scene.
  const SpellEffectBase::Type makesNothing = [](engine::GameObject*) -> SpellEffectBase* { return nullptr; };
  EXPECT_EQ(SpellEffectBase::Create(&makesNothing, "SpellEffect_Broken", startSlot, destSlot, caster, card, false),
            nullptr);
  EXPECT_EQ(Logged(engine::LogType::Error, "SpellEffect_Broken was not a type of SpellEffectBase"), 1);
  Frame();
  EXPECT_EQ(engine::GameObject::Find("SpellEffect_Broken"), nullptr);
  // Neither failed call may announce a spell, as listeners would be told of one that does not
  // exist.
  EXPECT_EQ(created, 0);

  // Without a start slot the spell still runs, from where its object was made.
  SpellEffectBase* spell = SpellEffectBase::Create("SpellEffect_Instant", nullptr, destSlot, caster, card, false);
  ASSERT_TRUE(spell);
  // Checked before any frame has run: the created event is raised inside Create, not when the
  // spell starts.
  EXPECT_EQ(created, 1);
  Frame();
  EXPECT_EQ(Count("ended"), 1);
}

TEST_F(SpellEffectBaseTest, AnInstantSpellEndsAndIsAnnounced) {
  CardLogic* card = MakeCard({1});
  SpellEffectBase* ended = nullptr;
  EventSpellEffectEnded::Subcribe(
      EventSpellEffectEnded::Handler([&](void*, EventSpellEffectEnded& e) { ended = e.SpellEffect; }));

  SpellEffectBase* spell = SpellEffectBase::Create("SpellEffect_Instant", startSlot, destSlot, caster, card, true);
  ASSERT_TRUE(spell);
  EXPECT_TRUE(spell->AutoDestroy);
  Frame();
  // The pointers are compared and not followed, because a spell with AutoDestroy on is on its way
  // out once it has ended.
  EXPECT_EQ(ended, spell);
  EXPECT_EQ(LandedSlots(), (std::vector<int>{1}));
}

// An area card's first effect reaches the destination and both its row neighbours.
TEST_F(SpellEffectBaseTest, TravelToAllTargetsEndsWithTheVisualAimedAtTheDestination) {
  asset->TravelingTemplate = "TestTravel";
  asset->TravelToAllTargets = true;
  CardLogic* card = MakeCard({1});
  card->effect->AffectedTargets = AffectedTargets::AOE;
  SpellEffectBase::Create("SpellEffect_Arrow", startSlot, destSlot, caster, card, false);
  Frame();
  Frame();
  // One travel visual for each target: the destination and its two row neighbours.
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<FXShoot>().size(), 3u);
  Seconds(0.8f);
  // Three visuals fly, yet effect slot 1 lands once. Reaching several targets is the effect's own
  // work, which is why there are three hit events below for a single landing.
  EXPECT_EQ(LandedSlots(), (std::vector<int>{1}));
  EXPECT_EQ(Count("ended"), 1);
  // One hit per target slot, in target order.
  EXPECT_EQ(Count("hit Other"), 1);
  EXPECT_EQ(Count("hit Target"), 1);
  EXPECT_EQ(Count("hit Caster"), 1);
}

TEST_F(SpellEffectBaseTest, TestingSpeedsTheFlightUpThenSlowsIt) {
  asset->TravelingTemplate = "TestSlowTravel";
  SpellEffectBase::Create("SpellEffect_Testing", startSlot, destSlot, caster, MakeCard({1}), false);
  Frame();
  Frame();
  FXShoot* flight = nullptr;
  // The travel template is the only one set, so whichever FXShoot is found is the flight.
  for (FXShoot* fx : engine::GameObject::FindObjectsOfType<FXShoot>()) flight = fx;
  ASSERT_TRUE(flight);
  // The handle is kept so that the same tween's speed can be read through the whole flight.
  engine::Tween tween = flight->CurrentTween();
  ASSERT_TRUE(tween.IsActive());
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(tween.timeScale(), 1.0f);
  float fastest = 0;
  // Steps frame by frame and keeps the maximum, because the peak is passing and a single reading
  // after the wait could miss it. The wide tolerance allows for a peak that falls between two
  // frames.
  for (float t = 0; t < 1.5f; t += DT) {
    Frame();
    fastest = std::max(fastest, tween.timeScale());
  }
  EXPECT_NEAR(fastest, 10.0f, 0.5f);
  Seconds(0.6f);
  // By now, about 2.9 s in, the speed has dropped from its peak near 10 to a quarter of normal and
  // stays there.
  EXPECT_NEAR(tween.timeScale(), 0.25f, 0.01f);
  EXPECT_TRUE(Stage::landings.empty());
}

TEST_F(SpellEffectBaseTest, ABreakerEndsTheCombosOfItsTargetsAtTheEnd) {
  // The area cast below also reaches the caster, who gets no HeroCombos. Three targets with two
  // combo holders give the expected two closes, and a target without the component must be passed
  // over.
  for (StageCharacter* c : {target, other}) c->engine::Component::gameObject()->AddComponent<HeroCombos>();
  std::vector<ICharacter*> closed;
  EventComboClosed::Subcribe(EventComboClosed::Handler([&](void*, EventComboClosed& e) {
    closed.push_back(e.Character);
    Stage::events.push_back("combo closed");
  }));
  for (bool breaker : {false, true}) {
    SCOPED_TRACE(breaker ? "breaker" : "no breaker");
    closed.clear();
    Stage::events.clear();
    CardLogic* card = MakeCard({1}, breaker);
    card->effect->AffectedTargets = AffectedTargets::AOE;  // the destination and its neighbours
    SpellEffectBase::Create("SpellEffect_Instant", startSlot, destSlot, caster, card, false);
    Frame();
    EXPECT_EQ(Count("ended"), 1);
    if (breaker) {
      EXPECT_EQ(closed.size(), 2u) << "one close for each target with a combo";
      EXPECT_EQ(Stage::events.back(), "ended") << "the combos close before the end is announced";
    } else {
      EXPECT_TRUE(closed.empty());
    }
  }
  // The listener holds references to closed, a local of this test, so it has to be removed before
  // the test returns.
  EventComboClosed::ClearSubcribers();
}

// The combo's extra impact visuals go to every slot of the destination's kind and to its row
// neighbours, as the shared board names them.
TEST_F(SpellEffectBaseTest, ComboImpactVisualsShowOnlyWhileTheCardsComboIsActive) {
  asset->ImpactTemplate = "TestImpact";
  // Both flags stay on in both passes, so ComboActive on the card is the one thing that differs
  // between 1 visual and 5.
  asset->ImpactAllTargetsOnCombo = true;
  asset->ImpactSplashTargetsOnCombo = true;
  auto impactVisuals = [] {
    int n = 0;
    // Adds one for each object whose name starts with TestImpact and whose visual has not
    // finished, so visuals that are done but still in the scene are not counted.
    for (FXShoot* fx : engine::GameObject::FindObjectsOfType<FXShoot>())
      n += fx->gameObject()->name.rfind("TestImpact", 0) == 0 && !fx->IsFinished();
    return n;
  };
  for (bool combo : {false, true}) {
    SCOPED_TRACE(combo ? "combo active" : "no combo");
    CardLogic* card = MakeCard({1});
    card->ComboActive = combo;
    SpellEffectBase::Create("SpellEffect_Instant", startSlot, destSlot, caster, card, false);
    Frame();
    // The main visual, plus the two other slots of the destination's kind and its two row
    // neighbours.
    EXPECT_EQ(impactVisuals(), combo ? 5 : 1);
    // Lets this pass's impact visuals finish, so that the next pass counts its own alone.
    Seconds(1.5f);
  }
}

TEST_F(SpellEffectBaseTest, TheLingeringVisualFollowsTheTargetOrTheCaster) {
  // A visual that never arrives holds the spell in its linger phase, so CurrentFX is still there
  // to be inspected after the frame.
  asset->LingeringTemplate = "TestStuck";
  struct Case {
    bool toTarget, toSelf;
    const char* parent;
  };
  // The last row sets both flags and expects the caster, so sticking to self wins over sticking to
  // the target. An empty name stands for a visual with no parent.
  const Case cases[] = {{false, false, ""}, {true, false, "Target"}, {false, true, "Caster"}, {true, true, "Caster"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    asset->LingeringStickToTarget = c.toTarget;
    asset->LingeringStickToSelf = c.toSelf;
    SpellEffectBase* spell =
        SpellEffectBase::Create("SpellEffect_Instant", startSlot, destSlot, caster, MakeCard({1}), false);
    Frame();
    ASSERT_TRUE(spell->CurrentFX());
    engine::Transform* parent = spell->CurrentFX()->transform()->parent();
    EXPECT_EQ(parent ? parent->gameObject()->name : std::string(), c.parent);
    // The stuck visual would keep this spell waiting until the time limit, so it is removed by
    // hand before the next case casts.
    engine::Destroy(spell->gameObject());
    Frame();
  }
}

// A bank with one sound per phase, in a content folder of the test's own.
// clang-format off
class SpellSoundTest : public SpellStageTest {
 public:
  engine::ApplicationOptions AppOptions() override {
    contentDir = test_support::FreshContentDir("shardlane_spell_sounds");
    // Three seconds outlast the whole test of about 1.4 s, so sounds begun in earlier phases are
    // still playing when the voices are counted at the end.
    test_support::WriteContentFile(contentDir, "Audio/hum.wav", SilentWav(3));
    test_support::WriteContentFile(contentDir, "Audio/banks.json", R"({"events": [
      {"path": "event:/SFX/test/fire", "file": "Audio/hum.wav"},
      {"path": "event:/SFX/test/travel", "file": "Audio/hum.wav"},
      {"path": "event:/SFX/test/impact", "file": "Audio/hum.wav"}]})");
    return test_support::ContentAppOptions(contentDir);
  }
  std::filesystem::path contentDir;

  // A mono 8-bit 8 kHz wave file of silence lasting `seconds`.
  static std::string SilentWav(int seconds) {
    // One byte per sample and one channel, so the data size is rate times seconds: 8000 * 3 =
    // 24000 bytes.
    const uint32_t rate = 8000, bytes = rate * static_cast<uint32_t>(seconds);
    std::string w;
    // Writes the low byte first, as the wave format requires, whatever the byte order of the
    // machine. 24000 is 0x5DC0 and goes out as C0 5D 00 00.
    auto u32 = [&w](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    // clang-format on
    auto u16 = [&w](uint16_t v) {
      for (int i = 0; i < 2; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    w += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk with its
    // header, and 8 of data header, which makes 36, plus the samples. Three seconds give 24036.
    u32(36 + bytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate);  // bytes per second
    u16(1);     // block align
    u16(8);     // bits per sample
    w += "data";
    u32(bytes);
    // 8-bit wave samples are unsigned with their midpoint at 0x80, so this value is silence; zero
    // bytes would be the lowest level.
    w.append(bytes, static_cast<char>(0x80));
    return w;
  }
};

TEST_F(SpellSoundTest, EachPhasePlaysItsSoundOnItsVisual) {
  asset->FiringTemplate = "TestFire";
  asset->TravelingTemplate = "TestTravel";
  asset->ImpactTemplate = "TestImpact";
  asset->FiringEvent = "event:/SFX/test/fire";
  asset->TravelingEvent = "event:/SFX/test/travel";
  asset->ImpactEvent = "event:/SFX/test/impact";
  asset->LingeringTemplate = "TestLinger";  // no lingering sound: nothing plays for it
  SpellEffectBase::Create("SpellEffect_Instant", startSlot, destSlot, caster, MakeCard({1}), false);
  Frame();
  EXPECT_EQ(engine::Audio::PlayingCount("event:/SFX/test/fire"), 1);
  // The travel sound must wait for its own phase and not start along with the cast.
  EXPECT_EQ(engine::Audio::PlayingCount("event:/SFX/test/travel"), 0);
  Seconds(0.75f);  // the fire visual has arrived; the travel visual is on its way
  ASSERT_EQ(engine::Audio::PlayingCount("event:/SFX/test/travel"), 1);
  for (const engine::AudioVoice& v : engine::Audio::Voices())
    if (v.path == "event:/SFX/test/travel") {
      // The bounds are strict: a voice still at x = -3 or already at 3 fails, so its position has
      // to have moved with the visual.
      EXPECT_GT(v.position.x, -3.0f) << "the sound follows the travelling visual";
      EXPECT_LT(v.position.x, 3.0f);
    }
  Seconds(0.6f);
  // About 1.35 s in: travel ended near 1.0 and the impact visual is on its way until 1.5.
  EXPECT_EQ(engine::Audio::PlayingCount("event:/SFX/test/impact"), 1);
  int voices = 0;
  for (const engine::AudioVoice& v : engine::Audio::Voices()) voices += v.path.rfind("event:/SFX/test/", 0) == 0;
  // Fire, travel and impact, one voice each. The end of a phase does not cut its sound short, and
  // no sound was started twice.
  EXPECT_EQ(voices, 3);
}

}  // namespace
}  // namespace spells_test
