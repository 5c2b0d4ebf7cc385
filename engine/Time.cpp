/*
 * Bounds the wall clock to a fixed span of years, moves the fake clock inside that span, and turns
 * time points into local-time text and back in whole seconds.
 */
#include "engine/Time.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

namespace eng {

namespace {

using Seconds = std::chrono::duration<double>;

Clock::TimePoint StartOfYear(int year) {
  return std::chrono::sys_days(std::chrono::year(year) / std::chrono::January / 1);
}

}  // namespace

Clock::TimePoint ClockEarliest() { return StartOfYear(ClockFirstYear) - std::chrono::days(1); }

Clock::TimePoint ClockLatest() { return StartOfYear(ClockLastYear + 1) + std::chrono::days(1); }

bool FakeClock::Advance(double seconds) {
  // A NaN would pass the range test below, since every comparison with it is false.
  if (!std::isfinite(seconds)) return false;
  // The room left, measured in floating seconds so that nothing can overflow.
  double ahead = std::chrono::duration_cast<Seconds>(ClockLatest() - _now).count();
  double behind = std::chrono::duration_cast<Seconds>(_now - ClockEarliest()).count();
  if (seconds > ahead || -seconds > behind) return false;
  _now += std::chrono::duration_cast<std::chrono::system_clock::duration>(Seconds(seconds));
  return true;
}

bool ParseClockText(const std::string& text, Clock::TimePoint& out) {
  int mo, d, y, h, mi, s;
  char tail;
  // The extra %c catches trailing text: a proper fit converts six fields, while a text ending in
  // "05x" converts seven and is refused.
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &mo, &d, &y, &h, &mi, &s, &tail) != 6)
    return false;
  // Second 60, a leap second, is let through, and mktime carries it into the next minute.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
    return false;
  if (y < ClockFirstYear || y > ClockLastYear) return false;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // A negative flag leaves it to mktime to work out whether daylight saving time applies.
  tm.tm_isdst = -1;
  std::time_t tt = std::mktime(&tm);
  if (tt == static_cast<std::time_t>(-1)) return false;
  // mktime rolls a day past the month's end into the next month.
  if (tm.tm_mon != mo - 1 || tm.tm_mday != d) return false;
  out = std::chrono::system_clock::from_time_t(tt);
  return true;
}

std::string FormatClockText(Clock::TimePoint t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &tm);
  return buf;
}

}  // namespace eng
