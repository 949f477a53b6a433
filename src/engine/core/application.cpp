#include "engine/core/application.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace engine {

namespace {

std::atomic<Application*> g_app{nullptr};

// Set from a signal handler: only a lock-free atomic may be touched there.
std::atomic<bool> g_terminationSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnTerminationSignal(int) { g_terminationSignalled.store(true); }

std::vector<std::pair<int, std::function<void()>>>& ResetHooks() {
  static std::vector<std::pair<int, std::function<void()>>> hooks;
  return hooks;
}
int g_nextResetHookId = 1;

// ---- the log hook ----
struct QueuedLog {
  std::string message, stack;
  LogType type;
};

struct LogHub {
  std::mutex mutex;  // guards queue, mainThread and appAlive; handlers are only touched on the main thread
  std::deque<QueuedLog> queue;
  // The thread that made the latest Application. Kept after it goes, so a worker thread that
  // logs later still never runs the handlers (or the nested queue) on its own thread.
  std::thread::id mainThread;
  bool hasMainThread = false;
  bool appAlive = false;  // an Application exists to deliver queued messages at its next frame
  std::vector<std::pair<int, Application::LogHandler>> handlers;
  int nextId = 1;
  std::deque<QueuedLog> nested;  // raised by a handler while delivering: delivered after it
  bool delivering = false;
};

// Whether the hub's queue may hold messages: set with each one queued, cleared as the frame takes
// them. The frame reads it without the lock (or the hub), and takes the lock only when it is set:
// a message queued just after the read waits for the next frame, as one queued after the drain
// would.
std::atomic<bool> g_logQueued{false};

LogHub& Hub() {
  static LogHub hub;
  return hub;
}

void Deliver(const QueuedLog& m) {
  LogHub& hub = Hub();
  if (hub.delivering) {
    hub.nested.push_back(m);
    return;
  }
  hub.delivering = true;
  hub.nested.push_back(m);
  while (!hub.nested.empty()) {
    QueuedLog cur = std::move(hub.nested.front());
    hub.nested.pop_front();
    auto handlers = hub.handlers;  // a handler may remove itself or others
    for (auto& [id, fn] : handlers) {
      bool present =
          std::any_of(hub.handlers.begin(), hub.handlers.end(), [id = id](auto& h) { return h.first == id; });
      if (!present || !fn) continue;
      try {
        fn(cur.message, cur.stack, cur.type);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "error: a log-message handler threw: %s\n", e.what());
      } catch (...) {
        std::fprintf(stderr, "error: a log-message handler threw\n");
      }
    }
  }
  hub.delivering = false;
}

// The delivery of what worker threads queued, kept out of the frame's own code (which only asks
// whether there is any).
[[gnu::noinline]] void DeliverQueuedLogs() {
  LogHub& hub = Hub();
  std::deque<QueuedLog> pending;
  {
    std::lock_guard<std::mutex> lock(hub.mutex);
    g_logQueued.store(false, std::memory_order_relaxed);
    pending.swap(hub.queue);
  }
  for (auto& m : pending) Deliver(m);
}

void DrainLogQueue() {
  if (g_logQueued.load(std::memory_order_acquire)) DeliverQueuedLogs();  // the usual frame: no lock taken
}

std::string DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/shardlane";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/shardlane";
  return "./shardlane-data";
}

std::string DefaultContentPath() {
#ifdef SHARDLANE_CONTENT_DIR
  return SHARDLANE_CONTENT_DIR;
#else
  return "content";
#endif
}

}  // namespace

struct Application::Impl {
  ApplicationOptions options;
  std::string dataPath, contentPath;
  std::unique_ptr<World> world;
  std::unique_ptr<Random> random;
  std::unique_ptr<Preferences> prefs;
  std::unique_ptr<Resources> resources;
  struct Hook {
    int id;
    std::function<void()> fn;
    QuietHook quiet;
    bool removed = false;
  };
  // The hooks of each phase in the order they were added, each in its own allocation: one that
  // runs stays where it is while hooks are added or removed under it, so the frame calls it as it
  // stands, copying nothing. One removed while hooks run is marked, passed by and let go after.
  std::vector<std::unique_ptr<Hook>> hooks[static_cast<size_t>(Phase::EndOfFrame) + 1];
  bool runningHooks = false;
  bool hooksRemoved = false;
  int nextHookId = 1;
  int quality = 2;
  int targetFps = -1;
  bool quit = false;
  bool stepping = false;
  uint64_t framesStepped = 0, framesJumped = 0;
  std::function<void(const std::string&)> openUrl;

