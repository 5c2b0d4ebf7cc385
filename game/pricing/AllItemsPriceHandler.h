#pragma once
// AllItemsPriceHandler: Price book: market and selling price of every item, kept in "valuesList.json".
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class AllItemsPriceHandler : public eng::Component {
 public:
  // Start-up step run by the game manager in its fixed order.
  void LoadData();
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
