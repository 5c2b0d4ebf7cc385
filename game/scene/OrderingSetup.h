#pragma once
// OrderingSetup: the ordering widgets under the canvas, placed from the HUD
// layout ("hud" in assets/): the delivery timer tab with its countdown text
// and speed-up button, wired to the delivery queue.
#include "engine/Json.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game {

class OrderManager;

class OrderingSetup {
 public:
  // Power one speed-up of the delivery costs, unless the layout says otherwise.
  static constexpr int DefaultSpeedUpPower = 10;

  OrderingSetup() = delete;

  // The timer tab ("DeliveryTimer", text "DeliveryTimerText", button "SpeedUpButton").
  static void BuildTimerTab(eng::Scene& scene, eng::Transform& canvas, const eng::Json& layout, OrderManager& orders);
};

}  // namespace game
