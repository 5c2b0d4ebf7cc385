/*
 * Turns amounts into whole cents and maps the indices picked by the game's change counter back to
 * the caller's denominations.
 */
#include "autoplay/Change.h"

#include <cmath>

#include "game/core/Money.h"

namespace autoplay {

// 2.55 * 100.0 lands just under 255, so a bare cast would give 254.
int ToCents(double amount) { return static_cast<int>(std::lround(amount * 100.0)); }

std::vector<Denomination> FewestPieces(int cents, const std::vector<Denomination>& denominations) {
  std::vector<long> values;
  for (const Denomination& d : denominations) values.push_back(d.cents);
  std::vector<Denomination> pieces;
  for (size_t i : game::Money::FewestPieces(cents, values)) pieces.push_back(denominations[i]);
  return pieces;
}

}  // namespace autoplay
