#pragma once
// OrderData: one paid order, one item record per box in cart order (a cart
// row of n boxes gives n entries repeating its record). OrderQueueData: the
// saved delivery queue under "OrderQueueData": the orders still to come, head
// first, the seconds left on the countdown and the local time of the save
// ("MM/dd/yyyy HH:mm:ss"). Keys are the field names, in declared order.
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "game/core/ItemProperties.h"

namespace game {

class OrderData {
 public:
  std::vector<ItemProperties> items;

  template <class V>
  void Fields(V& v) {
    v.Field("items", items);
  }
  bool operator==(const OrderData&) const = default;
};

class OrderQueueData {
 public:
  std::vector<OrderData> orders;
  float timeLeft = 0.0f;
  std::string lastSaveTime;

  template <class V>
  void Fields(V& v) {
    v.Field("orders", orders);
    v.Field("timeLeft", timeLeft);
    v.Field("lastSaveTime", lastSaveTime);
  }
  eng::Json ToJson() const { return eng::JsonFields::ToJson(*this); }
  // Missing keys keep their defaults; a key of the wrong type, or a box record
  // that does not read, gives nullopt.
  static std::optional<OrderQueueData> FromJson(const eng::Json& j) {
    return eng::JsonFields::FromJson<OrderQueueData>(j);
  }
};

}  // namespace game
