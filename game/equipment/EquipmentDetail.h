#pragma once
// EquipmentDetail: what one rack or machine holds: its index in the spawn
// manager's machine registry, one row per slot (its save record keeps
// copies, refreshed from these rows when the world is saved), and the item
// names it accepts from a box.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/ItemProperties.h"

namespace game {

class EquipmentDetail {
 public:
  int32_t equipmentId = 0;
  std::vector<std::shared_ptr<game::ItemProperties>> itemProperties;
  std::vector<std::string> objectToAllowInStorage;

  int32_t EquipmentId() const { return equipmentId; }
  std::vector<std::shared_ptr<game::ItemProperties>>& ItemProperties() { return itemProperties; }
  const std::vector<std::string>& ObjectToAllowInStorage() const { return objectToAllowInStorage; }
  // Row index, or null when there is none.
  game::ItemProperties* GetCurrentItemProperties(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(itemProperties.size())) return nullptr;
    return itemProperties[static_cast<size_t>(index)].get();
  }
};

}  // namespace game
