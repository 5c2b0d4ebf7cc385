#pragma once
// ItemPricePanelHandler: Price panel: sets the selling price of the items on a shelf.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class ItemPricePanelHandler : public eng::Component {
 public:
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