  // Out of line: the frame's four phases of hooks share one copy of the walk.
  [[gnu::noinline]] void RunHooks(Phase phase) {
    // The hooks there were when the phase began, in the order they were added; a hook may add or
    // remove hooks, itself included. One added meanwhile goes at the end and waits for the next
    // frame.
    std::vector<std::unique_ptr<Hook>>& list = hooks[static_cast<size_t>(phase)];
    const int end = nextHookId;
    runningHooks = true;
    for (size_t i = 0; i < list.size(); ++i) {
      Hook& h = *list[i];
      if (h.id >= end) break;
      if (h.removed || !h.fn) continue;
      try {
        h.fn();
      } catch (const std::exception& e) {
        Debug::LogError(std::string("A frame hook threw: ") + e.what());
      } catch (...) {
        Debug::LogError("A frame hook threw");
      }
    }
    runningHooks = false;
    if (hooksRemoved) {
      hooksRemoved = false;
      for (auto& l : hooks) std::erase_if(l, [](const std::unique_ptr<Hook>& h) { return h->removed; });
    }
  }
};

Application::Application(ApplicationOptions options) {
  Application* expected = nullptr;
  if (!g_app.compare_exchange_strong(expected, this))
    throw std::logic_error("Application: another Application exists; only one may exist at a time");
  try {
    impl_ = std::make_unique<Impl>();
    impl_->options = options;
    impl_->dataPath = options.dataPath.empty() ? DefaultDataPath() : options.dataPath;
    impl_->contentPath = options.contentPath.empty() ? DefaultContentPath() : options.contentPath;
    {
      std::lock_guard<std::mutex> lock(Hub().mutex);
      Hub().mainThread = std::this_thread::get_id();
      Hub().hasMainThread = true;
      Hub().appAlive = true;
      Hub().queue.clear();
    }
    std::error_code ec;
    std::filesystem::create_directories(impl_->dataPath, ec);
    if (ec) Debug::LogError("Application: cannot create the data folder " + impl_->dataPath + ": " + ec.message());
    impl_->world = std::make_unique<World>();
    impl_->random = std::make_unique<Random>(0);
    impl_->prefs = std::make_unique<Preferences>(impl_->dataPath + "/prefs.json");
    impl_->prefs->load();
    impl_->resources = std::make_unique<Resources>(impl_->contentPath);
  } catch (...) {
    impl_.reset();
    {
      std::lock_guard<std::mutex> lock(Hub().mutex);
      Hub().queue.clear();
      Hub().appAlive = false;
    }
    g_app = nullptr;
    throw;
  }
}

Application::~Application() {
  // The world goes first: OnDestroy handlers may still use preferences, resources and random.
  impl_->world.reset();
  ResetStatics();
  detail::ClearBuilderRegistries();
  impl_->resources.reset();
  impl_->prefs.reset();
  impl_->random.reset();
  {
    std::lock_guard<std::mutex> lock(Hub().mutex);
    Hub().queue.clear();
    Hub().appAlive = false;
  }
  Hub().handlers.clear();
  Hub().nested.clear();
  g_terminationSignalled = false;  // the next application starts without a pending request
  g_app = nullptr;
}

Application* Application::Instance() { return g_app.load(); }

