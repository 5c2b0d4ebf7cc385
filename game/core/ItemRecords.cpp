/*
 * Turns small item records into JSON objects and back. Reading starts from a default record and
 * passes each key through one JsonFieldReader, which remembers the first failure. The result is
 * therefore tested once, after the last field, and a half-filled record is never returned.
 */
#include "game/core/ItemRecords.h"

namespace game {

eng::Json ItemData::ToJson() const {
  eng::Json j = eng::Json::object();
  j["itemName"] = itemName;
  j["itemPrice"] = itemPrice;
  return j;
}

std::optional<ItemData> ItemData::FromJson(const eng::Json& j) {
  ItemData d;
  JsonFieldReader r(j);
  r.Text("itemName", d.itemName);
  r.Float("itemPrice", d.itemPrice);
  if (!r.ok()) return std::nullopt;
  return d;
}

eng::Json AllTypeOfValues::ToJson() const {
  eng::Json j = eng::Json::object();
  j["currentName"] = currentName;
  j["currentPriceValue"] = currentPriceValue;
  j["sliderValue"] = sliderValue;
  return j;
}

std::optional<AllTypeOfValues> AllTypeOfValues::FromJson(const eng::Json& j) {
  AllTypeOfValues v;
  JsonFieldReader r(j);
  r.Text("currentName", v.currentName);
  r.Float("currentPriceValue", v.currentPriceValue);
  r.Float("sliderValue", v.sliderValue);
  if (!r.ok()) return std::nullopt;
  return v;
}

}  // namespace game
