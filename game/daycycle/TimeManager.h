#pragma once
// TimeManager: the game clock. A shop day runs from 9:00 to 21:00 of game
// time (minutes after midnight, 540 to 1260); the clock advances only while
// the day is running (the shop is open), stops at 21:00 when the day ends and
// starts again at 9:00 of the next day when the player asks for it.
//
// Rules it keeps:
//  - Rate: 720 game minutes per totalDayDurationInRealSeconds real seconds.
//  - Time away counts: going to the background or quitting while the day runs
//    stores the moment ("LastQuitTime", MM/dd/yyyy HH:mm:ss local time); the
//    real time until the return (resume, or the next start) is credited once
//    as game minutes, and what would pass 21:00 ends the day there. A wall
//    clock set back credits nothing.
//  - Initialize reloads the stored time and re-adds the minutes the last
//    background step credited, so running it twice at start-up, in either
//    order with the background step, ends on the same time.
//  - Phases (sunrise, morning, evening, night) follow the whole hour; each
//    phase event is raised once when its phase begins (and on the first frame).
//  - Every frame stores "SavedGameTime" and "DayCount" and flushes the store;
//    the store writes only changed keys, so a standing clock costs nothing.
// Keys: "SavedGameTime", "DayCount", "DayEnds", "ShoptStatus", "LastQuitTime".
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Json.h"
#include "engine/Object.h"

namespace game {

// A time of day in game minutes after midnight.
using GameTimeOfDay = std::chrono::duration<double, std::ratio<60>>;

enum class DayPhase { None, Sunrise, Morning, Evening, Night };

class TimeManager : public eng::Component {
 public:
  static constexpr int StartTimeHour = 9;
  static constexpr int EndTimeHour = 21;
  static constexpr double DayStartMinutes = StartTimeHour * 60.0;
  static constexpr double DayEndMinutes = EndTimeHour * 60.0;

  // Scene values: the hours at which the phases begin, and the day's length.
  float sunriseTime = 9.0f;
  float morningTime = 11.0f;
  float eveningTime = 17.0f;
  float nightTime = 20.0f;
  float totalDayDurationInRealSeconds = 600.0f;

  double inGameTime = DayStartMinutes;
  bool isDayEnds = false;
  // The day is running (the shop is open); written by the day display.
  bool isDayStart = false;

  eng::Event<> OnSunrise;
  eng::Event<> OnMorning;
  eng::Event<> OnEvening;
  eng::Event<> OnNight;
  // The time of day and "AM" or "PM".
  eng::Event<GameTimeOfDay, std::string> OnGameTimeUpdated;

  GameTimeOfDay CurrentGameTime() const { return GameTimeOfDay(inGameTime); }
  int32_t GetDayCount() const { return _dayCount; }
  DayPhase Phase() const { return _phase; }
  // Whole minutes of a time, forgiving the rounding that many small frame
  // steps leave (659.99999 minutes is 11:00).
  static int64_t WholeMinutesOf(double minutes);
  // The whole hour of the time (0 to 23).
  int WholeHour() const;
  // The phase of a whole hour under this clock's phase hours.
  DayPhase PhaseAt(int hour) const;
  static const char* PhaseName(DayPhase phase);

  // Start-up step, also run by the clock's own start.
  void Initialize();
  // 9:00 of the next day, the shop closed.
  void StartNewDay();
  // Ends a running or waiting day at once (21:00), as reaching it would.
  void EndDayNow();
  // The clock's state for the state dump.
  eng::Json DumpState() const;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void BackgroundStep();
  void PhaseStep();
  void DayEnded();
  void PublishTime();
  void StoreTime();
  void StoreTimeAndFlush();
  void StoreQuitMoment();

  double _timeIncrementPerRealSecond = 720.0 / 600.0;
  int32_t _dayCount = 1;
  double _potentialInGameTime = DayStartMinutes;
  double _inGameMinutesPassed = 0.0;
  DayPhase _phase = DayPhase::None;
};

}  // namespace game
