#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/app_fixture.h"

namespace fs = std::filesystem;
using engine::Ease;
using engine::LoopType;
using engine::Vector3;
namespace tween = engine::tween;

namespace {

constexpr float kDt = 0.05f;

class TweenTest : public test_support::AppTest {
 protected:
  void SetUp() override { OpenApp("shardlane_tween"); }
  void TearDown() override { CloseApp(); }
  // Steps in kDt frames; seconds is a multiple of kDt.
  void Step(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) app->Step(kDt);
  }
  // A linear float tween of x from 0 to 1 over duration.
  engine::Tween Linear(float& x, float duration = 1.0f) {
    return tween::To([&x] { return x; }, [&x](float v) { x = v; }, 1.0f, duration).SetEase(Ease::Linear);
  }
};

TEST(TweenEase, CurvesHaveExactEndsAndKnownMidpoints) {
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_EQ(engine::EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
    EXPECT_EQ(engine::EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    EXPECT_EQ(engine::EaseValue(static_cast<Ease>(e), -0.5f), 0.0f) << e;  // clamped
    EXPECT_EQ(engine::EaseValue(static_cast<Ease>(e), 1.5f), 1.0f) << e;
  }
  const float c = 1.70158f;
  const struct {
    Ease ease;
    float t, want;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(engine::Mathf::PI / 4)},
      {Ease::OutSine, 0.5f, std::sin(engine::Mathf::PI / 4)},
      {Ease::InOutSine, 0.25f, (1.0f - std::cos(engine::Mathf::PI / 4)) / 2},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, 0.25f * ((c + 1) * 0.5f - c)},  // dips below 0
      {Ease::OutBack, 0.5f, 1.0f - 0.25f * ((c + 1) * 0.5f - c)},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},  // overshoots
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first landing
      {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (auto& k : cases)
    EXPECT_NEAR(engine::EaseValue(k.ease, k.t), k.want, 1e-4f) << static_cast<int>(k.ease) << " at " << k.t;
}

