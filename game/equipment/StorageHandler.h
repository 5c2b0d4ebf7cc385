#pragma once
// StorageHandler: the base of everything that holds food items on numbered
// slots (a box, a shelf rack, a cooking machine, a fridge). A slot's number is
// its place in storageDataList. Items enter on the first free point of their
// kind and are hung under `parent`.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/equipment/StorageData.h"

namespace game {

class ItemManage;

class StorageHandler : public eng::Component {
 public:
  std::vector<StorageData> storageDataList;
  eng::Ref<eng::GameObject> parent;  // stored items become its children
  float duration = 0.3f;             // seconds of an item's arc move
  float midPointIncrease = 0.5f;     // how far the arc's middle is raised

  const std::vector<StorageData>& StorageDataList() const { return storageDataList; }

  // Stores the item on slot currentIndex; false (nothing changes) when the
  // slot is at capacity for the item's kind or does not exist. The caller has
  // already put the item on a point.
  bool AddObject(ItemManage* obj, int32_t currentIndex);
  // The next free point of the kind on the slot, now marked taken; null when
  // the slot is full for the kind or has no free point.
  PointData* GetCurrentPointData(int32_t currentIndex, const std::string& nameOfItem);
  int32_t GetCurrentStorageCount(int32_t currentIndex) const;
  int32_t GetStorageLeft(int32_t currentIndex, const std::string& nameOfItem) const;
  bool IsStorageFull(int32_t currentIndex, const std::string& nameOfItem) const;
  bool IsStorageEmpty(int32_t currentIndex) const;
  // Marks every point of the kind on the slot free.
  void ResetStoragePoints(const std::string& currentItemStorage, int32_t currentStorageIndex);

  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 protected:
  StorageData* Slot(int32_t index);
  const StorageData* Slot(int32_t index) const;
};

}  // namespace game
