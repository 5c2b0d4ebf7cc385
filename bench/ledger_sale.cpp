// One sale written to the ledger as the counter writes it: a row and three
// item lines in one transaction, in a real settings database file. Each write
// is timed on its own; median, p99 and worst go out as counters, since a sale
// is written inside a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Settings.h"
#include "game/ledger/LedgerBook.h"

namespace {

constexpr int kSales = 2000;

double Percentile(const std::vector<double>& sorted, double p) {
  size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

void BM_LedgerWriteOneSale(benchmark::State& state) {
  char pattern[] = "/tmp/ledger-bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("cannot create a temporary folder in /tmp");
    return;
  }
  const std::filesystem::path dir(pattern);
  std::vector<double> micros;
  micros.reserve(kSales);
  {
    eng::SettingsStore store;
    game::LedgerBook book(store);
    if (!store.Open((dir / "settings.db").string()) || !book.Open()) {
      state.SkipWithError("cannot open the ledger");
      return;
    }
    game::LedgerSale sale;
    sale.customer = "Female1";
    sale.items = {{"Fries", 2.5f, 2.0f, 1.2f}, {"Burger", 4.95f, 4.2f, 2.5f}, {"Soda", 1.5f, 1.3f, 0.6f}};
    sale.total = 8.95f;
    sale.received = 10.0f;
    sale.changeGiven = {"1", "0.05"};
    sale.changeValue = 1.05f;
    for (auto _ : state) {
      for (int i = 0; i < kSales; ++i) {
        auto start = std::chrono::steady_clock::now();
        bool ok = book.RecordSale(1, 540.0 + i * 0.1, sale);
        auto end = std::chrono::steady_clock::now();
        if (!ok) state.SkipWithError("a sale could not be written");
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        store.Flush();  // the clock's per-frame flush between sales
      }
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["worst_us"] = micros.back();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LedgerWriteOneSale)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
