// The cost of one headless frame: 1,000 components updating and 200 routines waiting on frames
// and on time. BM_HeadlessFrameInactive/K adds K × 4,000 components that sit inactive (items
// that would update, under deactivated roots): a frame costs what changes, so K = 1, 2 and 4 cost
// the same as each other.

#include <benchmark/benchmark.h>

#include "bench_folder.h"

#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;

 protected:
  void Update() override { angle += 1.0f; }
  void LateUpdate() override {
    auto local = transform()->localPosition();
    local.x = angle;
    transform()->SetLocalPosition(local);
  }
};

engine::Routine Pulse(Spinner* s, int i) {
  while (true) {
    if (i % 2) co_await engine::NextFrame{};
    else co_await engine::Seconds{0.05f};
    s->angle -= 0.5f;
  }
}

// 100 roots of 10 updating items each, 200 of them running a routine; and inactiveRoots roots
// of 10 items that are switched off.
void Build(std::vector<Spinner*>& spinners, int inactiveRoots) {
  for (int i = 0; i < 100; ++i) {
    engine::GameObject* root = engine::GameObject::Create("Root" + std::to_string(i));
    for (int j = 0; j < 10; ++j) {
      engine::GameObject* go = engine::GameObject::Create("Item", root->transform());
      spinners.push_back(go->AddComponent<Spinner>());
    }
  }
  for (int i = 0; i < 200; ++i)
    spinners[static_cast<size_t>(i) * 5]->StartCoroutine(Pulse(spinners[static_cast<size_t>(i) * 5], i));
  for (int i = 0; i < inactiveRoots; ++i) {
    engine::GameObject* root = engine::GameObject::Create("Off" + std::to_string(i));
    root->SetActive(false);
    for (int j = 0; j < 10; ++j) engine::GameObject::Create("Item", root->transform())->AddComponent<Spinner>();
  }
}

void Run(benchmark::State& state, int inactiveRoots) {
  const auto dir = BenchFolder("shardlane_bench_core");
  {
    engine::ApplicationOptions o;
    o.dataPath = dir.string();
    engine::Application app(o);
    std::vector<Spinner*> spinners;
    Build(spinners, inactiveRoots);
    app.Step(1.0f / 60.0f);
    for (auto _ : state) app.Step(1.0f / 60.0f);
    state.counters["inactive_objects"] = inactiveRoots * 11;
  }
  std::filesystem::remove_all(dir);
}

void BM_HeadlessFrame(benchmark::State& state) { Run(state, 0); }
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kNanosecond);

void BM_HeadlessFrameInactive(benchmark::State& state) { Run(state, static_cast<int>(state.range(0)) * 400); }
BENCHMARK(BM_HeadlessFrameInactive)->Unit(benchmark::kNanosecond)->Arg(1)->Arg(2)->Arg(4);

}  // namespace

BENCHMARK_MAIN();
