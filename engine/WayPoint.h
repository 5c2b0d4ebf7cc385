#pragma once
// WayPoint: a path container. Its path is the world positions of its child
// objects, in child order, taken when the path is built (Rebuild, called by
// the scene wiring once the children are placed); building also names the
// children "waypoint_0", "waypoint_1", ... Readers use `path` only.
#include <glm/glm.hpp>

#include <vector>

#include "engine/Component.h"

namespace eng {

class Random;

class WayPoint : public Component {
 public:
  std::vector<glm::vec3> path;

  // Takes the children's world positions into `path` and renames the children.
  void Rebuild();
  // A uniformly drawn point of `path`, from the engine's seeded generator.
  // An empty path gives the container's own position (logged).
  glm::vec3 GetRandomPoint() const;
  glm::vec3 GetRandomPoint(Random& random) const;

  bool WantsUpdate() const override { return false; }
};

}  // namespace eng
