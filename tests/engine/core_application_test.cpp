/*
 * Drives one engine application frame by frame and checks what it promises about phase order,
 * hooks, the virtual clock, log delivery, settings and teardown. Hooks, components and coroutines
 * write short notes to a shared list; a test steps the application, then takes the list, which
 * empties it, and compares it with the expected order. Much of the application's interface is
 * static, so several tests destroy the fixture's application before making another or checking
 * what survives it. Log handlers capture locals by reference and are removed by id before those
 * locals go.
 */
#include <algorithm>
#include <cstdlib>
#include <thread>

#include "core_fixture.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace coretest;
using engine::Application;
using engine::GameObject;
using engine::LogType;

namespace {

class Host : public engine::Component {
 protected:
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

TEST_F(CoreTest, FrameRunsItsPhasesInOrder) {
  using Phase = Application::Phase;
  // The init-capture gives each hook its own copy of the label, which outlives the loop's
  // structured binding.
  for (auto [phase, label] : {std::pair{Phase::Input, "input"}, std::pair{Phase::Tweens, "tweens"},
                              std::pair{Phase::Render, "render"}, std::pair{Phase::EndOfFrame, "endOfFrameHook"}})
    app->AddPhaseHook(phase, [label = label] { Note(label); });
  GameObject* go = GameObject::Create("Host");
  Host* h = go->AddComponent<Host>();
  // The coroutine lambda captures nothing, so its suspended frame never refers back to a closure
  // object that may already be gone.
  auto body = []() -> engine::Routine {
    co_await engine::NextFrame{};
    Note("routine:frame");
    co_await engine::EndOfFrame{};
    Note("routine:endOfFrame");
  };
  h->StartCoroutine(body());
  // The delay has to run out within the single step below, since OnDestroy is expected last in
  // that same frame, after the end-of-frame hooks.
  engine::Destroy(go, 0.05f);
  Step();
  EXPECT_EQ(Take(), (Events{"input", "Start", "Update", "routine:frame", "LateUpdate", "tweens", "render",
                            "routine:endOfFrame", "endOfFrameHook", "OnDestroy"}));

  // An exception thrown by a hook must end up as a logged error rather than escape from Step.
  int id = app->AddPhaseHook(Phase::Render, [] { throw std::runtime_error("renderer fell over"); });
  Step();
  EXPECT_TRUE(ErrorContains("renderer fell over"));
  app->RemovePhaseHook(id);
  // Drops the notes of the frame with the throwing hook. The host is destroyed by now, so the next
  // frame holds the four hooks' notes alone.
  Take();
  Step();
  EXPECT_EQ(Take(), (Events{"input", "tweens", "render", "endOfFrameHook"}));
}

TEST_F(CoreTest, HooksAddedAndRemovedByAHookTakeEffectAsTheFrameReachesThem) {
  using Phase = Application::Phase;
  // The first hook removes itself and a later one and adds two; it keeps using what it holds
  // after removing itself (a capture too long to sit inside the function object).
  int self = 0, later = 0;
  const std::string tag = "a hook that removes itself, then writes this";
  // The ids are captured by reference because they are assigned only after the hook is added. The
  // tag is copied into the closure, so noting it after the hook has removed itself reads freed
  // memory if removal destroys the closure at once.
  self = app->AddPhaseHook(Phase::Render, [&, tag] {
    app->RemovePhaseHook(self);
    app->RemovePhaseHook(later);
    app->AddPhaseHook(Phase::Render, [] { Note("added"); });
    app->AddPhaseHook(Phase::Tweens, [] { Note("added:tweens"); });
    Note(tag);
  });
  app->AddPhaseHook(Phase::Render, [] { Note("kept"); });
  later = app->AddPhaseHook(Phase::Render, [] { Note("removed"); });
  app->AddPhaseHook(Phase::EndOfFrame, [] { Note("end"); });
  Step();
  // The removed hook is skipped although its phase had already begun, and the added Render hook
  // waits a frame. Tweens comes before Render, so that addition has missed its turn too.
  EXPECT_EQ(Take(), (Events{tag, "kept", "end"}));
  Step();
  EXPECT_EQ(Take(), (Events{"added:tweens", "kept", "added", "end"}));
}

TEST_F(CoreTest, RunUntilStepsTheVirtualClock) {
  // Four steps of 0.25 s reach 1 s; the small tolerance absorbs float rounding in the summed
  // clock.
  EXPECT_TRUE(app->RunUntil([] { return engine::Time::unscaledTime() >= 1.0f - 1e-4f; }, 5.0f, 0.25f));
  EXPECT_EQ(engine::Time::frameCount(), 4u);
  // A condition that never holds gives up after 0.5 s, five steps of 0.1 s, so the frame count
  // goes from 4 to 9.
  EXPECT_FALSE(app->RunUntil([] { return false; }, 0.5f, 0.1f));
  EXPECT_EQ(engine::Time::frameCount(), 9u);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 1.5f, 1e-4);
}

TEST_F(CoreTest, LogHookDeliversOtherThreadsMessagesOnTheMainThreadAtTheNextFrame) {
  struct Got {
    std::string message;
    LogType type;
    std::thread::id thread;
  };
  std::vector<Got> got;
  // The handler appends without a lock, which is sound only if every call comes on the main
  // thread.
  int id = Application::AddLogMessageReceived([&](const std::string& m, const std::string&, LogType t) {
    got.push_back({m, t, std::this_thread::get_id()});
  });
  engine::Debug::Log("from main");
  ASSERT_EQ(got.size(), 1u) << "main-thread messages arrive at once";
  EXPECT_EQ(got[0].type, LogType::Log);

  constexpr int kThreads = 4, kEach = 50;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([t] {
      for (int i = 0; i < kEach; ++i)
        Application::LogMessage("w" + std::to_string(t) + ":" + std::to_string(i), LogType::Warning, "stack");
    });
  for (auto& w : workers) w.join();
  EXPECT_EQ(got.size(), 1u) << "nothing from other threads until the next frame";
  Step();
  ASSERT_EQ(got.size(), 1u + kThreads * kEach);
  // Holds the next expected index for each worker. Workers may interleave freely, but "w2:7" must
  // come after "w2:6". The thread number is read as one digit, so kThreads must stay below ten.
  std::vector<int> next(kThreads, 0);
  for (size_t i = 1; i < got.size(); ++i) {
    EXPECT_EQ(got[i].thread, std::this_thread::get_id());
    EXPECT_EQ(got[i].type, LogType::Warning);
    int t = got[i].message[1] - '0';
    EXPECT_EQ(got[i].message, "w" + std::to_string(t) + ":" + std::to_string(next[t]++)) << "each thread's order kept";
  }

  // A handler that logs does not recurse into itself, and a removed handler hears nothing.
  int nested = Application::AddLogMessageReceived([](const std::string& m, const std::string&, LogType) {
    if (m == "outer") engine::Debug::Log("inner");
  });
  got.clear();
  engine::Debug::Log("outer");
  // The first handler was added earlier and receives "outer" before the nested one logs "inner",
  // hence this order.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].message, "inner");
  Application::RemoveLogMessageReceived(nested);
  Application::RemoveLogMessageReceived(id);
  engine::Debug::LogError("unheard");
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(CoreTest, DataFolderOptionsAndFacade) {
  EXPECT_EQ(Application::persistentDataPath(), dir.string());
  std::filesystem::path nested = dir / "a" / "b";
  app.reset();
  {
    engine::ApplicationOptions o;
    o.dataPath = nested.string();
    o.isMobile = true;
    Application a(o);
    EXPECT_TRUE(std::filesystem::is_directory(nested)) << "the data folder is created";
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_FALSE(Application::isEditor());
  }
  // Default: under XDG_DATA_HOME.
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer getenv returned; afterwards the old
  // pointer serves only as a null test. The checks up to the restore are EXPECTs, so a failed one
  // does not leave the variable changed.
  std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  {
    Application a;
    EXPECT_EQ(Application::persistentDataPath(), (dir / "xdg" / "shardlane").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "shardlane"));
    EXPECT_GT(Application::systemMemorySize(), 0);

    Application::SetQualityLevel(4);
    EXPECT_EQ(Application::qualityLevel(), 4);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    std::string opened;
    Application::SetOpenURLHandler([&](const std::string& u) { opened = u; });
    Application::OpenURL("https://example.org/help");
    EXPECT_EQ(opened, "https://example.org/help");
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
  }
  if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  engine::ApplicationOptions o2;
  o2.dataPath = (dir / "c").string();
  Application a2(o2);  // settings do not leak from one application to the next
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::targetFrameRate(), -1);
}

