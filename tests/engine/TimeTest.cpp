/*
 * Checks the text form of clock times and the limits of a settable clock. Accepted texts must come
 * back unchanged when formatted, and a refused move must leave the time where it was.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/Time.h"

namespace {

TEST(ClockTextTest, OnlyRealDaysInTheClocksYearsParse) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"06/15/2024 13:45:00", true},
      {"01/01/1970 00:00:00", true},
      {"12/31/2199 23:59:59", true},
      {"02/29/2024 08:00:00", true},
      {"01/01/0001 00:00:00", false},  // a nanosecond time point cannot hold it
      {"12/31/1969 23:59:59", false},
      {"01/01/2200 00:00:00", false},
      {"02/30/2024 08:00:00", false},  // no such day: not rolled into March
      {"04/31/2024 08:00:00", false},
      {"13/01/2024 08:00:00", false},
      {"06/15/2024 13:45", false},
  };
  for (const auto& c : cases) {
    // The time point is read back only after a successful parse, as a refused text promises
    // nothing about it.
    eng::Clock::TimePoint t;
    EXPECT_EQ(eng::ParseClockText(c.text, t), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(eng::FormatClockText(t), c.text);
    }
  }
}

TEST(FakeClockTest, AMoveItCannotHoldLeavesTheClock) {
  eng::Clock::TimePoint start;
  ASSERT_TRUE(eng::ParseClockText("06/15/2024 13:45:00", start));
  eng::FakeClock clock(start);
  EXPECT_TRUE(clock.Advance(90.5));
  EXPECT_EQ(clock.Now() - start, std::chrono::milliseconds(90500));
  // Finite values are refused too: from 2024, 9e9 seconds is about 285 years ahead, past 2199, and
  // -3e9 is about 95 years back, before 1970.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), 1e300, 9e9, -3e9}) {
    EXPECT_FALSE(clock.Advance(bad)) << bad;
    // Still the 90.5 seconds of the one accepted move, so refused ones do not add up either.
    EXPECT_EQ(clock.Now() - start, std::chrono::milliseconds(90500)) << bad;
  }
  EXPECT_LE(clock.Now(), eng::ClockLatest());
}

}  // namespace
