#pragma once
// CustomerManager: Customers: spawning on the street, the checkout queue and its save file.
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/checkout/CashCounterHandler.h"

namespace game {

class CustomerManager : public eng::Component {
 public:
  // Start-up step run by the game manager in its fixed order.
  void Initialize();
  // The active cash counter customers queue at.
  eng::Ref<CashCounterHandler> cashCounterHandler;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
