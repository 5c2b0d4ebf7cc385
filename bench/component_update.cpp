// A frame with 10,000 trivial components updating: ns per component update.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

class Trivial : public eng::Component {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

void BM_FrameWithTrivialComponents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  eng::Log::SetConsoleEnabled(false);
  auto dir = std::filesystem::temp_directory_path() / "shopkeeper-bench-components";
  eng::EngineOptions o;
  o.dataDir = dir.string();
  eng::Engine engine(std::move(o));
  for (int i = 0; i < count; ++i) engine.scene().CreateGameObject("T").AddComponent<Trivial>();
  engine.Step(1.0f / 120.0f);  // Start runs once
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Step(1.0f / 120.0f);
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
  // The whole frame's cost shared out over the components it updated.
  state.counters["ns_per_component"] = ns / (static_cast<double>(state.iterations()) * count);
  state.SetItemsProcessed(state.iterations() * count);
  engine.Quit();
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_FrameWithTrivialComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
