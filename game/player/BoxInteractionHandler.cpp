/*
 * Fills a box with its contents and plays its opening and closing. Assigning a record only marks
 * food as pending, and the items are made when the box first opens or its slot is first read.
 * Opening a furniture box instead releases one piece through the spawn manager and hides the box,
 * unless the named piece is unknown, in which case the box stays shut. The record is shared, so
 * the count lowered as items leave is seen by its other holders too.
 */
#include "game/player/BoxInteractionHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManage.h"
#include "game/core/PlayerManager.h"
#include "game/core/UiManager.h"
#include "game/player/InteractHandler.h"
#include "game/player/PlayerUiInteractionHandler.h"
#include "game/world/ObjectsSpawnManager.h"

namespace game {

// Nothing is spawned here, whatever the name says: food only sets the pending flag. A null record
// is replaced by a fresh one, because the other methods dereference boxItemProperties without
// checking it.
void BoxInteractionHandler::AssignDataAndSpawnObjects(int32_t id, std::shared_ptr<ItemProperties> currentItemProperties,
                                                      bool currentObjectIsCooked, bool isFurniture) {
  currentId = id;
  boxItemProperties = currentItemProperties ? std::move(currentItemProperties) : std::make_shared<ItemProperties>();
  isCooked = currentObjectIsCooked;
  _itemsPending = !isFurniture;
}

// Runs at most once per assignment. AddObject reads the slot while the items are being stored and
// can come back here; the cleared flag ends that nested call at once, where a set one would
// recurse.
void BoxInteractionHandler::MakePendingItems() {
  if (!_itemsPending) return;
  _itemsPending = false;  // first: storing the new items reads the slot again
  SpawnFoodObjectsInBox();
}

void BoxInteractionHandler::SpawnFoodObjectsInBox() {
  if (storageDataList.empty()) return;
  StorageData& slot = storageDataList.front();
  const std::string& name = boxItemProperties->itemName;
  PointsRename* points = slot.GetCurrentPointList(name);
  ItemManage* prefab = slot.CurrentItemPrefab(name);
  // Missing points or a missing template matter only when there are units to place. With a count
  // of 0 the loop below never runs, so neither pointer is used.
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
    // An item the slot refuses is destroyed and its point freed again, so the point does not stay
    // taken with nothing on it. The loop then stops.
    if (!item || !AddObject(item, 0)) {
      point->isConsume = false;
      scene().Destroy(copy);
      break;
    }
    item->AssignCurrentMaterial(isCooked, true, 0, nullptr, nullptr);
  }
}

GameManager* BoxInteractionHandler::Game() {
  if (!_gameManager) _gameManager = GameManager::instance.get();
  return _gameManager.get();
}

// The unpack check comes before any change, so a refused box has released nothing. Pending food is
// made before the holder is switched on, so the items are there when the box shows as open.
void BoxInteractionHandler::PlayBoxAnimation(bool isBoxOpen, const std::string& nameOfItemToSpawn,
                                             const std::string& typeOfItemToSpawn) {
  if (isBoxOpen && isFurnitureBox && !CanUnpack(nameOfItemToSpawn, typeOfItemToSpawn)) {
    RefuseUnpacking(nameOfItemToSpawn);
    return;
  }
  if (isBoxOpen) MakePendingItems();
  if (InteractHandler* handler = interactHandler.get()) handler->OpenBox(isBoxOpen);
  if (isBoxOpen && isFurnitureBox) SpawnFurnitureFromBox(nameOfItemToSpawn, typeOfItemToSpawn);
  ShowLook(isBoxOpen);
  if (eng::GameObject* held = parent.get(); held && !isFurnitureBox) held->SetActive(isBoxOpen);
}

void BoxInteractionHandler::ShowLook(bool open) {
  if (eng::GameObject* cover = lid.get()) cover->SetActive(!open);
  if (eng::GameObject* look = openedLook.get()) look->SetActive(open);
}

// Any type other than the two named here counts as unknown, so such a furniture box is refused.
bool BoxInteractionHandler::CanUnpack(const std::string& nameOfItemToSpawn, const std::string& itemType) {
  GameManager* gm = Game();
  ObjectsSpawnManager* world = gm ? gm->ObjectsSpawnManager() : nullptr;
  if (!world) return true;  // the spawn itself reports the missing manager
  if (itemType == "Equipment") return world->GetMachineType(nameOfItemToSpawn) != nullptr;
  if (itemType == "Decorations") return world->GetFurnitureObject(nameOfItemToSpawn) != nullptr;
  return false;
}

void BoxInteractionHandler::RefuseUnpacking(const std::string& nameOfItemToSpawn) {
  eng::Log::Warning("Box " + gameObject().name() + " holds \"" + nameOfItemToSpawn +
                    "\", which is no piece the shop knows; it stays closed.");
  // The box stays shut in the hand with its throw and open buttons, so it can
  // still be thrown away.
  if (InteractHandler* handler = interactHandler.get()) handler->OpenBox(false);
  ShowLook(false);
  GameManager* gm = Game();
  game::UiManager* ui = gm ? gm->UiManager() : nullptr;
  if (PlayerUiInteractionHandler* hud = ui ? ui->PlayerUiInteractionHandler() : nullptr) {
    hud->OpenAndCloeButton(false);
    hud->ShowActionTextOnDialogueBox(PlayerUiInteractionHandler::HintBoxCannotUnpack, true);
  }
}

// Without a spawn manager or spawn point it returns before touching the box, which then stays in
// the hand.
void BoxInteractionHandler::SpawnFurnitureFromBox(const std::string& nameOfItemToSpawn, const std::string& itemType) {
  GameManager* gm = Game();
  ObjectsSpawnManager* world = gm ? gm->ObjectsSpawnManager() : nullptr;
  PlayerManager* player = gm ? gm->PlayerManager() : nullptr;
  eng::Transform* spawnPoint = player ? player->FurnitureSpawnPoint() : nullptr;
  if (!world || !spawnPoint) {
    eng::Log::Warning("Box " + gameObject().name() + " cannot unpack: no spawn manager or furniture spawn point.");
    return;
  }
  if (itemType == "Equipment")
    world->SpawnEquipmentFromBox(*spawnPoint, nameOfItemToSpawn, true);
  else if (itemType == "Decorations")
    world->SpawnFurniture(*spawnPoint, nameOfItemToSpawn, true, false);
  // The box's own buttons go: the hands now hold the piece.
  if (game::UiManager* ui = gm->UiManager())
    if (PlayerUiInteractionHandler* hud = ui->PlayerUiInteractionHandler()) hud->AfterBoxPickAndThrow(false, true);
  // The box leaves the hand and hides; placing the piece deletes its record.
  eng::KillTweens(gameObject());
  transform().SetParent(nullptr, true);
  gameObject().SetActive(false);
  world->SetCurrentIdOfHoldBox(currentId);
}

// Call this after the item has left the slot. With 5 units recorded but only 3 made, the count
// goes 5, 4, 3 and then 0, as the third removal empties the slot.
void BoxInteractionHandler::UpdateItemsCount() {
  if (IsStorageEmpty(0))
    boxItemProperties->noOfItems = 0;
  else
    boxItemProperties->noOfItems -= 1;
}

// _gameManager is left out because Game() finds it through the global instance, not inside the
// cloned objects.
void BoxInteractionHandler::RemapReferences(const eng::CloneMap& map) {
  StorageHandler::RemapReferences(map);
  map.Remap(interactHandler);
  map.Remap(lid);
  map.Remap(openedLook);
}

}  // namespace game
