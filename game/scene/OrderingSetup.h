#pragma once
// OrderingSetup: the ordering widgets under the canvas, placed from the HUD
// layout ("hud" in assets/): the order computer's screen, the delivery timer tab with its countdown text
// and speed-up button, wired to the delivery queue.
#include "engine/Json.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game {

class InventoryPanelManager;
class OrderManager;

class OrderingSetup {
 public:
  // Power one speed-up of the delivery costs, unless the layout says otherwise.
  static constexpr int DefaultSpeedUpPower = 10;

  OrderingSetup() = delete;

  // The timer tab ("DeliveryTimer", text "DeliveryTimerText", button "SpeedUpButton").
  // The order computer's screen under the panel's object: dimming background,
  // panel, three tabs with their row containers, the cart with its totals and
  // buttons, the not-enough-money message, the icon colours ("inventory" in
  // the layout). Hidden until opened.
  static void BuildInventoryPanel(eng::Scene& scene, InventoryPanelManager& panel, const eng::Json& layout,
                                  OrderManager& orders);
  static void BuildTimerTab(eng::Scene& scene, eng::Transform& canvas, const eng::Json& layout, OrderManager& orders);
};

}  // namespace game
