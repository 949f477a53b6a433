/*
 * Checks when coroutines started on a component begin, resume, stop and get freed, by stepping the
 * engine one 0.1-second frame at a time. A test starts a routine through a Host, calls Step, then
 * compares either the log written by Note and emptied by Take, or counters the routine writes
 * through pointers. A global count of Guard objects shows whether coroutine frames are still
 * alive, so a stopped routine can be told from one that was also destroyed. Since the log keeps
 * growing until it is taken, a test calls Take to drop entries it does not mean to compare.
 */
#include <stdexcept>

#include "core_fixture.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace coretest;
using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;

namespace {

// Lets a test hook the Update and LateUpdate phases without a class of its own. With nothing
// assigned it writes nothing to the log, so tests that leave the callbacks alone see just the
// notes of their routines.
class Host : public engine::Component {
 public:
  std::function<void()> onUpdate, onLate;

 protected:
  void Update() override {
    // Calling an empty std::function throws std::bad_function_call, hence the test before the
    // call.
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (onLate) onLate();
  }
};

// Counts live coroutine frames: a frame destroyed cleanly takes its guard with it.
int g_liveGuards = 0;
// Declared as a local at the top of a coroutine, it is built when the body first runs and
// destroyed when the body ends or its suspended frame is destroyed. A routine whose body was never
// entered therefore does not count.
struct Guard {
  Guard() { ++g_liveGuards; }
  ~Guard() { --g_liveGuards; }
  // Deleting the copy constructor also keeps an implicit move from being declared, so one guard
  // cannot be counted down twice.
  Guard(const Guard&) = delete;
};

class RoutineTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The count is global and outlives a test, so it starts from zero here; the tests compare it
    // with absolute numbers.
    g_liveGuards = 0;
    // The refusal and throw tests look for this name in the logged errors.
    go = GameObject::Create("Runner");
    host = go->AddComponent<Host>();
  }
  GameObject* go = nullptr;
  Host* host = nullptr;
};

// Has no end of its own: it counts once when started and once per frame it is resumed in, so n
// frames give n + 1. Whoever starts it must stop it, or its owner, while the counter still exists.
Routine Ticker(int* count) {
  Guard g;
  while (true) {
    ++*count;
    co_await engine::NextFrame{};
  }
}

TEST_F(RoutineTest, WaitsFollowScaledOrRealTime) {
  struct Case {
    float scale;
    bool realtime;
    float seconds;
    int frame;  // frame (dt 0.1) in which the routine resumes; -1: not within 50 frames
  };
  // Scaled waits add up dt times scale: 0.6 s at scale 0.3 gains 0.03 a frame and ends in frame
  // 20. At scale 0 a scaled wait gains nothing, while a realtime wait of 0.5 s still ends in frame
  // 5.
  const Case cases[] = {
      {1.0f, false, 1.0f, 10}, {0.3f, false, 0.6f, 20}, {0.0f, false, 0.5f, -1},
      {1.0f, true, 1.0f, 10},  {0.3f, true, 1.0f, 10},  {0.0f, true, 0.5f, 5},
  };
  for (const Case& k : cases) {
    engine::Time::SetTimeScale(k.scale);
    uint64_t start = engine::Time::frameCount();
    int resumedAt = -1;
    // Values come in as parameters because a coroutine copies those into its frame; a lambda's
    // captures stay in the closure object, which the frame does not keep alive.
    auto body = [](Case k, uint64_t start, int* out) -> Routine {
      if (k.realtime) co_await engine::SecondsRealtime{k.seconds};
      else co_await engine::Seconds{k.seconds};
      *out = static_cast<int>(engine::Time::frameCount() - start);
    };
    RoutineHandle h = host->StartCoroutine(body(k, start, &resumedAt));
    for (int i = 0; i < 50 && h.running(); ++i) Step();
    EXPECT_EQ(resumedAt, k.frame) << "scale " << k.scale << (k.realtime ? " realtime " : " scaled ") << k.seconds;
    // The scale-0 scaled case is still waiting after 50 frames; left running, it would go on under
    // the next case's time scale and write to a variable that has gone.
    h.Stop();
  }
}

