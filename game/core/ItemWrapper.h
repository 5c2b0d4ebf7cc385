#pragma once
// ItemWrapper: the root record of the item catalogue text: {"items": [...]},
// one ItemProperties per orderable good, in catalogue order.
#include <optional>
#include <vector>

#include "engine/Json.h"
#include "game/core/ItemProperties.h"

namespace game {

class ItemWrapper {
 public:
  std::vector<ItemProperties> items;

  const std::vector<ItemProperties>& Items() const { return items; }

  eng::Json ToJson() const;
  // A missing "items" key reads as an empty list; "items" that is not an
  // array, or any row that does not read, makes the whole catalogue unreadable.
  static std::optional<ItemWrapper> FromJson(const eng::Json& j);
};

}  // namespace game
