/*
 * Writes the catalogue as an object holding one array of rows, and reads it back row by row in the
 * same order.
 */
#include "game/core/ItemWrapper.h"

#include "game/core/JsonFieldReader.h"

namespace game {

eng::Json ItemWrapper::ToJson() const {
  eng::Json list = eng::Json::array();
  for (const ItemProperties& item : items) list.push_back(item.ToJson());
  eng::Json j = eng::Json::object();
  j["items"] = std::move(list);
  return j;
}

std::optional<ItemWrapper> ItemWrapper::FromJson(const eng::Json& j) {
  JsonFieldReader r(j);
  const eng::Json* list = r.Array("items");
  if (!r.ok()) return std::nullopt;
  ItemWrapper wrapper;
  // ok() was tested first, so a null list here can only mean that the key is absent.
  if (!list) return wrapper;
  wrapper.items.reserve(list->size());
  for (const eng::Json& row : *list) {
    std::optional<ItemProperties> item = ItemProperties::FromJson(row);
    if (!item) return std::nullopt;
    wrapper.items.push_back(std::move(*item));
  }
  return wrapper;
}

}  // namespace game
