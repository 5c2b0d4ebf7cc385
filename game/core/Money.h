#pragma once
// Money: the two text renderings of an amount and the comparisons that treat
// two amounts as equal when they agree to two decimal places. Money is held in
// 32-bit floats everywhere; callers widen to double for these helpers.
#include <string>
#include <vector>

namespace game {

class Money {
 public:
  Money() = delete;

  // The short form for balances, cart totals and price tags. Thresholds test
  // the raw value from the largest down (>= 1e12 "T", >= 1e9 "B", >= 1e6 "M",
  // >= 1e3 "K"); the divided value is printed with three decimals when a
  // suffix applies and two when none does, then trailing zeros and a bare
  // point are trimmed. So 1250 -> "1.25K", 999.999 -> "1000" (rounding happens
  // after the threshold test), 999999.9 -> "1000K", -2500 -> "-2500".
  // A value that prints as minus zero reads "0"; inf and nan print as "inf",
  // "-inf", "nan" without a suffix.
  static std::string ConvertToReadableFormat(double value);

  // Exactly two decimals with a point, nothing trimmed: 4.5 -> "4.50", 12 -> "12.00".
  // The float's exact value is rounded (2.675f, held as 2.67499995, gives "2.67").
  static std::string FormatToTwoDecimalPlaces(float value);

  // Each rounds both arguments to two decimals, then compares.
  static bool AreEqualUpToTwoDecimals(double a, double b);
  static bool IsGreaterThanUpToTwoDecimals(double a, double b);
  static bool IsLessThanUpToTwoDecimals(double a, double b);
  static bool IsGreaterThanOrEqualUpToTwoDecimals(double a, double b);
  static bool IsLessThanOrEqualUpToTwoDecimals(double a, double b);

  // Two-decimal rounding: value x 100 rounded to the nearest whole number,
  // ties to the even neighbour, divided by 100 (0.125 -> 0.12, 0.135 -> 0.14).
  // The value actually held decides, also where the x100 product would round
  // onto a tie: 2.675 (held as 2.67499999999999982) gives 2.67. For a float
  // widened to double the product is exact anyway.
  static double RoundToTwoDecimals(double value);

  // The fewest pieces (notes and coins of these values in cents) that make
  // `cents` exactly, as indices into pieceCents, largest piece first. Counted
  // by cents, so it is the fewest for any set of values, not only those where
  // taking the largest first works; ties keep the larger pieces. Pieces of 0 or
  // less are never used. Empty when the amount is not above 0 or cannot be made.
  static std::vector<size_t> FewestPieces(long cents, const std::vector<long>& pieceCents);

 private:
  // value x 100 rounded as above, kept scaled so comparisons compare whole numbers.
  static double ScaledCents(double value);
};

}  // namespace game
