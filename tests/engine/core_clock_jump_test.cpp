// The headless clock's jump (Application::Advance): frames in which only routines' timed waits,
// tweens and delayed destroys count down are passed over, and what wakes after them sees the
// same frame, game time, deltaTime and values as stepping every frame shows it.

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "support/jump_pacer.h"

using namespace coretest;
using engine::GameObject;
using engine::Routine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// One line of what a woken piece saw: the frame, the game time and deltaTime (exactly, in hex),
// and a value it read.
void Saw(const std::string& who, float value = 0) {
  char line[160];
  std::snprintf(line, sizeof line, "%" PRIu64 " %a %a %a %s %a", engine::Time::frameCount(),
                static_cast<double>(engine::Time::time()), static_cast<double>(engine::Time::deltaTime()),
                static_cast<double>(engine::Time::unscaledTime()), who.c_str(), static_cast<double>(value));
  Note(line);
}

class Host : public engine::Component {
 public:
  // Whether this host's Update has something to do on the next frame.
  bool busy = false;
  int updates = 0;

 protected:
  void Update() override { ++updates; }
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override { return busy ? 0 : coming.frames; }
};

class Doomed : public engine::Component {
 protected:
  void OnDestroy() override { Saw("destroyed"); }
};

// Waits each of the waits in turn, noting each wake with the host's x.
Routine Waits(engine::Transform* t, std::vector<float> waits, bool realtime, std::string name) {
  for (float w : waits) {
    if (realtime) co_await engine::SecondsRealtime{w};
    else co_await engine::Seconds{w};
    Saw(name, t->localPosition().x);
  }
}

// Waits each of the waits in turn, noting at each wake where the transform stands, is turned and
// scaled, and the value v.
float g_value = 0;
Routine Looks(engine::Transform* t, std::vector<float> waits) {
  for (float w : waits) {
    co_await engine::Seconds{w};
    const engine::Vector3 at = t->localPosition(), turn = t->localRotation().eulerAngles(), size = t->localScale();
    for (float v : {at.x, at.y, at.z, turn.z, size.x, size.y, g_value}) Saw("look", v);
  }
}

// Waits each count of frames in turn, noting the wake and the end of its frame.
Routine CountFrames(std::vector<uint32_t> counts, std::string name) {
  for (uint32_t n : counts) {
    co_await engine::Frames{n};
    Saw(name);
    co_await engine::EndOfFrame{};
    Saw(name + " frame ends");
  }
}

// Set by one routine, waited on by another (a condition on what code sets).
bool g_flag = false;

Routine SetFlagAfter(float seconds) {
  co_await engine::Seconds{seconds};
  g_flag = true;
  Saw("flag set");
}

Routine AwaitFlag(float limit, std::string name) {
  engine::UntilSet set{[] { return g_flag; }, limit};
  co_await set;
  Saw(name, g_flag ? 1.0f : 0.0f);
}

// A sequence of moves, turns and scales whose parts raise no callback, the sequence one at its
// end, read in the middle and after it.
void StartParts(GameObject* go, engine::Component* host) {
  engine::Transform* t = go->transform();
  engine::tween::NewSequence()
      .Append(engine::tween::PunchScale(t, {0.4f, 0.4f, 0.4f}, 0.13f, 2, 0.5f))
      .Append(engine::tween::LocalMoveX(t, 4.0f, 0.11f).SetLoops(2, engine::LoopType::Yoyo))
      .Join(engine::tween::LocalMoveY(t, 2.0f, 0.29f).SetEase(engine::Ease::InOutSine))
      .Insert(0.2f, engine::tween::LocalRotate(t, {0, 0, -30}, 0.23f))
      .Insert(0.21f, engine::tween::Scale(t, 0.4f, 0.17f))
      .Append(engine::tween::LocalMoveX(t, -1.0f, 0.3f))
      .SetTarget(go)
      .OnComplete([t] { Saw("sequence done", t->localPosition().x); });
  host->StartCoroutine(Looks(t, {0.3f, 0.2f, 0.6f}));
}

struct Scenario {
  const char* name;
  std::function<void(GameObject* go, Host* host)> setUp;
  int frames;         // frames of dt the scenario runs
  bool jumps;         // whether the clock passes over any of them
  bool drawn = true;  // false: a run that draws no picture
};

class ClockJumpTest : public CoreTest {
 protected:
  struct Run {
    std::vector<std::string> seen;
    uint64_t frame = 0, jumped = 0;
    double time = 0, unscaled = 0;
    float x = 0;
    int updates = 0;
  };

