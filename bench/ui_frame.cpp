// Cost of one frame of a UI scene: 500 widgets (images, a third of them texts) on a screen-space
// canvas with 100 tweens running, stepped on the virtual clock. Reported in microseconds per
// frame, with the headless backend and with SDL's software renderer drawing off-screen.
// BM_UiFrameHeadlessInactive/K adds K × 500 widgets on the same canvas under a switched-off
// panel: a frame costs what changes, so K = 1, 2 and 4 cost the same as each other.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHARDLANE_BENCH=ON
//   cmake --build build/bench --target bench_ui_frame
//   SDL_VIDEODRIVER=dummy build/bench/bench_ui_frame

#include <benchmark/benchmark.h>

#include "bench_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace engine;

constexpr int kWidgets = 500;
constexpr int kTweens = 100;

void BuildScene(int inactiveWidgets) {
  GameObject* canvasGo = GameObject::Create("Canvas");
  RectTransform::Of(canvasGo);
  canvasGo->AddComponent<Canvas>();
  GameObject* panel = GameObject::Create("Hidden", canvasGo->transform());
  RectTransform::Of(panel);
  panel->SetActive(false);
  for (int i = 0; i < inactiveWidgets; ++i) {
    std::string name = "h";
    name += std::to_string(i);
    GameObject* go = GameObject::Create(name, panel->transform());
    RectTransform::Of(go)->SetSizeDelta({120, 28});
    if (i % 3 == 0) go->AddComponent<Text>()->SetText("Hidden " + std::to_string(i));
    else go->AddComponent<Image>();
  }
  for (int i = 0; i < kWidgets; ++i) {
    GameObject* go = GameObject::Create("w" + std::to_string(i), canvasGo->transform());
    RectTransform* rt = RectTransform::Of(go);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({120, 28});
    rt->SetAnchoredPosition({static_cast<float>((i % 10) * 125), static_cast<float>((i / 10) * 14)});
    if (i % 3 == 0) {
      go->AddComponent<Text>()->SetText("Label <b>" + std::to_string(i) + "</b> gold");
    } else {
      auto* img = go->AddComponent<Image>();
      img->SetColor({0.2f + 0.001f * static_cast<float>(i), 0.4f, 0.6f, 1});
    }
    if (i < kTweens) {
      tween::To([rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
                rt->anchoredPosition() + Vector2{40, 0}, 1.0f)
          .SetLoops(-1, LoopType::Yoyo);
    }
  }
}

void FrameIn(benchmark::State& state, DisplayBackend backend, int inactiveWidgets, const std::filesystem::path& dir) {
  ApplicationOptions o;
  o.dataPath = dir.string();
  Application app(o);
  DisplayOptions d;
  d.width = 1280;
  d.height = 720;
  d.backend = backend;
  d.softwareRenderer = true;
  std::string error;
  if (!Display::Open(d, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  BuildScene(inactiveWidgets);
  for (int i = 0; i < 3; ++i) app.Step(1.0f / 60);  // awake, layout, first text layouts
  for (auto _ : state) {
    app.Step(1.0f / 60);
    Display::Present();
  }
  state.counters["commands"] = static_cast<double>(RenderSystem::lastFrame().commands().size());
  Display::Close();
}

void Frame(benchmark::State& state, DisplayBackend backend, int inactiveWidgets = 0) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);  // off-screen unless asked otherwise
  const auto dir = BenchFolder("shardlane_bench_ui_frame");
  FrameIn(state, backend, inactiveWidgets, dir);  // the application is gone before its folder goes
  std::filesystem::remove_all(dir);
}

void BM_UiFrameHeadless(benchmark::State& state) { Frame(state, DisplayBackend::Headless); }
void BM_UiFrameSdlSoftware(benchmark::State& state) { Frame(state, DisplayBackend::Sdl); }

void BM_UiFrameHeadlessInactive(benchmark::State& state) {
  Frame(state, DisplayBackend::Headless, static_cast<int>(state.range(0)) * kWidgets);
}

BENCHMARK(BM_UiFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameHeadlessInactive)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(2)->Arg(4);
BENCHMARK(BM_UiFrameSdlSoftware)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
