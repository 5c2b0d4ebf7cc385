#pragma once
// ShopManager: the shop-wide state customers and equipment consult: whether
// the shop is open (the sign above the door, persisted as "ShoptStatus"), the
// shop level (a copy of the progress handler's, refreshed on every level-up)
// and the list of equipment that has been stocked, in the order stocked.
//
// Rules it keeps:
//  - The open state changes at most once per ToggleGuardSeconds: a second
//    change inside the guard is ignored. Every change is written through and
//    flushed, and the sign shows the face of the new state.
//  - A piece of equipment is listed once, when it is first stocked; it leaves
//    the list when every item in all of its slots has been chosen by a
//    customer (an empty slot counts as all chosen).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class EquipmentHandler;
class ShopProgressHandler;

class ShopManager : public eng::Component {
 public:
  static constexpr float ToggleGuardSeconds = 0.05f;

  // Scene references: the two faces of the shop sign.
  eng::Ref<eng::GameObject> openShopSign;
  eng::Ref<eng::GameObject> closeShopSign;
  eng::Ref<ShopProgressHandler> shopProgressHandler;

  std::vector<eng::Ref<EquipmentHandler>> listOfEquipmentHavingItems;
  bool isShopOpen = false;
  int32_t shopProgressLevel = 1;

  bool IsShopOpen() const { return isShopOpen; }
  int32_t ShopProgressLevel() const { return shopProgressLevel; }
  const std::vector<eng::Ref<EquipmentHandler>>& ListOfEquipmentHavingItems() const {
    return listOfEquipmentHavingItems;
  }

  // Start-up step run by the game manager in its fixed order: reads the saved
  // open state and shows its sign face, then starts the level progress.
  void Initialize();
  // Copies the progress handler's level.
  void GetShopLevel();
  // Opens a closed shop or closes an open one (ignored inside the guard).
  void ChangeShopOpenState();
  // Lists the equipment unless it is listed already.
  void AddItemToShop(EquipmentHandler* equipmentHandler);
  // True when some listed equipment has a slot holding at least one item.
  bool CheckRacksNotEmpty() const;
  // Drops every listed equipment whose items are all chosen.
  void CheckAndRemoveFromEquipmentHavingItems();
  // The object's world rotation as Euler angles in degrees (yaw is y).
  static glm::vec3 GetRotation(const eng::GameObject& object);

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  void ShowSignFaces();
  void OnEquipmentStocked(EquipmentHandler* equipmentHandler);

  bool _oneTime = false;
};

}  // namespace game