TEST_F(CoreTest, ClosingTheApplicationDestroysEveryObject) {
  GameObject* root = GameObject::Create("Root");
  GameObject::Create("Child", root->transform())->AddComponent<Rec>("child");
  GameObject* kept = GameObject::Create("Kept");
  engine::DontDestroyOnLoad(kept);
  Rec* k = kept->AddComponent<Rec>("kept");
  // A handler that makes an object while everything goes: it is freed too (no leak).
  k->onDestroy = [](Rec*) { GameObject::Create("Late")->AddComponent<Rec>("late"); };
  // Never finishes by itself, so closing the application meets a coroutine that is still
  // suspended.
  auto forever = []() -> engine::Routine {
    while (true) co_await engine::NextFrame{};
  };
  k->StartCoroutine(forever());
  Step();
  // Discards the notes made so far, leaving only those of the teardown; the loop below checks that
  // each is present, not their order.
  Take();
  app.reset();
  Events ev = Take();
  for (const char* e : {"child:OnDisable", "child:OnDestroy", "kept:OnDestroy", "late:OnDestroy"})
    EXPECT_NE(std::find(ev.begin(), ev.end(), e), ev.end()) << e;
}

TEST_F(CoreTest, ResetHooksRunOnResetAndWhenTheApplicationGoes) {
  // The hook is never removed here, so its counter must outlive the test. The flag keeps a
  // repeated run in one process from adding it twice, which would count each reset double.
  static int resets = 0;
  static bool registered = false;
  if (!registered) {
    Application::AddResetHook([] { ++resets; });
    registered = true;
  }
  int before = resets;
  app->ResetStatics();
  EXPECT_EQ(resets, before + 1);
  engine::SceneManager::Register("Temp", [](engine::Scene&) {});
  app.reset();
  EXPECT_EQ(resets, before + 2);
  EXPECT_FALSE(engine::SceneManager::IsRegistered("Temp")) << "registries start clean with the next application";
  app = std::make_unique<Application>(engine::ApplicationOptions{dir.string(), "", false, false});
}

}  // namespace