TEST_F(RoutineTest, ClockUnderTimeScale) {
  engine::Time::SetTimeScale(0.3f);
  Step(10);
  EXPECT_NEAR(engine::Time::deltaTime(), 0.03f, 1e-6);
  EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 0.1f, 1e-6);
  EXPECT_NEAR(engine::Time::time(), 0.3f, 1e-5);
  EXPECT_NEAR(engine::Time::unscaledTime(), 1.0f, 1e-5);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 1.0f, 1e-5);
  EXPECT_EQ(engine::Time::frameCount(), 10u);
  // At scale 0 the scaled clock stands at 0.3 while five more frames take the unscaled one from
  // 1.0 to 1.5.
  engine::Time::SetTimeScale(0);
  Step(5);
  EXPECT_NEAR(engine::Time::time(), 0.3f, 1e-5);
  EXPECT_NEAR(engine::Time::unscaledTime(), 1.5f, 1e-5);
  // A negative scale is not kept: time must not run backwards, and the scale reads 0.
  engine::Time::SetTimeScale(-2);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitsResumeInFramePhases) {
  bool flag = false, keepGoing = true;
  host->onUpdate = [] { Note("Update"); };
  host->onLate = [] { Note("LateUpdate"); };
  auto body = [](bool* flag, bool* keepGoing) -> Routine {
    Note("r:first");
    co_await engine::EndOfFrame{};
    Note("r:endOfFrame");
    co_await engine::NextFrame{};
    Note("r:nextFrame");
    co_await engine::Until{[flag] { return *flag; }};
    Note("r:until");
    co_await engine::While{[keepGoing] { return *keepGoing; }};
    Note("r:while");
  };
  Step();
  Take();
  // The first step runs inside StartCoroutine, so its note is there before any frame is stepped.
  RoutineHandle h = host->StartCoroutine(body(&flag, &keepGoing));
  EXPECT_EQ(Take(), (Events{"r:first"}));
  EXPECT_TRUE(h.running());
  Step();
  // Started between frames, the routine's end-of-frame wait is met by the next frame, after
  // LateUpdate. The NextFrame wait it then begins belongs to the frame after, where it resumes
  // between Update and LateUpdate.
  EXPECT_EQ(Take(), (Events{"Update", "LateUpdate", "r:endOfFrame"}));
  Step();
  EXPECT_EQ(Take(), (Events{"Update", "r:nextFrame", "LateUpdate"}));
  // Three frames with the flag still false; the routine stays in its Until wait, and the phase
  // notes are dropped.
  Step(3);
  Take();
  flag = true;
  Step();
  EXPECT_EQ(Take(), (Events{"Update", "r:until", "LateUpdate"}));
  // The While wait began in the frame before and its condition still holds, so this frame shows
  // the two phases alone.
  Step();
  EXPECT_EQ(Take(), (Events{"Update", "LateUpdate"}));
  keepGoing = false;
  Step();
  EXPECT_EQ(Take(), (Events{"Update", "r:while", "LateUpdate"}));
  EXPECT_FALSE(h.running());
}

// Waits framesFirst frames, then for the end of the frame, noting its name when that comes.
Routine AtEndOfFrame(const char* name, int framesFirst) {
  for (int i = 0; i < framesFirst; ++i) co_await engine::NextFrame{};
  co_await engine::EndOfFrame{};
  Note(name);
}

// The routines waiting on the end of a frame resume in the order they were started, whichever of
// them began its wait first.
TEST_F(RoutineTest, EndOfFrameWaitsResumeInTheOrderTheRoutinesStarted) {
  struct Case {
    const char* what;
    int firstWaits, secondWaits;  // frames each waits before its end-of-frame wait
  };
  // With waits 1 and 0, the second routine is already waiting on the end of the frame when
  // StartCoroutine returns, while the first gets there midway through the stepped frame. One Step
  // is enough in each case, because a NextFrame wait resumes early enough to catch the end of that
  // same frame.
  for (const Case& c : {Case{"the waits begin in start order", 1, 1}, Case{"the later routine waits first", 1, 0},
                        Case{"both wait from their first step", 0, 0}}) {
    SCOPED_TRACE(c.what);
    Take();
    host->StartCoroutine(AtEndOfFrame("first", c.firstWaits));
    host->StartCoroutine(AtEndOfFrame("second", c.secondWaits));
    Step();
    EXPECT_EQ(Take(), (Events{"first", "second"}));
  }
}

// With frames at 0 the loop is skipped and the routine ends without suspending, which is how
// Middle gets a child that finishes at once.
Routine Child(const char* name, int frames) {
  Guard g;
  Note(std::string(name) + ":begin");
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
  Note(std::string(name) + ":end");
}

