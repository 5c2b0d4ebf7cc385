// Laying out saved stock again: 500 racks of 8 shelves each, every shelf
// holding `items` Fries (12 fill a shelf), as the world load rebuilds them.
//   BM_LoadRacksFromSave  the whole LoadGame of such a save: read and decode
//                         the file, make every rack, lay out every shelf
//                         (items, looks, price tags)
//   BM_LayOutShelves      only the laying out (SpawnObjectsOnEquipment per
//                         shelf) on racks that already stand in the scene
// Argument: items per shelf. Counter items: items laid out per run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "game/core/EventManager.h"
#include "game/core/ItemManage.h"
#include "game/core/ItemProperties.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/equipment/EquipmentSetup.h"
#include "game/equipment/ItemsHolder.h"
#include "game/equipment/PointsRename.h"
#include "game/world/ObjectsSpawnManager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRacks = 500;
constexpr int kShelves = 8;
constexpr int kPointsPerShelf = 12;

// A scene with a spawn manager and one rack kind of eight shelves, built the
// way the shop builder builds its machine templates.
struct Shop {
  std::unique_ptr<eng::Engine> engine;
  game::ObjectsSpawnManager* world = nullptr;

  explicit Shop(const std::string& dir) {
    game::EventManager::ClearAll();
    eng::EngineOptions o;
    o.dataDir = dir;
    engine = std::make_unique<eng::Engine>(std::move(o));
    eng::Scene& scene = engine->scene();
    world = &scene.CreateGameObject("ObjectsSpawnManager").AddComponent<game::ObjectsSpawnManager>();

    eng::GameObject& fries = scene.CreateTemplate("Fries");
    auto& item = fries.AddComponent<game::ItemManage>();
    item.itemName = "Fries";
    item.frozenItem = &scene.CreateGameObject("Frozen", &fries.transform());
    item.cookedItem = &scene.CreateGameObject("Cooked", &fries.transform());
    item.cover = &scene.CreateGameObject("Cover", &fries.transform());
    item.currentHighlighter = &fries.AddComponent<eng::Outline>();

    eng::GameObject& rack = scene.CreateTemplate("Rack");
    auto& holder = rack.AddComponent<game::ItemsHolder>();
    eng::GameObject& items = scene.CreateGameObject("Items", &rack.transform());
    holder.itemParentObject = &items;
    auto& shelves = rack.AddComponent<game::EquipmentHandler>();
    holder.equipmentHandler = &shelves;
    shelves.parent = &items;
    shelves.isRack = true;
    shelves.allItems.emplace_back(&item);
    for (int s = 0; s < kShelves; ++s) {
      eng::GameObject& shelf = scene.CreateGameObject("shelf" + std::to_string(s), &rack.transform());
      shelf.transform().SetLocalPosition({0.0f, 0.2f * static_cast<float>(s), 0.0f});
      eng::GameObject& points = scene.CreateGameObject("Points", &shelf.transform());
      for (int p = 0; p < kPointsPerShelf; ++p)
        scene.CreateGameObject("Point", &points.transform())
            .transform()
            .SetLocalPosition({0.14f * static_cast<float>(p % 6), 0.0f, 0.2f * static_cast<float>(p / 6)});
      auto& set = points.AddComponent<game::PointsRename>();
      set.RenamePoints();
      game::StorageData slot;
      slot.index = s;
      slot.pointsPropertiesList.push_back({"Fries", &set, &item});
      shelves.storageDataList.push_back(std::move(slot));
    }
    eng::Json tuning{{"Rack", {{"priceTags", {{"offset", {0.0f, -0.08f, -0.26f}}}}}}};
    game::EquipmentSetup::Apply(scene, rack, shelves, "Rack", tuning);
    rack.SetActive(false);
    world->machineTypes.push_back({"Rack", &rack, kShelves});
  }
  ~Shop() {
    // One frame lets the price tags finish popping in and pricing their
    // shelves, so the teardown does not test every object against thousands
    // of live tweens and routines.
    engine->Step(0.3f);
    engine.reset();
    game::EventManager::ClearAll();
  }
};

