/*
 * Stores items on numbered slots, flies them out along an arc and reports how full a slot is.
 * Storing takes two calls: GetCurrentPointData claims a point for the item, then AddObject lists
 * it. Slot access goes through Slot, which has waiting items made first and turns a number out of
 * range into null; a missing slot then has count 0 and reads as both full and empty. Emptying a
 * slot also takes two calls, since ResetMachine leaves the points taken until ResetStoragePoints
 * frees them.
 */
#include "game/equipment/StorageHandler.h"

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/IPlayerHud.h"
#include "game/core/ItemManage.h"
#include "game/core/UiManager.h"
#include "game/missions/TutorialSteps.h"

namespace game {

namespace {

IPlayerHud* Hud() {
  GameManager* gm = GameManager::instance.get();
  game::UiManager* ui = gm ? gm->UiManager() : nullptr;
  return ui ? ui->PlayerHud() : nullptr;
}

}  // namespace

const std::vector<StorageData>& StorageHandler::StorageDataList() const {
  const_cast<StorageHandler*>(this)->MakePendingItems();
  return storageDataList;
}

// The pointer leads into storageDataList, so it must not be kept across a change in that vector's
// size.
StorageData* StorageHandler::Slot(int32_t index) {
  MakePendingItems();
  if (index < 0 || index >= static_cast<int32_t>(storageDataList.size())) return nullptr;
  return &storageDataList[static_cast<size_t>(index)];
}

const StorageData* StorageHandler::Slot(int32_t index) const {
  return const_cast<StorageHandler*>(this)->Slot(index);
}

bool StorageHandler::AddObject(ItemManage* obj, int32_t currentIndex) {
  StorageData* slot = Slot(currentIndex);
  if (!obj || !slot) return false;
  // The count covers items of all kinds but the capacity is that of this item's kind: with 6
  // points for the kind and 4 items of another kind in the slot, 2 more fit. The test stands
  // before the first change, so a refused item keeps its parent and shelf number.
  if (GetCurrentStorageCount(currentIndex) >= slot->GetMaximumCapacity(obj->ItemName())) return false;
  slot->allStorageObjectsList.emplace_back(obj);
  obj->AssignShelfNumber(currentIndex);
  // A holder without a parent object still stores the item, which then stays where it is in the
  // hierarchy.
  if (eng::GameObject* holder = parent.get()) obj->transform().SetParent(&holder->transform(), true);
  return true;
}

ItemManage* StorageHandler::GetObjectAndMoveArc(PointData* targetPosition, int32_t currentIndex) {
  // The count before anything leaves decides the tutorial reports.
  int32_t count = GetCurrentStorageCount(currentIndex);
  if (count == RackTutorialCount)
    EventManager::CompleteCurrentTutorial(TutorialStep::StockShelf, CurrentTutorialToHide::RackPointer);
  if (count == 1) {
    if (IPlayerHud* hud = Hud())
      hud->HideOnStorageFull();
    else
      EventManager::ShowNextTutorial();  // no HUD to hide a button on; the tutorial still moves on
  }
  if (count <= 0 || !targetPosition) return nullptr;

  // Slot cannot give null here: a count above 0 comes only from an existing slot.
  auto& list = Slot(currentIndex)->allStorageObjectsList;
  ItemManage* item = list.back().get();
  list.pop_back();
  if (!item) return nullptr;  // destroyed behind the slot's back: nothing to fly
  MoveArc(*item, *targetPosition);
  return item;
}

void StorageHandler::MoveArc(ItemManage& item, PointData& target) const {
  eng::Transform& t = item.transform();
  glm::vec3 start = t.position();
  glm::vec3 end = target.currentPoint().position();
  glm::quat rotation = target.currentPoint().rotation();
  // The midpoint of the straight line, raised: from height 1 to height 2 with an increase of 0.5,
  // the middle lies at 1.5 + 0.5 = 2.
  glm::vec3 middle = (start + end) * 0.5f + glm::vec3(0.0f, midPointIncrease, 0.0f);
  // The callback runs after this method has returned, so it holds a Ref that can turn null if the
  // item is destroyed in flight, and copies of the end position and rotation instead of the target
  // itself.
  eng::Ref<ItemManage> flying(&item);
  // The curve only shapes the flight: the item lands exactly on the point,
  // with the point's orientation, whatever the samples did.
  eng::MovePath(t, {middle, end}, duration, ArcResolution)
      .SetEase(eng::Ease::Linear)
      .OnComplete([flying, end, rotation] {
        if (ItemManage* landed = flying.get()) {
          landed->transform().SetPosition(end);
          landed->transform().SetRotation(rotation);
        }
      });
}

PointData* StorageHandler::GetCurrentPointData(int32_t currentIndex, const std::string& nameOfItem) {
  StorageData* slot = Slot(currentIndex);
  // The test must come before the point is asked for, because asking marks it taken. Free points
  // alone do not prove there is room: items of another kind fill the slot without using this
  // kind's points.
  if (!slot || IsStorageFull(currentIndex, nameOfItem)) return nullptr;
  PointsRename* points = slot->GetCurrentPointList(nameOfItem);
  return points ? points->GetCurrentPointData() : nullptr;
}

int32_t StorageHandler::GetCurrentStorageCount(int32_t currentIndex) const {
  const StorageData* slot = Slot(currentIndex);
  return slot ? static_cast<int32_t>(slot->allStorageObjectsList.size()) : 0;
}

int32_t StorageHandler::GetStorageLeft(int32_t currentIndex, const std::string& nameOfItem) const {
  const StorageData* slot = Slot(currentIndex);
  // The result can drop below 0 when other kinds fill the slot: 4 points for this kind and 6 items
  // held give -2.
  return slot ? slot->GetMaximumCapacity(nameOfItem) - GetCurrentStorageCount(currentIndex) : 0;
}

bool StorageHandler::IsStorageFull(int32_t currentIndex, const std::string& nameOfItem) const {
  const StorageData* slot = Slot(currentIndex);
  return !slot || GetCurrentStorageCount(currentIndex) >= slot->GetMaximumCapacity(nameOfItem);
}

bool StorageHandler::IsStorageEmpty(int32_t currentIndex) const { return GetCurrentStorageCount(currentIndex) <= 0; }

void StorageHandler::ResetMachine(int32_t currentIndex) {
  StorageData* slot = Slot(currentIndex);
  if (!slot) return;
  // The objects are destroyed before the list is cleared, since the list is what leads to them;
  // entries that no longer resolve are skipped.
  for (const auto& ref : slot->allStorageObjectsList)
    if (ItemManage* item = ref.get()) scene().Destroy(item->gameObject());
  slot->allStorageObjectsList.clear();
}

void StorageHandler::ChangeMaterial(game::CookingState currentState, int32_t currentIndex) {
  StorageData* slot = Slot(currentIndex);
  if (!slot) return;
  bool cooked = currentState == game::CookingState::Cooked;
  for (const auto& ref : slot->allStorageObjectsList)
    if (ItemManage* item = ref.get()) item->AssignCurrentMaterial(cooked, false, 0, nullptr, nullptr);
}

void StorageHandler::ResetStoragePoints(const std::string& currentItemStorage, int32_t currentStorageIndex) {
  if (StorageData* slot = Slot(currentStorageIndex)) slot->ResetPointsList(currentItemStorage);
}

// Reads storageDataList directly instead of going through Slot, so remapping a copy does not cause
// waiting items to be made.
void StorageHandler::RemapReferences(const eng::CloneMap& map) {
  map.Remap(parent);
  for (auto& slot : storageDataList) slot.RemapReferences(map);
}

}  // namespace game
