// Writes a data folder whose saved shop holds N food boxes stacked in neat
// columns on the shop floor, for measuring a full shop in the real binary:
//   build/bench/box_shop DIR N
//   SDL_VIDEODRIVER=offscreen build/shopkeeper --data-dir DIR --bench-frames 2000
// DIR is emptied first. The boxes stand where the load benchmark puts them.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/ItemProperties.h"
#include "game/scene/Scenes.h"
#include "game/world/ObjectsSpawnManager.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 3 || std::atoi(argv[2]) < 0) {
    std::fprintf(stderr, "usage: box_shop DIR N\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int boxes = std::atoi(argv[2]);
  std::error_code ec;
  fs::remove_all(dir, ec);
  eng::Log::SetConsoleEnabled(false);
  constexpr float kFrame = 1.0f / 60.0f;
  eng::EngineOptions o;
  o.dataDir = dir;
  auto engine = std::make_unique<eng::Engine>(std::move(o));
  // An old game with no saved world yet: nothing is placed at start but the boxes.
  engine->settings().SetInt(game::ObjectsSpawnManager::IsFirstTimeKey, 1);
  game::RegisterScenes(engine->scenes());
  engine->scenes().LoadScene(game::LoadingSceneName);
  for (int i = 0; i < 20 && !game::GameManager::instance; ++i) engine->Step(kFrame);
  for (int i = 0; i < 3; ++i) engine->Step(kFrame);
  game::ObjectsSpawnManager* world =
      game::GameManager::instance ? game::GameManager::instance->ObjectsSpawnManager() : nullptr;
  if (!world) {
    std::fprintf(stderr, "box_shop: the shop did not start\n");
    return 1;
  }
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
    world->SpawnBox(at, glm::quat(1, 0, 0, 0), fries, false);
  }
  world->SaveGame();
  engine->Quit();
  engine.reset();
  game::EventManager::ClearAll();
  std::printf("box_shop: %d boxes saved in %s\n", boxes, dir.c_str());
  return 0;
}
