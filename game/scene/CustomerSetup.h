#pragma once
// CustomerSetup: the main scene's shop front and customers: the open and
// closed faces of the shop sign and its tap, and (from "customers" in
// assets/) the customer templates with their bodies and clips, the streets
// with their spawn points and paths, the counter path, the approach path of
// every rack and fridge, and the spawner's tuning.
#include "engine/Json.h"
#include "engine/Scene.h"

namespace game {

class CustomerManager;
class ObjectsSpawnManager;
class PlayerInteraction;
class ShopManager;
class SoundController;

class CustomerSetup {
 public:
  static constexpr const char* TuningResource = "customers";
  static constexpr const char* SignName = "ShopSign";

  static constexpr const char* AnimatorResource = "customer_animator";

  // Reads "customers" from assets/ and builds everything but the sign. A
  // missing or broken file logs a warning and builds no customers.
  static void Build(eng::Scene& scene, CustomerManager& manager, ObjectsSpawnManager& world);
  static void Build(eng::Scene& scene, CustomerManager& manager, ObjectsSpawnManager& world,
                    const eng::Json& tuning);

  // The sign's two faces (children of the "ShopSign" object) and the tap
  // that opens or closes the shop, unless the day has ended.
  static void BuildShopSign(eng::Scene& scene, ShopManager& shop, PlayerInteraction& interaction,
                            SoundController& sound);
};

}  // namespace game
