#include "game/scene/TrafficSetup.h"

#include "engine/JsonRead.h"
#include "game/scene/Scenes.h"
#include "engine/Log.h"
#include "engine/PathMover.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Transform.h"
#include "engine/WayPoint.h"
#include "game/traffic/CarCheck.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/CarWheel.h"

namespace game {

namespace {

using eng::JsonRead::ColorOf;
using eng::JsonRead::List;
using eng::JsonRead::Number;
using eng::JsonRead::Section;
using eng::JsonRead::Text;
using eng::JsonRead::Vec3;

// A car is scenery on the road, outside the sun's map over the shop: its
// parts cast no shadow there (at the map's edge they would at best darken a
// sliver of the kerb, and redraw the map each frame a car drives by). The
// patch under it grounds it on the road instead.
eng::GameObject& Shape(eng::Scene& scene, eng::Transform& parent, const std::string& name, eng::PrimitiveShape shape,
                       glm::vec3 position, glm::vec3 size, eng::Color color) {
  eng::GameObject& go = PrimitivePart(scene, parent, name, shape, color, position, size);
  go.GetComponent<eng::MeshRenderer>()->castShadows = false;
  return go;
}

}  // namespace

eng::GameObject& TrafficSetup::BuildCarTemplate(eng::Scene& scene, const eng::Json& shape, const eng::Json& car) {
  eng::GameObject& root = scene.CreateTemplate(Text(car, "name", "Car"));
  // Out of the player's aim: cars are scenery.
  root.SetLayer(eng::Physics::IgnoreRaycastLayer);
  auto& body = root.AddComponent<eng::Rigidbody>();
  body.SetKinematic(true);
  body.SetUseGravity(false);
  auto& mover = root.AddComponent<eng::PathMover>();
  mover.speed = Number(car, "speed", mover.speed);
  mover.loop = true;
  mover.faceTravel = true;

  const eng::Json& b = Section(shape, "body");
  eng::GameObject& hull = Shape(scene, root.transform(), "Body", eng::PrimitiveShape::Box, Vec3(b, "position"),
                                Vec3(b, "size", glm::vec3(1.0f)), ColorOf(car, "color"));
  hull.SetTag(CarCheck::CarTag);
  hull.SetLayer(eng::Physics::IgnoreRaycastLayer);
  hull.AddComponent<eng::BoxCollider>();  // the unit box, scaled with the body
  const eng::Json& c = Section(shape, "cabin");
  Shape(scene, root.transform(), "Cabin", eng::PrimitiveShape::Box, Vec3(c, "position"),
        Vec3(c, "size", glm::vec3(1.0f)), ColorOf(c, "color"));

  // The shade under the car: a dark see-through sheet just above the road.
  const eng::Json& under = Section(shape, "shadow");
  eng::GameObject& shade = Shape(scene, root.transform(), "Shadow", eng::PrimitiveShape::Box,
                                 Vec3(under, "position", {0.0f, 0.01f, 0.0f}), Vec3(under, "size", {1.9f, 0.01f, 4.0f}),
                                 ColorOf(under, "color", {0.0f, 0.0f, 0.0f, 0.35f}));
  shade.GetComponent<eng::MeshRenderer>()->transparent = true;

  auto& wheelSpin = root.AddComponent<CarWheel>();
  wheelSpin.carBody = &root;
  wheelSpin.rotationSpeed = Number(shape, "rotationSpeed", wheelSpin.rotationSpeed);
  const eng::Json& w = Section(shape, "wheel");
  float diameter = Number(w, "diameter", 0.6f), width = Number(w, "width", 0.25f);
  int index = 0;
  for (const eng::Json& at : List(shape, "wheels")) {
    glm::vec3 p = eng::JsonRead::Vec3Value(at);
    // The pivot turns about the axle (its local X); the tyre lies along it and
    // the hub mark, off centre on the outside, shows the turning.
    eng::GameObject& pivot = scene.CreateGameObject("Wheel" + std::to_string(index++), &root.transform());
    pivot.transform().SetLocalPosition(p);
    eng::GameObject& tyre = Shape(scene, pivot.transform(), "Tyre", eng::PrimitiveShape::Cylinder, glm::vec3(0.0f),
                                  {diameter, width, diameter}, ColorOf(w, "color"));
    tyre.transform().SetLocalRotation(eng::Transform::EulerToQuat({0.0f, 0.0f, 90.0f}));
    float side = p.x < 0.0f ? -1.0f : 1.0f;
    Shape(scene, pivot.transform(), "Hub", eng::PrimitiveShape::Box,
          {side * (width * 0.5f + 0.01f), diameter * 0.25f, 0.0f}, {0.02f, diameter * 0.2f, diameter * 0.2f},
          ColorOf(w, "hubColor"));
    wheelSpin.wheels.emplace_back(&pivot);
  }

  const eng::Json& k = Section(shape, "check");
  eng::GameObject& volume = scene.CreateGameObject("CarCheck", &root.transform());
  volume.SetLayer(eng::Physics::IgnoreRaycastLayer);
  auto& trigger = volume.AddComponent<eng::BoxCollider>();
  trigger.isTrigger = true;
  trigger.center = Vec3(k, "position", {0.0f, 0.7f, 3.0f});
  trigger.size = Vec3(k, "size", {1.6f, 1.0f, 2.5f});
  volume.AddComponent<CarCheck>().carSplineMove = &mover;
  return root;
}

CarSpawner& TrafficSetup::Build(eng::Scene& scene, const eng::Json& traffic) {
  eng::GameObject& root = scene.CreateGameObject("CarSpawner");
  auto& spawner = root.AddComponent<CarSpawner>();
  spawner.spawnTime = Number(traffic, "spawnTime", spawner.spawnTime);
  const eng::Json& shape = Section(traffic, "car");
  for (const eng::Json& car : List(traffic, "cars")) {
    std::string name = Text(car, "name", "Car");
    spawner.carPrefab.emplace_back(&BuildCarTemplate(scene, shape, car));
    eng::GameObject& pathObject = scene.CreateGameObject("StreetPath_" + name);
    for (const eng::Json& p : List(car, "path"))
      scene.CreateGameObject("point", &pathObject.transform()).transform().SetPosition(eng::JsonRead::Vec3Value(p));
    auto& path = pathObject.AddComponent<eng::WayPoint>();
    path.Rebuild();
    spawner.paths.emplace_back(&path);
    const eng::Json& at = Section(car, "spawn");
    spawner.spawnLocation.push_back(
        {Vec3(at, "position"), eng::Transform::EulerToQuat({0.0f, Number(at, "yaw", 0.0f), 0.0f})});
  }
  return spawner;
}

}  // namespace game
