#pragma once
// Small plain records about items that other parts of the game store or show:
//   ItemData              one item in a customer's basket (customer save file)
//   ItemSpriteProperties  item name -> icon, for the order panel
//   ItemImage             name -> icon, for the box view and the price panel
//   AllTypeOfValues       one row of the price book
//   SerializableList<T>   a list written as a JSON object {"items": [...]}
// Stored records use their field names as JSON keys, in declared order, and
// read with the shared rules of JsonFieldReader (missing keys keep defaults,
// a wrong type makes the record unreadable, nothing throws).
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "game/core/JsonFieldReader.h"

namespace game {

struct ItemData {
  std::string itemName;
  float itemPrice = 0.0f;

  eng::Json ToJson() const;
  static std::optional<ItemData> FromJson(const eng::Json& j);
  bool operator==(const ItemData&) const = default;
};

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

  eng::Json ToJson() const;
  static std::optional<AllTypeOfValues> FromJson(const eng::Json& j);
  bool operator==(const AllTypeOfValues&) const = default;
};

// T needs ToJson() and static FromJson() returning std::optional<T>.
template <class T>
struct SerializableList {
  std::vector<T> items;

  eng::Json ToJson() const {
    eng::Json list = eng::Json::array();
    for (const T& item : items) list.push_back(item.ToJson());
    eng::Json j = eng::Json::object();
    j["items"] = std::move(list);
    return j;
  }

  // A missing "items" key reads as an empty list; a non-array "items" or any
  // entry that does not read makes the whole list unreadable.
  static std::optional<SerializableList> FromJson(const eng::Json& j) {
    JsonFieldReader r(j);
    const eng::Json* list = r.Array("items");
    if (!r.ok()) return std::nullopt;
    SerializableList out;
    if (!list) return out;
    out.items.reserve(list->size());
    for (const eng::Json& entry : *list) {
      std::optional<T> item = T::FromJson(entry);
      if (!item) return std::nullopt;
      out.items.push_back(std::move(*item));
    }
    return out;
  }
};

}  // namespace game
