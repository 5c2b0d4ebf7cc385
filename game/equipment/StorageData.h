#pragma once
// StorageData: one storage slot of a box, shelf or machine: the point sets
// laid out for each food kind it takes and the items it holds, in the order
// they came in.
// A slot's capacity for a kind is the number of points of the first entry for
// that kind (0 when it has none); its count is the number of items it holds.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "game/equipment/PointsProperties.h"
#include "game/equipment/PointsRename.h"

namespace eng {
class CloneMap;
}

namespace game {

class ItemManage;

class StorageData {
 public:
  int32_t index = 0;
  std::vector<PointsProperties> pointsPropertiesList;
  std::vector<eng::Ref<ItemManage>> allStorageObjectsList;

  std::vector<eng::Ref<ItemManage>>& AllStorageObjectsList() { return allStorageObjectsList; }
  int32_t GetMaximumCapacity(const std::string& nameOfItem) const;
  PointsRename* GetCurrentPointList(const std::string& nameOfItem) const;
  ItemManage* CurrentItemPrefab(const std::string& nameOfItem) const;
  void SetPriceOfObject(float currentPrice);
  // Frees every point of the kind.
  void ResetPointsList(const std::string& currentItemName);

  // Points references into a copied hierarchy at their copies.
  void RemapReferences(const eng::CloneMap& map);

 private:
  const PointsProperties* Find(const std::string& nameOfItem) const;
};

}  // namespace game
