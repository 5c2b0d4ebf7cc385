/*
 * Runs one machine or rack: it takes items in, cooks them, hands the food to the player, lets
 * items leave the shelf and lays stock out again on load. A slot index ties together three
 * parallel lists, the stored objects, the detail rows and the price tags, so a change to one often
 * needs the others. The interaction point tells which slot is in use. Cooking goes from None to
 * StartCooking to Cooked and back to None, moved on by CheckForCooking and by the Countdown
 * routine.
 */
#include "game/equipment/EquipmentHandler.h"

#include "game/equipment/PointsRename.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/audio/SoundController.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/IPlayerControl.h"
#include "game/core/IPlayerHud.h"
#include "game/core/ItemCatalogueTable.h"
#include "game/core/ItemManage.h"
#include "game/core/PlayerManager.h"
#include "game/core/RefAs.h"
#include "game/core/UiManager.h"
#include "game/equipment/IMachineRecords.h"
#include "game/equipment/PointData.h"
#include "game/missions/TutorialSteps.h"
#include "game/pricing/RateListHandler.h"

namespace game {

namespace {

// Null if any link from the manager to the HUD is missing, so callers can pass a null manager and
// test one result.
IPlayerHud* Hud(GameManager* gm) {
  game::UiManager* ui = gm ? gm->UiManager() : nullptr;
  return ui ? ui->PlayerHud() : nullptr;
}

IMachineRecords* Records(GameManager* gm) { return gm ? RefAs<IMachineRecords>(gm->objectsSpawnManager) : nullptr; }

}  // namespace

void EquipmentHandler::PlaySound(const char* name) const {
  // Falls back to the global instance so that a sound can still play while _gameManager is unset,
  // as it is before Awake.
  GameManager* gm = _gameManager ? _gameManager.get() : GameManager::instance.get();
  if (SoundController* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound(name);
}

// ---------------------------------------------------------------- lifecycle

void EquipmentHandler::Awake() {
  // Cooking wins when both flags are set. isRack matters later: it turns price tags on and makes
  // loaded stock count as cooked.
  if (isCookingEquipment) isRack = false;
  _gameManager = GameManager::instance.get();
}

// Paired with the removal in OnDisable, so a disabled machine does not answer the highlight event.
void EquipmentHandler::OnEnable() { EventManager::OnCheckHighLightedTag.Add(this, &EquipmentHandler::CheckRateTagAndHighLight); }

void EquipmentHandler::OnDisable() {
  EventManager::OnCheckHighLightedTag.Remove(this, &EquipmentHandler::CheckRateTagAndHighLight);
}

// Passes the references through the clone map so that a copied machine works on its own parts and
// not on those of the machine it was copied from. A new reference to a child object has to be
// added here too.
void EquipmentHandler::RemapReferences(const eng::CloneMap& map) {
  StorageHandler::RemapReferences(map);
  for (auto& item : allItems) map.Remap(item);
  for (auto& tag : rateListHandlers) map.Remap(tag);
  map.Remap(customerToRackComingPath);
  map.Remap(rackShoppingPath);
  map.Remap(customerRackExitPath);
  map.Remap(fryerParent);
  map.Remap(ovenDoor);
  map.Remap(timerText);
  map.Remap(_interactHandler);
}

// ---------------------------------------------------------------- small queries

int32_t EquipmentHandler::CurrentSlot() const {
  IInteractPoint* handler = RefAs<IInteractPoint>(_interactHandler);
  // With no interaction point assigned the answer is slot 0, so callers get a usable index but
  // cannot tell the two cases apart.
  return handler ? handler->CurrentId() : 0;
}

ItemProperties* EquipmentHandler::Row(int32_t index) const { return equipmentDetail.GetCurrentItemProperties(index); }

RateListHandler* EquipmentHandler::Tag(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= rateListHandlers.size()) return nullptr;
  return rateListHandlers[static_cast<size_t>(index)].get();
}

int32_t EquipmentHandler::TotalHavingItems() const {
  int32_t total = 0;
  for (size_t i = 0; i < storageDataList.size(); ++i) total += GetCurrentStorageCount(static_cast<int32_t>(i));
  return total;
}

// Hours are not padded, and zero or negative input gives "00:00". For example 3725 gives "1 , 02 ,
// 05", 75 gives "01 , 15" and 9 gives "00:09".
std::string EquipmentHandler::CountdownText(int32_t seconds) {
  int32_t t = std::max(0, seconds);
  int32_t h = t / 3600;
  int32_t m = (t % 3600) / 60;
  int32_t s = t % 60;
  if (h >= 1) return fmt::format("{} , {:02} , {:02}", h, m, s);
  if (m >= 1) return fmt::format("{:02} , {:02}", m, s);
  if (s != 0) return fmt::format("00:{:02}", s);
  return "00:00";
}

// ---------------------------------------------------------------- placing

void EquipmentHandler::AssignInteractionHandler(IInteractPoint* currentInteractHandler) {
  // The interface pointer is cast across to the component that implements it, because the
  // reference holds components. A null pointer, or a point that is not a component, leaves the
  // reference empty and CurrentSlot at 0.
  _interactHandler = dynamic_cast<eng::Component*>(currentInteractHandler);
}

// The match is on the machine's exact name. A refusal is explained to the player when there is a
// HUD; without one it just returns false.
bool EquipmentHandler::IsComingObjectAllow(const std::string& nameOfStorage) {
  if (nameOfMachine == nameOfStorage) return true;
  if (IPlayerHud* hud = Hud(_gameManager.get()))
    hud->ShowActionTextOnDialogueBox(-1, true, "Need " + nameOfStorage + " to place the item.");
  return false;
}

void EquipmentHandler::AssignDetailsAddItems(const ItemProperties& currentItemProperties, ItemManage* currentObject) {
  int32_t slot = CurrentSlot();
  // Room is checked for this item name before anything is added, so a full slot leaves both the
  // shelf and the row untouched.
  if (GetStorageLeft(slot, currentItemProperties.itemName) <= 0) return;
  if (!AddObject(currentObject, slot)) return;
  ItemProperties* row = Row(slot);
  if (!row) return;
  // Counted after the add, so the row takes its number from the shelf itself and not from its own
  // earlier count.
  int32_t count = GetCurrentStorageCount(slot);
  row->AssignItemPropertyValues(currentItemProperties.itemType, currentItemProperties.itemName,
                                currentItemProperties.storageType, currentItemProperties.unitItemPrice, count, 0);
}

void EquipmentHandler::HidAndShowCurrentRateList(bool show, int32_t currentRateListIndex) {
  if (!isRack) return;
  RateListHandler* tag = Tag(currentRateListIndex);
  if (!tag) return;
  if (show) {
    const auto& rows = equipmentDetail.itemProperties;
    // There may be more tags than rows, so a tag without a row is not shown. Hiding needs no row.
    // Tag has already ruled out a negative index, which makes the cast valid.
    if (static_cast<size_t>(currentRateListIndex) < rows.size())
      tag->ShowPriceTag(rows[static_cast<size_t>(currentRateListIndex)]);
  } else {
    tag->HidePriceTag();
  }
}

// ---------------------------------------------------------------- cooking

void EquipmentHandler::CheckForCooking(const std::string& currentStorageName) {
  if (IsStorageEmpty(CurrentSlot())) return;
  switch (cookingState) {
    case game::CookingState::Cooked:
      // The tutorial step is completed only if the food really changed hands; after a failed
      // hand-over the machine stays Cooked and can be tried again.
      if (GoingToCollect())
        EventManager::CompleteCurrentTutorial(TutorialStep::CollectCookedFood, CurrentTutorialToHide::MachinePointer);
      break;
    case game::CookingState::None:
      GoingForCook(currentStorageName);
      EventManager::CompleteCurrentTutorial(TutorialStep::StartCooking, CurrentTutorialToHide::MachinePointer);
      break;
    // A press during cooking is ignored, which keeps a second countdown from starting beside the
    // first.
    case game::CookingState::StartCooking:
      break;
  }
}

void EquipmentHandler::GoingForCook(const std::string& currentStorageName) {
  PlaySound("Button");
  if (currentStorageName == "Fryer") {
    if (eng::GameObject* basket = fryerParent.get()) {
      glm::vec3 down = basket->transform().localPosition();
      // Only the height changes; x and z are kept from the basket's present place. Countdown later
      // raises it to startValue in the same way.
      down.y = endValue;
      eng::LocalMove(basket->transform(), down, BasketMoveSeconds).SetEase(eng::Ease::Linear);
    }
  } else if (currentStorageName == "Oven") {
    // Zero angles are the closed door; Countdown turns it back to OvenDoorOpenAngle when the time
    // is up.
    if (eng::GameObject* door = ovenDoor.get()) eng::LocalRotate(door->transform(), glm::vec3(0.0f), DoorTurnSeconds);
  } else if (currentStorageName != "Grill") {
    return;  // food this machine has no sequence for: only the sound
  }
  // Reached by the three known names even if the basket or door is unassigned: the animation is
  // then skipped, but the food still cooks.
  cookingState = game::CookingState::StartCooking;
  eng::StartRoutine(*this, Countdown(this, currentStorageName));
  if (currentStorageName == "Grill") eng::StartRoutine(*this, FlipItems(this));
}

void EquipmentHandler::ShowTimer(int32_t seconds) {
  if (eng::WorldLabel* label = timerText.get()) label->text = CountdownText(seconds);
}

// The name is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could outlive the caller's string across the waits. With timerDuration 3 the label
// shows 3, 2 and 1 for a second each, then 0. A duration of 0 or less finishes without waiting.
eng::Routine EquipmentHandler::Countdown(EquipmentHandler* self, std::string currentStorageName) {
  for (int32_t t = self->timerDuration; t > 0; --t) {
    self->ShowTimer(t);
    co_await eng::Wait(1.0f);
  }
  self->ShowTimer(0);
  self->ChangeIntoCookedMaterial(game::CookingState::Cooked);
  if (currentStorageName == "Fryer") {
    if (eng::GameObject* basket = self->fryerParent.get()) {
      glm::vec3 up = basket->transform().localPosition();
      up.y = self->startValue;
      // The next tutorial waits for the basket to arrive. With no basket there is no tween to
      // complete, so the branch below raises the event directly.
      eng::LocalMove(basket->transform(), up, BasketMoveSeconds)
          .SetEase(eng::Ease::Linear)
          .OnComplete([] { EventManager::ShowNextTutorial(); });
    } else {
      EventManager::ShowNextTutorial();
    }
  } else if (currentStorageName == "Oven") {
    if (eng::GameObject* door = self->ovenDoor.get())
      eng::LocalRotate(door->transform(), glm::vec3(OvenDoorOpenAngle, 0.0f, 0.0f), DoorTurnSeconds);
  }
}

eng::Tween EquipmentHandler::Flip(ItemManage& item, float turnDegrees) const {
  eng::Transform& t = item.transform();
  // The flip comes down on the item's point: one put on while the grill
  // cooks may still be in the air on its way in when its turn comes, and
  // must not be left hanging where the flip happened to catch it.
  glm::vec3 ground = t.position();
  if (PointData* point = item.CurrentPlacePositionData()) ground = point->currentPoint().position();
  glm::vec3 from = t.eulerAngles();
  // Half the time goes on the rise and half on the fall, so the two moves together last as long as
  // the turn inserted beside them.
  float half = animationDuration * 0.5f;
  eng::Sequence flip = engine().tweens().CreateSequence();
  flip.Append(eng::Move(t, ground + glm::vec3(0.0f, moveHeight, 0.0f), half).SetEase(eng::Ease::OutQuad));
  flip.Append(eng::Move(t, ground, half).SetEase(eng::Ease::InQuad));
  // Angles are tweened as numbers so a whole turn is a turn, not a standstill.
  eng::Transform* turning = &t;
  flip.Insert(0.0f, eng::Fill(
                        item.gameObject(),
                        [turning, from, turnDegrees](float v) {
                          // Blends from the starting angles to (turnDegrees, 0, 0), so y and z are
                          // carried to 0 as well. From (0, 90, 0) with a turn of 360, halfway
                          // gives (180, 45, 0) and the end gives (360, 0, 0).
                          turning->SetEulerAngles(from + (glm::vec3(turnDegrees, 0.0f, 0.0f) - from) * v);
                        },
                        0.0f, 1.0f, animationDuration));
  flip.SetTarget(item.gameObject());
  return flip;
}

// Flips the items of slot 0 one after another, first in list order and then, a second later, in
// reverse with the opposite turn. Items A, B, C go A, B, C and then C, B, A.
eng::Routine EquipmentHandler::FlipItems(EquipmentHandler* self) {
  co_await eng::Wait(1.0f);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<eng::Ref<ItemManage>> items;
    // A copy, because the slot's list may gain or lose items while the routine is suspended, which
    // would invalidate a loop over the list itself. Taking it anew per pass lets the second pass
    // include items added during the first.
    if (const StorageData* slot = self->Slot(0)) items = slot->allStorageObjectsList;
    if (pass == 1) std::reverse(items.begin(), items.end());
    float turn = pass == 0 ? 360.0f : -360.0f;
    for (const auto& ref : items) {
      ItemManage* item = ref.get();
      // An item in the copy may have been destroyed since the copy was made, so it is tested just
      // before its turn.
      if (!item || item->IsDestroyed()) continue;
      eng::Tween flip = self->Flip(*item, turn);
      // Named first: a capturing temporary inside co_await is destroyed twice by GCC 12.
      auto flipDone = [flip] { return !flip.IsActive(); };
      co_await eng::WaitUntil(flipDone);
    }
    if (pass == 0) co_await eng::Wait(1.0f);
  }
}

