/*
 * Turns the checkout line into JSON and back. Writing nests items inside customer records and
 * records inside the line. Reading tests each field's type before use, so a damaged element is
 * dropped or defaulted and its neighbours survive.
 */
#include "game/customers/CustomerData.h"

namespace game {

eng::Json CustomerData::ToJson() const {
  eng::Json items = eng::Json::array();
  for (const ItemData& item : listOfItemsCustomerHave)
    items.push_back(eng::Json{{"itemName", item.itemName}, {"itemPrice", item.itemPrice}});
  return eng::Json{{"customerName", customerName}, {"listOfItemsCustomerHave", items}};
}

eng::Json CounterQueueState::ToJson() const {
  eng::Json records = eng::Json::array();
  for (const CustomerData& record : customerInQueue) records.push_back(record.ToJson());
  return eng::Json{{"customerInQueue", records}};
}

// Gives nullopt only when the root has no customerInQueue array; an empty array reads as a valid,
// empty line.
std::optional<CounterQueueState> CounterQueueState::FromJson(const eng::Json& json) {
  if (!json.is_object() || !json.contains("customerInQueue") || !json["customerInQueue"].is_array())
    return std::nullopt;
  CounterQueueState state;
  for (const eng::Json& r : json["customerInQueue"]) {
    // A record without a text name is dropped, but one without an item list is kept with no items.
    if (!r.is_object() || !r.contains("customerName") || !r["customerName"].is_string()) continue;
    CustomerData record;
    record.customerName = r["customerName"].get<std::string>();
    if (r.contains("listOfItemsCustomerHave") && r["listOfItemsCustomerHave"].is_array())
      for (const eng::Json& i : r["listOfItemsCustomerHave"]) {
        if (!i.is_object() || !i.contains("itemName") || !i["itemName"].is_string()) continue;
        ItemData item;
        item.itemName = i["itemName"].get<std::string>();
        // Without a numeric price the item stays, at ItemData's default price.
        if (i.contains("itemPrice") && i["itemPrice"].is_number()) item.itemPrice = i["itemPrice"].get<float>();
        record.listOfItemsCustomerHave.push_back(std::move(item));
      }
    state.customerInQueue.push_back(std::move(record));
  }
  return state;
}

}  // namespace game
