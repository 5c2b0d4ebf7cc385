#include <gtest/gtest.h>

#include <string>

#include "game/core/Money.h"

namespace {

using game::Money;

struct ReadableCase {
  double value;
  const char* text;
};

TEST(MoneyTest, ReadableFormat) {
  const ReadableCase cases[] = {
      {0.0, "0"},
      {4.5, "4.5"},
      {12.25, "12.25"},
      {10.0, "10"},
      {100.0, "100"},
      {999.994, "999.99"},
      {999.999, "1000"},  // two-decimal rounding after the threshold test
      {1000.0, "1K"},
      {1250.0, "1.25K"},
      {1234.5678, "1.235K"},
      {100000.0, "100K"},
      {999999.0, "999.999K"},
      {999999.9, "1000K"},  // below the M threshold, rounds up within K
      {1000000.0, "1M"},
      {1500000.0, "1.5M"},
      {999999999.9, "1000M"},
      {1e9, "1B"},
      {999999999999.9, "1000B"},
      {1e12, "1T"},
      {2.5e12, "2.5T"},
      {1e15, "1000T"},
      {-5.0, "-5"},
      {-2500.0, "-2500"},  // negatives never reach a suffix
      {-1500000.0, "-1500000"},
      {-12.5, "-12.5"},
      {-0.001, "0"},  // prints as minus zero
      {-0.0, "0"},
      {static_cast<double>(1249.99f), "1.25K"},
  };
  for (const auto& c : cases) EXPECT_EQ(Money::ConvertToReadableFormat(c.value), c.text) << "value " << c.value;
}

TEST(MoneyTest, TwoDecimalText) {
  const std::pair<float, const char*> cases[] = {
      {3.0f, "3.00"},   {4.5f, "4.50"},   {12.0f, "12.00"}, {7.45f, "7.45"},          {0.1f, "0.10"},
      {-5.0f, "-5.00"}, {100.0f, "100.00"}, {2.675f, "2.67"} /* held as 2.67499995 */, {1234567.0f, "1234567.00"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Money::FormatToTwoDecimalPlaces(value), text) << value;
}

struct CompareCase {
  double a, b;
  bool eq, gt, lt;
};

TEST(MoneyTest, ComparisonsRoundBothSidesToTwoDecimals) {
  const CompareCase cases[] = {
      {10.004, 10.0, true, false, false},
      {10.006, 10.0, false, true, false},
      {5.001, 5.0, true, false, false},
      {4.996, 5.0, true, false, false},
      {4.994, 5.0, false, false, true},
      {0.125, 0.12, true, false, false},   // exact tie goes to the even 12
      {0.375, 0.38, true, false, false},   // exact tie goes to the even 38
      {0.135, 0.14, true, false, false},   // held a hair above 0.135
      {1.005, 1.0, true, false, false},    // held as 1.00499999999999989
      {2.675, 2.67, true, false, false},   // held below 2.675, though x100 gives exactly 267.5
      {static_cast<double>(2.675f), 2.67, true, false, false},  // the float is held below
      {-0.125, -0.12, true, false, false},
      {-10.004, -10.0, true, false, false},
      {-10.006, -10.0, false, false, true},
      {-0.004, 0.004, true, false, false},  // both round to zero
      {static_cast<double>(0.1f + 0.2f), 0.3, true, false, false},
      {static_cast<double>(10.0f - 7.45f), static_cast<double>(2.55f), true, false, false},
      {2.55, 2.5, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(Money::AreEqualUpToTwoDecimals(c.a, c.b), c.eq);
    EXPECT_EQ(Money::IsGreaterThanUpToTwoDecimals(c.a, c.b), c.gt);
    EXPECT_EQ(Money::IsLessThanUpToTwoDecimals(c.a, c.b), c.lt);
    EXPECT_EQ(Money::IsGreaterThanOrEqualUpToTwoDecimals(c.a, c.b), c.gt || c.eq);
    EXPECT_EQ(Money::IsLessThanOrEqualUpToTwoDecimals(c.a, c.b), c.lt || c.eq);
    // Swapping the sides mirrors the answers.
    EXPECT_EQ(Money::IsGreaterThanUpToTwoDecimals(c.b, c.a), c.lt);
    EXPECT_EQ(Money::IsLessThanUpToTwoDecimals(c.b, c.a), c.gt);
  }
}

TEST(MoneyTest, RoundToTwoDecimalsTiesGoToEven) {
  const std::pair<double, double> cases[] = {
      {0.125, 0.12}, {0.135, 0.14}, {0.145, 0.14} /* held below */, {0.625, 0.62}, {0.875, 0.88},
      {-0.125, -0.12}, {-0.375, -0.38}, {1.005, 1.0}, {12.3449, 12.34}, {0.0, 0.0},
      // Held a hair off the tie, while value x 100 rounds onto it: the held value decides.
      {2.675, 2.67}, {-2.675, -2.67}, {1.115, 1.11}, {8.345, 8.35},
  };
  for (const auto& [value, rounded] : cases) EXPECT_EQ(Money::RoundToTwoDecimals(value), rounded) << value;
}

}  // namespace
