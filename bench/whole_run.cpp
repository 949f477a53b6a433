// Whole seeded campaign runs from the shipped content, headless at a fixed 60 Hz, the AI on both
// sides: the team builder starts each, the squad walks the map node by node, answers every popup
// as a player would, fights every battle it meets (a boss battle is played a while, then its
// enemies are struck down) and goes on to the run's end, victory or defeat (the same driver as the
// whole-run test and the campaign sweep).
//
//   BM_WholeRunAIvsAI  CPU seconds per run (the process's CPU clock), frames per run, battles and
//                      victories per run, CPU microseconds per frame, runs that stalled or that
//                      the driver gave up (a popup it could not answer), runs that ended in
//                      victory, the process's peak resident memory, and whether each iteration
//                      played the same run as the first. Each frame stepped (jump:0), or the quiet
//                      ones jumped by the headless clock (jump:1): also the frames of each kind,
//                      and whether the jumped runs played the first stepped run of the process.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include "bench_folder.h"

#include <ctime>
#include <filesystem>

#include "battle/challenges/battle_challenge_asset.h"
#include "engine/core/application.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/audio/audio_manager.h"
#include "support/ai_run.h"
#include "support/local_account.h"
#include "ui/map/run_scene.h"

namespace {

constexpr int kSeed = 20261227;
// More battles than any run holds: a run goes on to its end.
constexpr int kBattles = 1000;
// A run that has not ended after this much game time is reported as stalled.
constexpr int kFrameLimit = 60 * 60 * 240;

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::filesystem::path BenchDir() { return BenchFolder("shardlane_bench_run"); }

// The record of the first stepped run of this process, which the jumped runs must play again.
test_support::AiRun::Record g_stepped;
bool g_haveStepped = false;

void BM_WholeRunAIvsAI(benchmark::State& state) {
  const test_support::Clock clock = state.range(0) ? test_support::Clock::Jumping : test_support::Clock::Stepping;
  const auto dir = BenchDir();
  double frames = 0, stepped = 0, jumped = 0, runs = 0, stalled = 0, cpuSecs = 0, battles = 0, victories = 0, won = 0,
         differing = 0, unlikeStepped = 0;
  bool first = true;
  test_support::AiRun::Record reference;
  for (auto _ : state) {
    engine::ApplicationOptions o;
    o.dataPath = dir.string();
    o.contentPath = SHARDLANE_CONTENT_DIR;
    o.drawFrames = false;
    engine::Application app(o);
    RegisterFoundationAssetTypes();
    RegisterBattleChallengeAssetTypes();
    RegisterAudioLayer();
    RegisterRunSceneContent();
    test_support::SignInLocalAccount();
    {
      test_support::AiRun run(kSeed, kBattles, nullptr, clock);
      run.StrikeBossesDown();
      const uint64_t stepped0 = app.framesStepped(), jumped0 = app.framesJumped();
      const std::clock_t start = std::clock();
      while (!run.Done() && run.Frames() < kFrameLimit) run.Step(app);
      cpuSecs += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
      frames += run.Frames();
      stepped += static_cast<double>(app.framesStepped() - stepped0);
      jumped += static_cast<double>(app.framesJumped() - jumped0);
      runs += 1;
      stalled += run.Done() && run.Fault().empty() ? 0 : 1;
      if (!run.Fault().empty()) state.SkipWithError(run.Fault().c_str());
      won += run.record().gameOverReason == static_cast<int>(GameOverReason::Victory) ? 1 : 0;
      battles += static_cast<double>(run.record().battles.size());
      for (const auto& b : run.record().battles) victories += b.reason == BattleCompleteReason::Victory ? 1 : 0;
      if (first) reference = run.record();
      else differing += run.record() == reference ? 0 : 1;
      first = false;
      if (clock == test_support::Clock::Stepping && !g_haveStepped) {
        g_stepped = run.record();
        g_haveStepped = true;
      } else if (g_haveStepped) {
        unlikeStepped += run.record() == g_stepped ? 0 : 1;
      }
    }
    // Each run starts from a fresh profile: the roster's XP of one run must not change the next.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  state.counters["cpu_s_per_run"] = cpuSecs / runs;
  state.counters["frames_per_run"] = frames / runs;
  state.counters["frames_stepped"] = stepped / runs;
  state.counters["frames_jumped"] = jumped / runs;
  state.counters["battles_per_run"] = battles / runs;
  state.counters["victories_per_run"] = victories / runs;
  state.counters["cpu_us_per_frame"] = frames > 0 ? cpuSecs * 1e6 / frames : 0;
  state.counters["stalled_runs"] = stalled;
  state.counters["runs_won"] = won;
  state.counters["runs_unlike_the_first"] = differing;
  state.counters["runs_unlike_stepped"] = unlikeStepped;
  state.counters["peak_rss_mb"] = static_cast<double>(PeakRssKb()) / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeRunAIvsAI)->ArgName("jump")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
