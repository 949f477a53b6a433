#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/audio/sound_length.h"
#include "engine/core/application.h"
#include "engine/core/json_parse.h"
#include "engine/core/json_reader.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"

namespace engine {

namespace {

constexpr const char* kBanksFile = "Audio/banks.json";
constexpr const char* kMasterBus = "bus:/";
const char* const kStandardBuses[] = {"bus:/", "bus:/SFX", "bus:/Music", "bus:/Ambience"};

struct EventDef {
  std::string path;
  std::string file;  // relative to the content folder; empty: a silent event
  std::string bus = "bus:/SFX";
  bool loop = false;
  bool snapshot = false;
  float volume = 1;
  float fadeOut = 0;
  double length = 0;  // seconds of the sound; a looping or snapshot event plays until stopped
  std::map<std::string, float, std::less<>> parameters;
  std::map<std::string, float, std::less<>> busFactors;  // snapshots
};

struct BusState {
  float volume = 1;
  bool paused = false;
};

struct Instance {
  bool used = false;
  uint32_t gen = 0;
  uint64_t serial = 0;  // creation order
  std::shared_ptr<const EventDef> def;
  PlaybackState state = PlaybackState::Stopped;
  float volume = 1;
  bool paused = false;
  bool released = false;
  Vector3 position;
  Ref<GameObject> attached;
  std::map<std::string, float, std::less<>> parameters;
  double played = 0;  // seconds of playback
  double fadeTotal = 0;
  double fadeLeft = 0;
  int channel = -1;
};

// Events are looked up by their path each time a sound plays: hashed, and by view, so no lookup
// makes a string or walks a tree of long common prefixes. The paths share long prefixes
// ("event:/SFX/ui/...") and differ in their length, middle and end, so a path of 16 characters or
// more is hashed from its length and its middle and last eight bytes, not from every byte (a
// collision costs one comparison more, never a wrong answer). The call is not declared noexcept:
// the table then keeps each entry's hash, so a walk along a bucket compares kept hashes instead
// of hashing every path it passes.
struct PathHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view path) const {
    const std::size_t n = path.size();
    if (n < 16) return std::hash<std::string_view>{}(path);
    uint64_t last = 0, middle = 0;
    std::memcpy(&last, path.data() + n - 8, 8);
    std::memcpy(&middle, path.data() + n / 2 - 4, 8);
    uint64_t h = (last ^ (middle * 0x9E3779B97F4A7C15ull) ^ n) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

struct AudioState {
  bool loaded = false;
  std::unordered_map<std::string, std::shared_ptr<const EventDef>, PathHash, std::equal_to<>> events;
  std::map<std::string, BusState, std::less<>> buses;
  std::map<std::string, float, std::less<>> globals;
  std::vector<Instance> instances;  // id = index + 1
  // The indices of the instances in use, ascending: the frame walks these alone, and none at all
  // on the many frames when nothing sounds.
  std::vector<uint32_t> live;
  int pausedBuses = 0;  // buses whose own pause is set
  uint64_t serial = 0;

  Application* hookedApp = nullptr;
  int hookId = -1;