void EquipmentHandler::ChangeIntoCookedMaterial(game::CookingState currentState) {
  cookingState = currentState;
  // The record is told of any change, so passing None when the food is collected also clears its
  // cooked flag. The new look and the alert belong to Cooked alone.
  if (IMachineRecords* world = Records(_gameManager.get()))
    world->UpgradeMachineCookeState(equipmentDetail.equipmentId, currentState == game::CookingState::Cooked);
  if (currentState == game::CookingState::Cooked) {
    ChangeMaterial(currentState, CurrentSlot());
    PlaySound("CheckoutAlert");
  }
}

bool EquipmentHandler::GoingToCollect() {
  PlaySound("BoxPick");
  ItemProperties* first = Row(0);
  // Copied into a string of its own, so the name does not depend on the row staying filled during
  // the resets below.
  std::string name = first ? first->itemName : std::string();
  GameManager* gm = _gameManager.get();
  game::PlayerManager* player = gm ? gm->PlayerManager() : nullptr;
  IPlayerControl* interaction = player ? player->PlayerControl() : nullptr;
  if (!interaction) {
    eng::Log::Warning("EquipmentHandler: no player to hand the cooked food to.");
    return false;
  }
  // The food leaves the machine only once its box is in the player's hands:
  // a box that could not be made (or hands that were not free) must not cost
  // the player the food, nor leave the saved row pointing at items that are gone.
  bool handsFree = !interaction->IsHavingObject();
  if (handsFree) interaction->SpawnBoxInPlayerHand();
  // The second IsHavingObject call is how success is detected: hands that were free before the
  // spawn and are full after it mean the box was made.
  if (!handsFree || !interaction->IsHavingObject()) {
    eng::Log::Warning("EquipmentHandler: the cooked food could not be handed over; it stays in the machine.");
    return false;
  }
  ResetStoragePoints(name, 0);
  ResetMachine(CurrentSlot());
  if (eng::WorldLabel* label = timerText.get()) label->text.clear();
  // Back to None, so the next press on a filled machine starts cooking again and does not try to
  // collect.
  ChangeIntoCookedMaterial(game::CookingState::None);
  return true;
}

