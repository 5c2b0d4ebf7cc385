#pragma once
// SettingsSetup: the sound controller's entries and music, the settings panel
// (its opening button on the HUD, the three switch pairs, the sensitivity
// slider, the close button) and the look-sensitivity controller, built from
// assets/sound.json.
#include "engine/FirstPersonController.h"
#include "engine/Scene.h"

namespace game {

class SensitivityController;
class SoundController;

class SettingsSetup {
 public:
  static constexpr const char* Resource = "sound";

  // Fills the controller's entries and music from the asset and builds the
  // panel under the canvas; the look controller may be missing.
  static void Build(eng::Scene& scene, eng::Transform& canvas, SoundController& sound,
                    SensitivityController& sensitivity, eng::FirstPersonController* look);
};

}  // namespace game