  bool deviceTried = false;
  bool deviceOpen = false;
  bool ownsSubsystem = false;
  std::map<std::string, Mix_Chunk*> chunks;  // by file; null: failed to load
  std::vector<uint32_t> channelOwner;        // instance id per mixer channel, 0 free
};

AudioState& S() {
  static AudioState s;
  return s;
}

// Generations come from one counter that survives resets, so a handle kept from an earlier
// application never matches an instance of a later one.
uint32_t NextGeneration() {
  static uint32_t gen = 0;
  return ++gen;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "bus:/SFX/ui" lies under "bus:/SFX" and "bus:/"; a bus lies under itself.
bool BusUnder(std::string_view bus, std::string_view ancestor) {
  if (ancestor == kMasterBus || bus == ancestor) return true;
  return bus.size() > ancestor.size() && StartsWith(bus, ancestor) && bus[ancestor.size()] == '/';
}

// Calls fn with each bus path from the master down to bus. Every playing sound asks it every
// frame, so the paths are views into bus, not strings made for the call.
template <class Fn>
void ForEachBusDownTo(std::string_view bus, Fn fn) {
  fn(std::string_view(kMasterBus));
  for (std::size_t i = 5; i <= bus.size(); ++i)
    if (i == bus.size() || bus[i] == '/')
      if (i > 5) fn(bus.substr(0, i));
}

void AddBus(AudioState& s, const std::string& bus) {
  ForEachBusDownTo(bus, [&](std::string_view b) { s.buses.try_emplace(std::string(b)); });
}

// ---- the mixer ----

void OpenDevice(AudioState& s) {
  if (s.deviceTried) return;
  s.deviceTried = true;
  // A headless simulation (benches, AI-against-AI runs) is heard by no one: asking the system for
  // a device there costs each run its sound system's start-up and plays the same events silently.
  if (!Application::drawsFrames()) {
    Debug::Log("Audio: a headless simulation; playing silently");
    return;
  }
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Debug::Log(std::string("Audio: no audio device (") + SDL_GetError() + "); playing silently");
      return;
    }
    s.ownsSubsystem = true;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Debug::Log(std::string("Audio: no audio device (") + Mix_GetError() + "); playing silently");
    Mix_Quit();
    if (s.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.ownsSubsystem = false;
    return;
  }
  s.deviceOpen = true;
  s.channelOwner.assign(static_cast<std::size_t>(Mix_AllocateChannels(32)), 0);
}

void CloseDevice(AudioState& s) {
  if (s.deviceOpen) {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : s.chunks)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (s.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.chunks.clear();
  s.channelOwner.clear();
  s.deviceOpen = false;
  s.ownsSubsystem = false;
  s.deviceTried = false;
}

Mix_Chunk* Chunk(AudioState& s, const EventDef& def) {
  if (!s.deviceOpen || def.file.empty()) return nullptr;
  auto it = s.chunks.find(def.file);
  if (it != s.chunks.end()) return it->second;
  std::string reason;
  const std::optional<std::string> file = Resources::FileOnDisk(def.file, &reason);
  if (!file) {
    Debug::LogError("Audio: " + def.path + ": sound file \"" + def.file + "\" " + reason +
                    "; the event plays silently");
    s.chunks[def.file] = nullptr;
    return nullptr;
  }
  const std::string full = *file;
  Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
  if (!chunk) Debug::LogError("Audio: " + def.path + ": cannot decode \"" + def.file + "\": " + Mix_GetError());
  s.chunks[def.file] = chunk;
  return chunk;
}

// Channels are held by their instance until it stops, so a channel that finished early is never
// handed to another sound while its first owner can still halt or turn it.
int TakeChannel(AudioState& s, uint32_t id) {
  for (std::size_t i = 0; i < s.channelOwner.size(); ++i)
    if (s.channelOwner[i] == 0) {
      s.channelOwner[i] = id;
      return static_cast<int>(i);
    }
  const std::size_t old = s.channelOwner.size();
  const int now = Mix_AllocateChannels(static_cast<int>(old * 2));
  if (now <= static_cast<int>(old)) return -1;
  s.channelOwner.resize(static_cast<std::size_t>(now), 0);
  s.channelOwner[old] = id;
  return static_cast<int>(old);
}

void ReleaseChannel(AudioState& s, Instance& in) {
  if (in.channel < 0) return;
  if (s.deviceOpen) Mix_HaltChannel(in.channel);
  if (static_cast<std::size_t>(in.channel) < s.channelOwner.size()) s.channelOwner[in.channel] = 0;
  in.channel = -1;
}

// ---- volumes ----

float SnapshotFactor(const AudioState& s, const std::string& bus) {
  float f = 1;
  for (uint32_t i : s.live) {
    const Instance& in = s.instances[i];
    if (!in.def->snapshot || in.state == PlaybackState::Stopped) continue;
    const float fade =
        in.state == PlaybackState::Stopping && in.fadeTotal > 0 ? static_cast<float>(in.fadeLeft / in.fadeTotal) : 1.0f;
    for (const auto& [b, factor] : in.def->busFactors)
      if (BusUnder(bus, b)) f *= 1.0f + (factor - 1.0f) * fade;
  }
  return f;
}

float BusVolume(const AudioState& s, const std::string& bus) {
  float v = 1;
  ForEachBusDownTo(bus, [&](std::string_view b) {
    auto it = s.buses.find(b);
    if (it != s.buses.end()) v *= it->second.volume;
  });
  return v * SnapshotFactor(s, bus);
}

bool BusPaused(const AudioState& s, const std::string& bus) {
  bool paused = false;
  ForEachBusDownTo(bus, [&](std::string_view b) {
    auto it = s.buses.find(b);
    if (it != s.buses.end() && it->second.paused) paused = true;
  });
  return paused;
}

float Effective(const AudioState& s, const Instance& in) {
  if (in.state == PlaybackState::Stopped) return 0;
  float v = in.def->volume * in.volume * BusVolume(s, in.def->bus);
  if (in.state == PlaybackState::Stopping && in.fadeTotal > 0) v *= static_cast<float>(in.fadeLeft / in.fadeTotal);
  return v;
}

// ---- the bank description ----

void ReadEvent(AudioState& s, JsonReader& r) {
  auto def = std::make_shared<EventDef>();
  if (!r.Require("path", def->path)) return;
  def->snapshot = StartsWith(def->path, "snapshot:/");
  if (!def->snapshot && !StartsWith(def->path, "event:/")) {
    r.Problem("path", "\"" + def->path + "\" is neither an event:/ nor a snapshot:/ path");
    return;
  }
  if (s.events.count(def->path)) {
    r.Problem("path", "\"" + def->path + "\" is described twice; the first description holds");
    return;
  }
  r.Read("file", def->file);
  r.Read("bus", def->bus);
  r.Read("loop", def->loop);
  r.Read("volume", def->volume);
  r.Read("fadeOut", def->fadeOut);
  if (!StartsWith(def->bus, kMasterBus)) {
    r.Problem("bus", "\"" + def->bus + "\" is not a bus:/ path; bus:/SFX is used");
    def->bus = "bus:/SFX";
  }
  if (!(def->volume >= 0)) {
    r.Problem("volume", "must be 0 or more; 1 is used");
    def->volume = 1;
  }
  if (!(def->fadeOut >= 0)) {
    r.Problem("fadeOut", "must be 0 or more; 0 is used");
    def->fadeOut = 0;
  }
  // Most events have neither parameters nor bus factors: the reader of each (its field path
  // and all) is made only for an event that has them. (The event is an object here: it had a path.)
  if (r.Has("parameters")) {
    JsonReader params = r.Child("parameters");
    if (!params.isObject()) r.Problem("parameters", "must be an object of names to numbers");
    else
      for (const std::string& name : params.Keys()) {
        float v = 0;
        if (params.Read(name, v)) def->parameters[name] = v;
      }
  }
  if (r.Has("buses")) {
    JsonReader factors = r.Child("buses");
    if (!def->snapshot || !factors.isObject()) {
      r.Problem("buses", "only a snapshot has bus factors, as an object of bus paths to numbers");
    } else {
      for (const std::string& bus : factors.Keys()) {
        float v = 1;
        if (!factors.Read(bus, v)) continue;
        if (!StartsWith(bus, kMasterBus) || !(v >= 0)) {
          r.Problem("buses." + bus, "needs a bus:/ path and a factor of 0 or more");
          continue;
        }
        def->busFactors[bus] = v;
        AddBus(s, bus);
      }
    }
  }
  if (def->snapshot) {
    def->file.clear();
    def->loop = true;  // a snapshot holds until it is stopped
  } else if (!def->file.empty()) {
    // The one checked way to a content file: a path from the bank never opens a file elsewhere.
    std::string reason;
    std::optional<std::string> full = Resources::FileOnDisk(def->file, &reason);
    if (!full) {
      r.Problem("file", "sound file \"" + def->file + "\" " + reason + "; the event plays silently");
      def->file.clear();
    } else {
      if (auto len = audio_detail::SoundLengthSeconds(*full)) def->length = *len;
      else if (!def->loop) r.Problem("file", "\"" + def->file + "\" is not a readable WAVE or Ogg Vorbis file");
    }
  }
  AddBus(s, def->bus);
  s.events[def->path] = std::move(def);
}

void LoadBanks(AudioState& s) {
  s.loaded = true;
  s.events.clear();
  s.globals.clear();
  for (const char* b : kStandardBuses) s.buses.try_emplace(b);
  // The bank's parse is kept for the process (every application loads the banks again); what is
  // wrong with the file is still reported at each load.
  std::string reason;
  JsonProblems problems;
  const std::shared_ptr<const nlohmann::json> parsed = LoadContentJson(kBanksFile, kBanksFile, problems, &reason);
  if (!parsed) {
    if (problems.empty())
      Debug::LogWarning(std::string("Audio: no bank description (") + kBanksFile + " " + reason +
                        "); every event is unknown");
    for (const JsonProblem& p : problems.all()) Debug::LogError("Audio: " + p.ToString());
    return;
  }
  JsonReader r(*parsed, kBanksFile, problems);
  if (r.valid() && !r.isObject()) r.Problem("", "the bank description must be an object");
  if (r.valid() && r.isObject()) {
    std::vector<std::string> buses;
    if (r.Read("buses", buses))
      for (const std::string& b : buses) {
        if (StartsWith(b, kMasterBus)) AddBus(s, b);
        else r.Problem("buses", "\"" + b + "\" is not a bus:/ path");
      }
    JsonReader globals = r.Child("globalParameters");
    if (globals.valid() && globals.isObject())
      for (const std::string& name : globals.Keys()) {
        float v = 0;
        if (globals.Read(name, v)) s.globals[name] = v;
      }
    else if (globals.valid()) r.Problem("globalParameters", "must be an object of names to numbers");
    r.ForEach("events", [&](JsonReader& e) { ReadEvent(s, e); });
  }
  for (const JsonProblem& p : problems.all()) Debug::LogError("Audio: " + p.ToString());
}

void SetFile(AudioState& s, std::string_view path, const std::string& file) {
  auto it = s.events.find(path);
  if (it == s.events.end()) {
    Debug::LogWarning("Audio: " + std::string(path) + " is not in the bank description; its sound file \"" + file +
                      "\" is not used");
    return;
  }
  auto def = std::make_shared<EventDef>(*it->second);
  def->file = file;
  def->length = 0;
  std::string reason;
  if (auto full = Resources::FileOnDisk(file, &reason)) {
    if (auto len = audio_detail::SoundLengthSeconds(*full)) def->length = *len;
    else if (!def->loop)
      Debug::LogError("Audio: " + def->path + ": \"" + file + "\" is not a readable WAVE or Ogg Vorbis file");
  } else {
    // Said here, once: the event plays silently, and no play looks for the file again.
    Debug::LogError("Audio: " + def->path + ": sound file \"" + file + "\" " + reason + "; the event plays silently");
    def->file.clear();
  }
  it->second = std::move(def);
}

// ---- the frame ----

// A sound that starts takes a mixer channel and plays on it, when the device is open.
[[gnu::noinline]] void StartOnChannel(AudioState& s, Instance& in, uint32_t id) {
  if (Mix_Chunk* chunk = Chunk(s, *in.def)) {
    in.channel = TakeChannel(s, id);
    if (in.channel >= 0 && Mix_PlayChannel(in.channel, chunk, in.def->loop ? -1 : 0) < 0) ReleaseChannel(s, in);
  }
}

// Frees the slot; the generation moves on so old handles read invalid.
void Free(AudioState& s, Instance& in) {
  ReleaseChannel(s, in);
  const auto index = static_cast<uint32_t>(&in - s.instances.data());
  const auto at = std::lower_bound(s.live.begin(), s.live.end(), index);
  if (at != s.live.end() && *at == index) s.live.erase(at);
  in = Instance{};
  in.gen = NextGeneration();
}

void HaltAll(AudioState& s) {
  while (!s.live.empty()) Free(s, s.instances[s.live.back()]);
}

void Reset() {
  AudioState& s = S();
  HaltAll(s);
  CloseDevice(s);
  // Phase hooks belong to the application and outlive a reset of the statics: drop ours, so the
  // next use hooks in once and only once.
  if (s.hookedApp && Application::Instance() == s.hookedApp) s.hookedApp->RemovePhaseHook(s.hookId);
  s = AudioState{};
}

void SetStopped(AudioState& s, Instance& in) {
  in.state = PlaybackState::Stopped;
  ReleaseChannel(s, in);
}

void Update() {
  AudioState& s = S();
  if (s.live.empty()) return;
  const double dt = Time::unscaledDeltaTime();
  // Nearly every frame no bus is paused: then no sound looks its buses up to learn it.
  const bool anyBusPaused = s.pausedBuses > 0;
  for (std::size_t k = 0; k < s.live.size();) {
    const uint32_t i = s.live[k];
    Instance& in = s.instances[i];
    if (GameObject* go = in.attached.get()) in.position = go->transform()->position();
    const bool paused = in.paused || (anyBusPaused && BusPaused(s, in.def->bus));
    if (in.state == PlaybackState::Starting) {
      in.state = PlaybackState::Playing;
      in.played = 0;
      if (s.deviceOpen) StartOnChannel(s, in, i + 1);
    } else if (!paused && (in.state == PlaybackState::Playing || in.state == PlaybackState::Stopping)) {
      in.played += dt;
      if (in.state == PlaybackState::Stopping) {
        in.fadeLeft -= dt;
        if (in.fadeLeft <= 0) SetStopped(s, in);
      }
      if (in.state != PlaybackState::Stopped && !in.def->loop && in.played >= in.def->length) SetStopped(s, in);
    }
    if (in.state == PlaybackState::Stopped && in.released) {
      Free(s, in);  // takes it out of the live list: live[k] is the next one now
      continue;
    }
    if (in.channel >= 0 && s.deviceOpen) {
      Mix_Volume(in.channel, static_cast<int>(std::lround(std::clamp(Effective(s, in), 0.0f, 1.0f) * MIX_MAX_VOLUME)));
      if (paused) Mix_Pause(in.channel);
      else Mix_Resume(in.channel);
    }
    ++k;
  }
}

// In how many of the next frames of dt (at most upTo) no sound changes its state: none starting,
// none playing or fading out to its end, none stopped and let go waiting to be freed. Without a
// device the sounds only keep their timing; with one, their channels follow every frame.
uint64_t QuietFrames(const FrameSpan& coming) {
  AudioState& s = S();
  if (s.live.empty()) return coming.frames;
  if (s.deviceOpen) return 0;
  const bool anyBusPaused = s.pausedBuses > 0;
  const double dt = coming.unscaledDeltaTime;
  uint64_t n = coming.frames;
  for (const uint32_t i : s.live) {
    const Instance& in = s.instances[i];
    if (in.state == PlaybackState::Starting || (in.state == PlaybackState::Stopped && in.released)) return 0;
    const bool paused = in.paused || (anyBusPaused && BusPaused(s, in.def->bus));
    if (paused || (in.state != PlaybackState::Playing && in.state != PlaybackState::Stopping)) continue;
    double played = in.played, fadeLeft = in.fadeLeft;
    for (uint64_t j = 1; j <= n; ++j) {
      played += dt;
      bool stops = false;
      if (in.state == PlaybackState::Stopping) {
        fadeLeft -= dt;
        stops = fadeLeft <= 0;
      }
      if (stops || (!in.def->loop && played >= in.def->length)) {
        n = j - 1;
        break;
      }
    }
    if (n == 0) return 0;
  }
  return n;
}

// Frames passed over: each sound's playback moves on by each of them, and follows its object to
// where it stands.
void PassFrames(const FrameSpan& passed) {
  AudioState& s = S();
  const double dt = passed.unscaledDeltaTime;
  const uint64_t n = passed.frames;
  const bool anyBusPaused = s.pausedBuses > 0;
  for (const uint32_t i : s.live) {
    Instance& in = s.instances[i];
    if (GameObject* go = in.attached.get()) in.position = go->transform()->position();
    const bool paused = in.paused || (anyBusPaused && BusPaused(s, in.def->bus));
    if (paused || (in.state != PlaybackState::Playing && in.state != PlaybackState::Stopping)) continue;
    for (uint64_t j = 0; j < n; ++j) {
      in.played += dt;
      if (in.state == PlaybackState::Stopping) in.fadeLeft -= dt;
    }
  }
}

bool g_resetHookAdded = false;

// Hooks into the application and loads the banks: once per application, so kept out of the way
// of every sound played.
[[gnu::noinline]] AudioState& MakeReady() {
  if (!g_resetHookAdded) {
    Application::AddResetHook([] { Reset(); });
    g_resetHookAdded = true;
  }
  AudioState& s = S();
  Application* app = Application::Instance();
  if (app && s.hookedApp != app) {
    s.hookId = app->AddPhaseHook(Application::Phase::EndOfFrame, [] { Update(); },
                                 {[](const FrameSpan& coming) { return QuietFrames(coming); },
                                  [](const FrameSpan& passed) { PassFrames(passed); }});
    s.hookedApp = app;
  }
  if (!s.loaded) {
    LoadBanks(s);
    OpenDevice(s);
  }
  return s;
}

AudioState& Ready() {
  AudioState& s = S();
  if (g_resetHookAdded && s.loaded) {
    Application* app = Application::Instance();
    if (!app || s.hookedApp == app) return s;
  }
  return MakeReady();
}

Instance* Find(uint32_t id, uint32_t gen) {
  AudioState& s = S();
  if (id == 0 || id > s.instances.size()) return nullptr;
  Instance& in = s.instances[id - 1];
  return in.used && in.gen == gen ? &in : nullptr;
}

void StopInstance(AudioState& s, Instance& in, StopMode mode, float fade) {
  if (in.state == PlaybackState::Stopped) return;
  if (mode == StopMode::Immediate || !(fade > 0) || in.state == PlaybackState::Starting) {
    SetStopped(s, in);
    return;
  }
  if (in.state == PlaybackState::Stopping) return;  // already fading
  in.state = PlaybackState::Stopping;
  in.fadeTotal = in.fadeLeft = fade;
}

}  // namespace

// ---- EventInstance ----

bool EventInstance::IsValid() const { return Find(id_, gen_) != nullptr; }

void EventInstance::Start() {
  Instance* in = Find(id_, gen_);
  if (!in) return;
  AudioState& s = S();
  ReleaseChannel(s, *in);
  in->state = PlaybackState::Starting;
  in->played = 0;
  in->fadeTotal = in->fadeLeft = 0;
}

void EventInstance::Stop(StopMode mode) {
  if (Instance* in = Find(id_, gen_)) StopInstance(S(), *in, mode, in->def->fadeOut);
}

void EventInstance::StopWithFade(float fadeSeconds) {
  if (Instance* in = Find(id_, gen_)) StopInstance(S(), *in, StopMode::AllowFadeOut, fadeSeconds);
}

void EventInstance::Release() {
  Instance* in = Find(id_, gen_);
  if (!in) return;
  in->released = true;
  if (in->state == PlaybackState::Stopped) Free(S(), *in);
}

PlaybackState EventInstance::GetPlaybackState() const {
  const Instance* in = Find(id_, gen_);
  return in ? in->state : PlaybackState::Stopped;
}

std::string EventInstance::GetPath() const {
  const Instance* in = Find(id_, gen_);
  return in ? in->def->path : std::string();
}

void EventInstance::SetParameter(std::string_view name, float value) {
  if (Instance* in = Find(id_, gen_)) in->parameters[std::string(name)] = value;
}

float EventInstance::GetParameter(std::string_view name) const {
  const Instance* in = Find(id_, gen_);
  if (!in) return 0;
  auto it = in->parameters.find(name);
  return it != in->parameters.end() ? it->second : 0.0f;
}

void EventInstance::SetVolume(float volume) {
  if (Instance* in = Find(id_, gen_)) in->volume = std::isfinite(volume) ? std::max(0.0f, volume) : 1.0f;
}

float EventInstance::GetVolume() const {
  const Instance* in = Find(id_, gen_);
  return in ? in->volume : 0.0f;
}

void EventInstance::SetPaused(bool paused) {
  if (Instance* in = Find(id_, gen_)) in->paused = paused;
}

bool EventInstance::GetPaused() const {
  const Instance* in = Find(id_, gen_);
  return in && in->paused;
}

void EventInstance::Set3DPosition(const Vector3& position) {
  if (Instance* in = Find(id_, gen_)) in->position = position;
}

void EventInstance::AttachTo(GameObject* object) {
  if (Instance* in = Find(id_, gen_)) {
    in->attached = Ref<GameObject>(object);
    if (object) in->position = object->transform()->position();
  }
}

Vector3 EventInstance::Get3DPosition() const {
  const Instance* in = Find(id_, gen_);
  return in ? in->position : Vector3{};
}

float EventInstance::EffectiveVolume() const {
  const Instance* in = Find(id_, gen_);
  return in ? Effective(S(), *in) : 0.0f;
}

// ---- Bus ----

void Bus::SetVolume(float volume) {
  if (!IsValid()) return;
  auto it = Ready().buses.find(path_);
  if (it != S().buses.end()) it->second.volume = std::isfinite(volume) ? std::max(0.0f, volume) : 1.0f;
}

float Bus::GetVolume() const {
  if (!IsValid()) return 0;
  auto it = Ready().buses.find(path_);
  return it != S().buses.end() ? it->second.volume : 0.0f;
}

void Bus::SetPaused(bool paused) {
  if (!IsValid()) return;
  AudioState& s = Ready();
  auto it = s.buses.find(path_);
  if (it == s.buses.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  s.pausedBuses += paused ? 1 : -1;
}

bool Bus::GetPaused() const {
  if (!IsValid()) return false;
  auto it = Ready().buses.find(path_);
  return it != S().buses.end() && it->second.paused;
}

void Bus::StopAllEvents(StopMode mode) {
  if (!IsValid()) return;
  AudioState& s = Ready();
  for (uint32_t i : s.live) {
    Instance& in = s.instances[i];
    if (!in.def->snapshot && BusUnder(in.def->bus, path_)) StopInstance(s, in, mode, in.def->fadeOut);
  }
}

float Bus::EffectiveVolume() const { return IsValid() ? BusVolume(Ready(), path_) : 0.0f; }

// ---- Audio ----

namespace {

// A new stopped instance of the event at path in the lowest free slot; null (with a warning) for
// a path the bank does not describe.
// A slot more, when every one is in use: rare once a battle has played its first sounds.
[[gnu::noinline]] void AddSlot(AudioState& s) { s.instances.emplace_back().gen = NextGeneration(); }

[[gnu::noinline]] void WarnUnknownEvent(std::string_view path) {
  Debug::LogWarning("Audio: unknown event path \"" + std::string(path) + "\"");
}

Instance* NewInstance(AudioState& s, std::string_view path) {
  auto it = s.events.find(path);
  if (it == s.events.end()) {
    WarnUnknownEvent(path);
    return nullptr;
  }
  // The lowest free slot: the first gap in the ascending live list.
  std::size_t index = 0;
  while (index < s.live.size() && s.live[index] == index) ++index;
  if (index == s.instances.size()) AddSlot(s);
  s.live.insert(s.live.begin() + static_cast<std::ptrdiff_t>(index), static_cast<uint32_t>(index));
  Instance& in = s.instances[index];  // a free slot holds the defaults and no parameter
  in.used = true;
  in.serial = ++s.serial;
  in.def = it->second;
  if (!in.def->parameters.empty()) in.parameters = in.def->parameters;
  return &in;
}

}  // namespace

EventInstance Audio::CreateInstance(std::string_view path) {
  AudioState& s = Ready();
  Instance* in = NewInstance(s, path);
  return in ? EventInstance(static_cast<uint32_t>(in - s.instances.data() + 1), in->gen) : EventInstance();
}

// Created, placed, started and released at once: Starting, and freed when it has played.
void Audio::PlayOneShot(std::string_view path, const Vector3& position) {
  AudioState& s = Ready();
  Instance* in = NewInstance(s, path);
  if (!in) return;
  in->position = position;
  in->state = PlaybackState::Starting;
  in->released = true;
}

Bus Audio::GetBus(std::string_view path) {
  AudioState& s = Ready();
  if (!s.buses.count(path)) {
    Debug::LogWarning("Audio: unknown bus path \"" + std::string(path) + "\"");
    return Bus();
  }
  return Bus(std::string(path));
}

void Audio::SetGlobalParameter(std::string_view name, float value) { Ready().globals[std::string(name)] = value; }

float Audio::GetGlobalParameter(std::string_view name) {
  AudioState& s = Ready();
  auto it = s.globals.find(name);
  return it != s.globals.end() ? it->second : 0.0f;
}

bool Audio::HasEvent(std::string_view path) { return Ready().events.count(path) > 0; }

void Audio::SetEventFile(std::string_view path, const std::string& file) { SetFile(Ready(), path, file); }

bool Audio::IsSnapshotActive(std::string_view path) {
  const AudioState& s = Ready();
  for (uint32_t i : s.live)
    if (const Instance& in = s.instances[i];
        in.def->snapshot && in.def->path == path && in.state != PlaybackState::Stopped)
      return true;
  return false;
}

std::vector<AudioVoice> Audio::Voices() {
  AudioState& s = Ready();
  std::vector<std::pair<uint64_t, AudioVoice>> list;
  for (std::size_t i = 0; i < s.instances.size(); ++i) {
    const Instance& in = s.instances[i];
    if (!in.used) continue;
    AudioVoice v;
    v.id = static_cast<uint32_t>(i + 1);
    v.path = in.def->path;
    v.bus = in.def->bus;
    v.state = in.state;
    v.volume = Effective(s, in);
    v.parameters = in.parameters;
    v.position = in.position;
    v.paused = in.paused || BusPaused(s, in.def->bus);
    v.released = in.released;
    v.snapshot = in.def->snapshot;
    list.emplace_back(in.serial, std::move(v));
  }
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<AudioVoice> out;
  for (auto& [serial, v] : list) out.push_back(std::move(v));
  return out;
}

int Audio::PlayingCount(std::string_view path) {
  int n = 0;
  const AudioState& s = Ready();
  for (uint32_t i : s.live)
    if (const Instance& in = s.instances[i];
        in.state != PlaybackState::Stopped && (path.empty() || in.def->path == path))
      ++n;
  return n;
}

bool Audio::deviceOpen() { return Ready().deviceOpen; }

void Audio::ReloadBanks() {
  AudioState& s = Ready();
  HaltAll(s);
  s.buses.clear();
  s.pausedBuses = 0;
  LoadBanks(s);
}

}  // namespace engine
