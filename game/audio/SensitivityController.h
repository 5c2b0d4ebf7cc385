#pragma once
// SensitivityController: the camera-look sensitivity, set with a slider in the
// settings panel and kept under "Sensitivity" (float, default
// defaultSensitivity; written without a flush).
//
// The slider's value is applied to the look controller as
// value x DegreesPerPixelPerStep degrees per pixel of look, both axes alike:
// the default 15 gives 0.15 degrees per pixel. The slider's change
// notification calls CustomUpdate (wired by the scene). A stored value
// outside the slider's range is clamped by the slider.
#include <cstdint>

#include "engine/Component.h"
#include "engine/FirstPersonController.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class SensitivityController : public eng::Component {
 public:
  static constexpr const char* SensitivityKey = "Sensitivity";
  static constexpr float DegreesPerPixelPerStep = 0.01f;

  int32_t minValue = 1;
  int32_t maxValue = 50;
  int32_t defaultSensitivity = 15;
  eng::Ref<eng::FirstPersonController> cameraLook;
  eng::Ref<eng::Slider> sensitivitySlider;

  // Start-up step run by the game manager in its fixed order: the slider's
  // range, then its stored value, applied to the look controller.
  void Initialize();
  // The slider moved: apply its value and store it.
  void CustomUpdate();
  // The last value applied.
  float Sensitivity() const { return _sliderValue; }

  bool WantsUpdate() const override { return false; }

 private:
  float _sliderValue = 0.0f;
};

}  // namespace game