Routine Middle() {
  Guard g;
  Note("m:begin");
  co_await Child("inner", 1);
  Note("m:after-inner");
  co_await Child("instant", 0);  // finishes without waiting: no frame is lost
  Note("m:end");
}

TEST_F(RoutineTest, NestedAwaitsRunChildrenToTheirEnd) {
  auto outer = []() -> Routine {
    Guard g;
    Note("o:begin");
    co_await Middle();
    Note("o:after-middle");
    Routine later = Child("lvalue", 2);
    co_await later;
    Note("o:end");
  };
  RoutineHandle h = host->StartCoroutine(outer());
  EXPECT_EQ(Take(), (Events{"o:begin", "m:begin", "inner:begin"}));
  // The outer routine, Middle and the inner child are each suspended with a guard of their own.
  EXPECT_EQ(g_liveGuards, 3);
  Step();
  // One frame carries the chain from the inner child's end through both parents to the next real
  // wait. The child "lvalue" then waits two frames, so the next Step logs nothing and the one
  // after ends it.
  EXPECT_EQ(Take(), (Events{"inner:end", "m:after-inner", "instant:begin", "instant:end", "m:end", "o:after-middle",
                            "lvalue:begin"}));
  Step();
  EXPECT_TRUE(Take().empty());
  Step();
  EXPECT_EQ(Take(), (Events{"lvalue:end", "o:end"}));
  EXPECT_FALSE(h.running());
  EXPECT_EQ(g_liveGuards, 0);

  // Stopping the outer routine stops and frees the whole chain.
  RoutineHandle h2 = host->StartCoroutine(outer());
  EXPECT_EQ(g_liveGuards, 3);
  h2.Stop();
  EXPECT_FALSE(h2.running());
  EXPECT_EQ(g_liveGuards, 0);
  Take();
  Step(3);
  EXPECT_TRUE(Take().empty());

  // Awaiting a routine started on its own.
  int ticks = 0;
  const int start = static_cast<int>(engine::Time::frameCount());
  // The worker is started before the waiter and so runs before it in a frame. It ends in frame
  // start + 2, and the waiter, reached later in that frame, sees it ended without losing another.
  RoutineHandle worker = host->StartCoroutine(Child("worker", 2));
  auto waiter = [](RoutineHandle w, int* ticks) -> Routine {
    co_await w;
    *ticks = static_cast<int>(engine::Time::frameCount());
  };
  host->StartCoroutine(waiter(worker, &ticks));
  Step(4);
  EXPECT_EQ(ticks, start + 2) << "resumes in the frame the worker ended in, which ran first";
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponentAndByHandle) {
  struct Case {
    const char* how;
    std::function<void(Host*, RoutineHandle&)> stop;
  };
  const Case cases[] = {
      {"handle", [](Host*, RoutineHandle& h) { h.Stop(); }},
      {"StopCoroutine", [](Host* c, RoutineHandle& h) { c->StopCoroutine(h); }},
      {"StopAllCoroutines", [](Host* c, RoutineHandle&) { c->StopAllCoroutines(); }},
      {"disable", [](Host* c, RoutineHandle&) { c->SetEnabled(false); }},
      {"deactivate object", [](Host* c, RoutineHandle&) { c->gameObject()->SetActive(false); }},
      {"deactivate parent", [](Host* c, RoutineHandle&) { c->transform()->parent()->gameObject()->SetActive(false); }},
      {"destroy component", [](Host* c, RoutineHandle&) { engine::Destroy(c); }},
      {"destroy object", [](Host* c, RoutineHandle&) { engine::Destroy(c->gameObject()); }},
      {"destroy parent", [](Host* c, RoutineHandle&) { engine::Destroy(c->transform()->parent()->gameObject()); }},
      {"destroy immediate", [](Host* c, RoutineHandle&) { engine::DestroyImmediate(c->gameObject()); }},
  };
  for (const Case& k : cases) {
    GameObject* parent = GameObject::Create("Parent");
    // Some cases destroy the parent themselves, so the cleanup below asks this reference whether
    // it is still there; a raw pointer could not tell.
    engine::Ref<GameObject> parentRef = parent;
    GameObject* obj = GameObject::Create("Obj", parent->transform());
    Host* c = obj->AddComponent<Host>();
    int count = 0;
    RoutineHandle h = c->StartCoroutine(Ticker(&count));
    RoutineHandle other = host->StartCoroutine(Ticker(&count));  // on another component: unaffected
    Step(2);
    // Both tickers add to the same counter: two first steps plus two frames of two make 6. With
    // one stopped, three more frames add 3 and give 9.
    EXPECT_EQ(count, 6) << k.how;
    k.stop(c, h);
    // No frame is stepped between the stop and these checks, so even the deferred Destroy must end
    // the routine during the call.
    EXPECT_FALSE(h.running()) << k.how;
    EXPECT_TRUE(other.running()) << k.how;
    EXPECT_EQ(g_liveGuards, 1) << k.how << ": the stopped frame is freed at once";
    Step(3);
    EXPECT_EQ(count, 9) << k.how;
    other.Stop();
    if (parentRef) engine::DestroyImmediate(parentRef.get());
    Step();
    EXPECT_EQ(g_liveGuards, 0) << k.how;
  }
}

