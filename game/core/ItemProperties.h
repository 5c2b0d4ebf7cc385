#pragma once
// ItemProperties: the catalogue row of one orderable good (type, name,
// storage type, units per box, unit price, box price, required level). The same
// record describes what a box, a cart line, an order or a storage slot holds,
// and is stored with its field names as JSON keys, in declared order.
//
// The C++ copy constructor and assignment are plain member-wise copies (so the
// record can live in containers). The game's own "copy" of a row is the
// source-pointer constructor and Clone(): it recomputes the box price and
// drops the required level. Hand a Clone() to anything that may change it.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Json.h"
#include "engine/JsonFields.h"

namespace game {

class ItemProperties {
 public:
  std::string itemType;     // "Food", "Equipment" or "Decorations"
  std::string itemName;     // unique catalogue name, compared exactly
  std::string storageType;  // equipment kind the item is unpacked into, e.g. "Fryer"
  int32_t noOfItems = 0;    // units in one box (on a storage slot: units held)
  float unitItemPrice = 0.0f;
  float totalUnitItemPrice = 0.0f;  // box price as stored; see ItemsTotalPrice()
  int32_t requireLevel = 0;         // shop level needed to order it

  ItemProperties() = default;
  // The game's copy: with a source, takes type, name, storage type, unit price
  // and units, and sets the box price to units x unit price; the required
  // level stays 0. With nullptr every field keeps its default.
  explicit ItemProperties(const ItemProperties* item);

  // A new record made with the game's copy (see above).
  ItemProperties Clone() const { return ItemProperties(this); }

  // Sets all seven fields; the box price becomes units x unit price.
  void AssignItemPropertyValues(std::string currentItemType, std::string currentItemName,
                                std::string currentStorageType, float currentUnitItemPrice,
                                int32_t currentNoOfItems, int32_t requireShopLevel);
  // Units x unit price as of now, not the stored box price.
  float ItemsTotalPrice() const { return unitItemPrice * static_cast<float>(noOfItems); }
  // Empties the record: zero counts and prices, empty texts (an emptied slot).
  void ResetItemPropertyValues();

  // Both set the unit count only; the stored box price is left as it was.
  void SetNumberOfItem(int32_t number) { noOfItems = number; }
  void SetTotalNumberOfItems(int32_t number) { noOfItems = number; }
  void SetItemType(std::string type) { itemType = std::move(type); }
  void AssignName(std::string name) { itemName = std::move(name); }

  const std::string& ItemType() const { return itemType; }
  const std::string& ItemName() const { return itemName; }
  const std::string& StorageType() const { return storageType; }
  float UnitItemPrice() const { return unitItemPrice; }
  float TotalUnitItemPrice() const { return totalUnitItemPrice; }
  int32_t NoOfItems() const { return noOfItems; }
  int32_t RequiredLevel() const { return requireLevel; }

  // The stored keys, in declared order.
  template <class V>
  void Fields(V& v) {
    v.Field("itemType", itemType);
    v.Field("itemName", itemName);
    v.Field("storageType", storageType);
    v.Field("noOfItems", noOfItems);
    v.Field("unitItemPrice", unitItemPrice);
    v.Field("totalUnitItemPrice", totalUnitItemPrice);
    v.Field("requireLevel", requireLevel);
  }
  eng::Json ToJson() const { return eng::JsonFields::ToJson(*this); }
  // Missing keys keep their defaults; a key of the wrong type (or a value that
  // is not an object) gives nullopt, for the caller to report. Integer keys
  // accept a whole-valued float such as 3.0 (see eng::JsonFields).
  static std::optional<ItemProperties> FromJson(const eng::Json& j) {
    return eng::JsonFields::FromJson<ItemProperties>(j);
  }

  bool operator==(const ItemProperties&) const = default;
};

}  // namespace game
