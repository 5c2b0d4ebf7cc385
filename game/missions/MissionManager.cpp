/*
 * Drives the mission panel from the day events, the served customers and the tutorial's state.
 * Most changes of screen run in two steps: the old screen fades out, with or without the tick
 * mark, and a delayed routine then picks and shows the next one through DisplayTextGroup. Routines
 * and tweens hold references and check them when they run, as the objects may be gone by then.
 * Progress lives in a counter and a mission index, loaded in Initialize and saved after each
 * customer that counts. Initialize must run first, because without a tutorial manager the tutorial
 * counts as unfinished.
 */
#include "game/missions/MissionManager.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

// The panel's screens change in unscaled time: the day-end report freezes the game.
eng::Routine Later(float seconds, std::function<void()> action) {
  // The action is taken by value, so the coroutine's frame owns it throughout the wait. A delay of
  // zero skips the wait altogether.
  if (seconds > 0.0f) co_await eng::WaitRealtime(seconds);
  action();
}

void SetShown(eng::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

}  // namespace

void MissionManager::OnEnable() {
  EventManager::OnDayEnd.Add(this, &MissionManager::DayIsEnded);
  EventManager::OnDayStart.Add(this, &MissionManager::DayIsStarted);
  EventManager::ShowNewMission.Add(this, &MissionManager::ShowCurrentMission);
  EventManager::OnCustomerAdded.Add(this, &MissionManager::CompleteTargetCustomer);
}

// Removes the same four handlers OnEnable adds; the two lists must be kept in step.
void MissionManager::OnDisable() {
  EventManager::OnDayEnd.Remove(this, &MissionManager::DayIsEnded);
  EventManager::OnDayStart.Remove(this, &MissionManager::DayIsStarted);
  EventManager::ShowNewMission.Remove(this, &MissionManager::ShowCurrentMission);
  EventManager::OnCustomerAdded.Remove(this, &MissionManager::CompleteTargetCustomer);
}

void MissionManager::Initialize(TutorialManager* tutorialManager) {
  // Set before the status check below, which asks it whether the tutorial is completed and at
  // which step it stands.
  _tutorialManager = tutorialManager;
  _animationState = NoAnimation;
  _colorMap = {{"green", eng::Color{0.0f, 1.0f, 0.0f, 1.0f}}, {"white", eng::Color::White()}};
  eng::SettingsStore& settings = engine().settings();
  // Negative stored values are raised to 0, so the index can be used for the list lookup and the
  // counter never starts below zero.
  _currentCompletedTargetCount = std::max(0, settings.GetInt(CompletedTargetCountKey, 0));
  _currentMissionIndex = std::max(0, settings.GetInt(CurrentMissionIndexKey, 0));
  isMissionTaskComplete = settings.GetInt(IsMissionTaskCompleteKey, 0) == 1;
  // The full size is read before ActiveCheckIcon first shrinks the icon to zero. A size that is
  // already set is kept.
  if (eng::Image* icon = checkIcon.get(); icon && checkIconSize == glm::vec2(0.0f)) checkIconSize = icon->size;
  SetShown(checkIcon.get(), false);
  if (eng::GameObject* marker = messengerIndicator.get()) marker->SetActive(false);
  // The order matters: the status check records which group is on the panel, and
  // UpdateTutorialContent redisplays a group only if it is that one, now with the loaded count.
  CheckMissionStatus();
  UpdateTutorialContent();
  eng::Log::Debug("MissionManager initialised.");
}

bool MissionManager::TutorialCompleted() const {
  const TutorialManager* tutorial = _tutorialManager.get();
  return tutorial && tutorial->IsTutorialCompleted();
}

int32_t MissionManager::TutorialIndex() const {
  const TutorialManager* tutorial = _tutorialManager.get();
  return tutorial ? tutorial->CurrentTutorialIndex() : 0;
}

void MissionManager::CheckMissionStatus() {
  if (!TutorialCompleted()) {
    // Step 0 puts nothing on the panel.
    if (TutorialIndex() > 0) DisplayTextGroup(tutorialTask, TutorialIndex(), true);
  } else if (isDayEnded) {
    DisplayTextGroup(textGroups, DayEndedScreen, true);
  } else if (isDayStarted) {
    ShowMissionScreen(true);
  } else {
    DisplayTextGroup(textGroups, BeforeFirstDayScreen, true);
  }
}

