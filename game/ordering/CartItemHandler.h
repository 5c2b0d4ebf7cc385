#pragma once
// CartItemHandler: one row of the order computer's cart: an item, its box
// count (at least 1) and the row price (box price x count). Plus has no
// limit; minus is pressable only above one box; delete removes the row.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "game/core/ItemProperties.h"

namespace game {

class InventoryPanelManager;

class CartItemHandler : public eng::Component {
 public:
  eng::Ref<eng::Button> addItem, subtractItem, deleteItemButton;
  eng::Ref<eng::Text> totalItemText, itemNameText, itemAmountText;
  int32_t itemCount = 0;
  game::ItemProperties itemProperties;
  eng::Ref<InventoryPanelManager> inventoryPanelManager;

  int32_t ItemCount() const { return itemCount; }
  const game::ItemProperties& ItemProperties() const { return itemProperties; }
  float ItemsTotalPrice() const { return itemProperties.totalUnitItemPrice * static_cast<float>(itemCount); }

  void AssignTextValues();
  // Count text, "$" + readable price, minus state.
  void UpdateCountText();
  void AddItem();
  void SubtractItem();
  void DeleteItem();

  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