TEST_F(TweenTest, FollowsTheTimeScaleUnlessUnscaled) {
  const struct {
    float timeScale;
    bool unscaled;
    float after;  // x after 0.5 s of frames
  } cases[] = {{1, false, 0.5f}, {0.5f, false, 0.25f}, {0, false, 0.0f}, {0, true, 0.5f}};
  for (auto& c : cases) {
    engine::Time::SetTimeScale(c.timeScale);
    float x = 0;
    engine::Tween t = Linear(x).SetUpdate(c.unscaled);
    Step(0.5f);
    EXPECT_NEAR(x, c.after, 1e-4f) << c.timeScale << " " << c.unscaled;
    EXPECT_TRUE(t.IsPlaying());
    t.Kill();
  }
  engine::Time::SetTimeScale(1);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutTouchingIt) {
  engine::GameObject* card = engine::GameObject::Create("Card");
  engine::GameObject* other = engine::GameObject::Create("Other");
  int kills = 0, writes = 0;
  engine::Tween move = tween::LocalMove(card->transform(), {10, 0, 0}, 1.0f).OnKill([&] { ++kills; });
  engine::Tween punch = tween::PunchScale(card->transform(), {0.3f, 0.3f, 0.3f}, 1.0f, 3, 1.0f);
  // A value tween reaching into an object through its own pointer, bound by SetLink.
  engine::Transform* tr = card->transform();
  engine::Tween linked = tween::To([tr] { return tr->localPosition().y; },
                                   [tr, &writes](float v) {
                                     auto local = tr->localPosition();
                                     local.y = v;
                                     tr->SetLocalPosition(local);
                                     ++writes;
                                   },
                                   5.0f, 1.0f)
                             .SetLink(card);
  engine::Tween stays = tween::LocalMove(other->transform(), {1, 1, 1}, 2.0f);
  // Inside a sequence the card's tween dies alone; the rest of the timeline plays on.
  float x = 0;
  engine::Sequence seq = tween::NewSequence();
  seq.Append(tween::LocalMoveZ(card->transform(), 3.0f, 1.0f)).Join(Linear(x));
  EXPECT_TRUE(tween::IsTweening(card));
  EXPECT_EQ(punch.target(), card);
  Step(0.25f);
  EXPECT_GT(card->transform()->localPosition().x, 0.0f);
  const int writesBefore = writes;

  engine::Destroy(card);
  Step(0.25f);  // freed at the end of the frame; the tweens must not write to it afterwards
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(punch.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(writes, writesBefore);
  EXPECT_EQ(kills, 1);
  EXPECT_TRUE(stays.IsActive());
  EXPECT_TRUE(seq.IsActive());
  EXPECT_EQ(tween::ActiveCount(), 2);
  Step(0.5f);
  EXPECT_EQ(x, 1.0f);
  EXPECT_FALSE(seq.IsActive());

  // Killing by target finds every tween of that object and no other.
  tween::Scale(other->transform(), 2.0f, 1.0f);
  engine::Tween unrelated = tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
  EXPECT_EQ(tween::Kill(other->transform()), 2);
  EXPECT_FALSE(stays.IsActive());
  EXPECT_TRUE(unrelated.IsActive());
  EXPECT_EQ(tween::Kill(other), 0);
}

TEST_F(TweenTest, KillByTargetFindsTheTargetATweenHasNow) {
  // Each case aims tweens at a and b (moving some to another target, finishing or dropping
  // others), then kills by a and by b: each kill finds what is still running at that target now.
  using engine::GameObject;
  const struct {
    const char* name;
    std::function<std::vector<engine::Tween>(GameObject*, GameObject*, float&)> make;
    int killedAtA, killedAtB;
  } cases[] = {
      {"moved from a to b",
       [this](GameObject* a, GameObject* b, float& x) {
         return std::vector<engine::Tween>{Linear(x).SetTarget(a).SetTarget(b)};
       },
       0, 1},
      {"from b to a and back",
       [this](GameObject* a, GameObject* b, float& x) {
         return std::vector<engine::Tween>{Linear(x).SetTarget(b).SetTarget(a).SetTarget(b)};
       },
       0, 1},
      {"from a to no target",
       [this](GameObject* a, GameObject*, float& x) {
         return std::vector<engine::Tween>{Linear(x).SetTarget(a).SetTarget(nullptr)};
       },
       0, 0},
      {"one of two at a finished",
       [this](GameObject* a, GameObject*, float& x) {
         std::vector<engine::Tween> made{Linear(x, 0.1f).SetTarget(a), Linear(x, 2.0f).SetTarget(a)};
         Step(0.2f);
         return made;
       },
       1, 0},
      {"one at a killed and let go, a new one made",
       [this](GameObject* a, GameObject*, float& x) {
         Linear(x).SetTarget(a).Kill();
         Step(0.1f);
         return std::vector<engine::Tween>{Linear(x).SetTarget(a)};
       },
       1, 0},
      {"a shortcut's own target moved to b",
       [](GameObject* a, GameObject* b, float&) {
         return std::vector<engine::Tween>{tween::LocalMoveX(a->transform(), 3.0f, 1.0f).SetTarget(b)};
       },
       0, 1},
  };
  for (const auto& c : cases) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    float x = 0;
    const std::vector<engine::Tween> made = c.make(a, b, x);
    EXPECT_EQ(tween::IsTweening(a), c.killedAtA > 0) << c.name;
    EXPECT_EQ(tween::Kill(a), c.killedAtA) << c.name;
    EXPECT_EQ(tween::Kill(b), c.killedAtB) << c.name;
    EXPECT_EQ(tween::Kill(a) + tween::Kill(b), 0) << c.name;
    engine::Destroy(a);
    engine::Destroy(b);
    tween::KillAll();
    Step(0.1f);
  }
}