  // The scenario in a fresh application, each frame stepped or the quiet ones jumped.
  Run Play(const Scenario& s, bool jump) {
    CloseApp();
    engine::ApplicationOptions options;
    options.drawFrames = s.drawn;
    OpenApp("shardlane_clock", options);
    events.clear();
    GameObject* go = GameObject::Create("Piece");
    Host* host = go->AddComponent<Host>();
    app->Step(kDt);  // the host starts
    s.setUp(go, host);
    while (engine::Time::frameCount() < static_cast<uint64_t>(s.frames)) {
      const uint64_t left = static_cast<uint64_t>(s.frames) - engine::Time::frameCount();
      if (jump) app->Advance(kDt, left);
      else app->Step(kDt);
    }
    Run r;
    r.seen = Take();
    r.frame = engine::Time::frameCount();
    r.jumped = app->framesJumped();
    r.time = app->world().time();
    r.unscaled = app->world().unscaledTime();
    r.x = go->transform()->localPosition().x;
    r.updates = host->updates;
    return r;
  }
};

TEST_F(ClockJumpTest, WhatWakesAfterAJumpSeesWhatSteppingShows) {
  const Scenario scenarios[] = {
      {"a wait of a fraction of a frame, then of a few frames",
       [](GameObject* go, Host* h) {
         h->StartCoroutine(Waits(go->transform(), {0.004f, 0.05f, 1.3f}, false, "r"));
       },
       200, true},
      {"two routines waking in one frame, in the order they were started",
       [](GameObject* go, Host* h) {
         h->StartCoroutine(Waits(go->transform(), {0.5f}, false, "first"));
         h->StartCoroutine(Waits(go->transform(), {0.499f}, false, "second"));
       },
       100, true},
      {"a tween ending between frames, read by a wait in the middle and after it",
       [](GameObject* go, Host* h) {
         engine::tween::LocalMoveX(go->transform(), 10.0f, 0.41f).SetEase(engine::Ease::InOutSine).OnComplete([go] {
           Saw("tween done", go->transform()->localPosition().x);
         });
         h->StartCoroutine(Waits(go->transform(), {0.2f, 0.4f}, false, "reader"));
       },
       120, true},
      {"a delayed tween, a looping one and a sequence with a callback",
       [](GameObject* go, Host* h) {
         engine::tween::LocalMoveY(go->transform(), 3.0f, 0.3f).SetDelay(0.25f).OnStart([] { Saw("delayed starts"); });
         engine::tween::Scale(go->transform(), 2.0f, 0.2f).SetLoops(3, engine::LoopType::Yoyo);
         engine::tween::NewSequence()
             .Append(engine::tween::LocalMoveX(go->transform(), 4.0f, 0.35f))
             .AppendCallback([go] { Saw("sequence midway", go->transform()->localPosition().x); })
             .Append(engine::tween::LocalMoveX(go->transform(), -1.0f, 0.2f))
             .SetEase(engine::Ease::OutQuad);
         h->StartCoroutine(Waits(go->transform(), {0.5f, 0.5f}, false, "reader"));
       },
       150, true},
      {"a delayed destroy and a real-time wait under a slowed clock",
       [](GameObject* go, Host* h) {
         engine::Time::SetTimeScale(0.35f);
         GameObject* doomed = GameObject::Create("Doomed");
         doomed->AddComponent<Doomed>();
         engine::Destroy(doomed, 0.3f);
         h->StartCoroutine(Waits(go->transform(), {0.7f}, true, "realtime"));
         h->StartCoroutine(Waits(go->transform(), {0.2f}, false, "scaled"));
       },
       150, true},
      {"a condition on what code sets, and one that runs out of time",
       [](GameObject*, Host* h) {
         g_flag = false;
         h->StartCoroutine(AwaitFlag(0, "flag seen"));
         h->StartCoroutine(AwaitFlag(0.3f, "gave up"));
         h->StartCoroutine(SetFlagAfter(0.6f));
       },
       100, true},
      {"waits counted in frames, each followed by the end of its frame",
       [](GameObject*, Host* h) {
         h->StartCoroutine(CountFrames({2, 40, 1, 0, 30}, "frames"));
         h->StartCoroutine(CountFrames({25}, "other"));
       },
       100, true},
      {"a sequence whose parts start, turn and end between frames, raising a callback only at its end",
       [](GameObject* go, Host* h) { StartParts(go, h); }, 120, true},
      {"the same in a run that draws no picture, where a move is written only where its stage changes",
       [](GameObject* go, Host* h) { StartParts(go, h); }, 120, true, false},
      {"a tween starting from a value that another tween writes on every frame",
       [](GameObject* go, Host* h) {
         g_value = 0;
         static float follower = 0;
         follower = 0;
         // Made first, so it starts before the other has advanced in that frame.
         engine::tween::To([] { return g_value; }, [](float v) { follower = v; }, 5.0f, 0.2f).SetDelay(0.37f);
         engine::tween::To([] { return g_value; }, [](float v) { g_value = v; }, 1.0f, 1.0f)
             .SetEase(engine::Ease::Linear);
         engine::tween::To([] { return follower; },
                           [go](float v) {
                             go->transform()->SetLocalPosition({v, 0, 0});
                           },
                           0.0f, 0.4f)
             .SetDelay(0.55f);
         h->StartCoroutine(Looks(go->transform(), {0.5f, 0.3f}));
       },
       90, true},
      {"an Update that needs every frame keeps the clock stepping",
       [](GameObject* go, Host* h) {
         h->busy = true;
         h->StartCoroutine(Waits(go->transform(), {0.5f}, false, "r"));
       },
       60, false},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    const Run stepped = Play(s, false);
    const Run jumped = Play(s, true);
    // Coming here without anything seen would prove nothing.
    ASSERT_FALSE(stepped.seen.empty());
    EXPECT_EQ(jumped.seen, stepped.seen);
    EXPECT_EQ(jumped.frame, stepped.frame);
    EXPECT_EQ(jumped.time, stepped.time);
    EXPECT_EQ(jumped.unscaled, stepped.unscaled);
    EXPECT_EQ(jumped.x, stepped.x);
    EXPECT_EQ(stepped.jumped, 0u);
    if (s.jumps) {
      EXPECT_GT(jumped.jumped, static_cast<uint64_t>(s.frames) / 2) << "the quiet frames were stepped";
      EXPECT_LT(jumped.updates, stepped.updates);
    } else {
      EXPECT_EQ(jumped.jumped, 0u);
    }
  }
}

