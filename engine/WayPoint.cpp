/*
 * Captures the child objects' positions as a path and draws random points from that copy.
 */
#include "engine/WayPoint.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace eng {

void WayPoint::Rebuild() {
  path.clear();
  const auto& children = transform().children();
  path.reserve(children.size());
  for (size_t i = 0; i < children.size(); ++i) {
    children[i]->gameObject().SetName("waypoint_" + std::to_string(i));
    // The position is copied, so moving a child later leaves the path unchanged until the next
    // Rebuild.
    path.push_back(children[i]->position());
  }
}

glm::vec3 WayPoint::GetRandomPoint() const { return GetRandomPoint(engine().random()); }

glm::vec3 WayPoint::GetRandomPoint(Random& random) const {
  // This fallback returns before drawing, so the generator does not advance.
  if (path.empty()) {
    Log::Warning("WayPoint " + gameObject().name() + " has no points; its own position is used.");
    return transform().position();
  }
  return path[static_cast<size_t>(random.Range(0, static_cast<int>(path.size())))];
}

}  // namespace eng