// ---------------------------------------------------------------- customers

void EquipmentHandler::HideFromShelf(int32_t currentStorageIndex, ItemManage* currentItem) {
  StorageData* slot = Slot(currentStorageIndex);
  if (!slot || !currentItem) return;
  auto& list = slot->allStorageObjectsList;
  auto it = std::find_if(list.begin(), list.end(), [&](const eng::Ref<ItemManage>& r) { return r.get() == currentItem; });
  // An item that is not in this slot changes nothing, and its point is not released either.
  if (it == list.end()) return;
  list.erase(it);
  // Taking the last item clears the row and hides the tag. While others remain the row's count is
  // left alone here; UpdateBackEndSaveData is what lowers it.
  if (list.empty()) {
    if (ItemProperties* row = Row(currentStorageIndex)) row->ResetItemPropertyValues();
    HidAndShowCurrentRateList(false, currentStorageIndex);
  }
  // Releases the place so that it no longer counts as used.
  if (PointData* point = currentItem->CurrentPlacePositionData()) point->isConsume = false;
}

void EquipmentHandler::UpdateBackEndSaveData(int32_t currentStorageIndex) {
  const auto& rows = equipmentDetail.itemProperties;
  if (currentStorageIndex < 0 || static_cast<size_t>(currentStorageIndex) >= rows.size()) return;
  const std::shared_ptr<ItemProperties>& row = rows[static_cast<size_t>(currentStorageIndex)];
  if (!row) return;
  // Lowers the row by one item, for instance from 5 to 4, before the row is passed to the world
  // records, so they receive the new number.
  row->SetNumberOfItem(row->noOfItems - 1);
  if (IMachineRecords* world = Records(_gameManager.get()))
    world->UpdateCookAndServeStorageValue(equipmentDetail.equipmentId, row, currentStorageIndex);
}

