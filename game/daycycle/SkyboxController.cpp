/*
 * Moves the sky, the sun colour and the fog from one phase's look to the next when the clock
 * raises a phase event. OnEnable subscribes the Set methods, which hand Begin two looks and a
 * gradient; Begin writes the starting state and queues a sky and a light transition. Update
 * advances both queues and writes the engine's shared render settings, which DumpState reads back.
 */
#include "game/daycycle/SkyboxController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "game/daycycle/TimeManager.h"

namespace game {

namespace {

eng::Color Mix(const eng::Color& a, const eng::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

eng::Json ColorJson(const eng::Color& c) { return eng::Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace

// Finds the first key at or after t and blends from the key before it. Keys at 0.2 and 0.6 with t
// 0.3 give (0.3 - 0.2) / 0.4 = 0.25, a quarter of the way to the second colour. With no keys the
// result is white.
eng::Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return eng::Color::White();
  if (t <= keys.front().time) return keys.front().color;
  if (t >= keys.back().time) return keys.back().color;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      const float span = b.time - a.time;
      return span > 0.0f ? Mix(a.color, b.color, (t - a.time) / span) : b.color;
    }
  // Reached when no comparison above holds, as with a t that is not a number.
  return keys.back().color;
}

void SkyboxController::OnEnable() {
  TimeManager* clock = timeManager.get();
  if (!clock) return;
  clock->OnSunrise.Add(this, &SkyboxController::SetSunriseSkybox);
  clock->OnMorning.Add(this, &SkyboxController::SetMorningSkybox);
  clock->OnEvening.Add(this, &SkyboxController::SetEveningSkybox);
  clock->OnNight.Add(this, &SkyboxController::SetNightSkybox);
}

// Queued transitions and _shownAny keep their values here, so after a new OnEnable the next phase
// event blends if a look was shown before.
void SkyboxController::OnDisable() {
  TimeManager* clock = timeManager.get();
  if (!clock) return;
  clock->OnSunrise.Remove(this, &SkyboxController::SetSunriseSkybox);
  clock->OnMorning.Remove(this, &SkyboxController::SetMorningSkybox);
  clock->OnEvening.Remove(this, &SkyboxController::SetEveningSkybox);
  clock->OnNight.Remove(this, &SkyboxController::SetNightSkybox);
}

void SkyboxController::SetSunriseSkybox() { Begin(skyboxNight, skyboxSunrise, &SkyboxController::gradientNightToSunrise); }
void SkyboxController::SetMorningSkybox() { Begin(skyboxSunrise, skyboxDay, &SkyboxController::gradientSunriseToDay); }
void SkyboxController::SetEveningSkybox() { Begin(skyboxDay, skyboxSunset, &SkyboxController::gradientDayToSunset); }
void SkyboxController::SetNightSkybox() { Begin(skyboxSunset, skyboxNight, &SkyboxController::gradientSunsetToNight); }

void SkyboxController::Begin(const SkyLook& from, const SkyLook& to, ColorGradient SkyboxController::*gradient) {
  eng::RenderSettings& rs = engine().renderSettings();
  if (!_shownAny) {
    // The opening look: the phase as it already is.
    _shownAny = true;
    // Both ends take the new look and the light is read at the gradient's end, so nothing needs
    // queueing.
    rs.skyTopA = rs.skyTopB = to.top;
    rs.skyBottomA = rs.skyBottomB = to.bottom;
    rs.skyBlend = 0.0f;
    ApplyLight(this->*gradient, 1.0f);
    return;
  }
  rs.skyTopA = from.top;
  rs.skyBottomA = from.bottom;
  rs.skyTopB = to.top;
  rs.skyBottomB = to.bottom;
  rs.skyBlend = 0.0f;
  _sky.push_back({to, 0.0f});
  ApplyLight(this->*gradient, 0.0f);
  _light.push_back({gradient, 0.0f});
}

void SkyboxController::ApplyLight(const ColorGradient& gradient, float t) {
  eng::RenderSettings& rs = engine().renderSettings();
  rs.sunColor = gradient.Evaluate(t);
  rs.fogColor = rs.sunColor;
}

void SkyboxController::Update() {
  const float dt = engine().time().deltaTime;
  if (dt <= 0.0f) return;  // frozen
  eng::RenderSettings& rs = engine().renderSettings();
  for (SkyTransition& s : _sky) {
    s.elapsed += dt;
    if (s.elapsed < TransitionSeconds) {
      rs.skyBlend = s.elapsed / TransitionSeconds;
    } else {
      // At 10 seconds the new look moves to the A side as the blend returns to 0; without that the
      // sky would fall back to the old look. At 4 seconds the blend was 0.4.
      rs.skyTopA = s.to.top;
      rs.skyBottomA = s.to.bottom;
      rs.skyBlend = 0.0f;
    }
  }
  std::erase_if(_sky, [](const SkyTransition& s) { return s.elapsed >= TransitionSeconds; });
  for (LightTransition& l : _light) {
    l.elapsed += dt;
    // A finished transition writes nothing more, so the colour of its last step below 10 seconds
    // stays.
    if (l.elapsed < TransitionSeconds) ApplyLight(this->*l.gradient, l.elapsed / TransitionSeconds);
  }
  std::erase_if(_light, [](const LightTransition& l) { return l.elapsed >= TransitionSeconds; });
}

eng::Json SkyboxController::DumpState() const {
  const eng::RenderSettings& rs = engine().renderSettings();
  return eng::Json{{"blend", rs.skyBlend},
                   {"skyTop", ColorJson(rs.skyBlend > 0.0f ? Mix(rs.skyTopA, rs.skyTopB, rs.skyBlend) : rs.skyTopA)},
                   {"light", ColorJson(rs.sunColor)},
                   {"fog", ColorJson(rs.fogColor)},
                   {"transitions", _sky.size() + _light.size()}};
}

}  // namespace game
