// The auto-player headless at the default frame step (1/120 s), rendering
// off: how many game days it plays per real minute. Each run plays a new
// game's first three whole days (the tutorial, stocking, serving, each day
// ended from its report), counting the days it printed.
//   BM_AutoplayDays   counters: game_days_per_minute, us_per_frame
// Figures before and after the last speed work: bench/autoplay_days.md.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "Runner.h"
#include "autoplay/AutoPlayer.h"
#include "desktop/Controls.h"
#include "engine/Log.h"

namespace {

constexpr double kDt = 1.0 / 120.0;
constexpr int kDays = 3;

void BM_AutoplayDays(benchmark::State& state) {
  double realSeconds = 0.0;
  long long frames = 0;
  int days = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "shopkeeper-bench-autoplay";
    std::filesystem::remove_all(dir);
    RunnerOptions o;
    o.dataDir = dir.string();
    o.seed = 11;
    o.dt = kDt;
    o.consoleLog = false;
    o.buttonsForKey = [](const std::string& key) { return desktop::ButtonsForKey(key); };
    Runner runner(o);
    runner.Start();
    std::ostringstream out;
    autoplay::AutoPlayer player(runner, out);
    long long before = runner.engine().time().frameCount;
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    player.Play(kDays);
    auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    realSeconds += std::chrono::duration<double>(t1 - t0).count();
    frames += runner.engine().time().frameCount - before;
    days += player.daysEnded();
    runner.Quit();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  state.counters["game_days_per_minute"] = static_cast<double>(days) / (realSeconds / 60.0);
  state.counters["us_per_frame"] = realSeconds * 1e6 / static_cast<double>(frames);
}
BENCHMARK(BM_AutoplayDays)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
