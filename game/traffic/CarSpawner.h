#pragma once
// Street traffic: cars that drive along fixed paths on the street outside the
// shop. They are scenery: nothing else in the game reads them, and nothing
// about them is saved.
//
// CarSpawner puts the cars on their paths once, one after another: car i is a
// copy of carPrefab[i], made at spawnLocation[i] as a child of the spawner and
// given paths[i] to follow, then spawnTime seconds (scaled) pass before the
// next. After the last template it is done; no car is removed or made again.
// Entry i of the three lists belong together; when paths or spawnLocation are
// shorter than carPrefab, the cars without a path or place are not made (logged).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/WayPoint.h"

namespace game {

struct CarSpawnLocation {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class CarSpawner : public eng::Component {
 public:
  float spawnTime = 5.0f;
  std::vector<eng::Ref<eng::GameObject>> carPrefab;  // each carries an eng::PathMover
  std::vector<eng::Ref<eng::WayPoint>> paths;
  std::vector<CarSpawnLocation> spawnLocation;

  // The cars made so far, in the order made.
  const std::vector<eng::Ref<eng::GameObject>>& Cars() const { return _cars; }
  // True once every car that can be made has been.
  bool IsDone() const { return _done; }

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  static eng::Routine SpawnCars(CarSpawner* self);
  void SpawnCar(size_t index);

  std::vector<eng::Ref<eng::GameObject>> _cars;
  bool _done = false;
};

}  // namespace game