// A routine waiting on the next frame or on a condition, and anything done between frames, are
// wakes of their own: the jump never passes them.
TEST_F(ClockJumpTest, AFrameWaitOrAConditionIsNeverPassedOver) {
  bool ready = false;
  auto body = [](bool* ready) -> Routine {
    co_await engine::Until{[ready] { return *ready; }};
    Saw("until");
    co_await engine::NextFrame{};
    Saw("next");
  };
  auto* host = GameObject::Create("Piece")->AddComponent<Host>();
  app->Step(kDt);
  host->StartCoroutine(body(&ready));
  EXPECT_EQ(app->Advance(kDt, 100), 1u);
  ready = true;
  EXPECT_EQ(app->Advance(kDt, 100), 1u);
  EXPECT_EQ(app->Advance(kDt, 100), 1u);
  EXPECT_EQ(Take().size(), 2u);
  // Nothing left: the whole stretch asked for passes in one call.
  EXPECT_EQ(app->Advance(kDt, 100), 100u);
  EXPECT_EQ(engine::Time::frameCount(), 104u);
  EXPECT_EQ(app->framesJumped(), 99u);
}

// A wait of n frames resumes in the nth frame after the one it began in, the frames between
// passed over; a count of 0 is a wait on the next frame.
TEST_F(ClockJumpTest, AWaitOfFramesWakesInItsFrame) {
  auto* host = GameObject::Create("Piece")->AddComponent<Host>();
  app->Step(kDt);
  host->StartCoroutine(CountFrames({3, 0}, "woke"));
  EXPECT_EQ(app->Advance(kDt, 100), 3u);
  EXPECT_EQ(engine::Time::frameCount(), 4u);
  std::vector<std::string> seen = Take();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].substr(0, 2), "4 ");
  EXPECT_EQ(app->Advance(kDt, 100), 1u);
  seen = Take();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].substr(0, 2), "5 ");
}

// A driver's pacer asks for the jump less and less often while ask after ask finds the next frame
// needed, asks again within its longest hold once the frames are quiet, and after a jump asks at
// the very next frame.
TEST_F(ClockJumpTest, ADriversPacerAsksLessOftenWhileTheFramesAreBusy) {
  auto* host = GameObject::Create("Piece")->AddComponent<Host>();
  host->busy = true;
  app->Step(kDt);
  test_support::JumpPacer pacer;
  uint64_t passed = 1;
  int asks = 0, frames = 0;
  auto frame = [&] {
    ++frames;
    if (pacer.Holds()) {
      app->Step(kDt);
      passed = 1;
      return;
    }
    ++asks;
    passed = app->Advance(kDt, 100);
    pacer.Asked(passed);
  };
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_LE(asks, 8) << "over 60 busy frames";
  EXPECT_EQ(app->framesJumped(), 0u);
  host->busy = false;
  frames = 0;
  while (passed == 1 && frames <= test_support::JumpPacer::kMostHeld + 1) frame();
  EXPECT_EQ(passed, 100u);
  EXPECT_FALSE(pacer.Holds());
}

}  // namespace
