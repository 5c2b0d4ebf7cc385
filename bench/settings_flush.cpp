// The per-frame settings flush: 10 changed keys (ints, floats, strings) written
// to a real database file, 2000 times. A frame must never stall on it, so the
// tail matters as much as the median: each flush is timed on its own and the
// median, p99 and worst are reported (also as counters).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace {

constexpr int kFlushes = 2000;

// Nearest-rank percentile: the smallest sample with at least a share p of all samples at or below
// it. With 2000 samples, p = 0.99 gives rank 1980, so index 1979. The input must be in ascending
// order and hold at least one value, since the clamp needs an upper bound of 1 or more.
double Percentile(const std::vector<double>& sorted, double p) {
  size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

void BM_SettingsFlush10ChangedKeys(benchmark::State& state) {
  // A writable array, because mkdtemp replaces the X characters in place with the name it picked.
  char pattern[] = "/tmp/settings-bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("cannot create a temporary folder in /tmp");
    return;
  }
  const std::filesystem::path dir(pattern);
  std::vector<double> micros;
  micros.reserve(kFlushes);
  {
    eng::SettingsStore store;
    if (!store.Open((dir / "settings.db").string())) {
      state.SkipWithError("cannot open the settings database");
      return;
    }
    // Counts from 1 and drives the values below, so the data handed to the store moves on with
    // every iteration.
    int frame = 0;
    for (auto _ : state) {
      ++frame;
      store.SetInt("TotalCustomers", frame);
      store.SetInt("Day", frame / 60);
      store.SetInt("Level", frame % 17);
      store.SetInt("MissionStep", frame % 5);
      store.SetFloat("TotalMoney", 1000.0f + 0.25f * static_cast<float>(frame));
      store.SetFloat("ExtraPower", 0.01f * static_cast<float>(frame));
      store.SetFloat("DayTime", static_cast<float>(frame % 1440) / 1440.0f);
      store.SetString("LastItem", "item_" + std::to_string(frame % 40));
      store.SetString("Shelves", "shelf:" + std::to_string(frame % 12) + ";open");
      store.SetString("LastSave", "frame " + std::to_string(frame));

      // The setters stay outside the timed span; only Flush is measured.
      auto start = std::chrono::steady_clock::now();
      store.Flush();
      auto end = std::chrono::steady_clock::now();
      double seconds = std::chrono::duration<double>(end - start).count();
      // Takes seconds; UseManualTime at the registration makes the library report this value
      // instead of its own loop time.
      state.SetIterationTime(seconds);
      micros.push_back(seconds * 1e6);
    }
    store.Close();
  }
  // With an error code, a failed removal does not throw and the results are still reported.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);

  // Percentile needs this order, and it makes back() the slowest flush.
  std::sort(micros.begin(), micros.end());
  const double median = Percentile(micros, 0.5);
  const double p99 = Percentile(micros, 0.99);
  const double worst = micros.back();
  state.counters["median_us"] = median;
  state.counters["p99_us"] = p99;
  state.counters["worst_us"] = worst;
  std::printf("settings flush, 10 changed keys x %zu: median %.1f us, p99 %.1f us, worst %.1f us\n",
              micros.size(), median, p99, worst);
}

// The fixed iteration count gives one sample per flush and matches the reserve above.
BENCHMARK(BM_SettingsFlush10ChangedKeys)->Iterations(kFlushes)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Done before any benchmark runs, which is why main is written out here.
  eng::Log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