void MissionManager::ShowMissionScreen(bool showAnimation) {
  if (AllMissionsDone())
    DisplayTextGroup(textGroups, AllMissionsDoneScreen, showAnimation);
  else
    DisplayTextGroup(missionTask, _currentMissionIndex, showAnimation);
}

void MissionManager::DisplayTextGroup(const std::vector<TextGroup>& list, int32_t groupIndex, bool showAnimation) {
  eng::Text* display = displayText.get();
  // A refused index leaves the previous screen and _shownGroup untouched, so an all-done screen
  // that was not given simply does not appear.
  if (groupIndex < 0 || static_cast<size_t>(groupIndex) >= list.size() || !display) return;
  const TextGroup& group = list[static_cast<size_t>(groupIndex)];
  // Kept as an address into the caller's list, for UpdateTutorialContent to compare. The list must
  // therefore outlive the display and not reallocate meanwhile.
  _shownGroup = &group;
  display->text = group.Markup();
  display->gameObject().SetActive(true);
  SetShown(checkIcon.get(), false);
  if (eng::Text* heading = headingText.get()) heading->text = group.heading;
  if (showAnimation) PlayAnimation(ComingAnimation);
}

const TextGroup* MissionManager::GetCurrentTextGroup() const {
  // The cast only shares the lookup with the non-const version; CurrentGroup changes nothing, and
  // the result is const again.
  return const_cast<MissionManager*>(this)->CurrentGroup();
}

