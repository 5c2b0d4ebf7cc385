#pragma once
// ObjectsSpawnManager: World: the starting shop, the saved furniture, boxes and machines, and spawning.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class ObjectsSpawnManager : public eng::Component {
 public:
  // Start-up step run by the game manager in its fixed order.
  void Initialize();
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
