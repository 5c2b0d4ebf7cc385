/*
 * Reports the walking tutorial step once per joystick push, on the frame the stick first passes
 * the threshold, not while it stays there.
 */
#include "game/player/MovementJoystick.h"

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "game/core/EventManager.h"
#include "game/missions/TutorialSteps.h"

namespace game {

void MovementJoystick::Update() {
  bool pressed = glm::length(engine().input().joystick()) > pressThreshold;
  if (pressed && !_pressed) EventManager::CompleteCurrentTutorial(TutorialStep::Walk, CurrentTutorialToHide::JoyStick);
  _pressed = pressed;
}

}  // namespace game
