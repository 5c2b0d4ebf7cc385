#pragma once
// DaySetup: the day on screen, built from assets/day.json: the clock's phase
// hours and day length, the day display on the HUD (clock, shop status, day
// number, end-day button, message banner), the day-end report with its
// next-day button, and the sky controller with the looks and light colours
// of each phase.
#include "engine/Json.h"
#include "engine/Scene.h"

namespace game {

class DailyStatisticsManager;
class SkyboxController;
class TimeManager;
class TimeUIManager;

class DaySetup {
 public:
  static constexpr const char* Resource = "day";

  // The clock, the sky and the day display on the HUD. Built before the
  // panels, so an open panel covers the HUD's day display.
  static TimeUIManager& Build(eng::Scene& scene, eng::Transform& canvas, eng::Transform& managers,
                              TimeManager& clock, DailyStatisticsManager& statistics);
  // The day-end report with its next-day button, built over every panel.
  static void BuildReport(eng::Scene& scene, eng::Transform& canvas, TimeUIManager& ui,
                          DailyStatisticsManager& statistics);
  // The clock's tuning values from the layout's "clock" section.
  static void Tune(TimeManager& clock, const eng::Json& day);
  // The sky looks and light gradients from the "sky" and "light" sections.
  static void Tune(SkyboxController& sky, const eng::Json& day);
};

}  // namespace game
