#pragma once
// CashCounterHandler: a cash counter with its register screens, where the
// player rings up a customer's items and takes the payment.
//
// Ringing up: every scanned item adds its price to the running total, the
// main screen shows the total, and the item line shows the item's name and
// price. Amounts on the register read "$" and two decimals. The count of
// items rung up returns to 0 once it reaches the number of items the
// customer put on the counter. Nothing of the counter is stored.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "game/core/ICashRegister.h"

namespace game {

class ItemManage;

class CashCounterHandler : public eng::Component, public ICashRegister {
 public:
  // Scene references.
  eng::Ref<eng::GameObject> itemNameObject;          // the line of the last item rung up
  eng::Ref<eng::Text> currentItemNameText;           // its name
  eng::Ref<eng::Text> singleItemAmountText;          // its price
  eng::Ref<eng::Text> totalCashTextOnMainScreen;     // the running total
  // Items put on the counter for the current customer, in the order placed.
  std::vector<eng::Ref<ItemManage>> allItems;
  // Spots on the counter for the customer's items, used in order.
  std::vector<eng::Ref<eng::GameObject>> allItemPoints;

  static constexpr float PlaceSeconds = 0.2f;
  static constexpr float PlaceArcHeight = 0.5f;

  // An item from the front customer's hand: into the world, shown, tappable
  // (outline and collision box), turned to yaw 90 and flown in an arc to the
  // next free spot. Nothing when every spot is in use.
  void PlaceItemOnTable(ItemManage* currentItem);
  // Two moves: to the midpoint raised by arcHeight (out-quadratic), then to
  // the target (in-quadratic), half the duration each; the item joins
  // allItems as the flight starts.
  void MoveItemInArc(ItemManage& item, const glm::vec3& targetPosition, float duration, float arcHeight);
  // Spots of the counter in use for the current customer.
  int32_t CurrentIndex() const { return _currentIndex; }

  // Rings up one scanned item: total += price, the total and item line are
  // refreshed and shown, and the rung-up count grows (back to 0 once it has
  // reached the number of items in allItems).
  void CheckAndShowPaymentScreen(const std::string& nameOfItem, float currentItemAmount) override;

  // Total of the items rung up for the current customer.
  float TotalCash() const { return _totalCash; }
  // Items rung up for the current customer since the count last restarted.
  int32_t CurrentItem() const { return _currentItem; }

  // The counter registers with the game manager (and so the customers) when its scene starts.
  void Start() override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  int32_t _currentIndex = 0;
  float _totalCash = 0.0f;
  int32_t _currentItem = 0;
};

}  // namespace game
