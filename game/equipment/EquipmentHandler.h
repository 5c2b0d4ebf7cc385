#pragma once
// EquipmentHandler: the storage holder of a shelf rack, fridge or cooking
// machine (fryer, grill, oven). It owns its slot rows (the very rows of its
// save record in the spawn manager), lays out its stock again when the spawn
// manager creates it, stores the items the player puts in one by one, runs
// the cooking sequences with their countdown, hands cooked food over into a
// box, lets customers take items off its shelves and drives the price tags
// of its shelves.
//
// Rules it keeps:
//  - A piece is a cooking machine or a rack, never both. Racks (and fridges)
//    are always Cooked; a machine goes None -> StartCooking -> Cooked ->
//    (collecting) None.
//  - A machine only receives food whose storage type is its nameOfMachine;
//    the cooking sequence is chosen by the storage type of the food in row 0.
//  - Cooking routines are not saved: the cooked flag reaches the save record
//    only when cooking ends, so a machine saved while cooking comes back in
//    None with raw food.
//  - The slot in use is the slot number of the interaction object the player
//    used last on this piece (slot 0 until there is one).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "game/core/Enums.h"
#include "game/core/ItemProperties.h"
#include "game/equipment/EquipmentDetail.h"
#include "game/equipment/IInteractPoint.h"
#include "game/equipment/StorageHandler.h"
#include "game/pricing/IPricedShelves.h"

namespace game {

class GameManager;
class ItemManage;
class RateListHandler;

class EquipmentHandler : public StorageHandler, public IPricedShelves {
 public:
  static constexpr float BasketMoveSeconds = 0.2f;
  static constexpr float DoorTurnSeconds = 0.2f;
  static constexpr float OvenDoorOpenAngle = 100.0f;

  EquipmentDetail equipmentDetail;
  bool isCookingEquipment = false;  // a cooking machine (never also a rack)
  bool isRack = false;              // a shelf rack or fridge customers take food from
  bool isHold = false;              // scene flag, not read
  // The way points a customer walks to reach this rack (a path container).
  eng::Ref<eng::GameObject> customerToRackComingPath;
  eng::Ref<eng::GameObject> rackShoppingPath;      // scene value, not read
  eng::Ref<eng::GameObject> customerRackExitPath;  // scene value, not read
  std::vector<eng::Ref<RateListHandler>> rateListHandlers;  // one price tag per slot, in slot order
  EquipmentType selectedEquipment = EquipmentType::None;
  eng::Ref<eng::GameObject> fryerParent;  // the fryer basket
  float startValue = 0.0f;                // basket height (local) when raised
  float endValue = 0.0f;                  // basket height (local) when lowered into the oil
  eng::Ref<eng::GameObject> ovenDoor;
  std::string nameOfMachine;  // the storage type of the raw food it accepts ("Fryer", "Grill", "Oven")
  eng::Ref<eng::WorldLabel> timerText;  // the countdown shown on the machine
  int32_t timerDuration = 10;           // cooking time in whole seconds
  std::vector<eng::Ref<ItemManage>> allItems;  // item templates used to lay out stock on load
  float moveHeight = 2.0f;         // how high a grill item jumps when flipped
  float animationDuration = 1.0f;  // seconds of one flip

  game::CookingState CookingState() const { return cookingState; }
  eng::GameObject* CustomerToRackComingPath() const { return customerToRackComingPath.get(); }
  const std::vector<std::string>& ObjectToAllowInStorage() const { return equipmentDetail.ObjectToAllowInStorage(); }
  // The slot the player is working on (the interaction object's slot number; 0 without one).
  int32_t CurrentSlot() const;
  // The object of slot i (the parent of its point containers), or null.
  eng::Transform* SlotTransform(size_t i) const;

  // The aimed interaction object (a shelf of a rack, or a machine) becomes the one in use.
  void AssignInteractionHandler(IInteractPoint* currentInteractHandler);
  // True when the box's food (its storage type) belongs in this machine;
  // otherwise shows "Need <storage type> to place the item." in red in the
  // HUD's hint box and returns false.
  bool IsComingObjectAllow(const std::string& nameOfStorage);
  // Stores an item that has just flown in from a box on the slot in use and
  // rewrites that slot's row with the arriving item's kind, name, storage
  // type and unit price and the slot's new count. Nothing when the slot has
  // no room left for the item's kind.
  void AssignDetailsAddItems(const ItemProperties& currentItemProperties, ItemManage* currentObject);
  // Racks only: shows the slot's price tag with the slot's row, or hides it.
  void HidAndShowCurrentRateList(bool show, int32_t currentRateListIndex);
  // A tap on a machine holding food (the caller passes the storage type of
  // row 0): starts cooking when idle, hands the food over into a box when it
  // is cooked, and does nothing while it cooks or when the slot in use is empty.
  void CheckForCooking(const std::string& currentStorageName);
  // The sum of all slot counts.
  int32_t TotalHavingItems() const;
  // A customer has taken the item off the shelf: it leaves the slot and its
  // point is free again; an emptied slot clears its row and hides its tag.
  void HideFromShelf(int32_t currentStorageIndex, ItemManage* currentItem);
  // A customer has chosen one item of the slot: the row counts one less and
  // is written into the save record.
  void UpdateBackEndSaveData(int32_t currentStorageIndex);
  void SetPriceOfAllItems(int32_t currentStorageIndex, float currentPrice) override;
  // Every shown tag of this piece whose row holds itemName takes the new
  // price (nothing for an empty name), so the shelves of one food show one price.
  void ResetAllTheRateListTagValues(float priceValue, float sliderValue, const std::string& itemName) override;
  // Switches on the highlight of one shown tag that has one, chosen at random.
  void CheckRateTagAndHighLight();

  // Sets up slot storageIndex when the piece is created or rebuilt: takes the
  // row (the save record's own object), counts a rack or cooked machine as
  // Cooked, and lays out numberOfObjects items of the row's food when the kind
  // may hold it and a template exists (the row keeps its count otherwise).
  void SpawnObjectsOnEquipment(int32_t currentId, int32_t numberOfObjects, int32_t storageIndex,
                               const std::string& typeOfMachine, std::shared_ptr<ItemProperties> currentItemProperty,
                               bool cooked);

  // The countdown text for t seconds left: "h , mm , ss" from an hour on,
  // "mm , ss" from a minute on, "00:ss" below, "00:00" at zero.
  static std::string CountdownText(int32_t seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const eng::CloneMap& map) override;

 private:
  void GoingForCook(const std::string& currentStorageName);
  // Hands the cooked food over in a box and empties the machine; false (and
  // nothing changed) when the box did not reach the player's hands.
  bool GoingToCollect();
  void ChangeIntoCookedMaterial(game::CookingState currentState);
  void ShowTimer(int32_t seconds);
  void PlaySound(const char* name) const;
  // Counts down timerDuration seconds on the label, then finishes the cooking
  // of the given sequence.
  static eng::Routine Countdown(EquipmentHandler* self, std::string currentStorageName);
  static eng::Routine FlipItems(EquipmentHandler* self);
  // One grill flip of an item: up and down again while it turns a full turn.
  eng::Tween Flip(ItemManage& item, float turnDegrees) const;
  ItemProperties* Row(int32_t index) const;
  RateListHandler* Tag(int32_t index) const;

  game::CookingState cookingState = game::CookingState::None;
  eng::Ref<eng::Component> _interactHandler;  // an IInteractPoint
  eng::Ref<GameManager> _gameManager;
  eng::Ref<ItemManage> _currentItem;  // template in use during a load
};

}  // namespace game
