#pragma once
// PointsProperties: one food kind a storage slot is laid out for: the kind's
// name, its point set in the slot (whose size is the slot's capacity for the
// kind) and the item template of the kind.
#include <string>

#include "engine/Object.h"
#include "game/equipment/PointsRename.h"

namespace game {

class ItemManage;

struct PointsProperties {
  std::string itemName;
  eng::Ref<PointsRename> currentItemPoints;
  eng::Ref<ItemManage> objectPrefab;  // the item template of the kind
};

}  // namespace game
