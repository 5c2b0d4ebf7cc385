#pragma once
// ShopBuilder: the main scene's shop, built from the level layout
// ("shop_layout" in assets/) and the item catalogue ("itemData"): the street,
// the building with its door, hall, kitchen, rack and line areas, the
// removable walls in front of the expansion areas, the tagged floor and
// "IgnoreObject" volumes, the templates and kinds of every box, machine and
// furniture piece (with their slot points and item templates), the starting
// points of a new game, the player's spawn, the furniture spawn point, the delivery point
// outside the door, and
// the progress record's save system.
//
// Every wall, floor and piece gets its box collider; the area, door, dustbin,
// "IgnoreObject" and shelf volumes are trigger boxes. A missing or broken
// layout logs a warning and builds nothing.
#include <string>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Scene.h"

namespace game {

class ObjectsSpawnManager;

struct ShopWiring {
  ObjectsSpawnManager* spawnManager = nullptr;
  eng::GameObject* player = nullptr;               // placed at the spawn, gets the camera
  eng::GameObject* furnitureSpawnPoint = nullptr;  // put in front of the player
  eng::GameObject* deliveryPoint = nullptr;        // placed where ordered boxes arrive
};

class ShopBuilder {
 public:
  static constexpr const char* LayoutResource = "shop_layout";
  static constexpr const char* CatalogueResource = "itemData";

  // Builds from the packaged layout and catalogue. False (logged) when the layout is missing or broken.
  static bool Build(eng::Scene& scene, const ShopWiring& wiring);
  // Builds from the given texts (tests).
  static bool Build(eng::Scene& scene, const ShopWiring& wiring, const eng::Json& layout, const eng::Json& catalogue);
};

}  // namespace game
