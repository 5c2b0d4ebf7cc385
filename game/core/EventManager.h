#pragma once
// EventManager: the class-wide hub of the game's notifications. It holds
// only the subscriber lists. Listeners add their handler when they become
// active and remove it when they become inactive, so everything in the main
// scene is subscribed before the game manager initialises. Raising with no
// subscriber does nothing.
#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "game/core/Enums.h"

namespace game {

class EquipmentHandler;

class EventManager {
 public:
  EventManager() = delete;

  static inline eng::Event<> OnDayStart;
  static inline eng::Event<> OnDayEnd;
  static inline eng::Event<> OnCustomerAdded;
  static inline eng::Event<> OnLevelUp;
  static inline eng::Event<> CheckNewItemsAvailable;
  static inline eng::Event<> OnTaskCompleteShowNextTutorial;
  static inline eng::Event<> OnCheckHighLightedTag;
  static inline eng::Event<int32_t> ShowNewMission;
  static inline eng::Event<std::string> OnItemUnlocked;
  static inline eng::Event<int32_t, CurrentTutorialToHide> OnCompleteTutorialTask;
  // Items were laid out on or placed in a piece of equipment (the shop lists it as stocked).
  static inline eng::Event<EquipmentHandler*> OnEquipmentStocked;

  static void DayStart() { OnDayStart.Raise(); }
  static void DayEnd() { OnDayEnd.Raise(); }
  static void AddCustomer() { OnCustomerAdded.Raise(); }
  static void TriggerLevelUp() { OnLevelUp.Raise(); }
  static void CheckNewItemsAvailableOnLevelUp() { CheckNewItemsAvailable.Raise(); }
  static void ShowNextTutorial() { OnTaskCompleteShowNextTutorial.Raise(); }
  static void CheckHighLightedTag() { OnCheckHighLightedTag.Raise(); }
  static void TriggerShowNewMission(int32_t index) { ShowNewMission.Raise(index); }
  static void NewItemUnlocked(const std::string& item) { OnItemUnlocked.Raise(item); }
  static void CompleteCurrentTutorial(int32_t index, CurrentTutorialToHide pointer) {
    OnCompleteTutorialTask.Raise(index, pointer);
  }
  static void EquipmentStocked(EquipmentHandler* equipment) { OnEquipmentStocked.Raise(equipment); }

  // Empties every list (a fresh application start in tests).
  static void ClearAll();
};

}  // namespace game
