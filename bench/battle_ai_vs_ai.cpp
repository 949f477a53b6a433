// One whole battle from the shipped content, the enemy AI against an AI controller on the local
// side, stepped headless at a fixed 60 Hz until the battle completes. Reported per battle: CPU
// time (the benchmark's own time), frames, microseconds of CPU per frame and the process's peak
// resident memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "battle/ai_controller.h"
#include "battle/battle_scene.h"
#include "battle/challenges/battle_challenge_asset.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "campaign/battle/first_battle.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
// A battle that has not ended after this much game time is reported as unfinished.
constexpr float BATTLE_TIME_LIMIT_SECS = 60.0f * 60.0f;

// Plays the local side's action phases as the enemy AI plays its own: the AI's next hero thinks,
// hero by hero, then the turn ends.
class LocalAutopilot : public engine::Component {
 public:
  AIController* ai = nullptr;
  Player* local = nullptr;

 protected:
  void Start() override { EventTurnStarted::Subcribe(_onTurn); }
  void OnDestroy() override { EventTurnStarted::Unsubcribe(_onTurn); }

 private:
  engine::Routine Play() {
    ai->ResetHeroLane();
    for (int lane = 0; lane < 3; ++lane) {
      co_await engine::Seconds{GameManager_Gauntlet::AI_HERO_THINK_SECS};
      ai->Think(false, true);
    }
    co_await engine::Seconds{GameManager_Gauntlet::AI_THINK_END_SECS};
    if (GameManager_Gauntlet::Instance) GameManager_Gauntlet::Instance->EndTurn();
  }

  EventTurnStarted::Handler _onTurn{[this](void*, EventTurnStarted& e) {
    if (e.Player == local) StartCoroutine(Play());
  }};
};

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_WholeBattleAIvsAI(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "shardlane_bench_battle";
  std::filesystem::create_directories(dir);
  double frames = 0, battles = 0, unfinished = 0, cpuSecs = 0;
  for (auto _ : state) {
    engine::ApplicationOptions o;
    o.dataPath = dir.string();
    engine::Application app(o);
    RegisterFoundationAssetTypes();
    RegisterBattleChallengeAssetTypes();
    RegisterAudioLayer();
    RegisterFirstBattleContent();

    bool over = false;
    EventGauntletBattleCompleted::Handler onDone{[&](void*, EventGauntletBattleCompleted&) { over = true; }};
    EventGauntletBattleCompleted::Subcribe(onDone);

    FirstBattleSetup setup;
    setup.hud = false;
    BattleScene scene = BuildFirstBattle(setup);
    auto* pilot = scene.root->AddComponent<LocalAutopilot>();
    pilot->local = scene.local.player;
    pilot->ai = scene.root->AddComponent<AIController>();
    pilot->ai->Setup(scene.local.player, scene.manager, AI_Difficulty::Gauntlet);

    const std::clock_t start = std::clock();
    int n = 0;
    for (; !over && n * DT < BATTLE_TIME_LIMIT_SECS; ++n) app.Step(DT);
    cpuSecs += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    frames += n;
    battles += 1;
    unfinished += over ? 0 : 1;
    EventGauntletBattleCompleted::Unsubcribe(onDone);
    engine::DestroyImmediate(scene.root);
  }
  state.counters["frames_per_battle"] = frames / battles;
  state.counters["cpu_us_per_frame"] = frames > 0 ? cpuSecs * 1e6 / frames : 0;
  state.counters["cpu_ms_per_battle"] = cpuSecs * 1e3 / battles;
  state.counters["unfinished_battles"] = unfinished;
  state.counters["peak_rss_mb"] = static_cast<double>(PeakRssKb()) / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeBattleAIvsAI)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