namespace {

// Handlers belong to the main thread: with no application to deliver at the next frame, a
// message from another thread must not run them on its own thread (racing the main thread).
TEST_F(CoreTest, LogFromAnotherThreadAfterTheApplicationHasGoneNeverRunsHandlersThere) {
  app.reset();
  std::vector<std::thread::id> callers;
  int id = Application::AddLogMessageReceived(
      [&](const std::string&, const std::string&, LogType) { callers.push_back(std::this_thread::get_id()); });
  std::thread worker([] { Application::LogMessage("late from a worker", LogType::Warning); });
  worker.join();
  // With no application, a main-thread message still reaches the handler at once, so the list
  // holds exactly one call, and the worker's message is not in it.
  engine::Debug::Log("from main");
  Application::RemoveLogMessageReceived(id);
  EXPECT_EQ(callers, std::vector<std::thread::id>{std::this_thread::get_id()});

  // The next application starts without what was left over.
  std::thread again([] { Application::LogMessage("stale", LogType::Warning); });
  again.join();
  app = std::make_unique<Application>(engine::ApplicationOptions{dir.string(), "", false, false});
  std::vector<std::string> got;
  // Added before the first step, when waiting messages are delivered, so a leftover "stale" would
  // show up here.
  id = Application::AddLogMessageReceived([&](const std::string& m, const std::string&, LogType) { got.push_back(m); });
  Step();
  EXPECT_TRUE(got.empty());
  Application::RemoveLogMessageReceived(id);
}

}  // namespace
