#pragma once
// PaymentPanelHandler: Payment keypad for card payments.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class PaymentPanelHandler : public eng::Component {
 public:
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
