#include "game/equipment/EquipmentHandler.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/ItemCatalogueTable.h"
#include "game/core/ItemManage.h"

namespace game {

int32_t EquipmentHandler::TotalHavingItems() const {
  int32_t total = 0;
  for (size_t i = 0; i < storageDataList.size(); ++i) total += GetCurrentStorageCount(static_cast<int32_t>(i));
  return total;
}

void EquipmentHandler::SpawnObjectsOnEquipment(int32_t currentId, int32_t numberOfObjects, int32_t storageIndex,
                                               const std::string& typeOfMachine,
                                               std::shared_ptr<ItemProperties> currentItemProperty, bool cooked) {
  if (storageIndex < 0 || !currentItemProperty) return;
  equipmentDetail.equipmentId = currentId;
  auto& rows = equipmentDetail.itemProperties;
  if (rows.size() <= static_cast<size_t>(storageIndex)) rows.resize(static_cast<size_t>(storageIndex) + 1);
  for (auto& row : rows)
    if (!row) row = std::make_shared<ItemProperties>();
  rows[static_cast<size_t>(storageIndex)] = currentItemProperty;
  if (cooked || isRack) cookingState = game::CookingState::Cooked;

  const std::string& name = currentItemProperty->itemName;
  if (!ItemCatalogueTable::CanHold(typeOfMachine, name)) return;
  ItemManage* prefab = nullptr;
  for (const auto& ref : allItems)
    if (ItemManage* item = ref.get(); item && item->ItemName() == name) {
      prefab = item;
      break;
    }
  if (!prefab || numberOfObjects <= 0) return;

  bool covers = typeOfMachine == "Rack" || typeOfMachine == "Fridge";
  bool isCooked = cookingState == game::CookingState::Cooked;
  for (int32_t i = 0; i < numberOfObjects; ++i) {
    PointData* point = GetCurrentPointData(storageIndex, prefab->ItemName());
    if (!point) break;
    eng::Transform& at = point->currentPoint();
    // Made under the holder at once: an item never wakes at the root only to
    // be switched off again when it joins an inactive holder.
    eng::GameObject* holder = parent.get();
    eng::GameObject& copy = scene().Instantiate(prefab->gameObject(), at.position(), at.rotation(),
                                                holder ? &holder->transform() : nullptr);
    ItemManage* item = copy.GetComponent<ItemManage>();
    if (!item || !AddObject(item, storageIndex)) {
      point->isConsume = false;
      scene().Destroy(copy);
      break;
    }
    // Laid out on load, an item keeps its slot number as its shelf.
    item->AssignCurrentMaterial(isCooked, covers, storageIndex, this, point);
  }
}

void EquipmentHandler::RemapReferences(const eng::CloneMap& map) {
  StorageHandler::RemapReferences(map);
  for (auto& item : allItems) map.Remap(item);
}

}  // namespace game
