#pragma once
// MissionManager: the small mission panel that always tells the player what to
// do next. During the tutorial it shows the current step's group; after it, the
// current mission while a day runs, "the day is over" after a day has ended and
// a welcome screen between the tutorial's end and the first day. A group with
// a served-customer goal shows its progress "n/m" in its third piece; reaching
// the goal advances the tutorial or moves on to the next mission.
//
// Settings-store keys, written and flushed after every served customer that
// counts: "CurrentCompletedTargetCount", "CurrentMissionIndex" (only grows; past
// the last mission nothing counts any more) and "IsMissionTaskComplete".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "game/missions/TextGroup.h"
#include "game/missions/TutorialManager.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace game {

class MissionManager : public eng::Component {
 public:
  static constexpr const char* CompletedTargetCountKey = "CurrentCompletedTargetCount";
  static constexpr const char* CurrentMissionIndexKey = "CurrentMissionIndex";
  static constexpr const char* IsMissionTaskCompleteKey = "IsMissionTaskComplete";
  static constexpr const char* NoAnimation = "None";
  static constexpr const char* ComingAnimation = "ComingAnimation";
  static constexpr const char* GoingBackAnimation = "GoingBackAnimation";
  static constexpr float NextScreenDelay = 1.0f;  // the tick mark shows this long before the next screen
  static constexpr float CheckIconGrow = 0.25f;
  static constexpr int32_t DayEndedScreen = 0;
  static constexpr int32_t BeforeFirstDayScreen = 1;
  static constexpr int32_t AllMissionsDoneScreen = 2;
  static constexpr float MessengerDelay = 0.5f;   // after the next screen, the marker of step 1 returns

  // The panel's fade in and out ("ComingAnimation", "GoingBackAnimation").
  eng::Ref<eng::CanvasGroup> animator;
  float animationDuration = 0.35f;
  eng::Ref<eng::Text> headingText;
  eng::Ref<eng::Text> displayText;
  // General screens: 0 after a day has ended, 1 between the tutorial's end and
  // the first day, 2 (when given) once every mission is done.
  std::vector<TextGroup> textGroups;
  std::vector<TextGroup> tutorialTask;  // one group per tutorial step
  std::vector<TextGroup> missionTask;   // the missions, in order
  eng::Ref<eng::GameObject> messengerIndicator;  // the marker shown at tutorial step 1
  eng::Ref<eng::Image> checkIcon;                // the tick mark of a finished step or mission
  glm::vec2 checkIconSize{0.0f};                 // its full size (taken from the icon when zero)
  bool isMissionTaskComplete = false;
  bool isDayStarted = false;
  bool isDayEnded = false;
  // What the shop sign does, run at the day's end so the shop changes its open state.
  std::function<void()> changeShopOpenState;

  // Start-up step run by the game manager after the tutorial's.
  void Initialize(TutorialManager* tutorialManager);

  // Chooses the screen for the tutorial and day state, with the slide-in.
  void CheckMissionStatus();
  void CurrentMissionToShow() { CheckMissionStatus(); }
  // Rewrites the current group's progress counter and redisplays it.
  void UpdateTutorialContent();
  void ShowCurrentDataOnStart() { UpdateTutorialContent(); }
  // Shows list[groupIndex] (nothing for an index outside the list).
  void DisplayTextGroup(const std::vector<TextGroup>& list, int32_t groupIndex, bool showAnimation);
  // The tick mark grows in, then the panel slides out.
  void ActiveCheckIcon();
  void OnTutorialCompleted() { ActiveCheckIcon(); }
  // The tutorial step's group, or the current mission once the tutorial is done;
  // null when the index points past the list.
  const TextGroup* GetCurrentTextGroup() const;
  // A served customer: counts towards the current group's goal.
  void CompleteTargetCustomer();
  // The next step's (or mission's) screen, after the tick mark from step 2 on.
  void ShowCurrentMission(int32_t tutorialIndex);
  // The tutorial is finished: tick mark, then the current mission.
  void ShowMission();
  void DayIsStarted();
  void DayIsEnded();

  int32_t CurrentMissionIndex() const { return _currentMissionIndex; }
  int32_t CompletedTargetCount() const { return _currentCompletedTargetCount; }
  bool AllMissionsDone() const { return _currentMissionIndex >= static_cast<int32_t>(missionTask.size()); }
  const std::string& AnimationState() const { return _animationState; }

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  void PlayAnimation(const char* state);
  // The current mission, or the all-done screen once the list is finished.
  void ShowMissionScreen(bool showAnimation);
  void Save();
  TextGroup* CurrentGroup();
  bool TutorialCompleted() const;
  int32_t TutorialIndex() const;

  eng::Ref<TutorialManager> _tutorialManager;
  int32_t _currentMissionIndex = 0;
  int32_t _currentCompletedTargetCount = 0;
  std::string _animationState = NoAnimation;
  const TextGroup* _shownGroup = nullptr;  // the group on the panel
  std::vector<std::pair<std::string, eng::Color>> _colorMap;
};

}  // namespace game
