// Rebuilding a saved shop full of boxes, through the real load path: the main
// scene on a folder whose "savefile.json" holds N food boxes stacked in neat
// columns on the shop floor, LoadGame, then the frames until every box has
// appeared (each box wakes a moment after it is made and looks for something
// to rest on). The time per box should stay flat as N grows.
//   BM_LoadBoxes/N      LoadGame plus the frames until all N boxes are in the world
// Counters: items_per_second (boxes rebuilt per second), awake (boxes still
// simulated after the load: a settled shop has none).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "engine/Files.h"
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

using bench::Game;
using bench::Start;

// The save file of a shop with `boxes` food boxes in columns on the shop floor,
// each box standing on the one below.
std::string SavedShop(int boxes) {
  Game g(bench::TempFolder("shopkeeper-bench-load-source"), Start::EmptySavedWorld);
  if (!g.world) return {};
  for (int i = 0; i < boxes; ++i) g.world->SpawnBox(bench::ShopColumnPlace(i), glm::quat(1, 0, 0, 0), bench::Fries(), false);
  g.world->SaveGame();
  g.world->FinishSaving();
  auto text = eng::Files::ReadText(g.world->SaveFilePath());
  return text ? *text : std::string();
}

void BM_LoadBoxes(benchmark::State& state) {
  const int boxes = static_cast<int>(state.range(0));
  std::string saved = SavedShop(boxes);
  if (saved.empty()) {
    state.SkipWithError("no world");
    return;
  }
  int awake = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Game>(bench::TempFolder("shopkeeper-bench-load"), Start::EmptySavedWorld);
    eng::Files::WriteAtomic(g->world->SaveFilePath(), saved);
    state.ResumeTiming();
    g->world->LoadGame();
    // The boxes appear 0.1 s after they are made.
    for (int i = 0; i < 8; ++i) g->engine->Step(kFrame);
    state.PauseTiming();
    if (static_cast<int>(g->world->dataOfBox.size()) != boxes) state.SkipWithError("not every box was rebuilt");
    awake = bench::AwakeBoxes(*g->world);
    g.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * boxes);
  state.counters["awake"] = awake;
}

}  // namespace

BENCHMARK(BM_LoadBoxes)->Arg(500)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
