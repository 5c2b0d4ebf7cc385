#pragma once
// Small plain records about items that other parts of the game store or show:
//   ItemData              one item in a customer's basket (customer save file)
//   ItemSpriteProperties  item name -> icon, for the order panel
//   ItemImage             name -> icon, for the box view and the price panel
//   AllTypeOfValues       one row of the price book
//   SerializableList<T>   a list written as a JSON object {"items": [...]}
// Stored records use their field names as JSON keys, in declared order (each
// record's Fields list), and read with the shared rules of eng::JsonFields
// (missing keys keep defaults, a wrong type makes the record unreadable,
// nothing throws).
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "game/core/ItemData.h"

namespace game {

struct ItemSpriteProperties {
  std::string itemName;
  std::string itemSprite;  // name of the icon to draw
};

struct ItemImage {
  std::string name;
  std::string image;  // name of the icon to draw
};

struct AllTypeOfValues {
  std::string currentName;         // an item name
  float currentPriceValue = 0.0f;  // the selling price set by the player
  float sliderValue = 0.0f;        // the price-slider position that produced it

  template <class V>
  void Fields(V& v) {
    v.Field("currentName", currentName);
    v.Field("currentPriceValue", currentPriceValue);
    v.Field("sliderValue", sliderValue);
  }
  eng::Json ToJson() const { return eng::JsonFields::ToJson(*this); }
  static std::optional<AllTypeOfValues> FromJson(const eng::Json& j) {
    return eng::JsonFields::FromJson<AllTypeOfValues>(j);
  }
  bool operator==(const AllTypeOfValues&) const = default;
};

// T is a record with a Fields list.
template <class T>
struct SerializableList {
  std::vector<T> items;

  template <class V>
  void Fields(V& v) {
    v.Field("items", items);
  }
  eng::Json ToJson() const { return eng::JsonFields::ToJson(*this); }
  // A missing "items" key reads as an empty list; a non-array "items" or any
  // entry that does not read makes the whole list unreadable.
  static std::optional<SerializableList> FromJson(const eng::Json& j) {
    return eng::JsonFields::FromJson<SerializableList>(j);
  }
};

}  // namespace game
