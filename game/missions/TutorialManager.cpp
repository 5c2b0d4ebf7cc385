/*
 * Drives the guided first play as a forward-moving step counter. Initialize restores the saved
 * step; after that, task reports from the event hub reach HideCurrentTutorialTask or
 * ShowNextTutorial, which lead to ActiveNextTutorial, often by way of the panel handler. That
 * method advances the counter, saves it and queues the new step's panel and pointer behind a short
 * delay. Delayed actions carry the serial of the step that started them, so one that outlives its
 * step does nothing.
 */
#include "game/missions/TutorialManager.h"

#include "engine/Engine.h"
#include "engine/FirstPersonController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/TutorialPanelHandler.h"
#include "game/missions/TutorialSteps.h"

namespace game {

namespace {

constexpr float CameraTaskDelay = 1.75f;  // the look-around step opens the look task this long after it starts
constexpr float TaskActDelay = 1.5f;      // a look or joystick task is acted on this long after it is done

// Waits, then runs the action if the tutorial is still on the step that asked for it.
eng::Routine AfterDelay(TutorialManager* self, float seconds, uint64_t serial, const uint64_t* current,
                        void (*action)(TutorialManager*)) {
  if (seconds > 0.0f) co_await eng::Wait(seconds);
  // The serial is a copy while the pointer reads the live counter. An action started at serial 4
  // is dropped if the counter has reached 5 by the time the wait ends.
  if (*current == serial) action(self);
}

}  // namespace

// The three machine steps share pointer 2. Steps without a pointer, such as EmptyBox and
// ServeCustomers, give -1, which SetPointer ignores.
int TutorialPointerOfStep(int32_t step) {
  switch (step) {
    case TutorialStep::PickUpBox: return 0;
    case TutorialStep::OpenBox: return 1;
    case TutorialStep::PutFoodInMachine:
    case TutorialStep::StartCooking:
    case TutorialStep::CollectCookedFood: return 2;
    case TutorialStep::BinEmptyBox: return 3;
    case TutorialStep::StockShelf: return 4;
    case TutorialStep::BinCookedFoodBox: return 5;
    case TutorialStep::SetPrice: return 6;
    case TutorialStep::OpenShop: return 7;
    case TutorialStep::GoToCounter: return 8;
    case TutorialStep::OrderStock: return 9;
    default: return -1;
  }
}

void TutorialManager::OnEnable() {
  EventManager::OnCompleteTutorialTask.Add(this, &TutorialManager::HideCurrentTutorialTask);
  EventManager::OnTaskCompleteShowNextTutorial.Add(this, &TutorialManager::ShowNextTutorial);
}

void TutorialManager::OnDisable() {
  EventManager::OnCompleteTutorialTask.Remove(this, &TutorialManager::HideCurrentTutorialTask);
  EventManager::OnTaskCompleteShowNextTutorial.Remove(this, &TutorialManager::ShowNextTutorial);
}

void TutorialManager::Initialize() {
  eng::SettingsStore& settings = engine().settings();
  if (settings.HasKey(CurrentTutorialIndexKey))
    currentTutorialIndex = settings.GetInt(CurrentTutorialIndexKey, TutorialStep::Welcome);
  else
    eng::Log::Info("No Tutorial data found!");
  isTutorialCompleted = settings.GetInt(IsTutorialCompletedKey, 0) == 1;
  eng::Log::Debug("TutorialManager initialised.");
  // A finished tutorial stops here, before any header, panel, pointer or camera setting is
  // touched.
  if (isTutorialCompleted) return;

  // Headers depend on how far the player got. A save at step 8 shows headers 0 and 1, while the
  // line after the loop hides 2; a save at step 3 hides them all until the step's own action
  // reveals one.
  for (size_t i = 0; i < allHeaderObjects.size(); ++i)
    SetHeader(static_cast<int>(i), currentTutorialIndex > TutorialStep::Walk);
  if (currentTutorialIndex < TutorialStep::SetPrice) SetHeader(2, false);
  // The cooking under way cannot be resumed half-way: go back to starting the machine.
  if (currentTutorialIndex == TutorialStep::WaitForCooking) currentTutorialIndex = TutorialStep::StartCooking;
  // Must come before ApplyStepHeaders, whose delayed actions take the current serial.
  ++_stepSerial;
  if (auto* panels = tutorialPanelHandler.get()) panels->ShowCurrentTutorialPanel(currentTutorialIndex);
  if (currentTutorialIndex == TutorialStep::Welcome || currentTutorialIndex == TutorialStep::ShowTasks)
    SetCameraLook(false);
  // No delay on resuming, so a player saved at the walking step gets the joystick task without the
  // 1.5 s wait used in play. The look task keeps its own 1.75 s.
  ApplyStepHeaders(0.0f);
  SetPointer(TutorialPointerOfStep(currentTutorialIndex), true);
  ShowLeaveButtonPointer();
}

// Pointer 10 comes in addition to the step's own pointer 9, and only if the leave button is
// visible at this moment; later changes to the button are not followed here.
void TutorialManager::ShowLeaveButtonPointer() {
  const eng::GameObject* leave = leaveButton.get();
  if (currentTutorialIndex == TutorialStep::OrderStock && leave && leave->activeInHierarchy())
    SetPointer(TutorialPointer::LeaveCounterButton, true);
}

void TutorialManager::ActiveShopPointer() {
  if (OnOrderStep()) SetPointer(TutorialPointer::ShopComputer, true);
}

void TutorialManager::HideShopButtonPointer() {
  if (OnOrderStep()) SetPointer(TutorialPointer::ShopComputer, false);
}

void TutorialManager::HideCurrentButtonPointer() {
  if (OnOrderStep()) SetPointer(TutorialPointer::LeaveCounterButton, false);
}

void TutorialManager::ActiveCurrentPointerOfOrderTable() {
  if (OnOrderStep()) SetPointer(TutorialPointer::OrderTable, true);
}

void TutorialManager::HideCurrentPointerOfOrderTable() {
  if (OnOrderStep()) SetPointer(TutorialPointer::OrderTable, false);
}

std::vector<int> TutorialManager::ActivePointers() const {
  std::vector<int> on;
  // Tests each pointer's own switch, so one under a hidden parent still counts.
  for (size_t i = 0; i < allIndicatorObjects.size(); ++i)
    if (const eng::GameObject* p = allIndicatorObjects[i].get(); p && p->activeSelf()) on.push_back(static_cast<int>(i));
  return on;
}

// With isFromStart the counter stays put, but the step still gets a new serial, its delayed
// display and a save.
void TutorialManager::ActiveNextTutorial(bool isFromStart) {
  if (isTutorialCompleted) return;
  if (!isFromStart) ++currentTutorialIndex;
  const int32_t step = currentTutorialIndex;
  const float delay = step == TutorialStep::Welcome ? 0.0f : (step == TutorialStep::ShowTasks ? 0.7f : 1.5f);
  // Cancels whatever the previous step still had waiting. It has to precede both ApplyStepHeaders
  // and the routine below, or their actions would carry the old serial and be cancelled with the
  // rest.
  ++_stepSerial;
  if (step == TutorialStep::Welcome || step == TutorialStep::ShowTasks) SetCameraLook(false);
  ApplyStepHeaders(delay);
  // The step itself changes at once; only its panel and pointer wait. ShowStep can read
  // currentTutorialIndex when it runs, because a further step change would have made its serial
  // stale.
  eng::StartRoutine(*this, AfterDelay(this, delay, _stepSerial, &_stepSerial, [](TutorialManager* self) {
    self->ShowStep();
  }));
  EventManager::TriggerShowNewMission(step);
  // Reaching step 19 sets the flag before the mission is shown and before Save, so the index and
  // the flag are stored together.
  if (step >= LastStep) {
    isTutorialCompleted = true;
    SetHeader(2, true);
    for (int i = 0; i < static_cast<int>(allIndicatorObjects.size()); ++i) SetPointer(i, false);
    GameManager* gm = GameManager::instance.get();
    if (MissionManager* missions = gm ? gm->MissionManager() : nullptr) missions->ShowMission();
  }
  Save();
}

void TutorialManager::ShowStep() {
  SetPointer(TutorialPointerOfStep(currentTutorialIndex), true);
  ShowLeaveButtonPointer();
  if (auto* panels = tutorialPanelHandler.get()) panels->ShowCurrentTutorialPanel(currentTutorialIndex);
}

void TutorialManager::ApplyStepHeaders(float delay) {
  switch (currentTutorialIndex) {
    case TutorialStep::LookAround:
      // Camera look and its task flag open together. Until then a Camera report is ignored, so the
      // step cannot be completed while looking is still locked.
      eng::StartRoutine(*this, AfterDelay(this, CameraTaskDelay, _stepSerial, &_stepSerial, [](TutorialManager* self) {
        self->SetCameraLook(true);
        self->_canClickOnCamera = true;
      }));
      break;
    case TutorialStep::Walk:
      eng::StartRoutine(*this, AfterDelay(this, delay, _stepSerial, &_stepSerial, [](TutorialManager* self) {
        self->_canClickOnJoyStick = true;
        self->SetHeader(1, true);
      }));
      break;
    case TutorialStep::PickUpBox:
      SetHeader(0, true);
      break;
    default:
      break;
  }
}

void TutorialManager::HideCurrentTutorialTask(int32_t index, CurrentTutorialToHide pointer) {
  // A task may be reported again after its step has passed: a second report for step 4 is dropped
  // once the counter is at 5.
  if (isTutorialCompleted || index != currentTutorialIndex) return;
  // Both branches lead to one advance. The panel handler calls ActiveNextTutorial itself after
  // hiding, so calling it here as well would skip a step.
  auto hidePanel = [this](int32_t panel) {
    if (auto* panels = tutorialPanelHandler.get())
      panels->HideCurrentPanel(panel);
    else
      ActiveNextTutorial(false);
  };
  switch (pointer) {
    case CurrentTutorialToHide::Camera:
      if (!_canClickOnCamera) return;
      // The flag stays set during the 1.5 s, so repeated reports can queue several routines. The
      // first to finish advances the step and changes the serial, which turns the others into
      // no-ops.
      eng::StartRoutine(*this, AfterDelay(this, TaskActDelay, _stepSerial, &_stepSerial, [](TutorialManager* self) {
        self->_canClickOnCamera = false;
        if (auto* panels = self->tutorialPanelHandler.get())
          panels->HideCurrentPanel(TutorialStep::LookAround);
        else
          self->ActiveNextTutorial(false);
      }));
      return;
    case CurrentTutorialToHide::JoyStick:
      if (!_canClickOnJoyStick) return;
      // Follows the same course as the look task, with the walking step's flag and panel.
      eng::StartRoutine(*this, AfterDelay(this, TaskActDelay, _stepSerial, &_stepSerial, [](TutorialManager* self) {
        self->_canClickOnJoyStick = false;
        if (auto* panels = self->tutorialPanelHandler.get())
          panels->HideCurrentPanel(TutorialStep::Walk);
        else
          self->ActiveNextTutorial(false);
      }));
      return;
    // The reported enum value, not the step number, picks the pointer to switch off. These cases
    // then break to the shared panel hiding and advance below.
    case CurrentTutorialToHide::BoxPointer: SetPointer(0, false); break;
    case CurrentTutorialToHide::OpenBoxPointer: SetPointer(1, false); break;
    case CurrentTutorialToHide::MachinePointer: SetPointer(2, false); break;
    case CurrentTutorialToHide::InnerDustbinPointer: SetPointer(3, false); break;
    case CurrentTutorialToHide::RackPointer: SetPointer(4, false); break;
    case CurrentTutorialToHide::OutSideDustbinPointer: SetPointer(5, false); break;
    case CurrentTutorialToHide::RateListPointer: SetPointer(6, false); break;
    case CurrentTutorialToHide::ShopOpenPointer: SetPointer(7, false); break;
    case CurrentTutorialToHide::CounterPointer: SetPointer(8, false); break;
    // The ordering step can have both the shop-computer and the order-table pointer on, so both
    // go.
    case CurrentTutorialToHide::ComputerPointer:
      SetPointer(9, false);
      SetPointer(11, false);
      break;
  }
  // -1 means whichever panel is showing. If the step's panel is still waiting for its delay, none
  // is found, yet the tutorial advances and the pending panel is cancelled.
  hidePanel(-1);
  // One price tag is picked out for the pricing step that follows.
  if (pointer == CurrentTutorialToHide::OutSideDustbinPointer) EventManager::CheckHighLightedTag();
}

// Advances without hiding a panel first; one still showing is switched off when the next step's
// panel appears.
void TutorialManager::ShowNextTutorial() {
  if (isTutorialCompleted) return;
  if (currentTutorialIndex == TutorialStep::EmptyBox || currentTutorialIndex == TutorialStep::WaitForCooking)
    ActiveNextTutorial(false);
}

void TutorialManager::SetPointer(int index, bool on) {
  // Lets callers pass -1 or an index beyond a shorter list without checking.
  if (index < 0 || static_cast<size_t>(index) >= allIndicatorObjects.size()) return;
  if (eng::GameObject* p = allIndicatorObjects[static_cast<size_t>(index)].get()) p->SetActive(on);
}

void TutorialManager::SetHeader(int index, bool on) {
  if (index < 0 || static_cast<size_t>(index) >= allHeaderObjects.size()) return;
  if (eng::GameObject* h = allHeaderObjects[static_cast<size_t>(index)].get()) h->SetActive(on);
}

void TutorialManager::SetCameraLook(bool on) {
  if (eng::FirstPersonController* look = cameraLook.get()) look->SetLookEnabled(on);
}

void TutorialManager::Save() {
  eng::SettingsStore& settings = engine().settings();
  settings.SetInt(CurrentTutorialIndexKey, currentTutorialIndex);
  settings.SetInt(IsTutorialCompletedKey, isTutorialCompleted ? 1 : 0);
  // Flushed at each step change, so progress does not wait for a later write.
  settings.Flush();
}

game::TutorialManager* GameManager::TutorialManager() const { return tutorialManager.get(); }

}  // namespace game
