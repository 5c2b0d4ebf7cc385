/*
 * Keeps a list of the tagged colliders inside the volume; an entry pauses the mover, and only the
 * exit that empties the list resumes it.
 */
#include "game/traffic/CarCheck.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game {

bool CarCheck::Blocks(const eng::Collider& other) const {
  const eng::GameObject& go = other.gameObject();
  if (!go.CompareTag(HumanTag) && !go.CompareTag(CarTag)) return false;
  // The car's own body stands in its own volume's way only by mistake.
  const eng::PathMover* mover = carSplineMove.get();
  return !mover || !go.transform().IsChildOf(&mover->transform());
}

void CarCheck::OnTriggerEnter(eng::Collider& other) {
  if (!Blocks(other)) return;
  // A second entry for one collider would outlive its exit, which erases one, and keep the car
  // paused.
  if (std::find(_blockers.begin(), _blockers.end(), &other) == _blockers.end()) _blockers.push_back(&other);
  if (eng::PathMover* mover = carSplineMove.get()) mover->Pause();
}

void CarCheck::OnTriggerExit(eng::Collider& other) {
  auto it = std::find(_blockers.begin(), _blockers.end(), &other);
  // A collider that was never listed must not reach the resume below.
  if (it == _blockers.end()) return;
  _blockers.erase(it);
  if (!_blockers.empty()) return;
  if (eng::PathMover* mover = carSplineMove.get()) mover->Resume();
}

void CarCheck::RemapReferences(const eng::CloneMap& map) { map.Remap(carSplineMove); }

}  // namespace game
