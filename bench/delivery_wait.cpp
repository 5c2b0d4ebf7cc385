// A frame of the main scene while the delivery queue waits, against the same
// frame with nothing ordered: the wait should cost nothing measurable.
//   BM_ShopFrame/0   an idle shop (the new game, nothing ordered)
//   BM_ShopFrame/1   the same shop with an order of 3 boxes counting down
//   BM_WaitAlone/0,1 an empty scene's frame without and with the countdown:
//                    the wait's own cost, free of the shop's noise
// Counters: us_per_frame. The interval is made long enough that no box
// arrives while the frames are measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/ordering/OrderManager.h"
#include "game/scene/Scenes.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 120.0f;

void BM_ShopFrame(benchmark::State& state) {
  const bool waiting = state.range(0) != 0;
  bench::Game g(bench::TempFolder("shopkeeper-bench-delivery"), bench::Start::NewGame, kFrame);
  eng::Engine* engine = g.engine.get();
  // Let the new game's box settle so both runs measure a shop at rest.
  for (int i = 0; i < 600; ++i) engine->Step(kFrame);
  game::OrderManager* orders = game::GameManager::instance ? game::GameManager::instance->OrderManager() : nullptr;
  if (!orders) {
    state.SkipWithError("no delivery queue");
    return;
  }
  if (waiting) {
    game::OrderData order;
    game::ItemProperties box;
    box.AssignItemPropertyValues("Food", "Nuggets", "Rack", 0.75f, 12, 1);
    order.items.assign(3, box);
    orders->spawnInterval = 1.0e6f;  // the first box never arrives while measuring
    orders->PlaceOrder(order);
    for (int i = 0; i < 30; ++i) engine->Step(kFrame);  // the tab has slid in
  }
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    engine->Step(kFrame);
  }
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
  state.counters["us_per_frame"] = us / static_cast<double>(state.iterations());
  if (waiting && orders->Orders().size() != 1) state.SkipWithError("a box arrived while measuring");
}

// The wait alone: an empty scene with a delivery queue, counting down (1) or idle (0).
void BM_WaitAlone(benchmark::State& state) {
  const bool waiting = state.range(0) != 0;
  const std::string dir = (fs::temp_directory_path() / "shopkeeper-bench-delivery-alone").string();
  fs::remove_all(dir);
  eng::Log::SetConsoleEnabled(false);
  eng::EngineOptions o;
  o.dataDir = dir;
  auto engine = std::make_unique<eng::Engine>(std::move(o));
  auto& orders = engine->scene().CreateGameObject("OrderManager").AddComponent<game::OrderManager>();
  engine->Step(kFrame);
  if (waiting) {
    game::OrderData order;
    game::ItemProperties box;
    box.AssignItemPropertyValues("Food", "Nuggets", "Rack", 0.75f, 12, 1);
    order.items.assign(3, box);
    orders.spawnInterval = 1.0e6f;
    orders.PlaceOrder(order);
  }
  for (auto _ : state) engine->Step(kFrame);
  if (waiting && !orders.IsSpawning()) state.SkipWithError("the wait ended while measuring");
  engine->Quit();
  engine.reset();
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_WaitAlone)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ShopFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
