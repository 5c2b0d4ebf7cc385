#pragma once
// CustomerData and CounterQueueState: the saved checkout queue, one record
// per queued customer, front of the queue first ("QueueState.json").
//
//   { "customerInQueue": [ { "customerName": "Female2",
//                            "listOfItemsCustomerHave": [ { "itemName": "Fries", "itemPrice": 2.5 } ] } ] }
//
// Reading is tolerant per record: a record that is not an object, or has no
// text name, is skipped; an item without a text name is skipped and a missing
// price reads 0. FromJson refuses only a root that is not an object with a
// "customerInQueue" array.
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace game {

struct ItemData {
  std::string itemName;
  float itemPrice = 0.0f;
};

struct CustomerData {
  std::string customerName;
  std::vector<ItemData> listOfItemsCustomerHave;

  eng::Json ToJson() const;
};

struct CounterQueueState {
  std::vector<CustomerData> customerInQueue;

  eng::Json ToJson() const;
  static std::optional<CounterQueueState> FromJson(const eng::Json& json);
};

}  // namespace game
