#pragma once
// ShopManager: Shop state (open or closed) and the shop level.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class ShopManager : public eng::Component {
 public:
  // Start-up step run by the game manager in its fixed order.
  void Initialize();
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
