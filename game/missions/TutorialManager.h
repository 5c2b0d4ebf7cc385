#pragma once
// TutorialManager: Tutorial: the guided first play, step by step.
// Its progress lives in the settings store: "CurrentTutorialIndex" (the step,
// 0 at first start) and "IsTutorialCompleted" (1 once step 19 is reached).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class TutorialManager : public eng::Component {
 public:
  static constexpr const char* CurrentTutorialIndexKey = "CurrentTutorialIndex";
  static constexpr const char* IsTutorialCompletedKey = "IsTutorialCompleted";

  int32_t currentTutorialIndex = 0;
  bool isTutorialCompleted = false;

  int32_t CurrentTutorialIndex() const { return currentTutorialIndex; }
  bool IsTutorialCompleted() const { return isTutorialCompleted; }

  // Start-up step run by the game manager in its fixed order: loads the progress.
  void Initialize();
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
