#pragma once
// BoxInteractionHandler: a delivered box's contents. A food box holds its items
// on the points of its one slot (number 0); a furniture box holds one piece
// that is released when the box is opened. The item record is the very record
// of the box's save entry, so units taken out show in the next world save.
#include <cstdint>
#include <memory>

#include "game/core/ItemProperties.h"
#include "game/equipment/StorageHandler.h"

namespace game {

class BoxInteractionHandler : public StorageHandler {
 public:
  int32_t currentId = 0;  // the box's identifier in the spawn manager's registry
  std::shared_ptr<ItemProperties> boxItemProperties = std::make_shared<ItemProperties>();
  bool isCooked = false;        // the food is ready to sell
  bool isFurnitureBox = false;  // set on the furniture-box template

  const std::shared_ptr<ItemProperties>& BoxItemProperties() const { return boxItemProperties; }
  bool IsCooked() const { return isCooked; }
  int32_t CurrentId() const { return currentId; }

  // Called by the spawn manager right after it creates the box: takes the
  // identifier, the shared record and the cooked flag and, unless the box is
  // a furniture box, fills it with food.
  void AssignDataAndSpawnObjects(int32_t id, std::shared_ptr<ItemProperties> currentItemProperties,
                                 bool currentObjectIsCooked, bool isFurniture);

 private:
  // One item per unit on the slot's points, as far as the points and the
  // item template allow.
  void SpawnFoodObjectsInBox();
};

}  // namespace game
