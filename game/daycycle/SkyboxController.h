#pragma once
// SkyboxController: the sky, the main light and the fog follow the clock's
// day phases. Each phase event starts two 10-second transitions of scaled
// frame time (both stand still while the game is frozen):
//   sky:   from the previous phase's look to the new one, blended by elapsed/10,
//          then the new look alone;
//   light: the phase's colour gradient evaluated at elapsed/10 drives the
//          light's colour and the fog's; the last colour stays.
// Transitions that overlap all write each frame; the one started last wins.
// The first phase event after the controller comes on snaps to the phase's
// look: a game that starts at night opens on the night, not on a blend.
// The looks are written to the engine's render settings, which the desktop
// client draws.
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class TimeManager;

// One sky picture: a vertical gradient from the horizon to the zenith.
struct SkyLook {
  eng::Color top;
  eng::Color bottom;
};

// Colours keyed on 0..1, linear between the keys, clamped outside them.
struct ColorGradient {
  struct Key {
    float time;
    eng::Color color;
  };
  std::vector<Key> keys;  // in increasing time
  eng::Color Evaluate(float t) const;
};

class SkyboxController : public eng::Component {
 public:
  static constexpr float TransitionSeconds = 10.0f;

  // Scene values.
  eng::Ref<game::TimeManager> timeManager;
  SkyLook skyboxNight, skyboxSunrise, skyboxDay, skyboxSunset;
  ColorGradient gradientNightToSunrise, gradientSunriseToDay, gradientDayToSunset, gradientSunsetToNight;

  void SetSunriseSkybox();
  void SetMorningSkybox();
  void SetEveningSkybox();
  void SetNightSkybox();

  // Transitions under way (sky, light), for tests and the dump.
  size_t RunningSkyTransitions() const { return _sky.size(); }
  size_t RunningLightTransitions() const { return _light.size(); }
  eng::Json DumpState() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct SkyTransition {
    SkyLook to;
    float elapsed = 0.0f;
  };
  struct LightTransition {
    ColorGradient SkyboxController::*gradient;  // a member, so a copy reads its own
    float elapsed = 0.0f;
  };
  void Begin(const SkyLook& from, const SkyLook& to, ColorGradient SkyboxController::*gradient);
  void ApplyLight(const ColorGradient& gradient, float t);

  std::vector<SkyTransition> _sky;
  std::vector<LightTransition> _light;
  bool _shownAny = false;
};

}  // namespace game
