#pragma once
// EquipmentHandler: A rack or cooking machine with its storage slots.
// It owns its slot rows (shared with its save record in the spawn manager) and
// lays out its stock again when the spawn manager creates it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "game/core/Enums.h"
#include "game/core/ItemProperties.h"
#include "game/equipment/EquipmentDetail.h"
#include "game/equipment/StorageHandler.h"

namespace game {

class ItemManage;

class EquipmentHandler : public StorageHandler {
 public:
  EquipmentDetail equipmentDetail;
  bool isCookingEquipment = false;  // a cooking machine (never also a rack)
  bool isRack = false;              // a shelf rack or fridge customers take food from
  EquipmentType selectedEquipment = EquipmentType::None;
  std::string nameOfMachine;  // the storage type of the raw food it accepts
  int32_t timerDuration = 10;  // cooking time in whole seconds
  std::vector<eng::Ref<ItemManage>> allItems;  // item templates used to lay out stock on load

  game::CookingState CookingState() const { return cookingState; }
  // The sum of all slot counts.
  int32_t TotalHavingItems() const;

  // Sets up slot storageIndex when the piece is created or rebuilt: takes the
  // row (the save record's own object), counts a rack or cooked machine as
  // Cooked, and lays out numberOfObjects items of the row's food when the kind
  // may hold it and a template exists (the row keeps its count otherwise).
  void SpawnObjectsOnEquipment(int32_t currentId, int32_t numberOfObjects, int32_t storageIndex,
                               const std::string& typeOfMachine, std::shared_ptr<ItemProperties> currentItemProperty,
                               bool cooked);

  void RemapReferences(const eng::CloneMap& map) override;

 private:
  game::CookingState cookingState = game::CookingState::None;
};

}  // namespace game