void Application::Step(float dt) {
  if (impl_->stepping) {
    Debug::LogError("Application::Step called from inside a frame; ignored");
    return;
  }
  if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0.0f;
  impl_->stepping = true;
  ++impl_->framesStepped;
  World& w = *impl_->world;
  w.BeginFrame(dt);
  DrainLogQueue();
  impl_->RunHooks(Phase::Input);
  w.ProcessSceneOperations();
  w.StartPhase();
  w.UpdatePhase();
  w.RoutinePhase();
  w.LateUpdatePhase();
  impl_->RunHooks(Phase::Tweens);
  impl_->RunHooks(Phase::Render);
  w.EndOfFramePhase();
  impl_->RunHooks(Phase::EndOfFrame);
  w.DestructionPhase();
  impl_->stepping = false;
}

bool Application::RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 1.0f / 60.0f;
  if (pred()) return true;
  double elapsed = 0;
  while (elapsed + 1e-9 < maxSeconds) {
    Step(dt);
    elapsed += dt;
    if (pred()) return true;
  }
  return false;
}

uint64_t Application::Advance(float dt, uint64_t maxFrames) {
  if (impl_->stepping) {
    Debug::LogError("Application::Advance called from inside a frame; ignored");
    return 0;
  }
  if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
  // Frames of no time are never passed over: each is a frame of its own.
  uint64_t n = dt > 0.0f ? std::min(maxFrames, kMaxJump + 1) : 0;
  n = n > 0 ? n - 1 : 0;
  // Messages queued by other threads are delivered at the start of the next frame.
  if (g_logQueued.load(std::memory_order_acquire)) n = 0;
  FrameSpan span{n, dt * impl_->world->timeScale(), dt};
  if (n > 0) n = impl_->world->QuietFrames(span);
  for (auto& list : impl_->hooks)
    for (auto& h : list) {
      if (n == 0) break;
      if (h->removed || !h->fn) continue;
      uint64_t quiet = 0;
      span.frames = n;
      try {
        if (h->quiet.quiet) quiet = h->quiet.quiet(span);
      } catch (const std::exception& e) {
        Debug::LogError(std::string("A frame hook's quiet answer threw: ") + e.what());
      } catch (...) {
        Debug::LogError("A frame hook's quiet answer threw");
      }
      n = std::min(n, quiet);
    }
  if (n > 0) {
    impl_->stepping = true;
    span.frames = n;
    impl_->world->PassFrames(span);
    for (auto& list : impl_->hooks)
      for (auto& h : list)
        if (!h->removed && h->fn && h->quiet.pass) {
          try {
            h->quiet.pass(span);
          } catch (const std::exception& e) {
            Debug::LogError(std::string("A frame hook's pass over quiet frames threw: ") + e.what());
          } catch (...) {
            Debug::LogError("A frame hook's pass over quiet frames threw");
          }
        }
    impl_->stepping = false;
    impl_->framesJumped += n;
  }
  Step(dt);
  return n + 1;
}

uint64_t Application::framesStepped() const { return impl_->framesStepped; }
uint64_t Application::framesJumped() const { return impl_->framesJumped; }

int Application::AddPhaseHook(Phase phase, std::function<void()> hook, QuietHook quiet) {
  int id = impl_->nextHookId++;
  auto h = std::make_unique<Impl::Hook>(Impl::Hook{id, std::move(hook), std::move(quiet)});
  impl_->hooks[static_cast<size_t>(phase)].push_back(std::move(h));
  return id;
}

void Application::RemovePhaseHook(int id) {
  for (auto& list : impl_->hooks)
    for (auto& h : list)
      if (h->id == id) h->removed = true;
  if (impl_->runningHooks) impl_->hooksRemoved = true;
  else
    for (auto& list : impl_->hooks)
      std::erase_if(list, [](const std::unique_ptr<Impl::Hook>& h) { return h->removed; });
}

int Application::AddResetHook(std::function<void()> hook) {
  int id = g_nextResetHookId++;
  ResetHooks().emplace_back(id, std::move(hook));
  return id;
}

void Application::ResetStatics() {
  auto hooks = ResetHooks();  // a hook may register another
  for (auto& [id, fn] : hooks) {
    try {
      if (fn) fn();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("A reset hook threw: ") + e.what());
    } catch (...) {
      Debug::LogError("A reset hook threw");
    }
  }
}

World& Application::world() { return *impl_->world; }
Random& Application::random() { return *impl_->random; }
Preferences& Application::prefs() { return *impl_->prefs; }
Resources& Application::resources() { return *impl_->resources; }

