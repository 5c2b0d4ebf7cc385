// ItemManage's placement: the equipment and slot point holding an item. The
// item (game/core) keeps them as plain components; these operations name the
// equipment types, so they live here with them.
#include "engine/GameObject.h"
#include "game/core/ItemManage.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/equipment/PointData.h"

namespace game {

PointData* ItemManage::CurrentPlacePositionData() const {
  return static_cast<PointData*>(currentPlacePositionData.get());
}

EquipmentHandler* ItemManage::CurrentEquipment() const { return static_cast<EquipmentHandler*>(_currentEquipment.get()); }

void ItemManage::AssignCurrentMaterial(bool cooked, bool activeCover, int32_t currentShelfNumber,
                                       EquipmentHandler* equipmentHandler, PointData* placePosition) {
  isCooked = cooked;
  if (eng::GameObject* look = cookedItem.get()) look->SetActive(cooked);
  if (eng::GameObject* look = frozenItem.get()) look->SetActive(!cooked);
  shelfNumber = currentShelfNumber;
  currentPlacePositionData = placePosition;
  if (cooked) {
    _currentEquipment = equipmentHandler;
    ActiveCover(activeCover);
  }
}

void ItemManage::AssignCurrentEquipment(EquipmentHandler* equipmentHandler, PointData* placePosition) {
  _currentEquipment = equipmentHandler;
  currentPlacePositionData = placePosition;
}

}  // namespace game
