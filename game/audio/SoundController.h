#pragma once
// SoundController: Sound: named sounds, music and vibration with their switches.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class SoundController : public eng::Component {
 public:
  // Start-up step run by the game manager in its fixed order.
  void Initialize();
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
