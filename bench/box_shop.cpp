// Writes a data folder whose saved shop is the starting shop with N more food
// boxes stacked in neat columns on its floor, for measuring a full shop in the real binary:
//   build/bench/box_shop DIR N
//   SDL_VIDEODRIVER=offscreen build/shopkeeper --data-dir DIR --bench-frames 2000
// DIR is emptied first. The boxes stand on the cells the load benchmark uses,
// skipping the columns the starting shop's own pieces stand in.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/ItemProperties.h"
#include "game/scene/Scenes.h"
#include "game/world/ObjectsSpawnManager.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[2]) < 0) {
    std::fprintf(stderr, "usage: box_shop DIR N\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int boxes = std::atoi(argv[2]);
  bench::Game g(dir, bench::Start::NewGame);
  g.removeFolder = false;
  game::ObjectsSpawnManager* world = g.world;
  if (!world) {
    std::fprintf(stderr, "box_shop: the shop did not start\n");
    return 1;
  }
  // The starting shop's own box appears a moment after the shop starts: only
  // then does the clear-column test see it.
  for (int i = 0; i < 60; ++i) g.engine->Step(1.0f / 60.0f);
  for (const glm::vec3& place : bench::ClearPlaces(g.engine->physics(), boxes, bench::ShopColumnPlace))
    world->SpawnBox(place, glm::quat(1, 0, 0, 0), bench::Fries(), false);
  world->SaveGame();
  world->FinishSaving();
  std::printf("box_shop: %d boxes saved in %s\n", boxes, dir.c_str());
  return 0;
}