// The frame loop checks a routine's owner again only after the scene's shape changed; a
// component switched off inside a template builder, before it woke, has its routines stopped by
// that check alone (no OnDisable runs for it), and so does one switched off a frame after it ran.
TEST_F(RoutineTest, RoutineStopsWhenItsOwnerGoesOffWithoutADisable) {
  int built = 0, later = 0;
  Host* lateHost = nullptr;
  engine::Templates::Register("OffInBuilder", [&] {
    GameObject* root = GameObject::Create("Built");
    Host* h = root->AddComponent<Host>();
    // The first step runs even inside the builder, which makes built 1; it must stay there, since
    // the owner is switched off on the next line.
    h->StartCoroutine(Ticker(&built));
    h->SetEnabled(false);
    GameObject* second = GameObject::Create("Second", root->transform());
    lateHost = second->AddComponent<Host>();
    return root;
  });
  GameObject* root = engine::Instantiate("OffInBuilder");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(built, 1);
  lateHost->StartCoroutine(Ticker(&later));
  Step(2);
  EXPECT_EQ(built, 1) << "a routine of a disabled component went on";
  // One count at the start and one for each of the two frames.
  EXPECT_EQ(later, 3);
  // Nothing changes for a while (the check is skipped), then the object goes off.
  Step(3);
  EXPECT_EQ(later, 6);
  lateHost->gameObject()->SetActive(false);
  Step(2);
  EXPECT_EQ(later, 6);
  EXPECT_EQ(g_liveGuards, 0);
}

TEST_F(RoutineTest, RoutineThatDestroysOrStopsItself) {
  auto selfDestroy = [](Host* h, bool* after) -> Routine {
    Guard g;
    co_await engine::NextFrame{};
    // Destroy is called from within the routine's own running frame, so that frame cannot be freed
    // yet; it has to last until the body next suspends.
    engine::Destroy(h->gameObject());
    *after = true;  // runs on to its next wait, then is never resumed
    co_await engine::NextFrame{};
    ADD_FAILURE() << "resumed after its object was destroyed";
  };
  bool after = false;
  RoutineHandle h = host->StartCoroutine(selfDestroy(host, &after));
  Step(3);
  EXPECT_TRUE(after);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(g_liveGuards, 0);

  GameObject* g2 = GameObject::Create("Stopper");
  Host* h2 = g2->AddComponent<Host>();
  auto selfStop = [](Host* h) -> Routine {
    Guard g;
    // This runs during the first step, before StartCoroutine has returned a handle. The body still
    // goes on to its next wait, and by the time the caller has the handle the routine is stopped
    // and its frame freed.
    h->StopAllCoroutines();
    Note("continued");
    co_await engine::NextFrame{};
    ADD_FAILURE() << "resumed after StopAllCoroutines";
  };
  RoutineHandle s = h2->StartCoroutine(selfStop(h2));
  EXPECT_EQ(Take(), (Events{"continued"}));
  EXPECT_FALSE(s.running());
  EXPECT_EQ(g_liveGuards, 0);
  Step(2);
}

