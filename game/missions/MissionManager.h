#pragma once
// MissionManager: Missions: the goals shown on the mission panel.
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/missions/TutorialManager.h"

namespace game {

class MissionManager : public eng::Component {
 public:
  // Start-up step run by the game manager in its fixed order.
  void Initialize(TutorialManager* tutorialManager);
  bool WantsUpdate() const override { return false; }

 private:
  eng::Ref<TutorialManager> _tutorialManager;
};

}  // namespace game
