#pragma once
// BoxInteractionHandler: a delivered box's contents and lid. A food box holds
// its items on the points of its one slot (number 0); a furniture box holds
// one piece that is released when the box is opened: the piece then follows
// the player's aim until it is placed, and the box is hidden (its record goes
// when the piece is placed). A furniture box naming a piece the shop does not
// know stays closed in the hand, with a hint that it cannot be unpacked. The item record is the very record of the box's
// save entry, so units taken out show in the next world save.
// A closed food box holds its food as the record's count: the items are made
// on the slot's points when the box is first opened or its slot is first read
// (any StorageHandler accessor), so a box that is only delivered, stacked or
// loaded costs no item objects.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "game/core/ItemProperties.h"
#include "game/equipment/StorageHandler.h"
#include "game/world/IBoxContents.h"

namespace game {

class GameManager;
class InteractHandler;

class BoxInteractionHandler : public StorageHandler, public IBoxContents {
 public:
  int32_t currentId = 0;  // the box's identifier in the spawn manager's registry
  std::shared_ptr<ItemProperties> boxItemProperties = std::make_shared<ItemProperties>();
  bool isCooked = false;        // the food is ready to sell
  bool isFurnitureBox = false;  // set on the furniture-box template
  eng::Ref<game::InteractHandler> interactHandler;  // the box's own, which holds the open flag
  // The lid shown while the box is closed (optional). A food box's items show
  // only while it is open: the closed box hides them.
  eng::Ref<eng::GameObject> lid;
  // The look shown only while the box is open (optional), e.g. its plain
  // body where the lid holds the shut box's taped one.
  eng::Ref<eng::GameObject> openedLook;

  const std::shared_ptr<ItemProperties>& BoxItemProperties() const { return boxItemProperties; }
  bool IsCooked() const { return isCooked; }
  int32_t CurrentId() const { return currentId; }

  // Called by the spawn manager right after it creates the box: takes the
  // identifier, the shared record and the cooked flag; a food box's items
  // wait as the record's count until they are needed.
  void AssignDataAndSpawnObjects(int32_t id, std::shared_ptr<ItemProperties> currentItemProperties,
                                 bool currentObjectIsCooked, bool isFurniture) override;
  // Opens or closes the box; opening a furniture box releases its piece.
  void PlayBoxAnimation(bool isBoxOpen, const std::string& nameOfItemToSpawn, const std::string& typeOfItemToSpawn);
  // One item has left the box: the count drops by one, to 0 once the slot is empty.
  void UpdateItemsCount();

  void RemapReferences(const eng::CloneMap& map) override;

 protected:
  void MakePendingItems() override;

 private:
  // One item per unit on the slot's points, as far as the points and the
  // item template allow.
  void SpawnFoodObjectsInBox();
  void SpawnFurnitureFromBox(const std::string& nameOfItemToSpawn, const std::string& itemType);
  // True when the spawn manager knows the piece a furniture box names.
  bool CanUnpack(const std::string& nameOfItemToSpawn, const std::string& itemType);
  // A box naming no known piece stays closed in the hand, with a hint.
  void RefuseUnpacking(const std::string& nameOfItemToSpawn);
  // The lid's look while shut, the opened look while open.
  void ShowLook(bool open);
  GameManager* Game();

  eng::Ref<GameManager> _gameManager;
  bool _itemsPending = false;  // the record's units are not made as items yet
};

}  // namespace game
