#include "game/core/Money.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

namespace {

// Removes trailing zeros after a decimal point, then the point if bare.
// A text without a point is left alone ("100" stays "100").
void TrimFraction(std::string& s) {
  if (s.find('.') == std::string::npos) return;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
}

}  // namespace

std::string Money::ConvertToReadableFormat(double value) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  const char* suffix = "";
  double shown = value;
  if (value >= 1e12) {
    shown = value / 1e12;
    suffix = "T";
  } else if (value >= 1e9) {
    shown = value / 1e9;
    suffix = "B";
  } else if (value >= 1e6) {
    shown = value / 1e6;
    suffix = "M";
  } else if (value >= 1e3) {
    shown = value / 1e3;
    suffix = "K";
  }
  std::string text = *suffix ? fmt::format("{:.3f}", shown) : fmt::format("{:.2f}", shown);
  TrimFraction(text);
  if (text == "-0") text = "0";
  return text + suffix;
}

std::string Money::FormatToTwoDecimalPlaces(float value) { return fmt::format("{:.2f}", value); }

double Money::ScaledCents(double value) {
  // An explicit ties-to-even rule, so the result never depends on the
  // floating-point rounding mode. p - floor(p) is exact for doubles.
  double p = value * 100.0;
  double whole = std::floor(p);
  double fraction = p - whole;
  // The product itself may round onto a tie (2.675 is held as 2.67499999...,
  // yet 2.675 x 100 gives exactly 267.5). fma gives the exact remainder of the
  // product, so the value actually held decides; only a true tie goes to even.
  double remainder = std::fma(value, 100.0, -p);
  bool up = fraction > 0.5 ||
            (fraction == 0.5 && (remainder > 0.0 || (remainder == 0.0 && std::fmod(whole, 2.0) != 0.0)));
  if (up) whole += 1.0;
  return whole;
}

double Money::RoundToTwoDecimals(double value) { return ScaledCents(value) / 100.0; }

bool Money::AreEqualUpToTwoDecimals(double a, double b) { return ScaledCents(a) == ScaledCents(b); }
bool Money::IsGreaterThanUpToTwoDecimals(double a, double b) { return ScaledCents(a) > ScaledCents(b); }
bool Money::IsLessThanUpToTwoDecimals(double a, double b) { return ScaledCents(a) < ScaledCents(b); }
bool Money::IsGreaterThanOrEqualUpToTwoDecimals(double a, double b) { return ScaledCents(a) >= ScaledCents(b); }
bool Money::IsLessThanOrEqualUpToTwoDecimals(double a, double b) { return ScaledCents(a) <= ScaledCents(b); }

}  // namespace game
