#pragma once
// OrderManager: Delivery queue: paid orders that arrive box by box after countdowns, kept across restarts.
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/core/IDeliveryQueue.h"

namespace game {

class OrderManager : public eng::Component, public IDeliveryQueue {
 public:
  // Start-up step run by the game manager in its fixed order.
  void Initialize();
  // Set by the speed-up button: the current countdown ends at its next tick.
  bool skipTimer = false;
  void SkipCurrentWait() override { skipTimer = true; }
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
