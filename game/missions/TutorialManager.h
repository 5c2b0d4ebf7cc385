#pragma once
// TutorialManager: the guided first play, twenty steps (0 to 19). It holds the
// current step, shows the step's panel, header objects and pointer, listens on
// the event hub for each step's task, and stores its progress in the settings
// store: "CurrentTutorialIndex" (the step, 0 at first start) and
// "IsTutorialCompleted" (1 once step 19 is reached), written and flushed at
// every step change. Steps only move forward, one at a time.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/core/Enums.h"
#include "game/missions/TutorialSteps.h"

namespace eng {
class FirstPersonController;
class GameObject;
}  // namespace eng

namespace game {

class TutorialPanelHandler;

class TutorialManager : public eng::Component {
 public:
  static constexpr const char* CurrentTutorialIndexKey = "CurrentTutorialIndex";
  static constexpr const char* IsTutorialCompletedKey = "IsTutorialCompleted";
  static constexpr int32_t LastStep = TutorialStep::Completed;

  // Revealed step by step: 0 at step 4, 1 at step 3, 2 when the tutorial completes.
  std::vector<eng::Ref<eng::GameObject>> allHeaderObjects;
  // Arrow pointers by index: 0 box, 1 open-box button, 2 machine, 3 inner dustbin,
  // 4 rack, 5 outside dustbin, 6 price tag, 7 shop sign, 8 cash counter,
  // 9 shop button, 10 leave-counter button, 11 order table. Missing ones are skipped.
  std::vector<eng::Ref<eng::GameObject>> allIndicatorObjects;
  eng::Ref<TutorialPanelHandler> tutorialPanelHandler;
  eng::Ref<eng::FirstPersonController> cameraLook;
  eng::Ref<eng::GameObject> leaveButton;
  int32_t currentTutorialIndex = 0;
  bool isTutorialCompleted = false;

  int32_t CurrentTutorialIndex() const { return currentTutorialIndex; }
  bool IsTutorialCompleted() const { return isTutorialCompleted; }
  bool CanClickOnCamera() const { return _canClickOnCamera; }
  bool CanClickOnJoyStick() const { return _canClickOnJoyStick; }

  // Start-up step run by the game manager in its fixed order: loads the progress
  // and shows where the player left off.
  void Initialize();
  // Advances to the next step (or, from start, shows the current one again).
  void ActiveNextTutorial(bool isFromStart);
  // A task was done; counts only when its index is the current step.
  void HideCurrentTutorialTask(int32_t index, CurrentTutorialToHide currentTutorialToHide);
  // A storage slot gave up its last item: moves on at steps 7 and 10 only.
  void ShowNextTutorial();

  // The ordering step's pointers; each acts only while the step is current.
  // The order panel closed: the shop-computer pointer (9) comes back.
  void ActiveShopPointer();
  // The player picked something up: pointer 9 goes.
  void HideShopButtonPointer();
  // The player left the counter: the leave-counter button's pointer (10) goes.
  void HideCurrentButtonPointer();
  // The player is at the order counter: pointer 11 (its open button) comes.
  void ActiveCurrentPointerOfOrderTable();
  // The pick controls were hidden: pointer 11 goes.
  void HideCurrentPointerOfOrderTable();

  // Indices of the pointers switched on, in index order.
  std::vector<int> ActivePointers() const;

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  void SetPointer(int index, bool on);
  void SetHeader(int index, bool on);
  void SetCameraLook(bool on);
  // Header objects of a step: step 2 opens the look task after 1.75 s, step 3
  // opens the joystick task after `delay`, step 4 shows header 0 at once.
  void ApplyStepHeaders(float delay);
  void ShowStep();
  // At the ordering step, the leave-counter button's pointer while that button shows.
  void ShowLeaveButtonPointer();
  bool OnOrderStep() const { return !isTutorialCompleted && currentTutorialIndex == TutorialStep::OrderStock; }
  void Save();

  bool _canClickOnCamera = false;
  bool _canClickOnJoyStick = false;
  uint64_t _stepSerial = 0;  // a delayed action of an earlier step does nothing
};

// Pointer indices (allIndicatorObjects).
namespace TutorialPointer {
inline constexpr int Box = 0, OpenBoxButton = 1, Machine = 2, InnerDustbin = 3, Rack = 4, OutsideDustbin = 5,
                     PriceTag = 6, ShopSign = 7, CashCounter = 8, ShopComputer = 9, LeaveCounterButton = 10,
                     OrderTable = 11, Count = 12;
}  // namespace TutorialPointer

// The pointer each step switches on (-1: none).
int TutorialPointerOfStep(int32_t step);

}  // namespace game
