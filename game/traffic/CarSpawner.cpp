/*
 * Start launches one routine that makes the cars by index, waiting between them, and then sets the
 * done flag.
 */
#include "game/traffic/CarSpawner.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/PathMover.h"
#include "engine/Scene.h"

namespace game {

void CarSpawner::Start() {
  if (paths.size() < carPrefab.size() || spawnLocation.size() < carPrefab.size())
    eng::Log::Warning("Some cars have no path or spawn location; they are not made.");
  eng::StartRoutine(*this, SpawnCars(this));
}

eng::Routine CarSpawner::SpawnCars(CarSpawner* self) {
  // The shortest list sets the count, so no index runs past an end: 5 templates, 4 paths and 5
  // locations give 4 cars.
  size_t count = std::min({self->carPrefab.size(), self->paths.size(), self->spawnLocation.size()});
  for (size_t i = 0; i < count; ++i) {
    self->SpawnCar(i);
    if (i + 1 < count) co_await eng::Wait(self->spawnTime);
  }
  self->_done = true;
}

void CarSpawner::SpawnCar(size_t index) {
  const eng::GameObject* prefab = carPrefab[index].get();
  const eng::WayPoint* path = paths[index].get();
  // A null entry makes no car but its wait still passes, so places in _cars can differ from list
  // indexes.
  if (!prefab || !path) return;
  const CarSpawnLocation& at = spawnLocation[index];
  eng::GameObject& car = scene().Instantiate(*prefab, at.position, at.rotation, &transform());
  if (auto* mover = car.GetComponent<eng::PathMover>()) mover->SetPath(*path);
  _cars.emplace_back(&car);
}

}  // namespace game
