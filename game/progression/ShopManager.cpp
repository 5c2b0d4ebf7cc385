/*
 * Flips the shop between open and closed and keeps the list of stocked equipment. Initialize
 * restores the saved state and loads the level progress; from then on ChangeShopOpenState saves a
 * change, turns the sign and drives the day clock. Stocking events add equipment to the list while
 * the component is enabled, and CheckAndRemoveFromEquipmentHavingItems takes it out again.
 */
#include "game/progression/ShopManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/IDayControl.h"
#include "game/core/ItemManage.h"
#include "game/core/RefAs.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/missions/TutorialSteps.h"
#include "game/progression/ShopProgressHandler.h"
#include "game/world/PrefsHandler.h"

namespace game {

void ShopManager::OnEnable() { EventManager::OnEquipmentStocked.Add(this, &ShopManager::OnEquipmentStocked); }

void ShopManager::OnDisable() { EventManager::OnEquipmentStocked.Remove(this, &ShopManager::OnEquipmentStocked); }

void ShopManager::Initialize() {
  isShopOpen = PrefsHandler::IsShopOpen(engine().settings());
  ShowSignFaces();
  if (ShopProgressHandler* progress = shopProgressHandler.get()) progress->Initialize(this);
  // Has to follow the progress handler's Initialize, which loads the saved level; copied earlier,
  // the level would be that handler's default of 1.
  GetShopLevel();
  eng::Log::Debug("ShopManager initialised.");
}

void ShopManager::GetShopLevel() {
  const ShopProgressHandler* progress = shopProgressHandler.get();
  shopProgressLevel = progress ? progress->CurrentLevel() : PrefsHandler::CurrentLevel(engine().settings());
}

game::ShopManager* GameManager::ShopManager() const { return shopManager.get(); }
void ShopManager::ChangeShopOpenState() {
  if (_oneTime) return;
  isShopOpen = !isShopOpen;
  auto& settings = engine().settings();
  PrefsHandler::SetShopStatus(settings, isShopOpen ? 1.0f : 0.0f);
  settings.Flush();
  ShowSignFaces();
  // The day display starts or stops the clock with the sign.
  GameManager* gm = GameManager::instance.get();
  // Without a game manager or a day control only the clock is left alone; the flag, the store and
  // the sign have already changed.
  if (IDayControl* day = gm ? RefAs<IDayControl>(gm->timeUIManager) : nullptr) {
    if (isShopOpen)
      day->OpenShop();
    else
      day->CloseShop();
  }
  _oneTime = true;
  // self is a parameter and not a capture: a coroutine copies its parameters into its own frame,
  // while captures would die with the temporary lambda before the wait is over.
  eng::StartRoutine(*this, [](ShopManager* self) -> eng::Routine {
    co_await eng::Wait(ToggleGuardSeconds);
    self->_oneTime = false;
  }(this));
  EventManager::CompleteCurrentTutorial(TutorialStep::OpenShop, CurrentTutorialToHide::ShopOpenPointer);
}

void ShopManager::ShowSignFaces() {
  if (eng::GameObject* open = openShopSign.get()) open->SetActive(isShopOpen);
  if (eng::GameObject* closed = closeShopSign.get()) closed->SetActive(!isShopOpen);
}

void ShopManager::OnEquipmentStocked(EquipmentHandler* equipmentHandler) { AddItemToShop(equipmentHandler); }

void ShopManager::AddItemToShop(EquipmentHandler* equipmentHandler) {
  if (!equipmentHandler) return;
  bool listed = std::any_of(listOfEquipmentHavingItems.begin(), listOfEquipmentHavingItems.end(),
                            [&](const eng::Ref<EquipmentHandler>& e) { return e.get() == equipmentHandler; });
  if (!listed) listOfEquipmentHavingItems.emplace_back(equipmentHandler);
}

// Items a customer has already chosen still count here as long as they sit in a slot, unlike in
// the removal below.
bool ShopManager::CheckRacksNotEmpty() const {
  for (const auto& ref : listOfEquipmentHavingItems)
    if (const EquipmentHandler* equipment = ref.get())
      for (const StorageData& slot : equipment->storageDataList)
        if (!slot.allStorageObjectsList.empty()) return true;
  return false;
}

void ShopManager::CheckAndRemoveFromEquipmentHavingItems() {
  // One living, unchosen item in any slot keeps the equipment; item references that no longer
  // resolve are passed over. The rest keep their order, and equipment stocked again later joins at
  // the end.
  std::erase_if(listOfEquipmentHavingItems, [](const eng::Ref<EquipmentHandler>& ref) {
    const EquipmentHandler* equipment = ref.get();
    if (!equipment) return true;  // destroyed with its piece
    for (const StorageData& slot : equipment->storageDataList)
      for (const auto& item : slot.allStorageObjectsList)
        if (const ItemManage* i = item.get(); i && !i->IsConsume()) return false;
    return true;
  });
}

glm::vec3 ShopManager::GetRotation(const eng::GameObject& object) { return object.transform().eulerAngles(); }

}  // namespace game