TEST_F(TweenTest, AKillByTargetRunsItsCallbacksInOrderAndSparesWhatTheyStart) {
  engine::GameObject* a = engine::GameObject::Create("A");
  engine::GameObject* b = engine::GameObject::Create("B");
  float x = 0;
  std::vector<std::string> kills;
  engine::Tween started;
  engine::Tween before = Linear(x).SetTarget(b).OnKill([&] { kills.push_back("before"); });
  engine::Tween second;
  engine::Tween first = Linear(x).SetTarget(a).OnKill([&] {
    kills.push_back("first");
    started = Linear(x).SetTarget(a);  // made by the kill: not part of it
    second.Kill();                     // killed by the first's callback: not counted again
  });
  second = Linear(x).SetTarget(a).OnKill([&] { kills.push_back("second"); });
  engine::Tween third = Linear(x).SetTarget(a).OnKill([&] { kills.push_back("third"); });
  engine::Tween after = Linear(x).SetTarget(b);
  EXPECT_EQ(tween::Kill(a), 2);
  EXPECT_EQ(kills, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_TRUE(started.IsActive());
  EXPECT_TRUE(before.IsActive());
  EXPECT_TRUE(after.IsActive());
  EXPECT_EQ(tween::Kill(a), 1);
  EXPECT_EQ(tween::Kill(b), 2);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  const struct {
    bool complete;
    float x;
    int completes;
  } cases[] = {{false, 0.5f, 0}, {true, 1.0f, 1}};
  for (auto& c : cases) {
    float x = 0;
    int completes = 0, kills = 0;
    engine::Tween t = Linear(x).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Step(0.5f);
    t.Kill(c.complete);
    EXPECT_FALSE(t.IsActive());
    Step(0.5f);
    EXPECT_NEAR(x, c.x, 1e-4f) << c.complete;
    EXPECT_EQ(completes, c.completes) << c.complete;
    EXPECT_EQ(kills, 1) << c.complete;
    t.Kill(true);  // a dead tween stays dead
    EXPECT_EQ(completes, c.completes);
  }
  // Complete() ends a tween, and a finished tween is killed on its own.
  float x = 0, y = 0;
  int done = 0;
  engine::Tween a = Linear(x).OnComplete([&] { ++done; });
  a.Complete();
  EXPECT_EQ(x, 1.0f);
  EXPECT_FALSE(a.IsActive());
  engine::Tween b = Linear(y, 0.2f).OnComplete([&] { ++done; });
  Step(0.25f);
  EXPECT_EQ(y, 1.0f);
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(b.IsComplete());
  EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, SequencePlacesTweensAndCallbacksOnItsTimeline) {
  float a = 0, b = 0, c = 0;
  std::vector<std::string> events;
  engine::Sequence seq = tween::NewSequence();
  seq.Append(Linear(a))                                             // 0 .. 1
      .Join(Linear(c, 0.5f))                                        // 0 .. 0.5
      .AppendInterval(0.5f)                                         // .. 1.5
      .AppendCallback([&] { events.push_back("end"); })             // 1.5
      .Insert(0.5f, Linear(b).SetDelay(0.25f))                      // 0.75 .. 1.75
      .InsertCallback(0.25f, [&] { events.push_back("quarter"); })  // 0.25
      .OnStart([&] { events.push_back("start"); })
      .OnComplete([&] { events.push_back("complete"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
  const struct {
    float at, a, b, c;
    size_t events;
  } checks[] = {
      {0.25f, 0.25f, 0, 0.5f, 2}, {0.5f, 0.5f, 0, 1, 2}, {1.0f, 1, 0.25f, 1, 2},
      {1.5f, 1, 0.75f, 1, 3},     {1.75f, 1, 1, 1, 4},
  };
  float now = 0;
  for (auto& k : checks) {
    Step(k.at - now);
    now = k.at;
    EXPECT_NEAR(a, k.a, 1e-4f) << k.at;
    EXPECT_NEAR(b, k.b, 1e-4f) << k.at;
    EXPECT_NEAR(c, k.c, 1e-4f) << k.at;
    EXPECT_EQ(events.size(), k.events) << k.at;
  }
  EXPECT_EQ(events, (std::vector<std::string>{"start", "quarter", "end", "complete"}));
  EXPECT_FALSE(seq.IsActive());

  // An empty sequence starts and completes on its first frame.
  int empty = 0;
  tween::NewSequence().OnStart([&] { empty += 1; }).OnComplete([&] { empty += 10; });
  Step(kDt);
  EXPECT_EQ(empty, 11);
}

// A run that draws no picture puts a transform's tween (a move, a punch) only where its stage
// changes (its start, each loop's turn and its end, alone or as part of a sequence); a value
// tween still writes every frame, and the callbacks come in the same frames.
TEST_F(TweenTest, AHeadlessRunMovesTransformsOnlyAtTheirStagesAndKeepsValuesAndCallbacks) {
  struct Frame {
    float x, y, z, v, scale;
    size_t events;
  };
  // Three loops of 0.17 s, turning between frames: its loop in each frame, 3 once it has ended.
  constexpr float kLoop = 0.17f;
  auto zLoop = [&](size_t frame) {
    const double t = kDt * static_cast<double>(frame + 1);
    return t >= 3 * kLoop ? 3 : static_cast<int>(std::floor(t / kLoop));
  };
  auto play = [&](bool draw) {
    CloseApp();
    engine::ApplicationOptions options;
    options.drawFrames = draw;
    OpenApp("shardlane_tween", options);
    engine::Transform* t = engine::GameObject::Create("card")->transform();
    float v = 0;
    auto events = std::make_shared<std::vector<std::string>>();
    tween::LocalMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear).OnComplete([events] { events->push_back("x"); });
    tween::NewSequence()
        .AppendInterval(0.2f)
        .Append(tween::LocalMoveY(t, 2.0f, 0.4f).SetEase(Ease::Linear))
        .AppendCallback([events] { events->push_back("y"); });
    Linear(v, 0.5f);
    engine::Transform* punched = engine::GameObject::Create("badge")->transform();
    tween::PunchScale(punched, {0.5f, 0.5f, 0.5f}, 0.4f, 4, 0.5f);
    tween::LocalMoveZ(t, 3.0f, kLoop).SetLoops(3, LoopType::Yoyo).SetEase(Ease::Linear);
    std::vector<Frame> frames;
    for (int i = 0; i < 16; ++i) {
      app->Step(kDt);
      frames.push_back({t->localPosition().x, t->localPosition().y, t->localPosition().z, v, punched->localScale().x,
                        events->size()});
    }
    return frames;
  };
  const std::vector<Frame> drawn = play(true), headless = play(false);
  ASSERT_EQ(drawn.size(), headless.size());
  // Headless, a moving axis stands still from its tween's first frame to its end, where it lands
  // where it does when drawn.
  float xFirst = -1, yFirst = -1, scaleFirst = -1;
  int xBetween = 0, yBetween = 0, scaleBetween = 0;
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(headless[i].v, drawn[i].v);
    EXPECT_EQ(headless[i].events, drawn[i].events);
    const bool xMoving = drawn[i].x > 0 && drawn[i].x<4, yMoving = drawn[i].y> 0 && drawn[i].y < 2;
    if (xMoving && xFirst < 0) xFirst = headless[i].x;
    else if (xMoving) ++xBetween;
    if (yMoving && yFirst < 0) yFirst = headless[i].y;
    else if (yMoving) ++yBetween;
    EXPECT_EQ(headless[i].x, xMoving ? xFirst : drawn[i].x);
    EXPECT_EQ(headless[i].y, yMoving ? yFirst : drawn[i].y);
    const bool punching = drawn[i].scale != 1.0f;
    if (punching && scaleFirst < 0) scaleFirst = headless[i].scale;
    else if (punching) ++scaleBetween;
    EXPECT_EQ(headless[i].scale, punching ? scaleFirst : drawn[i].scale);
  }
  // A looping move stands where the frame that began its loop put it, that frame landing where it
  // does when drawn.
  size_t loopBegan = 0;
  int zStill = 0;
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    if (i == 0 || zLoop(i) != zLoop(i - 1)) loopBegan = i;
    EXPECT_EQ(headless[i].z, drawn[loopBegan].z);
    if (headless[i].z != drawn[i].z) ++zStill;
  }
  EXPECT_GT(zStill, 5);
  EXPECT_EQ(drawn.back().z, 3.0f);
  EXPECT_GT(xBetween, 5);
  EXPECT_GT(yBetween, 5);
  EXPECT_GT(scaleBetween, 5);
  EXPECT_EQ(drawn.back().scale, 1.0f);
  EXPECT_EQ(drawn.back().x, 4.0f);
  EXPECT_EQ(drawn.back().y, 2.0f);
  EXPECT_EQ(drawn.back().events, 2u);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
  const struct {
    LoopType type;
    int loops;
    float at, x;
    bool active;
  } cases[] = {
      {LoopType::Restart, 2, 0.5f, 0.5f, true},  {LoopType::Restart, 2, 1.25f, 0.25f, true},
      {LoopType::Restart, 2, 2.5f, 1.0f, false}, {LoopType::Yoyo, 2, 1.25f, 0.75f, true},
      {LoopType::Yoyo, 2, 2.5f, 0.0f, false},    {LoopType::Yoyo, 3, 3.0f, 1.0f, false},
      {LoopType::Yoyo, -1, 10.25f, 0.25f, true}, {LoopType::Yoyo, -1, 11.25f, 0.75f, true},
  };
  for (auto& c : cases) {
    float x = 0;
    engine::Tween t = Linear(x).SetLoops(c.loops, c.type);
    Step(c.at);
    EXPECT_NEAR(x, c.x, 1e-3f) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
    EXPECT_EQ(t.IsActive(), c.active) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
    t.Kill();
  }
  // A looping sequence plays its callbacks once a loop.
  int calls = 0;
  float y = 0;
  tween::NewSequence().Append(Linear(y, 0.5f)).AppendCallback([&] { ++calls; }).SetLoops(3);
  Step(1.0f);
  EXPECT_EQ(calls, 2);
  Step(1.0f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(y, 1.0f);
}

// Every frame of a one-loop tween from the end of its delay to its end writes the eased value of
// its progress, then raises OnUpdate; its last frame writes the end exactly.
TEST_F(TweenTest, EachStepWritesItsEasedValueThenRaisesOnUpdate) {
  const struct {
    Ease ease;
    float delay;
  } cases[] = {{Ease::Linear, 0.0f}, {Ease::OutQuad, 0.0f}, {Ease::InOutCubic, 0.22f}, {Ease::OutBack, 0.37f}};
  for (const auto& c : cases) {
    float x = 2;
    std::vector<float> seen;
    tween::To([&x] { return x; }, [&x](float v) { x = v; }, 6.0f, 0.5f).SetEase(c.ease).SetDelay(c.delay).OnUpdate([&] {
      seen.push_back(x);
    });
    const int frames = static_cast<int>(std::ceil((c.delay + 0.5f) / kDt - 1e-3f));
    size_t running = 0;  // frames from the one that ends the delay
    for (int i = 1; i <= frames; ++i) {
      app->Step(kDt);
      const float p = (static_cast<float>(i) * kDt - c.delay) / 0.5f;
      if (p < 0) continue;
      ++running;
      ASSERT_EQ(seen.size(), running) << "one OnUpdate a frame, frame " << i;
      // Only the step that completes the time writes the end itself; an overshooting ease's
      // factor over 1 before it is written as it is.
      const float expected = p >= 1.0f - 1e-4f ? 6.0f : 2.0f + 4.0f * engine::EaseValue(c.ease, p);
      EXPECT_NEAR(seen.back(), expected, 1e-3f) << "ease " << static_cast<int>(c.ease) << " frame " << i;
    }
    EXPECT_EQ(x, 6.0f);
  }
}

// Every kind of value tween follows an overshooting ease past its end and back, and its last
// frame lands on the end exactly. Each case travels from 0 to 10 along the value it reads (a path
// overshoots least: its far end bends back, to about 10.27).
TEST_F(TweenTest, OvershootingEasesPassTheEndAndLandOnIt) {
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  parent->transform()->SetLocalScale({2, 2, 2});  // the world shortcuts write through the parent
  engine::Transform* tr = engine::GameObject::Create("Thing", parent->transform())->transform();
  float x = 0;
  engine::Color color{1, 1, 1, 0};
  // clang-format off
  const struct {
    const char* name;
    std::function<engine::Tween()> start;
    std::function<float()> read;
  } cases[] = {
      {"To", [&] { return tween::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f); }, [&] { return x; }},
      {"ToAlpha",
       [&] { return tween::ToAlpha([&] { return color; }, [&](engine::Color c) { color = c; }, 10.0f, 1.0f); },
       [&] { return color.a; }},
      {"LocalMove", [&] { return tween::LocalMove(tr, {10, 0, 0}, 1.0f); }, [&] { return tr->localPosition().x; }},
      {"Move", [&] { return tween::Move(tr, {10, 0, 0}, 1.0f); }, [&] { return tr->position().x; }},
      {"LocalMoveY", [&] { return tween::LocalMoveY(tr, 10.0f, 1.0f); }, [&] { return tr->localPosition().y; }},
      {"MoveY", [&] { return tween::MoveY(tr, 10.0f, 1.0f); }, [&] { return tr->position().y; }},
      {"Scale", [&] { return tween::Scale(tr, 10.0f, 1.0f); }, [&] { return tr->localScale().z; }},
      {"LocalRotate", [&] { return tween::LocalRotate(tr, {0, 0, 10}, 1.0f); },
       [&] { return tr->localRotation().eulerAngles().z; }},
      {"LocalJump", [&] { return tween::LocalJump(tr, {10, 0, 0}, 0.0f, 1, 1.0f); },
       [&] { return tr->localPosition().x; }},
      {"LocalPath", [&] { return tween::LocalPath(tr, {{5, 0, 0}, {10, 0, 0}}, 1.0f); },
       [&] { return tr->localPosition().x; }},
  };
  // clang-format on
  for (const Ease ease : {Ease::OutBack, Ease::OutElastic}) {
    for (const auto& c : cases) {
      x = 0;
      color.a = 0;
      tr->SetLocalPosition({});
      tr->SetLocalScale({0, 0, 0});
      tr->SetLocalRotation(engine::Quaternion::identity());
      ASSERT_EQ(c.read(), 0.0f) << c.name;
      c.start().SetEase(ease);
      float peak = 0;
      for (int i = 0; i < 19; ++i) {
        app->Step(kDt);
        peak = std::max(peak, c.read());
      }
      EXPECT_GT(peak, 10.1f) << c.name << " ease " << static_cast<int>(ease);
      app->Step(kDt);
      EXPECT_NEAR(c.read(), 10.0f, c.name == std::string("LocalRotate") ? 1e-3f : 0.0f)
          << c.name << " ease " << static_cast<int>(ease);
      EXPECT_FALSE(tween::IsTweening(tr->gameObject())) << c.name;
    }
  }
}

TEST_F(TweenTest, ResetOfStaticsDropsTweensAndHooksInOnce) {
  float x = 0, y = 0;
  int kills = 0;
  engine::Tween old = Linear(x).OnKill([&] { ++kills; });
  Step(0.25f);
  app->ResetStatics();
  EXPECT_FALSE(old.IsActive());
  EXPECT_EQ(kills, 0);  // dropped quietly: what its callbacks would reach is being torn down
  Linear(y);
  Step(0.25f);
  EXPECT_NEAR(y, 0.25f, 1e-4f);  // advanced once a frame, not once per hook-in
  EXPECT_NEAR(x, 0.25f, 1e-4f);
}

TEST_F(TweenTest, ResetFromACallbackDuringTheAdvanceEndsTheFrameSafely) {
  // Neither tween has a handle outside the running set: the reset drops the set while the
  // first one's callback is running and the second one waits its turn in the same advance.
  float x = 0, y = 0;
  int updates = 0;
  Linear(x).OnUpdate([&] {
    if (++updates == 2) app->ResetStatics();
  });
  Linear(y);
  Step(0.1f);
  EXPECT_EQ(updates, 2);
  EXPECT_NEAR(x, 0.1f, 1e-4f);
  EXPECT_NEAR(y, 0.05f, 1e-4f);  // dropped with the set before its second frame
  Step(0.1f);
  EXPECT_EQ(updates, 2);
  EXPECT_NEAR(x, 0.1f, 1e-4f);
  float z = 0;
  Linear(z);  // a tween after the reset runs as usual
  Step(0.1f);
  EXPECT_NEAR(z, 0.1f, 1e-4f);
}

TEST_F(TweenTest, DelayCapturesTheStartLateAndPauseHolds) {
  float x = 0;
  int starts = 0, updates = 0;
  engine::Tween t = Linear(x).SetDelay(0.5f).OnStart([&] { ++starts; }).OnUpdate([&] { ++updates; });
  Step(0.25f);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(t.IsPlaying());
  x = -1;  // the tween starts from where the value stands when its delay is over
  Step(0.5f);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(x, -1 + 2 * 0.25f, 1e-4f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  const int held = updates;
  Step(0.5f);
  EXPECT_NEAR(x, -0.5f, 1e-4f);
  EXPECT_EQ(updates, held);
  t.Play();
  Step(0.75f);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, OwnTimeScaleAndRewind) {
  float x = 0;
  engine::Tween t = Linear(x).SetTimeScale(2);
  Step(0.25f);
  EXPECT_NEAR(x, 0.5f, 1e-4f);
  // The speed factor is a value like any other: tweened down to 0 over 0.25 s.
  tween::To([t] { return t.timeScale(); }, [t](float k) mutable { t.SetTimeScale(k); }, 0.0f, 0.25f)
      .SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_EQ(t.timeScale(), 0.0f);
  // Each frame runs at the factor standing when the frame's tweens begin: 2, 1.6, 1.2, 0.8, 0.4.
  EXPECT_NEAR(x, 0.5f + 0.05f * 6.0f, 1e-4f);
  const float held = x;
  Step(0.25f);
  EXPECT_EQ(x, held);

  engine::GameObject* go = engine::GameObject::Create("Panel");
  engine::Sequence seq = tween::NewSequence().SetTarget(go);
  int calls = 0;
  seq.Append(tween::LocalMoveX(go->transform(), 4.0f, 1.0f).SetEase(Ease::Linear)).InsertCallback(0.5f, [&] {
    ++calls;
  });
  Step(0.75f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tween::Rewind(go), 1);
  EXPECT_EQ(go->transform()->localPosition().x, 0.0f);
  EXPECT_EQ(calls, 1);
  Step(0.5f);  // rewound tweens wait, paused
  EXPECT_EQ(go->transform()->localPosition().x, 0.0f);
  EXPECT_FALSE(seq.IsPlaying());
  seq.Play();
  Step(1.0f);
  EXPECT_EQ(go->transform()->localPosition().x, 4.0f);
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, PunchShakeJumpAndPathShapes) {
  engine::GameObject* go = engine::GameObject::Create("Thing");
  engine::Transform* tr = go->transform();

  // Punch: leaves the start value and comes back to it exactly.
  tween::PunchScale(tr, {0.5f, 0.5f, 0.5f}, 1.0f, 3, 1.0f).SetEase(Ease::Linear);
  Step(0.1f);
  EXPECT_GT(tr->localScale().x, 1.05f);
  Step(0.95f);
  EXPECT_EQ(tr->localScale(), Vector3(1, 1, 1));

  // Shake: stays within its strength, ends at the start, and repeats from run to run.
  auto shakeSamples = [&] {
    tr->SetLocalPosition({});
    tween::ShakePosition(tr, 1.0f, {2, 1, 0}, 10, 90, false, true);
    std::vector<Vector3> out;
    for (int i = 0; i < 10; ++i) {
      Step(0.1f);
      out.push_back(tr->localPosition());
    }
    return out;
  };
  std::vector<Vector3> first = shakeSamples();
  bool moved = false;
  for (const Vector3& p : first) {
    EXPECT_LE(std::fabs(p.x), 2.0f);
    EXPECT_LE(std::fabs(p.y), 1.0f);
    EXPECT_EQ(p.z, 0.0f);
    moved |= p.magnitude() > 0.1f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(first.back(), Vector3());
  app.reset();  // a fresh application replays the same tweens the same way
  SetUp();
  go = engine::GameObject::Create("Thing");
  tr = go->transform();
  EXPECT_EQ(shakeSamples(), first);

  // Jump: one arc of the given height over the way to the end.
  tr->SetLocalPosition({});
  tween::LocalJump(tr, {4, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_NEAR(tr->localPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(tr->localPosition().y, 2.0f, 1e-4f);
  Step(0.5f);
  EXPECT_EQ(tr->localPosition(), Vector3(4, 0, 0));

  // Path: through every waypoint, one segment each.
  tween::LocalPath(tr, {{4, 4, 0}, {8, 0, 0}}, 1.0f).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_NEAR(tr->localPosition().x, 4.0f, 1e-4f);
  EXPECT_NEAR(tr->localPosition().y, 4.0f, 1e-4f);
  Step(0.25f);
  EXPECT_GT(tr->localPosition().y, 2.0f);  // a curve, above the straight chord at 2
  Step(0.25f);
  EXPECT_EQ(tr->localPosition(), Vector3(8, 0, 0));

  // Rotate: the short way round, to the end angle.
  tr->SetLocalRotation(engine::Quaternion::Euler(0, 0, 350));
  tween::LocalRotate(tr, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
  Step(0.5f);
  const float z = tr->localRotation().eulerAngles().z;
  EXPECT_TRUE(std::fabs(z) < 0.05f || std::fabs(z - 360.0f) < 0.05f) << z;
}

TEST_F(TweenTest, WorldShortcutsEndAtTheirWorldPoseUnderATurnedScaledParent) {
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10, 5, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  parent->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
  engine::Transform* tr = engine::GameObject::Create("Child", parent->transform())->transform();
  // clang-format off
  const struct {
    const char* name;
    std::function<void()> start;
    Vector3 end;  // world position after the tween
  } cases[] = {
      {"Move", [&] { tween::Move(tr, {3, 4, 0}, 1.0f); }, {3, 4, 0}},
      {"MoveX", [&] { tween::MoveX(tr, -2.0f, 1.0f); }, {-2, 5, 0}},
      {"MoveY", [&] { tween::MoveY(tr, 7.0f, 1.0f); }, {10, 7, 0}},
      {"Jump", [&] { tween::Jump(tr, {12, 1, 0}, 3.0f, 2, 1.0f); }, {12, 1, 0}},
      {"Path", [&] { tween::Path(tr, {{11, 9, 0}, {6, 6, 0}}, 1.0f); }, {6, 6, 0}},
  };
  // clang-format on
  for (const auto& c : cases) {
    tr->SetLocalPosition({});  // the parent's origin: (10, 5, 0) in the world
    c.start();
    Step(1.0f);
    EXPECT_NEAR((tr->position() - c.end).magnitude(), 0.0f, 1e-4f) << c.name;
    EXPECT_FALSE(tween::IsTweening(tr->gameObject())) << c.name;
  }
  // A world turn: the parent's quarter turn is taken off the child's own.
  tr->SetLocalRotation(engine::Quaternion::identity());
  tween::Rotate(tr, {0, 0, 135}, 1.0f);
  Step(1.0f);
  EXPECT_NEAR(tr->rotation().eulerAngles().z, 135.0f, 0.05f);
  EXPECT_NEAR(tr->localRotation().eulerAngles().z, 45.0f, 0.05f);
}

TEST_F(TweenTest, AValueTweenWithoutGetterOrSetterIsNotMadeAndWarns) {
  int warnings = 0;
  CaptureLog([&](const std::string& m, engine::LogType t) {
    if (t == engine::LogType::Warning && m.find("needs a getter and a setter") != std::string::npos) ++warnings;
  });
  float x = 0;
  engine::Color c;
  Vector3 v;
  const engine::Tween made[] = {
      tween::To(
          nullptr, [&](float f) { x = f; }, 1.0f, 1.0f),
      tween::To([&] { return v; }, nullptr, Vector3{1, 1, 1}, 1.0f),
      tween::ToAlpha([&] { return c; }, nullptr, 0.5f, 1.0f),
      tween::Punch(
          nullptr, [&](Vector3 p) { v = p; }, {1, 0, 0}, 1.0f),
      tween::Shake([&] { return v; }, nullptr, 1.0f, {1, 1, 0}),
  };
  for (const engine::Tween& t : made) EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(warnings, 5);
  EXPECT_EQ(tween::ActiveCount(), 0);
  Step(1.0f);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(v, Vector3());
}

TEST_F(TweenTest, WidgetShortcutsDriveAndTargetTheirWidget) {
  engine::GameObject* go = engine::GameObject::Create("Icon");
  auto* image = go->AddComponent<engine::Image>();
  auto* group = go->AddComponent<engine::CanvasGroup>();
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  rect->SetAnchoredPosition({10, 20});

  // A flash: transparent white to opaque and back, two loops, yoyo.
  image->SetColor({1, 1, 1, 0});
  tween::Fade(image, 1.0f, 0.25f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
  tween::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
  tween::ShakeAnchorPos(rect, 0.5f, {4, 2}, 10, 90, false, true);
  Step(0.25f);
  EXPECT_NEAR(image->alpha(), 1.0f, 1e-4f);
  EXPECT_NEAR(group->alpha(), 0.75f, 1e-4f);
  EXPECT_NE(rect->anchoredPosition(), engine::Vector2(10, 20));
  Step(0.25f);
  EXPECT_EQ(image->color(), engine::Color(1, 1, 1, 0));
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(10, 20));

  tween::FillAmount(image, 0.5f, 0.5f).SetEase(Ease::Linear);
  tween::ColorTo(image, {1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
  tween::AnchorPos(rect, {0, 0}, 0.5f);
  Step(0.25f);
  EXPECT_NEAR(image->fillAmount(), 0.75f, 1e-4f);
  EXPECT_NEAR(image->color().g, 0.5f, 1e-4f);
  // Each shortcut's target is its widget, not the widget's object.
  EXPECT_EQ(tween::Kill(go), 0);
  EXPECT_EQ(tween::Kill(image), 2);
  EXPECT_TRUE(tween::IsTweening(group));
  EXPECT_TRUE(tween::IsTweening(rect));
  Step(0.25f);
  EXPECT_NEAR(image->fillAmount(), 0.75f, 1e-4f);
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(0, 0));
}

}  // namespace
