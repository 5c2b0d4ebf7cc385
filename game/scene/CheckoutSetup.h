#pragma once
// CheckoutSetup: the main scene's checkout, from "checkout" in assets/: on the
// cash counter template its register (three screens with their texts, on a
// stand facing the player), the cash drawer point, the change landing spots,
// the scanner point and the tap handler for its items; one template per
// banknote and coin; and on the canvas the payment panels (the drawer with a
// button per denomination, "Cash_<name>", and "Cash_OkButton",
// "Cash_TakeBackAllPayments", "Cash_TakeBackSinglePayment"; the keypad with
// its display and "Card_0".."Card_9", "Card_.", "Card_Undo",
// "Card_ClearAll", "Card_OkButton").
#include "engine/Json.h"
#include "engine/Scene.h"

namespace game {

class ObjectsSpawnManager;
class PaymentPanelHandler;

class CheckoutSetup {
 public:
  static constexpr const char* Resource = "checkout";

  // The counter parts go onto every cash counter template that carries a
  // CashCounterHandler; the panels onto the canvas.
  static PaymentPanelHandler& Build(eng::Scene& scene, eng::Transform& canvas, ObjectsSpawnManager& world,
                                    const eng::Json& layout);
};

}  // namespace game
