#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"
#include "engine/world/animator.h"
#include "engine/world/particle_system.h"
#include "engine/world/video_player.h"
#include "support/app_fixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::FreshTestDir("shardlane_world");
    fs::create_directories(dir_ / "content");
    app_ = std::make_unique<Application>(test_support::ContentAppOptions(dir_));
  }
  void TearDown() override {
    app_.reset();
    fs::remove_all(dir_);
  }
  void Steps(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) app_->Step(dt);
  }

  fs::path dir_;
  std::unique_ptr<Application> app_;
};

Animator* MakeFighter() {
  auto* a = GameObject::Create("fighter")->AddComponent<Animator>();
  a->AddState({"Idle", 1.0f, true});
  a->AddState({"Attack_A", 0.5f, false});
  a->AddState({"Hit_A", 0.25f, false});
  a->AddState({"Dead", 1.0f, false});
  a->AddTransition({"Idle", "Attack_A", "Attack", "", true, "", 0, false});
  a->AddTransition({"", "Hit_A", "Hit", "", true, "", 0, false});
  a->AddTransition({"Attack_A", "Idle", "", "", true, "", 0, true});  // back when the attack ends
  a->AddTransition({"Hit_A", "Idle", "", "", true, "", 0, true});
  a->AddTransition({"", "Dead", "", "dead", true, "", 0, false});
  return a;
}

TEST_F(WorldTest, AnimatorTriggersAndFinishedNotices) {
  const float dt = 0.125f;  // exact in binary: state ends land on a frame
  Animator* a = MakeFighter();
  std::vector<std::string> finished;
  a->AddStateFinishedListener([&](const std::string& s) { finished.push_back(s); });
  Steps(1, dt);
  EXPECT_TRUE(a->IsName("Idle"));
  Steps(15, dt);  // a looping state never finishes
  EXPECT_TRUE(finished.empty());
  EXPECT_GT(a->normalizedTime(), 1.0f);

  a->SetTrigger("Attack");
  Steps(1, dt);
  EXPECT_EQ(a->GetCurrentStateName(), "Attack_A");
  EXPECT_FALSE(a->GetTrigger("Attack"));  // used up by the transition
  Steps(2, dt);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.75f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Attack_A"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.5f);
  EXPECT_TRUE(finished.empty());
  Steps(1, dt);
  EXPECT_EQ(finished, std::vector<std::string>{"Attack_A"});
  EXPECT_TRUE(a->IsName("Idle"));

  // a trigger with no transition from the current state waits until one applies
  a->Play("Attack_A");
  a->SetTrigger("Attack");
  Steps(2, dt);
  EXPECT_TRUE(a->IsName("Attack_A"));
  EXPECT_TRUE(a->GetTrigger("Attack"));
  a->SetTrigger("Hit");  // from any state
  Steps(1, dt);
  EXPECT_TRUE(a->IsName("Hit_A"));
  Steps(1, dt);
  EXPECT_EQ(finished, (std::vector<std::string>{"Attack_A", "Hit_A"}));
  EXPECT_TRUE(a->IsName("Idle"));
  Steps(1, dt);
  EXPECT_TRUE(a->IsName("Attack_A"));  // back in Idle, the waiting trigger fired

  a->SetBool("dead", true);
  Steps(1, dt);
  EXPECT_TRUE(a->IsName("Dead"));
  Steps(20, dt);
  EXPECT_TRUE(a->IsName("Dead"));  // an any-state transition does not restart its own target
  EXPECT_EQ(std::count(finished.begin(), finished.end(), "Dead"), 1);  // a notice once
  a->Play("No_Such_State");
  EXPECT_TRUE(a->IsName("Dead"));

  // A state and a transition added while it stood still apply on the next frame.
  a->AddState({"Revived", 1.0f, true});
  a->AddTransition({"Dead", "Revived", "", "", true, "", 0, true});
  Steps(1, dt);
  EXPECT_TRUE(a->IsName("Revived"));
}

