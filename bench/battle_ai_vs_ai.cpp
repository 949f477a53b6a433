// One whole battle from the shipped content, the enemy AI against an AI controller on the local
// side, headless at a fixed 60 Hz until the battle completes: each frame stepped, or the quiet
// frames jumped by the headless clock (engine::Application::Advance).
//
// Before anything is timed, one battle is played (with the clock the benchmark times) and the
// hash of its rule events (every turn phase, card play, hit, heal and death, with its frame) is
// compared with the hash the engine gave before any of its frame work was made cheaper: a frame
// may only get cheaper, and the jump may only pass frames over, never play another battle. A
// mismatch stops the benchmark with an error. With SHARDLANE_BATTLE_EVENTS set to a file name,
// that battle's events are written there, one a line. The timed battles record no events, so the
// recorder's own work is not timed with the game's; each must last as many frames as the checked
// one. The profiled frames below are the checked battle's, recorder and all. Nothing but the
// benchmark's report goes to standard output (what the checked battle found goes to its counters
// and to standard error).
// Off by default: SHARDLANE_PROFILE_FRAMES=<i,j,..> under callgrind --collect-atstart=no collects only those frames;
// with SHARDLANE_PROFILE_DUMP=1 as well, each of them is dumped apart as "frame <i>" (one profile
// file a frame). Run it with --benchmark_filter=BM_WholeBattle: only its untimed first battle
// steps through the profiled path, so each frame is collected once. SHARDLANE_PROFILE_TIMED=1
// under --collect-atstart=no collects the timed battles' frames instead, every one of them.
//
//   BM_WholeBattleAIvsAI  with jump:0 each frame stepped, with jump:1 the quiet frames jumped:
//                         CPU per battle (the benchmark's own time), frames per battle and of them
//                         those stepped and those jumped, microseconds of CPU per frame, the CPU of
//                         a fixed calibration loop timed in the same run and the battle's CPU as a
//                         share of it (a figure that holds on a loaded machine), and the process's
//                         peak resident memory; and, from the untimed battle, the live objects and
//                         active components after its first frame and at its end.
//   BM_BattleFrame        the CPU time of each frame of a battle: median, 90th and 99th percentile
//                         and maximum, and the mean and median of the first and the last 300
//                         frames (the first frame, which builds the battle, only counts in the
//                         maximum), and how many frames of a battle took longer than 40 us.

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <sys/resource.h>
#include "bench_folder.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "support/ai_battle.h"

