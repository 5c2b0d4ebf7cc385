#pragma once
// What the benchmarks share: the real game started on a data folder of its
// own, where the i-th box of a full shop stands, and how many boxes are awake.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/ItemProperties.h"
#include "game/scene/Scenes.h"
#include "game/world/ObjectsSpawnManager.h"

namespace bench {

// How the game starts: a new game (the starting shop and its grant), or a game
// already played on this folder whose saved world is empty (nothing placed).
enum class Start { NewGame, EmptySavedWorld };

// The main scene running on `dir` (emptied first and, unless told otherwise,
// removed at the end), stepped until the game manager has initialised.
struct Game {
  std::string dir;
  bool removeFolder = true;
  std::unique_ptr<eng::Engine> engine;
  game::ObjectsSpawnManager* world = nullptr;

  Game(std::string folder, Start start, float frame = 1.0f / 60.0f) : dir(std::move(folder)) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    eng::Log::SetConsoleEnabled(false);
    game::EventManager::ClearAll();
    eng::EngineOptions o;
    o.dataDir = dir;
    engine = std::make_unique<eng::Engine>(std::move(o));
    if (start == Start::EmptySavedWorld) {
      engine->settings().SetInt(game::ObjectsSpawnManager::IsFirstTimeKey, 1);
      eng::Files::WriteAtomic(engine->dataFolder().PathOf(game::ObjectsSpawnManager::SaveFileName),
                              R"({"boxes": [], "furnitures": [], "cookAndServe": []})");
    }
    game::RegisterScenes(engine->scenes());
    engine->scenes().LoadScene(game::LoadingSceneName);
    for (int i = 0; i < 20 && !game::GameManager::instance; ++i) engine->Step(frame);
    for (int i = 0; i < 3; ++i) engine->Step(frame);
    world = game::GameManager::instance ? game::GameManager::instance->ObjectsSpawnManager() : nullptr;
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game() {
    engine->Quit();
    engine.reset();
    game::EventManager::ClearAll();
    std::error_code ec;
    if (removeFolder) std::filesystem::remove_all(dir, ec);
  }
};

// A folder under the system's temporary folder.
inline std::string TempFolder(const std::string& name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// Cell `cell` of the shop floor's 15 x 14 grid, `layer` boxes up: clear of the
// walls (the back row stops short of the wall in front of the expansion area),
// of the player and of each other (a food box is 0.6 x 0.2 x 0.45 m).
constexpr int kShopCellsX = 15, kShopCellsZ = 14, kShopCells = kShopCellsX * kShopCellsZ;
constexpr float kBoxHeight = 0.2f;
inline glm::vec3 ShopCell(int cell, int layer) {
  return {-4.6f + 0.64f * static_cast<float>(cell % kShopCellsX), kBoxHeight * static_cast<float>(layer),
          -2.6f + 0.48f * static_cast<float>(cell / kShopCellsX)};
}
// Box i of a shop filled column by column layer by layer: one box on every cell, then the next layer.
inline glm::vec3 ShopColumnPlace(int i) { return ShopCell(i % kShopCells, i / kShopCells); }

// The first `boxes` of the places place(0), place(1), ... whose column is
// clear: the starting shop keeps a box, machines and counters of its own on
// the floor, and a box made inside one of them would burst out and topple
// the stacks around it.
inline std::vector<glm::vec3> ClearPlaces(const eng::PhysicsWorld& physics, int boxes,
                                          const std::function<glm::vec3(int)>& place) {
  std::vector<glm::vec3> out;
  for (int i = 0; static_cast<int>(out.size()) < boxes && i < 4 * boxes + 1000; ++i) {
    glm::vec3 p = place(i);
    glm::vec3 column(p.x, 0.5f, p.z);
    if (physics.OverlapBox(column, {0.3f, 0.48f, 0.225f}, glm::quat(1, 0, 0, 0), eng::LayerMask::Everything(),
                           eng::QueryTriggerInteraction::Ignore)
            .empty())
      out.push_back(p);
  }
  return out;
}

// A box's record of `count` fries.
inline std::shared_ptr<game::ItemProperties> Fries(int count = 8) {
  auto fries = std::make_shared<game::ItemProperties>();
  fries->AssignItemPropertyValues("Food", "Fries", "Fryer", 1.5f, count, 0);
  return fries;
}

// Boxes of the world still simulated (not asleep).
inline int AwakeBoxes(game::ObjectsSpawnManager& world) {
  int awake = 0;
  for (const game::DataOfBox& entry : world.dataOfBox)
    if (eng::GameObject* box = entry.currentBoxGameObject.get())
      if (auto* body = box->GetComponent<eng::Rigidbody>())
        if (body->isInWorld() && !body->IsSleeping()) ++awake;
  return awake;
}

}  // namespace bench
