#pragma once
// MovementJoystick: the walking joystick's press. The movement itself is read
// by the first-person controller; this reports the press to the tutorial.
#include "engine/Component.h"

namespace game {

class MovementJoystick : public eng::Component {
 public:
  // A joystick value longer than this counts as pressed.
  float pressThreshold = 0.1f;
  void Update() override;

 private:
  bool _pressed = false;
};

}  // namespace game
