#pragma once
// CustomerData and CounterQueueState: the saved checkout queue, one record
// per queued customer, front of the queue first ("QueueState.json").
//
//   { "customerInQueue": [ { "customerName": "Female2",
//                            "listOfItemsCustomerHave": [ { "itemName": "Fries", "itemPrice": 2.5 } ] } ] }
//
// Each record names its fields once and is read with the shared rules of
// eng::JsonFields; a queued customer whose record does not read is skipped
// (logged) and the rest of the line is kept.
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "game/core/ItemData.h"

namespace game {

struct CustomerData {
  std::string customerName;
  std::vector<ItemData> listOfItemsCustomerHave;

  template <class V>
  void Fields(V& v) {
    v.Field("customerName", customerName);
    v.Field("listOfItemsCustomerHave", listOfItemsCustomerHave);
  }
  eng::Json ToJson() const { return eng::JsonFields::ToJson(*this); }
};

struct CounterQueueState {
  std::vector<CustomerData> customerInQueue;

  template <class V>
  void Fields(V& v) {
    v.Field("customerInQueue", customerInQueue, eng::JsonFields::SkipUnreadable{"saved customer"});
  }
  eng::Json ToJson() const { return eng::JsonFields::ToJson(*this); }
  static std::optional<CounterQueueState> FromJson(const eng::Json& j) {
    return eng::JsonFields::FromJson<CounterQueueState>(j);
  }
};

}  // namespace game
