#pragma once
// PointData: One placement point of a storage slot.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class PointData : public eng::Component {
 public:
  bool isConsume = false;  // an item stands on the point
  // The point's position and orientation (the object this component is on).
  eng::Transform& currentPoint() const { return transform(); }
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
