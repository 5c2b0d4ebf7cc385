/*
 * Reads a setting from the store at the moment it is asked for and keeps no copy, so a missing key
 * gives its default.
 */
#include "game/core/PlayerOptions.h"

#include <algorithm>

#include "engine/Settings.h"

namespace game {

bool PlayerOptions::ChangeHelper(const eng::SettingsStore& s) { return s.GetInt(ChangeHelperKey, 0) == 1; }

bool PlayerOptions::ColourFreeCues(const eng::SettingsStore& s) { return s.GetInt(ColourFreeCuesKey, 0) == 1; }

bool PlayerOptions::HoldToRepeat(const eng::SettingsStore& s) { return s.GetInt(HoldToRepeatKey, 0) == 1; }

bool PlayerOptions::ReducedCameraMotion(const eng::SettingsStore& s) {
  return s.GetInt(ReducedCameraMotionKey, 0) == 1;
}

int32_t PlayerOptions::TextScale(const eng::SettingsStore& s) {
  // Clamped on reading as well as on writing, so a stored 500 still gives 200.
  return std::clamp(s.GetInt(TextScaleKey, MinTextScale), MinTextScale, MaxTextScale);
}

void PlayerOptions::SetTextScale(eng::SettingsStore& s, int32_t percent) {
  s.SetInt(TextScaleKey, std::clamp(percent, MinTextScale, MaxTextScale));
}

bool PlayerOptions::Toggle(eng::SettingsStore& s, const char* key) {
  // Any value but 1 counts as off: a stored 7 becomes 1, and 1 becomes 0.
  bool on = s.GetInt(key, 0) != 1;
  s.SetInt(key, on ? 1 : 0);
  return on;
}

}  // namespace game
