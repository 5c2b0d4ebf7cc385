/*
 * Carries the sensitivity from the settings store through the slider to the look controller and
 * back to the store. Both start-up and slider moves end in CustomUpdate.
 */
#include "game/audio/SensitivityController.h"

#include "engine/Engine.h"
#include "engine/Settings.h"

namespace game {

void SensitivityController::Initialize() {
  eng::Slider* slider = sensitivitySlider.get();
  if (!slider) return;
  // The range goes in before the value because the slider clamps to it: a stored 80 becomes 50.
  slider->minValue = static_cast<float>(minValue);
  slider->maxValue = static_cast<float>(maxValue);
  // Applied whether or not the value differs from the slider's current one.
  slider->SetValueWithoutNotify(
      engine().settings().GetFloat(SensitivityKey, static_cast<float>(defaultSensitivity)));
  // The silent set above raises no notification, so this call applies the value, and writes a
  // clamped one back.
  CustomUpdate();
}

void SensitivityController::CustomUpdate() {
  eng::Slider* slider = sensitivitySlider.get();
  if (!slider) return;
  _sliderValue = slider->value();
  if (eng::FirstPersonController* look = cameraLook.get()) look->lookSensitivity = _sliderValue * DegreesPerPixelPerStep;
  engine().settings().SetFloat(SensitivityKey, _sliderValue);
}

}  // namespace game
