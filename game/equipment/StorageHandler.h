#pragma once
// Shop equipment and storage: the storage slots of boxes, shelf racks, cooking
// machines and fridges, the raised arcs in which items fly into them, the
// racks and machines themselves with their cooking sequences (EquipmentHandler)
// and the placement zones that accept or refuse a piece being moved
// (ItemsHolder).
//
// StorageHandler: the base of everything that holds food items on numbered
// slots (a box, a shelf rack, a cooking machine, a fridge). A slot's number is
// its place in storageDataList.
//
// Rules it keeps:
//  - A slot's capacity for a kind is the number of points laid out for that
//    kind (0 when the slot has none); its count is the number of items it
//    holds, whatever their kinds.
//  - Items enter on the first free point of their kind (the caller takes the
//    point) and are hung under `parent`; they leave from the end of the list,
//    so the item stored last is the first to fly out.
//  - Points and item lists live in memory only: the world save keeps the item
//    row of each slot and the items are laid out again on load.
//  - A holder may keep its items as a count until they are needed (a closed
//    box): every accessor below, and StorageDataList(), first has it make
//    them (MakePendingItems), so what they report is the same either way.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/core/Enums.h"
#include "game/equipment/StorageData.h"

namespace game {

class ItemManage;

class StorageHandler : public eng::Component {
 public:
  // Path samples per curve segment of the arc flight.
  static constexpr int ArcResolution = 10;
  // Leaving a slot that held exactly this many items completes the rack step of the tutorial.
  static constexpr int32_t RackTutorialCount = 5;

  std::vector<StorageData> storageDataList;
  eng::Ref<eng::GameObject> parent;  // stored items become its children
  float duration = 0.3f;             // seconds of an item's arc flight
  float midPointIncrease = 0.5f;     // how far the middle of the arc is raised

  // The slots with their items made (see MakePendingItems); storageDataList
  // itself may still lack items that wait as a count.
  const std::vector<StorageData>& StorageDataList() const;

  // Stores the item on slot currentIndex: true when stored. False (nothing
  // changes, the item stays where it is) when the slot is at capacity for
  // the item's kind or does not exist. The caller has already put the item
  // on a point; the item takes its shelf number from the slot number.
  bool AddObject(ItemManage* obj, int32_t currentIndex);
  // The last item of slot currentIndex leaves along a raised arc to the
  // target point and is returned (it is no longer in the slot). Null when the
  // slot is empty or no target is given (the item then stays). Leaving a slot
  // of five items reports the rack step of the tutorial; moving the last one
  // hides the HUD's place button and moves the tutorial on.
  ItemManage* GetObjectAndMoveArc(PointData* targetPosition, int32_t currentIndex);
  // The next free point of the kind on the slot, now marked taken; null when
  // the slot is full for the kind or has no free point.
  PointData* GetCurrentPointData(int32_t currentIndex, const std::string& nameOfItem);
  int32_t GetCurrentStorageCount(int32_t currentIndex) const;
  // Capacity for the kind minus the slot's count (0 for a missing slot).
  int32_t GetStorageLeft(int32_t currentIndex, const std::string& nameOfItem) const;
  bool IsStorageFull(int32_t currentIndex, const std::string& nameOfItem) const;
  bool IsStorageEmpty(int32_t currentIndex) const;
  // Destroys every item object of the slot and empties its list (the points
  // stay as they are: see ResetStoragePoints).
  void ResetMachine(int32_t currentIndex);
  // Every item of the slot takes its cooked look (Cooked) or its raw look
  // (anything else), without cover, and forgets its point and shelf number.
  void ChangeMaterial(game::CookingState currentState, int32_t currentIndex);
  // Marks every point of the kind on the slot free.
  void ResetStoragePoints(const std::string& currentItemStorage, int32_t currentStorageIndex);

  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 protected:
  // Makes the items a holder keeps as a count until now; nothing for holders
  // whose items are always objects. Called before any slot is read: it only
  // brings into being what the slot already holds, so readers that are const
  // call it too.
  virtual void MakePendingItems() {}
  StorageData* Slot(int32_t index);
  const StorageData* Slot(int32_t index) const;

 private:
  void MoveArc(ItemManage& item, PointData& target) const;
};

}  // namespace game
