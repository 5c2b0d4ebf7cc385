// The game's frame as the shop fills with boxes that merely exist. Each case
// starts a new game (the starting shop), times its frames, then adds the boxes,
// lets them settle for 6 s and times the same number of frames again, so the
// starting shop and the full one are measured in the same run and process.
//   BM_GameStep/0/N   N boxes resting on the shop floor, laid one layer over
//                     the whole floor before the next layer goes on top
//   BM_GameStep/1/N   N boxes stacked in columns of five on the shop floor
// A frame is one engine step of 1/60 s (physics runs at 50 Hz, so some frames
// run no physics step). Counters, in microseconds per frame:
//   shop_mean_us        the starting shop
//   mean_us, p99_us     with the boxes
//   x_shop              mean_us / shop_mean_us
//   awake               boxes still simulated when the timing starts
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/ItemProperties.h"
#include "game/scene/Scenes.h"
#include "game/world/ObjectsSpawnManager.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTimedFrames = 600;

// Where box i stands (before occupied places are skipped), inside the shop as
// a player fills it. Resting: one box on every cell of the shop floor, then the
// next layer on top. Stacked: columns of five, one column after another.
glm::vec3 BoxPlace(bool stacked, int i) {
  return stacked ? bench::ShopCell(i / 5, i % 5) : bench::ShopColumnPlace(i);
}

// Microseconds of each of `frames` frames.
std::vector<double> TimeFrames(eng::Engine& engine, int frames) {
  std::vector<double> us;
  us.reserve(frames);
  for (int i = 0; i < frames; ++i) {
    auto begin = std::chrono::steady_clock::now();
    engine.Step(kFrame);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
  }
  return us;
}

double Mean(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / v.size(); }

double P99(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

void BM_GameStep(benchmark::State& state) {
  const bool stacked = state.range(0) == 1;
  const int boxes = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    bench::Game g(bench::TempFolder("shopkeeper-bench-game-step"), bench::Start::NewGame);
    if (!g.world) {
      state.SkipWithError("no world");
      return;
    }
    for (int i = 0; i < 120; ++i) g.engine->Step(kFrame);
    const double shop = Mean(TimeFrames(*g.engine, kTimedFrames));
    const size_t before = g.world->dataOfBox.size();
    auto placeOf = [stacked](int i) { return BoxPlace(stacked, i); };
    for (const glm::vec3& place : bench::ClearPlaces(g.engine->physics(), boxes, placeOf))
      g.world->SpawnBox(place, glm::quat(1, 0, 0, 0), bench::Fries(), false);
    for (int i = 0; i < 360; ++i) g.engine->Step(kFrame);
    if (static_cast<int>(g.world->dataOfBox.size() - before) < boxes) state.SkipWithError("not every box was made");
    state.counters["awake"] = bench::AwakeBoxes(*g.world);
    state.ResumeTiming();
    std::vector<double> full = TimeFrames(*g.engine, kTimedFrames);
    state.PauseTiming();
    state.counters["shop_mean_us"] = shop;
    state.counters["mean_us"] = Mean(full);
    state.counters["p99_us"] = P99(full);
    state.counters["x_shop"] = Mean(full) / shop;
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_GameStep)
    ->Args({0, 1000})
    ->Args({0, 2000})
    ->Args({1, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_MAIN();
