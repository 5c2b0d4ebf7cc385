/*
 * Clears all eleven static subscriber lists by name, so an event added to the hub needs its own
 * line here.
 */
#include "game/core/EventManager.h"

namespace game {

void EventManager::ClearAll() {
  OnDayStart.Clear();
  OnDayEnd.Clear();
  OnCustomerAdded.Clear();
  OnLevelUp.Clear();
  CheckNewItemsAvailable.Clear();
  OnTaskCompleteShowNextTutorial.Clear();
  OnCheckHighLightedTag.Clear();
  ShowNewMission.Clear();
  OnItemUnlocked.Clear();
  OnCompleteTutorialTask.Clear();
  OnEquipmentStocked.Clear();
}

}  // namespace game
