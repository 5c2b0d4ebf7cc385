#pragma once
// OrderManager: Delivery queue: paid orders that arrive box by box after countdowns, kept across restarts.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class OrderManager : public eng::Component {
 public:
  // Start-up step run by the game manager in its fixed order.
  void Initialize();
  // Set by the speed-up button: the current countdown ends at its next tick.
  bool skipTimer = false;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
