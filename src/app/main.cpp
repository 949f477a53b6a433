// shardlane: opens the window, registers the scenes and runs the frame loop with the real frame
// time until the window closes.

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/boot.h"
#include "battle/challenges/battle_challenge_asset.h"
#include "engine/core/application.h"
#include "engine/core/frame_pacer.h"
#include "engine/input/sdl_input.h"
#include "engine/render/display.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/presentation/art.h"
#include "persistence/store_console.h"
#include "ui/map/run_scene.h"

namespace {

// The window takes most of the desktop's usable area in 16:9, and stays usable from 1024 x 576
// up; it is never smaller than 1280 x 720 where the desktop holds that (a 1280 x 720 screen is
// filled), and without a desktop to measure it opens at 1280 x 720.
constexpr engine::WindowSize kDefaultWindow{1280, 720};
constexpr engine::WindowSize kSmallestWindow{1024, 576};
constexpr float kDesktopShare = 0.9f;

}  // namespace

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  // First of all, so a signal during start-up is honoured too, and before the display opens, so
  // SDL keeps its own handlers out.
  engine::Application::QuitOnTerminationSignals();
  engine::Application app;
  engine::DisplayOptions options;
  engine::WindowSize size = kDefaultWindow;
  if (engine::WindowSize desktop; engine::Display::UsableDesktopArea(&desktop))
    size = engine::Display::FitWindow(desktop, 16.0f / 9.0f, kDesktopShare, kSmallestWindow, kDefaultWindow);
  options.width = size.width;
  options.height = size.height;
  options.minWidth = kSmallestWindow.width;
  options.minHeight = kSmallestWindow.height;
  options.title = "Shardlane";
  std::string error;
  if (!engine::Display::Open(options, &error)) {
    std::fprintf(stderr, "shardlane: cannot open a display: %s\n", error.c_str());
    return 1;
  }
  // Links the screens open go to the desktop's browser.
  engine::Application::SetOpenURLHandler([](const std::string& url) {
    std::string why;
    if (!engine::Display::OpenURL(url, &why)) engine::Debug::LogError("Cannot open " + url + " in the browser: " + why);
  });
  // Content types and templates first: scenes build from them.
  RegisterFoundationAssetTypes();
  RegisterBattleChallengeAssetTypes();
  RegisterAudioLayer();
  // The pictures and sounds of the installed art library, by the content's art map.
  Art::Load();
  RegisterRunSceneContent();
  RegisterStoreConsoleCommands();
  // The start scene, the loading scene and the first battle, which stands for the home screen
  // until the campaign's screens exist.
  app_boot::RegisterScenes();
  // The publisher library's bridge signs in the account (on the desktop, the one local account);
  // its handler loads the account's remembered profile slot before the profile list hands over.
  app_boot::Boot();

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  engine::FramePacer pacer;
  while (!engine::Application::quitRequested()) {
    // Keys, pointer and touches for the frame; closing the window asks the application to quit.
    engine::PumpSdlEvents();
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    app.Step(dt);
    engine::Display::Present();

    int fps = engine::Application::targetFrameRate();
    if (fps <= 0) fps = 60;
    // On the beat of the target rate, not a full frame's wait after each frame's work.
    std::this_thread::sleep_until(pacer.NextStart(Clock::now(), fps));
  }
  engine::Display::Close();
  return 0;
}
