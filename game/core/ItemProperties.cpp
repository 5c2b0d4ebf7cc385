#include "game/core/ItemProperties.h"

#include "game/core/JsonFieldReader.h"

namespace game {

ItemProperties::ItemProperties(const ItemProperties* item) {
  if (!item) return;
  itemType = item->itemType;
  itemName = item->itemName;
  storageType = item->storageType;
  unitItemPrice = item->unitItemPrice;
  noOfItems = item->noOfItems;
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

eng::Json ItemProperties::ToJson() const {
  eng::Json j = eng::Json::object();
  j["itemType"] = itemType;
  j["itemName"] = itemName;
  j["storageType"] = storageType;
  j["noOfItems"] = noOfItems;
  j["unitItemPrice"] = unitItemPrice;
  j["totalUnitItemPrice"] = totalUnitItemPrice;
  j["requireLevel"] = requireLevel;
  return j;
}

std::optional<ItemProperties> ItemProperties::FromJson(const eng::Json& j) {
  ItemProperties p;
  JsonFieldReader r(j);
  r.Text("itemType", p.itemType);
  r.Text("itemName", p.itemName);
  r.Text("storageType", p.storageType);
  r.Int("noOfItems", p.noOfItems);
  r.Float("unitItemPrice", p.unitItemPrice);
  r.Float("totalUnitItemPrice", p.totalUnitItemPrice);
  r.Int("requireLevel", p.requireLevel);
  if (!r.ok()) return std::nullopt;
  return p;
}

}  // namespace game
