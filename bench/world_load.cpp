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

struct Game {
  std::string dir;
  std::unique_ptr<eng::Engine> engine;
  game::ObjectsSpawnManager* world = nullptr;

  explicit Game(const std::string& name) : dir((fs::temp_directory_path() / name).string()) {
    fs::remove_all(dir);
    eng::Log::SetConsoleEnabled(false);
    game::EventManager::ClearAll();
    eng::EngineOptions o;
    o.dataDir = dir;
    engine = std::make_unique<eng::Engine>(std::move(o));
    // An old game with no saved world yet: nothing is placed at start.
    engine->settings().SetInt(game::ObjectsSpawnManager::IsFirstTimeKey, 1);
    game::RegisterScenes(engine->scenes());
    engine->scenes().LoadScene(game::LoadingSceneName);
    for (int i = 0; i < 20 && !game::GameManager::instance; ++i) engine->Step(kFrame);
    for (int i = 0; i < 3; ++i) engine->Step(kFrame);
    world = game::GameManager::instance ? game::GameManager::instance->ObjectsSpawnManager() : nullptr;
  }
  ~Game() {
    engine->Quit();
    engine.reset();
    game::EventManager::ClearAll();
    fs::remove_all(dir);
  }
};

// The save file of a shop with `boxes` food boxes in columns on the shop floor,
// each box standing on the one below.
std::string SavedShop(int boxes) {
  Game g("shopkeeper-bench-load-source");
  if (!g.world) return {};
  // Clear of the walls, of the player and of each other (a food box is 0.6 x 0.2 x 0.45 m).
  constexpr int kColumnsX = 15, kColumnsZ = 14;
  constexpr float kBoxHeight = 0.2f;
  for (int i = 0; i < boxes; ++i) {
    int column = i % (kColumnsX * kColumnsZ);
    int layer = i / (kColumnsX * kColumnsZ);
    glm::vec3 at(-4.6f + 0.64f * static_cast<float>(column % kColumnsX), kBoxHeight * static_cast<float>(layer),
                 -2.6f + 0.5f * static_cast<float>(column / kColumnsX));
    auto fries = std::make_shared<game::ItemProperties>();
    fries->AssignItemPropertyValues("Food", "Fries", "Fryer", 1.5f, 8, 0);
    g.world->SpawnBox(at, glm::quat(1, 0, 0, 0), fries, false);
  }
  g.world->SaveGame();
  auto text = eng::Files::ReadText(g.world->SaveFilePath());
  return text ? *text : std::string();
}

int AwakeBoxes(game::ObjectsSpawnManager& world) {
  int awake = 0;
  for (const game::DataOfBox& entry : world.dataOfBox)
    if (eng::GameObject* box = entry.currentBoxGameObject.get())
      if (auto* body = box->GetComponent<eng::Rigidbody>())
        if (body->isInWorld() && !body->IsSleeping()) ++awake;
  return awake;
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
    auto g = std::make_unique<Game>("shopkeeper-bench-load");
    eng::Files::WriteAtomic(g->world->SaveFilePath(), saved);
    state.ResumeTiming();
    g->world->LoadGame();
    // The boxes appear 0.1 s after they are made.
    for (int i = 0; i < 8; ++i) g->engine->Step(kFrame);
    state.PauseTiming();
    if (static_cast<int>(g->world->dataOfBox.size()) != boxes) state.SkipWithError("not every box was rebuilt");
    awake = AwakeBoxes(*g->world);
    g.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * boxes);
  state.counters["awake"] = awake;
}

}  // namespace

BENCHMARK(BM_LoadBoxes)->Arg(500)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
