#include "game/equipment/StorageHandler.h"

#include "engine/Scene.h"
#include "game/core/ItemManage.h"

namespace game {

StorageData* StorageHandler::Slot(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(storageDataList.size())) return nullptr;
  return &storageDataList[static_cast<size_t>(index)];
}

const StorageData* StorageHandler::Slot(int32_t index) const {
  return const_cast<StorageHandler*>(this)->Slot(index);
}

bool StorageHandler::AddObject(ItemManage* obj, int32_t currentIndex) {
  StorageData* slot = Slot(currentIndex);
  if (!obj || !slot) return false;
  if (GetCurrentStorageCount(currentIndex) >= slot->GetMaximumCapacity(obj->ItemName())) return false;
  slot->allStorageObjectsList.emplace_back(obj);
  obj->AssignShelfNumber(currentIndex);
  if (eng::GameObject* holder = parent.get()) obj->transform().SetParent(&holder->transform(), true);
  return true;
}

PointData* StorageHandler::GetCurrentPointData(int32_t currentIndex, const std::string& nameOfItem) {
  StorageData* slot = Slot(currentIndex);
  if (!slot || IsStorageFull(currentIndex, nameOfItem)) return nullptr;
  PointsRename* points = slot->GetCurrentPointList(nameOfItem);
  return points ? points->GetCurrentPointData() : nullptr;
}

int32_t StorageHandler::GetCurrentStorageCount(int32_t currentIndex) const {
  const StorageData* slot = Slot(currentIndex);
  return slot ? static_cast<int32_t>(slot->allStorageObjectsList.size()) : 0;
}

int32_t StorageHandler::GetStorageLeft(int32_t currentIndex, const std::string& nameOfItem) const {
  const StorageData* slot = Slot(currentIndex);
  return slot ? slot->GetMaximumCapacity(nameOfItem) - GetCurrentStorageCount(currentIndex) : 0;
}

bool StorageHandler::IsStorageFull(int32_t currentIndex, const std::string& nameOfItem) const {
  const StorageData* slot = Slot(currentIndex);
  return !slot || GetCurrentStorageCount(currentIndex) >= slot->GetMaximumCapacity(nameOfItem);
}

bool StorageHandler::IsStorageEmpty(int32_t currentIndex) const { return GetCurrentStorageCount(currentIndex) <= 0; }

void StorageHandler::ResetStoragePoints(const std::string& currentItemStorage, int32_t currentStorageIndex) {
  if (StorageData* slot = Slot(currentStorageIndex)) slot->ResetPointsList(currentItemStorage);
}

void StorageHandler::RemapReferences(const eng::CloneMap& map) {
  map.Remap(parent);
  for (auto& slot : storageDataList) slot.RemapReferences(map);
}

}  // namespace game
