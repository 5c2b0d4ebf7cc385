#pragma once
// AllTypeOfValues: one record of the price book: an item's selling price and
// the price panel's slider position that gives it. SerializableList is the
// book's file: its only key is "items", the records in book order.
#include <string>
#include <vector>

#include "engine/JsonFields.h"

namespace game {

struct AllTypeOfValues {
  std::string currentName;        // the item's catalogue name, compared exactly
  float currentPriceValue = 0.0f;  // the selling price
  float sliderValue = 0.0f;        // 0..1, the panel's position for that price

  template <class V>
  void Fields(V& v) {
    v.Field("currentName", currentName);
    v.Field("currentPriceValue", currentPriceValue);
    v.Field("sliderValue", sliderValue);
  }
};

struct SerializableList {
  std::vector<AllTypeOfValues> items;

  template <class V>
  void Fields(V& v) {
    v.Field("items", items, eng::JsonFields::SkipUnreadable{"price record"});
  }
};

}  // namespace game
