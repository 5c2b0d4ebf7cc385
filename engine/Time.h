#pragma once
// Time: frame timing of the engine and the replaceable wall clock.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

struct Time {
  float deltaTime = 0;          // seconds of this frame, scaled by timeScale
  float unscaledDeltaTime = 0;  // seconds of this frame, unscaled
  float timeScale = 1;          // 0 freezes scaled time
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // unscaled seconds since start
  double realtimeSinceStartup = 0;  // same as unscaledTime in a fixed-step world
  int64_t frameCount = 0;       // frames completed
  int targetFrameRate = -1;     // requested by the game; the client paces to it
};

// The wall clock (date and time of day). The game reads real time through it
// so that time spent away from the game can be faked in tests.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
};

class SystemClock final : public Clock {
 public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

// The years a faked wall clock keeps to. A time point counts nanoseconds and
// holds about 292 years either side of 1970; this span stays well inside.
constexpr int ClockFirstYear = 1970;
constexpr int ClockLastYear = 2199;
// The span's ends: those years in every time zone (a day of margin either
// side of their span in UTC).
Clock::TimePoint ClockEarliest();
Clock::TimePoint ClockLatest();

// A clock that only moves when told to. Frames advance it by their unscaled
// delta when the engine is set to do so (the headless runner does).
class FakeClock final : public Clock {
 public:
  explicit FakeClock(TimePoint start) : _now(start) {}
  TimePoint Now() const override { return _now; }
  void Set(TimePoint t) { _now = t; }
  // Moves the clock by `seconds`; false (the clock stays) when that is not a
  // finite number or would take it out of ClockEarliest..ClockLatest.
  bool Advance(double seconds);

 private:
  TimePoint _now;
};

// Parses "MM/dd/yyyy HH:mm:ss" (local time); false when the text does not fit,
// names no such day or lies outside the years ClockFirstYear..ClockLastYear.
bool ParseClockText(const std::string& text, Clock::TimePoint& out);
// Formats as "MM/dd/yyyy HH:mm:ss" in local time.
std::string FormatClockText(Clock::TimePoint t);

}  // namespace eng
