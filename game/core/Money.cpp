#include "game/core/Money.h"

#include <fmt/format.h>

#include <algorithm>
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

std::vector<size_t> Money::FewestPieces(long cents, const std::vector<long>& pieceCents) {
  if (cents <= 0) return {};
  // The usable pieces, largest first (equal values keep their order), so that
  // of two ways with as few pieces the one found first holds the larger ones.
  std::vector<size_t> order;
  for (size_t i = 0; i < pieceCents.size(); ++i)
    if (pieceCents[i] > 0) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pieceCents[a] > pieceCents[b]; });
  // count[c]: fewest pieces for c cents; pick[c]: the place in order of the piece taken last.
  constexpr int kNone = 1 << 29;
  std::vector<int> count(static_cast<size_t>(cents) + 1, kNone);
  std::vector<int> pick(static_cast<size_t>(cents) + 1, -1);
  count[0] = 0;
  for (long c = 1; c <= cents; ++c)
    for (size_t k = 0; k < order.size(); ++k) {
      long rest = c - pieceCents[order[k]];
      if (rest < 0 || count[static_cast<size_t>(rest)] == kNone) continue;
      if (count[static_cast<size_t>(rest)] + 1 < count[static_cast<size_t>(c)]) {
        count[static_cast<size_t>(c)] = count[static_cast<size_t>(rest)] + 1;
        pick[static_cast<size_t>(c)] = static_cast<int>(k);
      }
    }
  if (count[static_cast<size_t>(cents)] == kNone) return {};
  std::vector<size_t> places;
  for (long c = cents; c > 0; c -= pieceCents[order[static_cast<size_t>(pick[static_cast<size_t>(c)])]])
    places.push_back(static_cast<size_t>(pick[static_cast<size_t>(c)]));
  std::sort(places.begin(), places.end());
  std::vector<size_t> out;
  for (size_t k : places) out.push_back(order[k]);
  return out;
}

}  // namespace game