TEST_F(WorldTest, AnimatorListenerMayPlayAnotherState) {
  Animator* a = MakeFighter();
  a->AddStateFinishedListener([a](const std::string& s) {
    if (s == "Hit_A") a->Play("Dead");
  });
  Steps(1, 0.125f);
  a->Play("Hit_A");
  Steps(3, 0.125f);
  EXPECT_TRUE(a->IsName("Dead"));  // the end transition to Idle did not override it
}

TEST_F(WorldTest, ParticlesEmitAtTheirRateAndLiveTheirLifetime) {
  auto* ps = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
  ps->emissionRate = 10;
  ps->startLifetime = 0.55f;
  ps->duration = 1;
  ps->loop = false;
  ps->randomSeed = 7;
  Steps(1);  // awake: plays; first step emits one
  EXPECT_TRUE(ps->isPlaying());
  struct Expect {
    int steps;
    int alive;
  } const timeline[] = {{4, 5}, {1, 6}, {1, 6}, {4, 5}, {1, 4}, {5, 0}};
  int emittedSeen = 1;
  for (const Expect& e : timeline) {
    Steps(e.steps);
    emittedSeen += e.steps;
    EXPECT_EQ(ps->particleCount(), e.alive) << "after " << emittedSeen << " steps";
  }
  EXPECT_FALSE(ps->isPlaying());  // not looping: done after its duration
  EXPECT_TRUE(ps->isStopped());

  // Same seed, same particles; a different seed moves them differently.
  auto run = [&](int seed) {
    auto* p = GameObject::Create("p")->AddComponent<ParticleSystem>();
    p->randomSeed = seed;
    p->playOnAwake = false;
    p->Play();
    p->Simulate(0.5f);
    p->Simulate(0.5f);
    return p->particles();
  };
  auto a = run(3), b = run(3), c = run(4);
  ASSERT_EQ(a.size(), 10u);
  EXPECT_EQ(a[2].position, b[2].position);
  EXPECT_NE(a[2].position, c[2].position);
  EXPECT_NEAR(a[2].velocity.magnitude(), 5, 1e-4f);  // startSpeed
}

TEST_F(WorldTest, ParticlesStopClearAndDraw) {
  auto* ps = GameObject::Create("smoke")->AddComponent<ParticleSystem>();
  ps->emissionRate = 20;
  ps->startLifetime = 10;
  ps->startSize = 0.5f;
  Steps(10);
  EXPECT_EQ(ps->particleCount(), 20);
  int drawn = 0;
  for (auto& cmd : RenderSystem::lastFrame().commands()) drawn += cmd.owner == "smoke";
  EXPECT_EQ(drawn, 20);
  ps->Stop();
  Steps(5);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 20);  // stopping leaves the living ones
  ps->Clear();
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  Steps(60);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 120);  // loops on past its duration of 5 s
}

// A system that has played out and shown its last particle waits without being stepped; what is
// asked of it then (particles emitted by hand, a replay, after a switch off and on) still runs.
TEST_F(WorldTest, AParticleSystemThatWentQuietRunsWhatIsAskedOfItLater) {
  auto* ps = GameObject::Create("burst")->AddComponent<ParticleSystem>();
  ps->emissionRate = 10;
  ps->startLifetime = 0.35f;
  ps->duration = 0.5f;
  ps->loop = false;
  Steps(20);
  ASSERT_TRUE(ps->isStopped());

  ps->Emit(2);
  const Vector3 at = ps->particles()[0].position;
  Steps(1);
  ASSERT_EQ(ps->particleCount(), 2);
  EXPECT_NE(ps->particles()[0].position, at) << "emitted by hand, the particles move";
  Steps(5);
  EXPECT_EQ(ps->particleCount(), 0) << "and die at their lifetime";

  ps->SetEnabled(false);
  Steps(2);
  ps->SetEnabled(true);
  ps->Play();
  Steps(3);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 3) << "played again, it emits at its rate";
  Steps(20);
  EXPECT_TRUE(ps->isStopped());
}