// ---- facade ----

std::string Application::persistentDataPath() {
  Application* a = Instance();
  return a ? a->impl_->dataPath : DefaultDataPath();
}

std::string Application::contentPath() {
  Application* a = Instance();
  return a ? a->impl_->contentPath : DefaultContentPath();
}

bool Application::isMobilePlatform() {
  Application* a = Instance();
  return a && a->impl_->options.isMobile;
}

bool Application::isEditor() {
  Application* a = Instance();
  return a && a->impl_->options.isEditor;
}

bool Application::drawsFrames() {
  Application* a = Instance();
  return !a || a->impl_->options.drawFrames;
}

int Application::systemMemorySize() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long long kb = 0;
  while (in >> key) {
    if (key == "MemTotal:") {
      if (in >> kb) return static_cast<int>(kb / 1024);
      break;
    }
    in.ignore(4096, '\n');
  }
  long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0) return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  return 0;
}

int Application::qualityLevel() {
  Application* a = Instance();
  return a ? a->impl_->quality : 2;
}

void Application::SetQualityLevel(int level) {
  if (Application* a = Instance()) a->impl_->quality = level < 0 ? 0 : (level > 5 ? 5 : level);
}

int Application::targetFrameRate() {
  Application* a = Instance();
  return a ? a->impl_->targetFps : -1;
}

void Application::SetTargetFrameRate(int fps) {
  if (Application* a = Instance()) a->impl_->targetFps = fps <= 0 ? -1 : fps;
}

void Application::OpenURL(const std::string& url) {
  Application* a = Instance();
  if (a && a->impl_->openUrl) {
    try {
      a->impl_->openUrl(url);
    } catch (const std::exception& e) {
      Debug::LogError("OpenURL: the opener failed for " + url + ": " + e.what());
    }
    return;
  }
  Debug::Log("OpenURL: " + url);
}

void Application::SetOpenURLHandler(std::function<void(const std::string&)> handler) {
  if (Application* a = Instance()) a->impl_->openUrl = std::move(handler);
}

void Application::Quit() {
  if (Application* a = Instance()) a->impl_->quit = true;
}

bool Application::quitRequested() {
  if (g_terminationSignalled.load()) return true;
  Application* a = Instance();
  return a && a->impl_->quit;
}

void Application::QuitOnTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = &OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // the second signal takes the default action: the process ends
  for (int sig : {SIGTERM, SIGINT})
    if (::sigaction(sig, &action, nullptr) != 0)
      Debug::LogError(std::string("Application: cannot handle signal ") + std::to_string(sig) + ": " +
                      std::strerror(errno));
}

int Application::AddLogMessageReceived(LogHandler handler) {
  LogHub& hub = Hub();
  int id = hub.nextId++;
  hub.handlers.emplace_back(id, std::move(handler));
  return id;
}

void Application::RemoveLogMessageReceived(int id) {
  std::erase_if(Hub().handlers, [id](auto& h) { return h.first == id; });
}

void Application::LogMessage(const std::string& message, LogType type, const std::string& stack) {
  LogHub& hub = Hub();
  {
    std::lock_guard<std::mutex> lock(hub.mutex);
    if (hub.hasMainThread && std::this_thread::get_id() != hub.mainThread) {
      // Without an application no frame will deliver it; warnings and errors are on stderr.
      if (hub.appAlive) {
        hub.queue.push_back({message, stack, type});
        g_logQueued.store(true, std::memory_order_release);
      }
      return;
    }
  }
  Deliver({message, stack, type});
}

namespace Debug {
void Log(const std::string& message) { Application::LogMessage(message, LogType::Log); }
void LogWarning(const std::string& message) {
  std::fprintf(stderr, "warning: %s\n", message.c_str());
  Application::LogMessage(message, LogType::Warning);
}
void LogError(const std::string& message) {
  std::fprintf(stderr, "error: %s\n", message.c_str());
  Application::LogMessage(message, LogType::Error);
}
}  // namespace Debug

}  // namespace engine
