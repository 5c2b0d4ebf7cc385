#pragma once
// ItemData: one item in a customer's basket, by catalogue name and the price
// it had when chosen (stored in the checkout line's save file).
#include <optional>
#include <string>

#include "engine/Json.h"
#include "engine/JsonFields.h"

namespace game {

struct ItemData {
  std::string itemName;
  float itemPrice = 0.0f;

  template <class V>
  void Fields(V& v) {
    v.Field("itemName", itemName);
    v.Field("itemPrice", itemPrice);
  }
  eng::Json ToJson() const { return eng::JsonFields::ToJson(*this); }
  static std::optional<ItemData> FromJson(const eng::Json& j) { return eng::JsonFields::FromJson<ItemData>(j); }
  bool operator==(const ItemData&) const = default;
};

}  // namespace game
