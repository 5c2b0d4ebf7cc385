#pragma once
// ItemManage: one physical food item in the world: on a shelf, in a machine,
// in a customer's hand or on the counter. It knows its name, selling price,
// cooked / taken / moving flags, the shelf height a customer takes it from, and
// the slot point and equipment holding it.
//
// Its look is three child parts shown and hidden with their active flags:
// cookedItem (cooked look), frozenItem (raw look) and cover (lid or wrapping of
// a cooked item). currentHighlighter is the outline drawn while the item can
// be tapped on the counter (its highlighted flag; glow colour is the scene's).
// _collider is the item's own collision box: the child named "Collider",
// found at Awake, whose active flag is the box (the physics layer reads it).
// ActiveHighLight switches the two together, so an item is tappable exactly
// while it is outlined.
//
// The slot point and equipment belong to game/equipment, above this folder:
// they are held as plain components here, and the operations that name their
// types are defined with them (game/equipment/ItemPlacement.cpp). The cash
// counter is reached through ICashRegister.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Render.h"

namespace game {

class CashCounterHandler;
class EquipmentHandler;
class PointData;

class ItemManage : public eng::Component {
 public:
  static constexpr const char* ColliderChildName = "Collider";

  int32_t shelfNumber = 0;  // shelf height 0..3 a customer takes it from
  std::string itemName;
  float itemPrice = 0.0f;   // selling price charged at the counter
  eng::Ref<eng::Component> currentPlacePositionData;  // a PointData
  eng::Ref<eng::GameObject> cover;
  eng::Ref<eng::GameObject> cookedItem;
  eng::Ref<eng::GameObject> frozenItem;
  eng::Ref<eng::Outline> currentHighlighter;
  bool isCooked = false;
  bool isConsume = false;  // reserved: a customer has chosen it
  bool isMoving = false;   // flying from the counter to the scanner

  int32_t ShelfNumber() const { return shelfNumber; }
  bool IsCooked() const { return isCooked; }
  bool IsConsume() const { return isConsume; }
  bool IsMoving() const { return isMoving; }
  const std::string& ItemName() const { return itemName; }
  float ItemPrice() const { return itemPrice; }
  PointData* CurrentPlacePositionData() const;
  EquipmentHandler* CurrentEquipment() const;
  eng::GameObject* Collider() const { return _collider.get(); }

  // Cooked: shows the cooked look, takes the equipment and shows or hides the
  // cover as activeCover says. Raw: shows the frozen look; equipment and cover
  // stay as they were. Both: sets the shelf number and the place point.
  void AssignCurrentMaterial(bool cooked, bool activeCover, int32_t currentShelfNumber,
                             EquipmentHandler* equipmentHandler, PointData* placePosition);
  // Storage index 0..7 -> shelf index % 4; any other value leaves the shelf unchanged.
  void AssignShelfNumber(int32_t number);
  void AssignCurrentEquipment(EquipmentHandler* equipmentHandler, PointData* placePosition);
  void AssignItemData(std::string name, float price);
  void SetItemPrices(float price) { itemPrice = price; }
  void ActiveCover(bool flag);
  void ChangeConsumeState(bool flag) { isConsume = flag; }
  // Outline and collision box on or off together.
  void ActiveHighLight(bool flag);
  // Rings the item up on the cash counter (taken from the game manager when
  // the item has none yet) and marks it moving.
  void ShowItemOnScreen();
  // The flight to the scanner has ended.
  void OnMovingComplete() { isMoving = false; }

  void Awake() override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  eng::Ref<eng::Component> _currentEquipment;  // an EquipmentHandler
  eng::Ref<eng::GameObject> _collider;
  eng::Ref<CashCounterHandler> _cashCounterHandler;
};

}  // namespace game
