#pragma once
// PointData: One placement point of a storage slot.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class PointData : public eng::Component {
 public:
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
