#pragma once
// InventoryPanelManager: Order computer: the item catalogue, the cart and the purchase.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class InventoryPanelManager : public eng::Component {
 public:
  // Start-up step run by the game manager in its fixed order.
  void Initialize();
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