TextGroup* MissionManager::CurrentGroup() {
  std::vector<TextGroup>& list = TutorialCompleted() ? missionTask : tutorialTask;
  const int32_t index = TutorialCompleted() ? _currentMissionIndex : TutorialIndex();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

void MissionManager::UpdateTutorialContent() {
  TextGroup* current = CurrentGroup();
  if (!current || !current->HasGoal()) return;
  TextGroup& group = *current;
  // Groups written with fewer pieces grow until the progress piece exists.
  if (group.texts.size() <= TextGroup::ProgressPiece) group.texts.resize(TextGroup::ProgressPiece + 1);
  group.texts[TextGroup::ProgressPiece].content =
      std::to_string(_currentCompletedTargetCount) + "/" + std::to_string(group.targetCount);
  // Redisplayed only when it is the screen on the panel (not over the
  // between-days screens).
  if (_shownGroup != current) return;
  if (TutorialCompleted())
    DisplayTextGroup(missionTask, _currentMissionIndex, false);
  else
    DisplayTextGroup(tutorialTask, TutorialIndex(), false);
}

void MissionManager::CompleteTargetCustomer() {
  const TextGroup* current = GetCurrentTextGroup();
  if (!current || !current->HasGoal()) return;
  const int32_t target = current->targetCount;
  ++_currentCompletedTargetCount;
  // Runs before the reset, so the last customer of a goal of 5 still shows as "5/5".
  UpdateTutorialContent();
  if (_currentCompletedTargetCount >= target) {
    _currentCompletedTargetCount = 0;
    if (TutorialCompleted()) {
      // Past the last mission CurrentGroup returns null, so later customers return early above and
      // neither count nor save.
      ++_currentMissionIndex;
      ShowCurrentMission(_currentMissionIndex);
    } else if (TutorialManager* tutorial = _tutorialManager.get()) {
      tutorial->ActiveNextTutorial(false);
    }
  }
  // Saved after the reset and the advance, so the stored counter and mission index belong
  // together.
  Save();
}

void MissionManager::ShowCurrentMission(int32_t tutorialIndex) {
  // Read now rather than after the wait, so a tutorial that completes meanwhile does not change
  // which list this call shows. For missions the index argument only decides on the tick mark; the
  // screen comes from _currentMissionIndex.
  const bool wasComplete = TutorialCompleted();
  float wait = 0.0f;
  if (tutorialIndex >= 2) {
    ActiveCheckIcon();
    wait = NextScreenDelay;
  }
  eng::Ref<MissionManager> self(this);
  eng::StartRoutine(*this, Later(wait, [self, wasComplete, tutorialIndex] {
    MissionManager* m = self.get();
    if (!m) return;
    if (wasComplete)
      m->ShowMissionScreen(true);
    else
      m->DisplayTextGroup(m->tutorialTask, tutorialIndex, true);
  }));
  if (eng::GameObject* marker = messengerIndicator.get()) {
    // Hidden on every call and brought back only for the ShowTasks step, half a second after that
    // step's screen.
    marker->SetActive(false);
    if (tutorialIndex == TutorialStep::ShowTasks) {
      eng::Ref<eng::GameObject> markerRef(marker);
      eng::StartRoutine(*this, Later(wait + MessengerDelay, [markerRef] {
        if (eng::GameObject* m = markerRef.get()) m->SetActive(true);
      }));
    }
  }
}

// Unlike ShowCurrentMission, this ticks whatever the index and goes to the mission screen without
// asking for the tutorial's state.
void MissionManager::ShowMission() {
  ActiveCheckIcon();
  eng::Ref<MissionManager> self(this);
  eng::StartRoutine(*this, Later(NextScreenDelay, [self] {
    if (MissionManager* m = self.get()) m->ShowMissionScreen(true);
  }));
}

void MissionManager::ActiveCheckIcon() {
  eng::Image* icon = checkIcon.get();
  if (!icon) return;
  // The text makes room for the tick mark; DisplayTextGroup later swaps them back.
  if (eng::Text* display = displayText.get()) display->gameObject().SetActive(false);
  icon->size = glm::vec2(0.0f);
  icon->gameObject().SetActive(true);
  eng::Ref<eng::Image> iconRef(icon);
  eng::Ref<MissionManager> self(this);
  const glm::vec2 full = checkIconSize;
  engine()
      .tweens()
      .FromTo<glm::vec2>(glm::vec2(0.0f), full,
                         [iconRef](glm::vec2 v) {
                           if (eng::Image* i = iconRef.get()) i->size = v;
                         },
                         CheckIconGrow)
      .SetEase(eng::Ease::Linear)
      .SetTarget(icon->gameObject())
      .OnComplete([self] {
        // The fade-out starts once the icon is full size. At the default durations both take 0.25
        // + 0.35 = 0.6 seconds, within the one second before the next screen.
        if (MissionManager* m = self.get()) m->PlayAnimation(GoingBackAnimation);
      });
}

void MissionManager::DayIsStarted() {
  isDayStarted = true;
  isDayEnded = false;
  PlayAnimation(GoingBackAnimation);
  eng::Ref<MissionManager> self(this);
  eng::StartRoutine(*this, Later(NextScreenDelay, [self] {
    // The flags are read when the delay ends, so if the day's state changes within that second,
    // the screen follows the latest state.
    if (MissionManager* m = self.get()) m->CheckMissionStatus();
  }));
}

void MissionManager::DayIsEnded() {
  isDayStarted = false;
  isDayEnded = true;
  // Calling an empty std::function would throw, hence the test. The flags are set first, so the
  // callback already sees the day as ended.
  if (changeShopOpenState) changeShopOpenState();
  PlayAnimation(GoingBackAnimation);
  eng::Ref<MissionManager> self(this);
  eng::StartRoutine(*this, Later(NextScreenDelay, [self] {
    if (MissionManager* m = self.get()) m->CheckMissionStatus();
  }));
}

void MissionManager::PlayAnimation(const char* state) {
  // Recorded even when there is no canvas group to fade.
  _animationState = state;
  eng::CanvasGroup* group = animator.get();
  if (!group) return;
  // Any other state name keeps the present alpha as the target.
  const float end = _animationState == ComingAnimation ? 1.0f : (_animationState == GoingBackAnimation ? 0.0f : group->alpha);
  eng::TweenManager& tweens = engine().tweens();
  // Stops a fade still running, which would otherwise write the same alpha. The new one starts
  // from the current value, so a reversal halfway does not jump.
  tweens.KillAllOn(&group->gameObject());
  eng::Ref<eng::CanvasGroup> ref(group);
  tweens
      .To<float>([ref] { return ref.get() ? ref.get()->alpha : 0.0f; },
                 [ref](float a) {
                   if (eng::CanvasGroup* g = ref.get()) g->alpha = a;
                 },
                 end, animationDuration)
      .SetEase(eng::Ease::OutQuad)
      .SetTarget(group->gameObject());
}

void MissionManager::Save() {
  eng::SettingsStore& settings = engine().settings();
  settings.SetInt(CompletedTargetCountKey, _currentCompletedTargetCount);
  settings.SetInt(CurrentMissionIndexKey, _currentMissionIndex);
  settings.SetInt(IsMissionTaskCompleteKey, isMissionTaskComplete ? 1 : 0);
  settings.Flush();
}

// The accessor shares its name with the class, so the return type is written with its namespace.
game::MissionManager* GameManager::MissionManager() const { return missionManager.get(); }

}  // namespace game
