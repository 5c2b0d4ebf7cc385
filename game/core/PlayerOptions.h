#pragma once
// PlayerOptions: the player's helper and accessibility switches, kept in the
// settings store and read where they act (so a change applies at once):
//   "ChangeHelper"        1: the cash panel shows the fewest notes and coins
//                         due and a fill button lays them (off by default)
//   "TextScale"           text size in percent, 100 to 200 (100 by default)
//   "ColourFreeCues"      1: cues carry words or patterns as well as colours
//   "HoldToRepeat"        1: keypad keys and price buttons repeat while held
//   "ReducedCameraMotion" 1: the walk to and from the counter is a cut
// Every switch off leaves the game exactly as it plays without them.
#include <cstdint>

namespace eng {
class SettingsStore;
}

namespace game {

class PlayerOptions {
 public:
  static constexpr const char* ChangeHelperKey = "ChangeHelper";
  static constexpr const char* TextScaleKey = "TextScale";
  static constexpr const char* ColourFreeCuesKey = "ColourFreeCues";
  static constexpr const char* HoldToRepeatKey = "HoldToRepeat";
  static constexpr const char* ReducedCameraMotionKey = "ReducedCameraMotion";
  static constexpr int32_t MinTextScale = 100;
  static constexpr int32_t MaxTextScale = 200;
  static constexpr int32_t TextScaleStep = 25;

  PlayerOptions() = delete;

  static bool ChangeHelper(const eng::SettingsStore& s);
  static bool ColourFreeCues(const eng::SettingsStore& s);
  static bool HoldToRepeat(const eng::SettingsStore& s);
  static bool ReducedCameraMotion(const eng::SettingsStore& s);
  // The stored scale clamped to 100..200.
  static int32_t TextScale(const eng::SettingsStore& s);
  static void SetTextScale(eng::SettingsStore& s, int32_t percent);
  // Flips a 0/1 switch and gives its new state.
  static bool Toggle(eng::SettingsStore& s, const char* key);
};

}  // namespace game
