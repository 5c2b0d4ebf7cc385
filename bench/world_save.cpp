// The world save file: save and load of a shop with many boxes and machines.
//   BM_SaveWorld        SaveGame, the frame's cost: registries -> JSON text, handed to the
//                       file's writer thread (the previous save is on disk before each one)
//   BM_SaveWorldToDisk  SaveGame and the wait for its atomic write (with backup) to be done
//   BM_WorldToText      the records of a saved world to the file's text (no registries, no disk)
//   BM_ReadWorldFile    the file part of LoadGame: read, then parse and decode in one pass
//   BM_LoadAndRebuild   the whole LoadGame: file part plus every box, item and machine made again
//   BM_StartToFirstFrame  a game started on a data folder holding the world: the engine, the
//                       loading scene, the main scene with LoadGame, up to the end of the first
//                       frame that shows the whole loaded world (counter frames: frames run)
// Arguments: boxes, machines. Counter file_kb: the size of "savefile.json".
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SafeJsonFile.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/scene/Scenes.h"
#include "game/world/ObjectsSpawnManager.h"

namespace {

namespace fs = std::filesystem;

// The real main scene on an empty folder that already holds a saved game
// (so nothing is placed at start), and the shop it fills.
struct Game : bench::Game {
  explicit Game(const std::string& name)
      : bench::Game(bench::TempFolder(name), bench::Start::EmptySavedWorld, 1.0f / 120.0f) {}

  // Boxes of fries and machines alternating fryer (stocked) and rack (two
  // stocked shelves), the machines in rows a metre apart beside the shop, clear
  // of the boxes. Stacked: the boxes stand in columns on the shop floor,
  // each on the one below, clear of the walls, the player and each other (a
  // food box is 0.6 x 0.2 x 0.45 m); otherwise they are packed into one spot
  // (enough for the file, which only records them).
  void Fill(int boxes, int machines, bool stacked = false) {
    const game::MachineType* fryer = world->GetMachineType("Fryer");
    const game::MachineType* rack = world->GetMachineType("Rack");
    for (int i = 0; i < boxes; ++i) {
      glm::vec3 at = stacked ? bench::ShopColumnPlace(i)
                             : glm::vec3(0.01f * static_cast<float>(i % 100), 0.0f, 0.01f * static_cast<float>(i / 100));
      world->SpawnBox(at, glm::quat(1, 0, 0, 0), bench::Fries(), false);
    }
    for (int i = 0; i < machines; ++i) {
      const game::MachineType& kind = i % 2 == 0 ? *fryer : *rack;
      std::vector<std::shared_ptr<game::ItemProperties>> rows;
      for (int s = 0; s < kind.numberOfStorages; ++s) {
        auto row = std::make_shared<game::ItemProperties>();
        if (s < 2) row->AssignItemPropertyValues("Food", "Fries", "Fryer", 1.5f, 6, 0);
        rows.push_back(row);
      }
      world->SpawnCookAndServeMachine({6.0f + static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)},
                                      glm::quat(1, 0, 0, 0), kind, i, rows, i % 4 == 0, false);
    }
  }
  std::string SavePath() const { return world->SaveFilePath(); }
};

double FileKb(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  return ec ? 0.0 : static_cast<double>(size) / 1024.0;
}

void BM_SaveWorld(benchmark::State& state) {
  Game g("shopkeeper-bench-save");
  if (!g.world) {
    state.SkipWithError("no world");
    return;
  }
  g.Fill(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    g.world->SaveGame();
    state.PauseTiming();
    g.world->FinishSaving();
    state.ResumeTiming();
  }
  state.counters["file_kb"] = FileKb(g.SavePath());
}

void BM_SaveWorldToDisk(benchmark::State& state) {
  Game g("shopkeeper-bench-save-disk");
  if (!g.world) {
    state.SkipWithError("no world");
    return;
  }
  g.Fill(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    g.world->SaveGame();
    g.world->FinishSaving();
  }
  state.counters["file_kb"] = FileKb(g.SavePath());
}

