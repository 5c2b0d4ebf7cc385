#pragma once
// PricePanelSetup: the price panel under the canvas, as a designer would wire
// it: the dimmed background, the main panel with the item's picture and name,
// the cost, price, market price, profit and power texts, the slider and the
// three buttons "PriceDown", "PriceUp" and "PriceOk" (objects named so the
// desktop client and scripts find them), placed from the HUD layout.
#include "engine/Json.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game {

class ItemPricePanelHandler;

class PricePanelSetup {
 public:
  PricePanelSetup() = delete;
  static ItemPricePanelHandler& Build(eng::Scene& scene, eng::Transform& canvas, const eng::Json& layout);
};

}  // namespace game
