#include "game/player/BoxInteractionHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/ItemManage.h"

namespace game {

void BoxInteractionHandler::AssignDataAndSpawnObjects(int32_t id, std::shared_ptr<ItemProperties> currentItemProperties,
                                                      bool currentObjectIsCooked, bool isFurniture) {
  currentId = id;
  boxItemProperties = currentItemProperties ? std::move(currentItemProperties) : std::make_shared<ItemProperties>();
  isCooked = currentObjectIsCooked;
  if (!isFurniture) SpawnFoodObjectsInBox();
}

void BoxInteractionHandler::SpawnFoodObjectsInBox() {
  if (storageDataList.empty()) return;
  StorageData& slot = storageDataList.front();
  const std::string& name = boxItemProperties->itemName;
  PointsRename* points = slot.GetCurrentPointList(name);
  ItemManage* prefab = slot.CurrentItemPrefab(name);
  if (boxItemProperties->noOfItems > 0 && (!points || !prefab)) {
    eng::Log::Warning("Box " + gameObject().name() + " has no places for " + name + "; it stays empty.");
    return;
  }
  for (int32_t i = 0; i < boxItemProperties->noOfItems; ++i) {
    PointData* point = points->GetCurrentPointData();
    if (!point) break;
    eng::Transform& at = point->currentPoint();
    // Made under the holder at once: an item never wakes at the root only to
    // be switched off again when it joins an inactive holder.
    eng::GameObject* holder = parent.get();
    eng::GameObject& copy = scene().Instantiate(prefab->gameObject(), at.position(), at.rotation(),
                                                holder ? &holder->transform() : nullptr);
    ItemManage* item = copy.GetComponent<ItemManage>();
    if (!item || !AddObject(item, 0)) {
      point->isConsume = false;
      scene().Destroy(copy);
      break;
    }
    item->AssignCurrentMaterial(isCooked, true, 0, nullptr, nullptr);
  }
}

}  // namespace game