void BM_WorldToText(benchmark::State& state) {
  Game g("shopkeeper-bench-text");
  if (!g.world) {
    state.SkipWithError("no world");
    return;
  }
  g.Fill(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  g.world->SaveGame();  // fills the records
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = g.world->gameData.Dump();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["file_kb"] = static_cast<double>(bytes) / 1024.0;
}

void BM_ReadWorldFile(benchmark::State& state) {
  Game g("shopkeeper-bench-read");
  if (!g.world) {
    state.SkipWithError("no world");
    return;
  }
  g.Fill(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  g.world->SaveGame();
  g.world->FinishSaving();
  for (auto _ : state) {
    // As LoadGame reads it: the file's check decodes the records once.
    std::optional<game::GameData> data;
    eng::SafeJsonFile file(g.SavePath());
    file.LoadText("Failed to load game data.", [&data](const std::string& text) {
      data = game::GameData::FromText(text);
      return data.has_value();
    });
    benchmark::DoNotOptimize(data);
  }
  state.counters["file_kb"] = FileKb(g.SavePath());
}

void BM_LoadAndRebuild(benchmark::State& state) {
  std::string saved;
  {
    Game g("shopkeeper-bench-rebuild-source");
    if (!g.world) {
      state.SkipWithError("no world");
      return;
    }
    g.Fill(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    g.world->SaveGame();
    g.world->FinishSaving();
    saved = *eng::Files::ReadText(g.SavePath());
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Game>("shopkeeper-bench-rebuild");
    eng::Files::WriteAtomic(g->SavePath(), saved);
    state.ResumeTiming();
    g->world->LoadGame();
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.counters["file_kb"] = static_cast<double>(saved.size()) / 1024.0;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  const int boxes = static_cast<int>(state.range(0));
  const int machines = static_cast<int>(state.range(1));
  const std::string dir = (fs::temp_directory_path() / "shopkeeper-bench-start").string();
  std::string saved;
  {
    Game g("shopkeeper-bench-start-source");
    if (!g.world) {
      state.SkipWithError("no world");
      return;
    }
    g.Fill(boxes, machines, /*stacked=*/true);
    g.world->SaveGame();
    g.world->FinishSaving();
    saved = *eng::Files::ReadText(g.SavePath());
  }
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    {
      // A folder that already holds this game: its flag set and its world saved.
      eng::EngineOptions o;
      o.dataDir = dir;
      eng::Engine setup(std::move(o));
      setup.settings().SetInt(game::ObjectsSpawnManager::IsFirstTimeKey, 1);
      setup.settings().Flush();
      eng::Files::WriteAtomic(setup.dataFolder().PathOf(game::ObjectsSpawnManager::SaveFileName), saved);
      setup.Quit();
    }
    game::EventManager::ClearAll();
    state.ResumeTiming();
    eng::EngineOptions o;
    o.dataDir = dir;
    auto engine = std::make_unique<eng::Engine>(std::move(o));
    game::RegisterScenes(engine->scenes());
    engine->scenes().LoadScene(game::LoadingSceneName);
    // Frames until one ends with the whole world loaded and every box shown
    // (a box appears a moment after it is made).
    frames = 0;
    bool loaded = false;
    while (!loaded && frames < 600) {
      engine->Step(1.0f / 60.0f);
      ++frames;
      game::GameManager* gm = game::GameManager::instance.get();
      game::ObjectsSpawnManager* world = gm ? gm->ObjectsSpawnManager() : nullptr;
      loaded = world && static_cast<int>(world->dataOfBox.size()) == boxes &&
               static_cast<int>(world->cookAndServeDataList.size()) == machines;
      if (loaded)
        for (const game::DataOfBox& entry : world->dataOfBox)
          if (eng::GameObject* box = entry.currentBoxGameObject.get(); !box || !box->activeInHierarchy()) {
            loaded = false;
            break;
          }
    }
    state.PauseTiming();
    if (!loaded) state.SkipWithError("the world did not load");
    engine->Quit();
    engine.reset();
    game::EventManager::ClearAll();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_SaveWorld)->Args({50, 30})->Args({10000, 500})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWorldToDisk)->Args({50, 30})->Args({10000, 500})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldToText)->Args({50, 30})->Args({10000, 500})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWorldFile)->Args({50, 30})->Args({10000, 500})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndRebuild)->Args({50, 30})->Args({2000, 100})->Args({10000, 500})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartToFirstFrame)->Args({50, 30})->Args({10000, 500})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