// A run that draws no picture keeps no particles (they are only ever drawn), yet the system's
// clock plays, loops and stops in the steps it does when drawn.
TEST_F(WorldTest, AHeadlessRunKeepsNoParticlesButTheSameClock) {
  auto play = [&](bool draw) {
    app_.reset();
    ApplicationOptions o = test_support::ContentAppOptions(dir_);
    o.drawFrames = draw;
    app_ = std::make_unique<Application>(o);
    auto* ps = GameObject::Create("spark")->AddComponent<ParticleSystem>();
    ps->emissionRate = 10;
    ps->duration = 1.0f;
    ps->loop = false;
    std::vector<bool> playing;
    int most = 0;
    for (int i = 0; i < 14; ++i) {
      Steps(1);
      playing.push_back(ps->isPlaying());
      most = std::max(most, ps->particleCount());
    }
    return std::make_pair(playing, most);
  };
  const auto drawn = play(true), headless = play(false);
  EXPECT_EQ(headless.first, drawn.first);
  EXPECT_FALSE(drawn.first.back());
  EXPECT_EQ(drawn.second, 10);
  EXPECT_EQ(headless.second, 0);
}

// An animator with nothing to play waits for a state; given one, it plays it from then on.
TEST_F(WorldTest, AnAnimatorGivenItsFirstStateLaterPlaysIt) {
  const float dt = 0.125f;
  auto* late = GameObject::Create("portrait")->AddComponent<Animator>();
  auto* byDefault = GameObject::Create("banner")->AddComponent<Animator>();
  Steps(3, dt);
  EXPECT_EQ(late->GetCurrentStateName(), "");
  late->AddState({"Idle", 1.0f, true});
  byDefault->AddState({"Wave", 1.0f, false});
  byDefault->AddState({"Rest", 1.0f, true});
  byDefault->SetDefaultState("Rest");
  Steps(2, dt);
  EXPECT_TRUE(late->IsName("Idle"));
  EXPECT_FLOAT_EQ(late->normalizedTime(), 0.25f);
  EXPECT_TRUE(byDefault->IsName("Rest"));
  EXPECT_FLOAT_EQ(byDefault->normalizedTime(), 0.25f);
  byDefault->Play("Wave");
  Steps(1, dt);
  EXPECT_FLOAT_EQ(byDefault->normalizedTime(), 0.125f);
}

TEST_F(WorldTest, VideoStillPlaysForItsDurationThenNotifies) {
  fs::create_directories(dir_ / "content" / "Videos");
  std::ofstream(dir_ / "content" / "Videos" / "intro.json") << R"({"duration": 0.5})";
  std::ofstream(dir_ / "content" / "Videos" / "bad.json") << R"({"duration": "long"})";
  auto* v = GameObject::Create("screen")->AddComponent<VideoPlayer>();
  int ends = 0, prepared = 0;
  v->AddLoopPointReached([&](VideoPlayer*) { ++ends; });
  v->AddPrepareCompleted([&](VideoPlayer*) { ++prepared; });
  v->clip = "Videos/intro";
  EXPECT_FALSE(v->isPrepared());
  v->Play();
  EXPECT_TRUE(v->isPrepared());
  EXPECT_EQ(prepared, 1);
  EXPECT_DOUBLE_EQ(v->length(), 0.5);
  Steps(4);
  EXPECT_TRUE(v->isPlaying());
  bool shown = false;
  for (auto& cmd : RenderSystem::lastFrame().commands()) shown |= cmd.rect.sprite == "Videos/intro";
  EXPECT_TRUE(shown);
  Steps(2);
  EXPECT_FALSE(v->isPlaying());
  EXPECT_EQ(ends, 1);

  v->isLooping = true;
  v->Play();
  Steps(12);
  EXPECT_TRUE(v->isPlaying());
  EXPECT_GE(ends, 3);

  // unreadable or missing description: the default length
  for (const char* clip : {"Videos/bad", "Videos/none"}) {
    v->clip = clip;
    v->Prepare();
    EXPECT_DOUBLE_EQ(v->length(), VideoPlayer::kDefaultLength) << clip;
  }
}

}  // namespace
