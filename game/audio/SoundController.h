#pragma once
// SoundController: Sound: named sounds, music and vibration with their switches.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class SoundController : public eng::Component {
 public:
  // Start-up step run by the game manager in its fixed order.
  void Initialize();
  // Plays a named one-shot sound on the audio device.
  void PlaySound(const std::string& name);
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
