#pragma once
// PrefsHandler: one name, one settings key and one default for each value of
// the shop level and the day cycle. Getters return the default for an absent
// key; setters write the key without flushing the store.
#include <cstdint>
#include <string>

#include "engine/Settings.h"

namespace game {

class PrefsHandler {
 public:
  static constexpr const char* LevelKey = "CurrentLevel";
  static constexpr const char* CustomersKey = "CurrentCustomers";
  static constexpr const char* TargetCustomersKey = "TargetCustomers";
  static constexpr const char* DayEndsKey = "DayEnds";
  static constexpr const char* ShopStatusKey = "ShoptStatus";  // spelled so in every saved game
  static constexpr const char* DayCountKey = "DayCount";
  static constexpr const char* SavedGameTimeKey = "SavedGameTime";
  static constexpr const char* LastQuitTimeKey = "LastQuitTime";

  PrefsHandler() = delete;

  static int32_t CurrentLevel(const eng::SettingsStore& s) { return s.GetInt(LevelKey, 1); }
  static void SetCurrentLevel(eng::SettingsStore& s, int32_t v) { s.SetInt(LevelKey, v); }
  // Customers served towards the next level.
  static int32_t CurrentCustomers(const eng::SettingsStore& s) { return s.GetInt(CustomersKey, 0); }
  static void SetCurrentCustomers(eng::SettingsStore& s, int32_t v) { s.SetInt(CustomersKey, v); }
  // Customers needed for the next level.
  static int32_t TargetCustomers(const eng::SettingsStore& s) { return s.GetInt(TargetCustomersKey, 5); }
  static void SetTargetCustomers(eng::SettingsStore& s, int32_t v) { s.SetInt(TargetCustomersKey, v); }
  // 1 while the day has ended and the next has not begun.
  static int32_t DayEnd(const eng::SettingsStore& s) { return s.GetInt(DayEndsKey, 0); }
  static void SetDayEnd(eng::SettingsStore& s, int32_t v) { s.SetInt(DayEndsKey, v); }
  // 1 while the shop is open, 0 while it is closed.
  static float ShopStatus(const eng::SettingsStore& s) { return s.GetFloat(ShopStatusKey, 0.0f); }
  static void SetShopStatus(eng::SettingsStore& s, float v) { s.SetFloat(ShopStatusKey, v); }
  // The shop status read as a flag: open when it is approximately 1.
  static bool IsShopOpen(const eng::SettingsStore& s);
  static int32_t DayCount(const eng::SettingsStore& s) { return s.GetInt(DayCountKey, 1); }
  static void SetDayCount(eng::SettingsStore& s, int32_t v) { s.SetInt(DayCountKey, v); }
  // Clock time in minutes after midnight (540 is 9:00).
  static float SavedGameTime(const eng::SettingsStore& s) { return s.GetFloat(SavedGameTimeKey, 540.0f); }
  static void SetSavedGameTime(eng::SettingsStore& s, float v) { s.SetFloat(SavedGameTimeKey, v); }
  // The moment the game was last left, as text ("" when never).
  static std::string LastQuitTime(const eng::SettingsStore& s) { return s.GetString(LastQuitTimeKey, ""); }
  static void SetLastQuitTime(eng::SettingsStore& s, const std::string& v) { s.SetString(LastQuitTimeKey, v); }
};

}  // namespace game
