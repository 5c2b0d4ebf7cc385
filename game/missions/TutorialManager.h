#pragma once
// TutorialManager: Tutorial: the guided first play, step by step.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class TutorialManager : public eng::Component {
 public:
  // Start-up step run by the game manager in its fixed order.
  void Initialize();
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
