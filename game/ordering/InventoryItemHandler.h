#pragma once
// InventoryItemHandler: one catalogue row of the order computer: the item's
// texts and icon, a box count to add (at least 1, no upper limit) and the
// add-to-cart button, or a locked badge while the shop level is below the
// row's required level. The count and the lock are refreshed every time the
// row becomes visible.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "game/core/ItemProperties.h"

namespace game {

class InventoryPanelManager;

class InventoryItemHandler : public eng::Component {
 public:
  eng::Ref<eng::Text> nameOfItemText, numberOfItemsText, storageTypeText, singleUnitPriceText, totalUnitPriceText,
      itemAmountText, requireLevel;
  eng::Ref<eng::Button> subtractButton, addButton, addToCartButton, requireButton;
  eng::Ref<eng::Image> imageOfItemIcon;
  eng::Ref<eng::GameObject> pointer;  // the tutorial pointer on this row
  game::ItemProperties itemProperties;
  int32_t amountOfItem = 1;

  // Fills the texts from the row's record; the icon colour is the picture (none: no picture).
  void AssignTextValues(InventoryPanelManager* manager, const eng::Color* icon);
  void AddAmountOfItem();
  void ReduceAmountOfItem();
  void AddToCart();
  // Locked badge while the shop level is below the required level.
  void CheckLevel();
  bool IsLocked() const;

  void OnEnable() override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  void RefreshAmount();
  float _totalBoxPrice = 0.0f;
  eng::Ref<InventoryPanelManager> _inventoryPanelManager;
};

}  // namespace game
