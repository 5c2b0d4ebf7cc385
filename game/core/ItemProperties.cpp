/*
 * Fills, copies and clears catalogue rows, keeping the stored box price in step with units and
 * unit price each time a row is filled or copied.
 */
#include "game/core/ItemProperties.h"

namespace game {

ItemProperties::ItemProperties(const ItemProperties* item) {
  if (!item) return;
  itemType = item->itemType;
  itemName = item->itemName;
  storageType = item->storageType;
  unitItemPrice = item->unitItemPrice;
  noOfItems = item->noOfItems;
  // Worked out from the two fields just copied, so a stale box price in the source is not carried
  // over: 12 units at 0.5 give 6, whatever the source stored.
  totalUnitItemPrice = unitItemPrice * static_cast<float>(noOfItems);
}

void ItemProperties::AssignItemPropertyValues(std::string currentItemType, std::string currentItemName,
                                              std::string currentStorageType, float currentUnitItemPrice,
                                              int32_t currentNoOfItems, int32_t requireShopLevel) {
  itemType = std::move(currentItemType);
  itemName = std::move(currentItemName);
  storageType = std::move(currentStorageType);
  unitItemPrice = currentUnitItemPrice;
  noOfItems = currentNoOfItems;
  totalUnitItemPrice = static_cast<float>(currentNoOfItems) * currentUnitItemPrice;
  requireLevel = requireShopLevel;
}

void ItemProperties::ResetItemPropertyValues() {
  noOfItems = 0;
  unitItemPrice = 0.0f;
  totalUnitItemPrice = 0.0f;
  requireLevel = 0;
  itemType.clear();
  itemName.clear();
  storageType.clear();
}

}  // namespace game
