// The cost of one headless frame: 1,000 components updating and 200 routines waiting on frames
// and on time.

#include <benchmark/benchmark.h>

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
  void LateUpdate() override { transform()->localPosition.x = angle; }
};

engine::Routine Pulse(Spinner* s, int i) {
  while (true) {
    if (i % 2) co_await engine::NextFrame{};
    else co_await engine::Seconds{0.05f};
    s->angle -= 0.5f;
  }
}

void BM_HeadlessFrame(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "shardlane_bench_core";
  std::filesystem::create_directories(dir);
  engine::ApplicationOptions o;
  o.dataPath = dir.string();
  engine::Application app(o);
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 100; ++i) {
    engine::GameObject* root = engine::GameObject::Create("Root" + std::to_string(i));
    for (int j = 0; j < 10; ++j) {
      engine::GameObject* go = engine::GameObject::Create("Item", root->transform());
      spinners.push_back(go->AddComponent<Spinner>());
    }
  }
  for (int i = 0; i < 200; ++i) spinners[static_cast<size_t>(i) * 5]->StartCoroutine(Pulse(spinners[static_cast<size_t>(i) * 5], i));
  app.Step(1.0f / 60.0f);
  for (auto _ : state) app.Step(1.0f / 60.0f);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
