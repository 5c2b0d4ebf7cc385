#pragma once
// ColliderSpec: the collision box an object is meant to have, kept as data on
// the object (centre and size in its local space, and whether it is a trigger
// volume that only reports overlaps). The scene builder turns it into a
// physics collider when the physics layer is there.
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace game {

class ColliderSpec : public eng::Component {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  bool isTrigger = false;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