// A saved world of kRacks racks whose shelves each hold `items` Fries.
eng::Json SavedRacks(int items) {
  game::ItemProperties fries;
  fries.AssignItemPropertyValues("Food", "Fries", "Fryer", 1.5f, items, 0);
  eng::Json rows = eng::Json::array();
  for (int s = 0; s < kShelves; ++s) rows.push_back(fries.ToJson());
  eng::Json machines = eng::Json::array();
  for (int i = 0; i < kRacks; ++i)
    machines.push_back({{"machineTypeName", "Rack"},
                        {"position", {{"x", 2.0f * static_cast<float>(i % 25)}, {"y", 0.0f}, {"z", 1.0f * static_cast<float>(i / 25)}}},
                        {"rotation", {{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}}},
                        {"machineId", i},
                        {"itemProperties", rows},
                        {"isCooked", false}});
  return {{"boxes", eng::Json::array()}, {"furnitures", eng::Json::array()}, {"cookAndServe", machines}};
}

struct Folder {
  std::string path;
  explicit Folder(const std::string& name) : path((fs::temp_directory_path() / name).string()) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
};

void BM_LoadRacksFromSave(benchmark::State& state) {
  eng::Log::SetConsoleEnabled(false);
  int items = static_cast<int>(state.range(0));
  Folder folder("shopkeeper-bench-equipment-load");
  std::string save = eng::DumpJson(SavedRacks(items));
  for (auto _ : state) {
    state.PauseTiming();
    // Every run starts from the same file (ending an engine saves its world).
    eng::Files::WriteAtomic(folder.path + "/" + game::ObjectsSpawnManager::SaveFileName, save);
    auto shop = std::make_unique<Shop>(folder.path);
    state.ResumeTiming();
    shop->world->LoadGame();
    state.PauseTiming();
    bool complete = shop->world->cookAndServeDataList.size() == static_cast<size_t>(kRacks);
    shop.reset();
    state.ResumeTiming();
    if (!complete) {
      state.SkipWithError("the saved racks were not all rebuilt");
      break;
    }
  }
  state.counters["items"] = static_cast<double>(kRacks * kShelves * items);
}
BENCHMARK(BM_LoadRacksFromSave)->Arg(0)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_LayOutShelves(benchmark::State& state) {
  eng::Log::SetConsoleEnabled(false);
  int items = static_cast<int>(state.range(0));
  Folder folder("shopkeeper-bench-equipment-layout");
  for (auto _ : state) {
    state.PauseTiming();
    auto shop = std::make_unique<Shop>(folder.path);
    eng::Scene& scene = shop->engine->scene();
    const game::MachineType& kind = shop->world->machineTypes.front();
    std::vector<game::EquipmentHandler*> racks;
    std::vector<std::shared_ptr<game::ItemProperties>> rows;
    for (int i = 0; i < kRacks; ++i) {
      eng::GameObject& rack = scene.Instantiate(*kind.machinePrefab.get());
      rack.SetActive(true);
      racks.push_back(rack.GetComponent<game::EquipmentHandler>());
    }
    for (int i = 0; i < kRacks * kShelves; ++i) {
      rows.push_back(std::make_shared<game::ItemProperties>());
      rows.back()->AssignItemPropertyValues("Food", "Fries", "Fryer", 1.5f, items, 0);
    }
    state.ResumeTiming();
    for (int i = 0; i < kRacks; ++i)
      for (int s = 0; s < kShelves; ++s)
        racks[static_cast<size_t>(i)]->SpawnObjectsOnEquipment(i, items, s, "Rack",
                                                                rows[static_cast<size_t>(i * kShelves + s)], false);
    state.PauseTiming();
    bool complete = racks.back()->GetCurrentStorageCount(kShelves - 1) == items;
    shop.reset();
    state.ResumeTiming();
    if (!complete) {
      state.SkipWithError("a shelf was not filled");
      break;
    }
  }
  state.counters["items"] = static_cast<double>(kRacks * kShelves * items);
}
BENCHMARK(BM_LayOutShelves)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
