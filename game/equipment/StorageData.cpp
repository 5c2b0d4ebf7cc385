/*
 * Answers questions about one slot by finding a food kind's entry by name and reading its point
 * set or prefab. The lookups share Find, which stops at the first entry of that name, while
 * ResetPointsList goes through the whole list and so frees the points of repeated entries as well.
 * References are resolved at each use, and one that yields null is treated like a missing entry.
 */
#include "game/equipment/StorageData.h"

#include "engine/Scene.h"
#include "game/core/ItemManage.h"

namespace game {

const PointsProperties* StorageData::Find(const std::string& nameOfItem) const {
  for (const auto& p : pointsPropertiesList)
    if (p.itemName == nameOfItem) return &p;
  return nullptr;
}

// Gives 0 both for an unknown kind and for an entry whose point set no longer resolves, so callers
// comparing a count with it see the slot as full.
int32_t StorageData::GetMaximumCapacity(const std::string& nameOfItem) const {
  const PointsProperties* p = Find(nameOfItem);
  PointsRename* points = p ? p->currentItemPoints.get() : nullptr;
  return points ? static_cast<int32_t>(points->allPointData.size()) : 0;
}

PointsRename* StorageData::GetCurrentPointList(const std::string& nameOfItem) const {
  const PointsProperties* p = Find(nameOfItem);
  return p ? p->currentItemPoints.get() : nullptr;
}

ItemManage* StorageData::CurrentItemPrefab(const std::string& nameOfItem) const {
  const PointsProperties* p = Find(nameOfItem);
  return p ? p->objectPrefab.get() : nullptr;
}

void StorageData::SetPriceOfObject(float currentPrice) {
  for (const auto& ref : allStorageObjectsList)
    if (ItemManage* item = ref.get()) item->SetItemPrices(currentPrice);
}

void StorageData::ResetPointsList(const std::string& currentItemName) {
  for (const auto& p : pointsPropertiesList)
    if (p.itemName == currentItemName)
      if (PointsRename* points = p.currentItemPoints.get()) points->ResetAllData();
}

void StorageData::RemapReferences(const eng::CloneMap& map) {
  for (auto& p : pointsPropertiesList) {
    map.Remap(p.currentItemPoints);
    map.Remap(p.objectPrefab);
  }
  for (auto& item : allStorageObjectsList) map.Remap(item);
}

}  // namespace game