TEST_F(RoutineTest, InactiveComponentRefusesRoutinesAndThrowingRoutinesStop) {
  go->SetActive(false);
  bool ran = false;
  auto body = [](bool* ran) -> Routine {
    *ran = true;
    co_return;
  };
  // Calling the coroutine only creates it; its body waits for StartCoroutine to run it. Being
  // refused, it leaves ran false and gives back an empty handle.
  RoutineHandle h = host->StartCoroutine(body(&ran));
  EXPECT_FALSE(h);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(ErrorContains("Runner", "inactive"));
  go->SetActive(true);

  auto thrower = []() -> Routine {
    Guard g;
    co_await engine::NextFrame{};
    throw std::runtime_error("routine broke");
  };
  // The child is taken by value and moved into the await. When it throws, the parent ends too, and
  // the guard count at the end shows that both frames were freed.
  auto nestedThrower = [](Routine inner) -> Routine {
    Guard g;
    co_await std::move(inner);
    ADD_FAILURE() << "the parent went on after its child threw";
  };
  int count = 0;
  RoutineHandle a = host->StartCoroutine(thrower());
  RoutineHandle b = host->StartCoroutine(nestedThrower(thrower()));
  // An ordinary routine started after the two that throw, to show that their errors do not keep
  // the others from running.
  RoutineHandle c = host->StartCoroutine(Ticker(&count));
  Step(2);
  EXPECT_FALSE(a.running());
  EXPECT_FALSE(b.running());
  EXPECT_TRUE(c.running());
  EXPECT_TRUE(ErrorContains("Runner", "routine broke"));
  c.Stop();
  EXPECT_EQ(g_liveGuards, 0);
}

}  // namespace

namespace {

// Conditions whose captures are too large to sit inside std::function itself live on the heap;
// each is freed exactly once, whether the wait ends or the routine is stopped during it. A
// condition that captures a value with a destructor is named before the co_await.
TEST_F(RoutineTest, ConditionsWithLargeCapturesAreFreedOnce) {
  for (bool stopWhileWaiting : {false, true}) {
    struct Flags {
      bool until = false, keepWaiting = true;
    } flags;
    int one = 1, two = 2;
    auto body = [](Flags* f, int* a, int* b, std::string tag) -> Routine {
      Guard g;
      // One is less than two throughout, so the flag alone decides; the two pointers are there to
      // enlarge the capture.
      co_await engine::Until{[f, a, b] { return f->until && *a < *b; }};
      Note("until");
      engine::While holding{[f, tag] { return f->keepWaiting && !tag.empty(); }};
      co_await holding;
      Note("while");
    };
    RoutineHandle h = host->StartCoroutine(body(&flags, &one, &two, "a tag long enough to live on the heap"));
    Step();
    // Stopping here ends the routine inside the Until wait, so neither note is written and the
    // While condition is not yet built. The other branch passes one wait per frame.
    if (stopWhileWaiting) {
      h.Stop();
    } else {
      flags.until = true;
      Step();
      flags.keepWaiting = false;
      Step();
    }
    EXPECT_EQ(Take(), stopWhileWaiting ? Events{} : (Events{"until", "while"})) << stopWhileWaiting;
    EXPECT_FALSE(h.running());
    EXPECT_EQ(g_liveGuards, 0);
  }
}

// A wait condition may end its own routine: by stopping it, by disabling or destroying its
// component. The condition's captures must stay readable until it returns.
TEST_F(RoutineTest, WaitConditionThatEndsItsOwnRoutine) {
  struct Case {
    const char* how;
    void (*end)(Host*);
  };
  const Case cases[] = {
      {"StopAllCoroutines", [](Host* h) { h->StopAllCoroutines(); }},
      {"disable", [](Host* h) { h->SetEnabled(false); }},
      {"destroy component", [](Host* h) { engine::Destroy(h); }},
      {"destroy object", [](Host* h) { engine::Destroy(h->gameObject()); }},
  };
  for (const Case& k : cases) {
    Host* h = GameObject::Create("Waiter")->AddComponent<Host>();
    int polls = 0;
    auto body = [](Host* h, void (*end)(Host*), int* polls) -> Routine {
      Guard g;
      // The condition returns true after ending its routine, so the wait counts as met and yet the
      // body must not resume. Freeing the frame during the call would destroy the captures that
      // the return line still reads.
      co_await engine::Until{[h, end, polls] {
        end(h);
        return ++*polls > 0;  // reads a capture after its routine was ended
      }};
      ADD_FAILURE() << "resumed after its wait condition ended it";
    };
    RoutineHandle r = h->StartCoroutine(body(h, k.end, &polls));
    Step();
    EXPECT_EQ(polls, 1) << k.how;
    EXPECT_FALSE(r.running()) << k.how;
    EXPECT_EQ(g_liveGuards, 0) << k.how << ": the ended frame is freed";
    // A further frame must not poll the ended condition again, so the count stays at 1.
    Step();
    EXPECT_EQ(polls, 1) << k.how;
  }
}

}  // namespace
