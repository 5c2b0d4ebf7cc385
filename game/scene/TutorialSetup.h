#pragma once
// TutorialSetup: the tutorial's instruction panels and fader in the HUD, built
// from assets/tutorial.json, and the tutorial's links to the player's look.
#include "engine/Scene.h"

namespace game {

class TutorialManager;

class TutorialSetup {
 public:
  static void Build(eng::Scene& scene, eng::Transform& canvas, TutorialManager& tutorial);
};

}  // namespace game