// ---------------------------------------------------------------- price tags

void EquipmentHandler::SetPriceOfAllItems(int32_t currentStorageIndex, float currentPrice) {
  if (StorageData* slot = Slot(currentStorageIndex)) slot->SetPriceOfObject(currentPrice);
}

void EquipmentHandler::ResetAllTheRateListTagValues(float priceValue, float sliderValue, const std::string& itemName) {
  // An empty name would match active tags whose rows have no name, so it is refused.
  if (itemName.empty()) return;
  for (const auto& ref : rateListHandlers) {
    RateListHandler* tag = ref.get();
    if (!tag || !tag->IsRateListActive()) continue;
    const auto& row = tag->ItemProperties();
    // Matching is by item name, not by slot, so several slots selling the same item get the new
    // price together.
    if (row && row->itemName == itemName) tag->ReAssignValue(priceValue, sliderValue);
  }
}

void EquipmentHandler::CheckRateTagAndHighLight() {
  std::vector<eng::Outline*> candidates;
  for (const auto& ref : rateListHandlers)
    if (RateListHandler* tag = ref.get(); tag && tag->IsRateListActive())
      if (eng::Outline* highlighter = tag->GetHighlighter()) candidates.push_back(highlighter);
  // Without candidates there is nothing to index, so this must come before the pick. With 3
  // candidates the index must be 0, 1 or 2.
  if (candidates.empty()) return;
  int pick = engine().random().Range(0, static_cast<int>(candidates.size()));
  candidates[static_cast<size_t>(pick)]->highlighted = true;
}

