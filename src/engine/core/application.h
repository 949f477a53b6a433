#pragma once
// The application: owns the world (scene graph, object table, clock, routines), the random
// generator, the preferences, the resources and the reset hooks of every static registry, so a
// test can start from a clean world. One Application exists at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/time.h"

namespace engine {

class Random;
class Preferences;
class Resources;
class World;

enum class LogType { Log, Warning, Error, Assert, Exception };

struct ApplicationOptions {
  std::string dataPath;     // persistent data folder; empty: $XDG_DATA_HOME/shardlane or ~/.local/share/shardlane
  std::string contentPath;  // content folder; empty: SHARDLANE_CONTENT_DIR
  bool isMobile = false;
  bool isEditor = false;
  // False for a headless simulation that reads no picture (benches, AI-against-AI runs): the
  // render phase builds no render list, so RenderSystem::lastFrame() stays empty, and the audio
  // opens no device (its events keep their state and timing, silently).
  bool drawFrames = true;
};

class Application {
 public:
  explicit Application(ApplicationOptions options = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* Instance();

  // Runs one frame of dt seconds (unscaled). Order: input; Awake/OnEnable of new components,
  // then Start before their first Update; Update; routines waiting on a frame or on time;
  // LateUpdate; tweens; rendering; routines waiting on the end of the frame; destruction.
  void Step(float dt);
  // Steps with a fixed dt until pred() holds or maxSeconds of unscaled time have passed.
  // Answers whether pred() held.
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt = 1.0f / 60.0f);

  // The headless clock: one frame of dt, as Step; or, when every frame before the next one in
  // which something wakes would only count time down (routines' timed waits, tweens playing on,
  // delayed destroys, sounds playing out, and nothing in the Update walk needing every frame),
  // those frames passed over and then that one stepped. Game time, the frame count, each wait
  // and each tween stand after it as stepping every frame leaves them, and the woken frame runs
  // with dt as its deltaTime. Answers how many frames passed, from 1 to maxFrames; at most
  // kMaxJump + 1 at a time. What the caller does between frames counts as a wake: a caller that
  // acts on a frame count of its own passes the frames left until then as maxFrames.
  static constexpr uint64_t kMaxJump = 60 * 60;
  uint64_t Advance(float dt, uint64_t maxFrames = kMaxJump + 1);
  // The frames Step ran, and those Advance passed over, since the application began.
  uint64_t framesStepped() const;
  uint64_t framesJumped() const;

  // Per-frame phases other engine services plug into (input, tweens, rendering, audio).
  enum class Phase { Input, Tweens, Render, EndOfFrame };
  // What a hook tells the headless clock. quiet(coming): in how many of the coming frames (at
  // most coming.frames) the hook would do nothing that its pass could not do at once (0: it needs
  // the next frame). pass(passed): those frames went by without a run of the frame; the clock
  // stands at the last of them, and the hook is brought to where running it in each would have
  // left it. A hook without a quiet answer needs every frame, and Advance steps.
  struct QuietHook {
    std::function<uint64_t(const FrameSpan& coming)> quiet;
    std::function<void(const FrameSpan& passed)> pass;
  };
  int AddPhaseHook(Phase phase, std::function<void()> hook, QuietHook quiet = {});
  void RemovePhaseHook(int id);

  // Called by Application's destructor, and by ResetStatics(), so static registries start clean.
  static int AddResetHook(std::function<void()> hook);
  // Runs every reset hook; also without an application (the test runner calls it after each test).
  static void ResetStatics();

  World& world();
  Random& random();
  Preferences& prefs();
  Resources& resources();

  // ---- the engine's Application facade ----
  static std::string persistentDataPath();
  static std::string contentPath();
  static bool isMobilePlatform();
  static bool isEditor();
  static bool drawsFrames();      // ApplicationOptions::drawFrames (true without an application)
  static int systemMemorySize();  // MB
  static int qualityLevel();
  static void SetQualityLevel(int level);
  static int targetFrameRate();  // -1: as fast as the platform allows
  static void SetTargetFrameRate(int fps);
  static void OpenURL(const std::string& url);  // desktop: handed to the opener hook
  static void SetOpenURLHandler(std::function<void(const std::string&)> handler);
  static void Quit();
  // True once Quit was called or a termination signal arrived (see QuitOnTerminationSignals).
  static bool quitRequested();
  // From now on SIGTERM and SIGINT only ask to quit: the frame loop ends after the frame, and the
  // loaders stop loading, so even a long load ends within a frame and the process closes cleanly
  // (SDL would otherwise queue the request as an event that nobody reads until the load is done).
  // A second signal ends the process at once, as it would have without this.
  static void QuitOnTerminationSignals();

  // Log-message hook. May be called from any thread: messages from other threads are queued and
  // delivered on the main thread at the start of the next frame.
  using LogHandler = std::function<void(const std::string& message, const std::string& stack, LogType type)>;
  static int AddLogMessageReceived(LogHandler handler);
  static void RemoveLogMessageReceived(int id);
  static void LogMessage(const std::string& message, LogType type, const std::string& stack = "");

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

namespace engine {
// The engine's console log, routed through Application's log-message hook.
namespace Debug {
void Log(const std::string& message);
void LogWarning(const std::string& message);
void LogError(const std::string& message);
}  // namespace Debug
}  // namespace engine
