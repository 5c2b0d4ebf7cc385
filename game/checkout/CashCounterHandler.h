#pragma once
// CashCounterHandler: a cash counter with its register screens, where the
// player rings up a customer's items and takes the payment.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class CashCounterHandler : public eng::Component {
 public:
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
