#pragma once
// ItemWrapper: the root record of the item catalogue text: {"items": [...]},
// one ItemProperties per orderable good, in catalogue order.
#include <optional>
#include <vector>

#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "game/core/ItemProperties.h"

namespace game {

class ItemWrapper {
 public:
  std::vector<ItemProperties> items;

  const std::vector<ItemProperties>& Items() const { return items; }

  template <class V>
  void Fields(V& v) {
    v.Field("items", items);
  }
  eng::Json ToJson() const { return eng::JsonFields::ToJson(*this); }
  // A missing "items" key reads as an empty list; "items" that is not an
  // array, or any row that does not read, makes the whole catalogue unreadable.
  static std::optional<ItemWrapper> FromJson(const eng::Json& j) { return eng::JsonFields::FromJson<ItemWrapper>(j); }
};

}  // namespace game
