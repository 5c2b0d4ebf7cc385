#pragma once
// TrafficSetup: the street's cars, built from assets/traffic.json: one car
// template of primitive parts with wheels per car (a kinematic body tagged
// "Car", a path mover, a check volume in front, spinning wheels), its street
// path as a path container, and the spawner that sends them out.
#include "engine/Json.h"
#include "engine/Scene.h"

namespace game {

class CarSpawner;

class TrafficSetup {
 public:
  static constexpr const char* Resource = "traffic";

  static CarSpawner& Build(eng::Scene& scene, const eng::Json& traffic);
  // One car template: the shared shape ("car") in the car's own colour and speed.
  static eng::GameObject& BuildCarTemplate(eng::Scene& scene, const eng::Json& shape, const eng::Json& car);
};

}  // namespace game