// ---------------------------------------------------------------- loading

void EquipmentHandler::SpawnObjectsOnEquipment(int32_t currentId, int32_t numberOfObjects, int32_t storageIndex,
                                               const std::string& typeOfMachine,
                                               std::shared_ptr<ItemProperties> currentItemProperty, bool cooked) {
  if (storageIndex < 0 || !currentItemProperty) return;
  equipmentDetail.equipmentId = currentId;
  auto& rows = equipmentDetail.itemProperties;
  // Slots may be loaded in any order, so the list grows to fit: index 2 on an empty list makes
  // three rows, and the loop below fills the gaps with blank ones.
  if (rows.size() <= static_cast<size_t>(storageIndex)) rows.resize(static_cast<size_t>(storageIndex) + 1);
  for (auto& row : rows)
    if (!row) row = std::make_shared<ItemProperties>();
  // The shared pointer itself is stored, so the caller's row and this slot's row are one object
  // from here on.
  rows[static_cast<size_t>(storageIndex)] = currentItemProperty;
  // A rack has no cooking step, so its stock counts as cooked, which is what lets the tag be shown
  // below.
  if (cooked || isRack) cookingState = game::CookingState::Cooked;

  // Only food the kind may hold is laid out again; any other row keeps its
  // count and shows nothing.
  const std::string& name = currentItemProperty->itemName;
  if (!ItemCatalogueTable::CanHold(typeOfMachine, name)) return;
  _currentItem.Reset();
  for (const auto& ref : allItems)
    if (ItemManage* item = ref.get(); item && item->ItemName() == name) {
      _currentItem = item;
      break;
    }
  ItemManage* prefab = _currentItem.get();
  // Leaves before the stocked event, so a rack with no matching item or a count of zero is not
  // announced as stocked.
  if (!prefab || numberOfObjects <= 0) return;

  if (isRack) EventManager::EquipmentStocked(this);
  bool covers = typeOfMachine == "Rack" || typeOfMachine == "Fridge";
  bool isCooked = cookingState == game::CookingState::Cooked;
  if (isCooked) HidAndShowCurrentRateList(true, storageIndex);
  for (int32_t i = 0; i < numberOfObjects; ++i) {
    PointData* point = GetCurrentPointData(storageIndex, prefab->ItemName());
    // Running out of points ends the layout early; the items already placed stay.
    if (!point) break;
    eng::Transform& at = point->currentPoint();
    // Made under the holder at once: an item never wakes at the root only to
    // be switched off again when it joins an inactive holder.
    eng::GameObject* holder = parent.get();
    eng::GameObject& copy = scene().Instantiate(prefab->gameObject(), at.position(), at.rotation(),
                                                holder ? &holder->transform() : nullptr);
    ItemManage* item = copy.GetComponent<ItemManage>();
    if (!item || !AddObject(item, storageIndex)) {
      // The point was obtained for this copy, so it is released before the copy is destroyed;
      // otherwise the place would stay taken with nothing on it.
      point->isConsume = false;
      scene().Destroy(copy);
      break;
    }
    // Laid out on load, an item keeps its slot number as its shelf.
    item->AssignCurrentMaterial(isCooked, covers, storageIndex, this, point);
  }
  _currentItem.Reset();
}

// Finds a slot's transform as the parent of the first of its point groups that has one. Null for
// an index past the end or a slot with no such group.
eng::Transform* EquipmentHandler::SlotTransform(size_t i) const {
  if (i >= storageDataList.size()) return nullptr;
  for (const PointsProperties& p : storageDataList[i].pointsPropertiesList)
    if (PointsRename* points = p.currentItemPoints.get())
      if (eng::Transform* slot = points->transform().parent()) return slot;
  return nullptr;
}

}  // namespace game
