// Destroying many objects while each has a live tween and a waiting routine:
// the sweep must cost about objects + tweens, not objects x tweens.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace {

class Busy : public eng::Component {
 public:
  static eng::Routine Idle() { co_await eng::Wait(1000.0f); }
  void Start() override {
    eng::StartRoutine(*this, Idle());
    eng::Move(transform(), glm::vec3(0, 10, 0), 1000.0f);
  }
  bool WantsUpdate() const override { return false; }
};

void BM_DestroyBusyObjects(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  eng::Log::SetConsoleEnabled(false);
  auto dir = std::filesystem::temp_directory_path() / "shopkeeper-bench-teardown";
  eng::EngineOptions o;
  o.dataDir = dir.string();
  eng::Engine engine(std::move(o));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<eng::GameObject*> objects;
    for (int i = 0; i < count; ++i) {
      auto& go = engine.scene().CreateGameObject("Busy");
      go.AddComponent<Busy>();
      objects.push_back(&go);
    }
    engine.Step(1.0f / 120.0f);  // Start: one routine and one tween each
    state.ResumeTiming();
    for (auto* go : objects) engine.scene().Destroy(*go);
    engine.scene().Sweep();
  }
  state.counters["objects"] = count;
  engine.Quit();
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_DestroyBusyObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
