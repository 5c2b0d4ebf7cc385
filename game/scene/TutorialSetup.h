#pragma once
// TutorialSetup: the tutorial's instruction panels, fader, header objects and
// pointers, built from assets/tutorial.json, the tutorial's links to the
// player's look; and the mission panel with its text groups (assets/missions.json).
#include <functional>

#include "engine/Scene.h"

namespace game {

class MissionManager;
class TutorialManager;

class TutorialSetup {
 public:
  static void Build(eng::Scene& scene, eng::Transform& canvas, TutorialManager& tutorial);
  // The mission panel; `changeShopOpenState` is what the day's end does to the shop sign.
  static void BuildMissionPanel(eng::Scene& scene, eng::Transform& canvas, MissionManager& missions,
                                std::function<void()> changeShopOpenState);
};

}  // namespace game
