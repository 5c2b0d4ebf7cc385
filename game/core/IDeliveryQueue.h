#pragma once
// IDeliveryQueue: the delivery queue as the speed-up button uses it.

namespace game {

class IDeliveryQueue {
 public:
  virtual ~IDeliveryQueue() = default;
  // The current countdown ends at its next tick.
  virtual void SkipCurrentWait() = 0;
};

}  // namespace game
