// Console lines typed during the first battle, against the fixture content: every command the
// battle, the run and the console register is reachable. An input is up to eight lines, run one
// after the other and followed by two frames. The battle is built anew every 200 inputs, so one input's effects
// last a while (as at a real console) but never pile up for the whole run. The battle stays open
// between inputs; CloseConsoleBattle ends it (the replay test does, as no other target may run
// beside an application of its own).

#include <memory>
#include <string>

#include "battle/battle_scene.h"
#include "battle/challenges/battle_challenge_asset.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/console/console.h"
#include "fuzz/fuzz_targets.h"
#include "support/checkout_paths.h"
#include "ui/battle/first_battle.h"

namespace fuzz {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kInputsPerBattle = 200;

struct Battle {
  std::unique_ptr<engine::Application> app;
  BattleScene scene;
  int inputs = 0;

  void Open() {
    Close();
    engine::ApplicationOptions options;
    options.contentPath = std::string(SHARDLANE_FIXTURES_DIR) + "/first_battle";
    options.dataPath = ScratchFolder() + "/console-data";
    app = std::make_unique<engine::Application>(options);
    RegisterFoundationAssetTypes();
    RegisterBattleChallengeAssetTypes();
    RegisterAudioLayer();
    RegisterFirstBattleContent();
    engine::Screen::SetResolution(1280, 720);
    scene = BuildFirstBattle();
    for (int i = 0; i < 900; ++i) {
      app->Step(kFrame);
      GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
      if (run && run->PlayerTurn && run->PlayerReady) break;
    }
    Console::Instance();  // made now, so the lines below find it
    Console::SetEnabled(true);
    inputs = 0;
  }
  void Close() {
    if (scene.root) engine::DestroyImmediate(scene.root);
    scene = {};
    app.reset();
  }
};

// Made on first use and never destroyed at exit: the game's static event channels may go first.
Battle* g_battle = nullptr;

}  // namespace

void CloseConsoleBattle() {
  if (!g_battle) return;
  g_battle->Close();
  delete g_battle;
  g_battle = nullptr;
}

int ConsoleLine(const uint8_t* data, size_t size) {
  if (!g_battle) g_battle = new Battle;
  Battle& battle = *g_battle;
  if (!battle.app || battle.inputs >= kInputsPerBattle) battle.Open();
  ++battle.inputs;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  for (int line = 0; line < 8 && start <= text.size(); ++line) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (Console* console = Console::Existing()) console->Exec(text.substr(start, end - start));
    start = end + 1;
  }
  // What the lines queued or started plays out.
  battle.app->Step(kFrame);
  battle.app->Step(kFrame);
  return 0;
}

}  // namespace fuzz

SHARDLANE_FUZZ_ENTRY(fuzz::ConsoleLine)
