// A campaign autosave and its read back on a real database file: the shipped first battle's run
// with a mid-run backpack (every artifact of the shipped catalogue, twice), saved as the popup
// queue saves it, then the slot's save read and turned into the run's restore record. Reported:
// microseconds per save (saves one after another, saves far apart as the game makes them, and the
// first save of a session, each with the slowest single save) and per restore, and the database
// file's size.

#include <benchmark/benchmark.h>

#include "bench_folder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "battle/battle_scene.h"
#include "battle/challenges/battle_challenge_asset.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_save.h"
#include "campaign/run/run_start.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/database_manager.h"
#include "persistence/profiles.h"
#include "persistence/save_game.h"
#include "persistence/store_checkpoints.h"
#include "sdk/ludavox_handler.h"
#include "sdk/ludavox_sdk_dummy.h"
#include "ui/battle/first_battle.h"
#include "ui/start_up.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

struct MidRun {
  std::filesystem::path dir = BenchFolder("shardlane_bench_store");
  std::unique_ptr<engine::Application> app;
  BattleScene scene;

  MidRun() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::ApplicationOptions o;
    o.dataPath = dir.string();
    app = std::make_unique<engine::Application>(o);
    RegisterFoundationAssetTypes();
    RegisterBattleChallengeAssetTypes();
    RegisterAudioLayer();
    RegisterFirstBattleContent();
    // The local account signs in as at the game's start; its return to the start scene is empty here.
    engine::SceneManager::Register("Start", [](engine::Scene&) {});
    Ludavox::LudavoxSdk::LudavoxSdkState state;
    state.currentProfile =
        Ludavox::LudavoxSdk::LudavoxProfile{Ludavox::LudavoxSdkDummyImpl::LocalAccountID(), "", "", {}};
    StartUp::CreateSdkBridge()->ProcessUserStateChange(state);
    Settings::GameMode = GameModeID::Gauntlet;
    FirstBattleSetup setup;
    setup.hud = false;
    scene = BuildFirstBattle(setup);
    for (int i = 0; i < 10; ++i) app->Step(DT);
    GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
    for (int copy = 0; copy < 2; ++copy)
      for (const auto& a : ArtifactCollection::Instance().All(ArtifactCollection::Source::All))
        run->BackpackArtifacts.push_back(ArtifactCollection::Instantiate(*a));
    run->CanSave = true;
  }
  ~MidRun() {
    engine::DestroyImmediate(scene.root);
    app.reset();
    std::filesystem::remove_all(dir);
  }
};

// One save, timed by itself: the slowest of them is the frame that saves at its worst.
bool TimedSave(double& slowestMs) {
  const auto started = std::chrono::steady_clock::now();
  const bool saved = RunSave::SaveCampaign(false);
  slowestMs = std::max(slowestMs,
                       std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  return saved;
}

// Saves one after another, faster than the disk takes them.
void BM_CampaignAutosave(benchmark::State& state) {
  MidRun run;
  double slowest = 0;
  for (auto _ : state) benchmark::DoNotOptimize(TimedSave(slowest));
  state.counters["slowest_ms"] = slowest;
  state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(DatabaseManager::USER_DB())) / 1024.0;
  state.counters["backpack_items"] = static_cast<double>(GameManager_Gauntlet::Instance->BackpackArtifacts.size());
}
BENCHMARK(BM_CampaignAutosave)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Saves as the game makes them, far apart: each finds the one before it on the disk already (the
// wait for the store's thread, untimed, stands for the time between two saves).
void BM_CampaignAutosaveApart(benchmark::State& state) {
  MidRun run;
  double slowest = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TimedSave(slowest));
    state.PauseTiming();
    db::WaitForCheckpoints();
    state.ResumeTiming();
  }
  state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_CampaignAutosaveApart)->Unit(benchmark::kMicrosecond)->Iterations(100);

// The first save of a session: the game was quit (its close emptied each log into its file) and
// started again, and the profile's stores read the slot (its save and its artifact collection, as
// the run's restore does) before the run saves (untimed).
void BM_CampaignAutosaveFirstOfSession(benchmark::State& state) {
  MidRun run;
  double slowest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ProfilesManager::DropSlotStores();
    db::FinishCheckpoints();
    SaveGame::Get(Settings::CurrentSaveSlot)->Exists();
    SaveGame::Clear();
    ArtifactCollection::Instance();
    db::WaitForCheckpoints();
    state.ResumeTiming();
    benchmark::DoNotOptimize(TimedSave(slowest));
  }
  state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_CampaignAutosaveFirstOfSession)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_CampaignRestoreRead(benchmark::State& state) {
  MidRun run;
  RunSave::SaveCampaign(false);
  for (auto _ : state) {
    SaveGame::Clear();
    benchmark::DoNotOptimize(SaveGame::Get(Settings::CurrentSaveSlot)->ToRunSaveRecord());
  }
}
BENCHMARK(BM_CampaignRestoreRead)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