namespace {

constexpr int kSeed = 0;
// The rule-event hash of the battle at kSeed. Cheaper frames play the same battle; only a change
// of the rules or of the content it plays may change it (and then it is updated with that change:
// last when the content named the registry's boss passive card, which the rules give an elusive
// hero on reviving: the battle plays the same, one more card instance shifts the ids that follow).
constexpr uint64_t kExpectedHash = 0x06fdb30f6154a90full;
// A battle that has not ended after this much game time is reported as unfinished.
constexpr int kFrameLimit = 60 * 60 * 60;

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double ThreadCpuSecs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

engine::ApplicationOptions Options(const std::filesystem::path& dir) {
  engine::ApplicationOptions o;
  o.dataPath = dir.string();
  o.drawFrames = false;  // a simulation: nothing reads the picture
  return o;
}

// How much there is in the world: live objects, components, and those active and enabled.
struct Census {
  double objects = 0, components = 0, activeComponents = 0;
};

Census Count(engine::Application& app) {
  Census c;
  c.objects = static_cast<double>(app.world().liveObjectCount());
  for (engine::GameObject* go : app.world().AllObjects(true))
    for (const auto& comp : go->components()) {
      c.components += 1;
      if (comp->isActiveAndEnabled()) c.activeComponents += 1;
    }
  return c;
}

// The frames named by SHARDLANE_PROFILE_FRAMES; empty when it is unset.
const std::unordered_set<int>& ProfiledFrames() {
  static const std::unordered_set<int> frames = [] {
    std::unordered_set<int> out;
    const char* list = std::getenv("SHARDLANE_PROFILE_FRAMES");
    std::stringstream in(list ? list : "");
    for (std::string item; std::getline(in, item, ',');)
      if (!item.empty()) out.insert(std::atoi(item.c_str()));
    return out;
  }();
  return frames;
}

// SHARDLANE_PROFILE_TIMED=1: under callgrind --collect-atstart=no, the timed battles' frames are
// collected (all of them, and nothing else: neither the battle's build nor its teardown).
bool ProfileTimed() {
  static const bool on = [] {
    const char* v = std::getenv("SHARDLANE_PROFILE_TIMED");
    return v && *v && *v != '0';
  }();
  return on;
}

// Steps the battle one frame, with callgrind collecting when the frame is one of those asked for.
void StepProfiled(test_support::AiBattle& battle, engine::Application& app) {
  const bool profiled = ProfiledFrames().count(battle.frames()) > 0;
  const int frame = battle.frames();
  if (profiled) CALLGRIND_TOGGLE_COLLECT;
  battle.Step(app);
  if (profiled) {
    CALLGRIND_TOGGLE_COLLECT;
    static const bool dumpEach = [] {
      const char* v = std::getenv("SHARDLANE_PROFILE_DUMP");
      return v && *v && *v != '0';
    }();
    if (dumpEach) {
      const std::string name = "frame " + std::to_string(frame);
      CALLGRIND_DUMP_STATS_AT(name.c_str());
    }
  }
}

// A fixed amount of work that reads no memory: a chain of multiplications and additions, each
// waiting on the one before. Its CPU time is the measure the battle's is given in, so that two
// runs on a machine loaded differently (or two machines) compare.
double CalibrationCpuSecs() {
  const double start = ThreadCpuSecs();
  uint64_t x = 1;
  for (uint64_t i = 0; i < 200'000'000ull; ++i) x = x * 6364136223846793005ull + 1442695040888963407ull;
  benchmark::DoNotOptimize(x);
  return ThreadCpuSecs() - start;
}

using test_support::Clock;

struct Played {
  int frames = 0;
  uint64_t stepped = 0, jumped = 0;
  bool finished = false;
  uint64_t hash = 0;
  std::vector<std::string> events;
  double cpuSecs = 0;
  std::vector<double> frameSecs;  // filled when asked for
  Census start, end;              // after the first frame, and when the battle is over
};

using Recording = test_support::AiBattle::Recording;

Played PlayOne(const std::filesystem::path& dir, bool perFrame, Recording recording, Clock clock) {
  engine::Application app(Options(dir));
  Played p;
  {
    test_support::AiBattle battle(kSeed, recording, clock);
    if (perFrame) p.frameSecs.reserve(8192);
    const double start = ThreadCpuSecs();
    while (!battle.over() && battle.frames() < kFrameLimit) {
      if (battle.frames() == 1 && !perFrame) p.start = Count(app);
      if (perFrame) {
        const double before = ThreadCpuSecs();
        StepProfiled(battle, app);
        p.frameSecs.push_back(ThreadCpuSecs() - before);
      } else {
        StepProfiled(battle, app);
      }
    }
    p.cpuSecs = ThreadCpuSecs() - start;
    p.frames = battle.frames();
    p.stepped = app.framesStepped();
    p.jumped = app.framesJumped();
    p.finished = battle.over();
    p.hash = battle.log().Hash();
    p.events = battle.log().events();
    if (!perFrame) p.end = Count(app);
  }
  return p;
}

// Plays the reference battle once, untimed and recorded; gives its length in frames, or 0 (the
// benchmark skipped with the reason) when it does not end or plays another battle than the
// reference. The timed runs record nothing, so that the recorder's work is not timed with the
// game's; a timed battle of another length than this one is another battle.
int SameBattle(benchmark::State& state, const std::filesystem::path& dir, Clock clock) {
  Played p = PlayOne(dir, false, Recording::On, clock);
  std::fprintf(stderr, "rule-event hash %016" PRIx64 " over %d frames (%" PRIu64 " stepped, %" PRIu64 " jumped)\n",
               p.hash, p.frames, p.stepped, p.jumped);
  std::fprintf(stderr, "objects %.0f at the start, %.0f at the end; components %.0f / %.0f, active %.0f / %.0f\n",
               p.start.objects, p.end.objects, p.start.components, p.end.components, p.start.activeComponents,
               p.end.activeComponents);
  state.counters["objects_start"] = p.start.objects;
  state.counters["objects_end"] = p.end.objects;
  state.counters["active_components_start"] = p.start.activeComponents;
  state.counters["active_components_end"] = p.end.activeComponents;
  // SHARDLANE_BATTLE_EVENTS names a file for the events themselves, to compare two builds line by line.
  if (const char* path = std::getenv("SHARDLANE_BATTLE_EVENTS"); path && *path) {
    std::ofstream out(path);
    for (const std::string& e : p.events) out << e << '\n';
  }
  if (!p.finished) {
    state.SkipWithError("the battle did not end");
    return 0;
  }
  if (p.hash != kExpectedHash) {
    char why[160];
    std::snprintf(why, sizeof why, "another battle: rule-event hash %016" PRIx64 ", expected %016" PRIx64, p.hash,
                  kExpectedHash);
    state.SkipWithError(why);
    return 0;
  }
  return p.frames;
}

// False (the benchmark skipped with the reason) when a timed battle ran another length than the
// reference.
bool SameLength(benchmark::State& state, int frames, int reference) {
  if (frames == reference) return true;
  char why[160];
  std::snprintf(why, sizeof why, "another battle: a timed run took %d frames, the reference %d", frames, reference);
  state.SkipWithError(why);
  return false;
}

std::filesystem::path BenchDir() { return BenchFolder("shardlane_bench_battle"); }

void BM_WholeBattleAIvsAI(benchmark::State& state) {
  const Clock clock = state.range(0) ? Clock::Jumping : Clock::Stepping;
  const auto dir = BenchDir();
  const int reference = SameBattle(state, dir, clock);
  if (reference == 0) return;
  double frames = 0, stepped = 0, jumped = 0, battles = 0, unfinished = 0, cpuSecs = 0;
  for (auto _ : state) {
    engine::Application app(Options(dir));
    test_support::AiBattle battle(kSeed, Recording::Off, clock);
    const std::clock_t start = std::clock();
    if (ProfileTimed()) CALLGRIND_TOGGLE_COLLECT;
    while (!battle.over() && battle.frames() < kFrameLimit) battle.Step(app);
    if (ProfileTimed()) CALLGRIND_TOGGLE_COLLECT;
    cpuSecs += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    if (!SameLength(state, battle.frames(), reference)) break;
    frames += battle.frames();
    stepped += static_cast<double>(app.framesStepped());
    jumped += static_cast<double>(app.framesJumped());
    battles += 1;
    unfinished += battle.over() ? 0 : 1;
  }
  if (battles == 0) return;
  const double calibration = CalibrationCpuSecs();
  state.counters["frames_per_battle"] = frames / battles;
  state.counters["frames_stepped"] = stepped / battles;
  state.counters["frames_jumped"] = jumped / battles;
  state.counters["cpu_us_per_frame"] = frames > 0 ? cpuSecs * 1e6 / frames : 0;
  state.counters["cpu_ms_per_battle"] = cpuSecs * 1e3 / battles;
  state.counters["calibration_ms"] = calibration * 1e3;
  state.counters["battle_over_calibration"] = cpuSecs / battles / calibration;
  state.counters["unfinished_battles"] = unfinished;
  state.counters["peak_rss_mb"] = static_cast<double>(PeakRssKb()) / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeBattleAIvsAI)->ArgName("jump")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

std::vector<double> Slice(const std::vector<double>& v, size_t from, size_t to) {
  to = std::min(to, v.size());
  from = std::min(from, to);
  return {v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(to)};
}

double Mean(const std::vector<double>& v) {
  return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// The frames stepped one by one: what each costs, the quiet ones included.
void BM_BattleFrame(benchmark::State& state) {
  const auto dir = BenchDir();
  const int reference = SameBattle(state, dir, Clock::Stepping);
  if (reference == 0) return;
  std::vector<double> all, first, last;
  double firstMean = 0, lastMean = 0, maxSecs = 0;
  int runs = 0;
  for (auto _ : state) {
    Played p = PlayOne(dir, true, Recording::Off, Clock::Stepping);
    if (!SameLength(state, p.frames, reference)) break;
    const size_t n = p.frameSecs.size();
    if (n == 0) continue;
    // The first frame builds the battle (heroes, decks, views): it counts in the maximum only.
    maxSecs = std::max(maxSecs, p.frameSecs.front());
    std::vector<double> frames = Slice(p.frameSecs, 1, n);
    std::vector<double> head = Slice(frames, 0, 300),
                        tail = Slice(frames, frames.size() > 300 ? frames.size() - 300 : 0, frames.size());
    firstMean += Mean(head);
    lastMean += Mean(tail);
    first.insert(first.end(), head.begin(), head.end());
    last.insert(last.end(), tail.begin(), tail.end());
    all.insert(all.end(), frames.begin(), frames.end());
    ++runs;
    if (const char* path = std::getenv("SHARDLANE_FRAME_TIMES"); path && *path) {
      std::ofstream out(path);
      for (size_t i = 0; i < n; ++i) out << i << ' ' << p.frameSecs[i] * 1e6 << '\n';
    }
  }
  if (runs == 0) return;
  const double us = 1e6;
  if (!all.empty()) maxSecs = std::max(maxSecs, *std::max_element(all.begin(), all.end()));
  state.counters["frame_us_p50"] = Percentile(all, 0.50) * us;
  state.counters["frame_us_p90"] = Percentile(all, 0.90) * us;
  state.counters["frame_us_p99"] = Percentile(all, 0.99) * us;
  state.counters["frame_us_max"] = maxSecs * us;
  state.counters["first300_us_mean"] = firstMean / runs * us;
  state.counters["last300_us_mean"] = lastMean / runs * us;
  state.counters["first300_us_p50"] = Percentile(first, 0.50) * us;
  state.counters["last300_us_p50"] = Percentile(last, 0.50) * us;
  state.counters["last_over_first_mean"] = firstMean > 0 ? lastMean / firstMean : 0;
  // How many frames of a battle pass the 99th-percentile goal: steadier than the percentile on a
  // loaded machine, and it says how many frames stand between a battle and the goal.
  const double over = static_cast<double>(std::count_if(all.begin(), all.end(), [](double s) { return s > 40e-6; }));
  state.counters["frames_over_40us"] = over / runs;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
