// A frame with 10,000 trivial components updating: ns per component update.
#include <benchmark/benchmark.h>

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
  for (auto _ : state) engine.Step(1.0f / 120.0f);
  // Inverted rate of (count * 1e-9) per iteration = nanoseconds per component update.
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(count) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  engine.Quit();
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_FrameWithTrivialComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
