#include "autoplay/Change.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace autoplay {

int ToCents(double amount) { return static_cast<int>(std::lround(amount * 100.0)); }

std::vector<Denomination> FewestPieces(int cents, const std::vector<Denomination>& denominations) {
  if (cents <= 0) return {};
  // best[a]: fewest pieces for a cents; last[a]: the piece taken last.
  std::vector<int> best(static_cast<size_t>(cents) + 1, INT_MAX);
  std::vector<int> last(static_cast<size_t>(cents) + 1, -1);
  best[0] = 0;
  for (int a = 1; a <= cents; ++a)
    for (size_t d = 0; d < denominations.size(); ++d) {
      int v = denominations[d].cents;
      if (v <= 0 || v > a || best[static_cast<size_t>(a - v)] == INT_MAX) continue;
      int count = best[static_cast<size_t>(a - v)] + 1;
      if (count < best[static_cast<size_t>(a)]) {
        best[static_cast<size_t>(a)] = count;
        last[static_cast<size_t>(a)] = static_cast<int>(d);
      }
    }
  if (best[static_cast<size_t>(cents)] == INT_MAX) return {};
  std::vector<Denomination> pieces;
  for (int a = cents; a > 0; a -= denominations[static_cast<size_t>(last[static_cast<size_t>(a)])].cents)
    pieces.push_back(denominations[static_cast<size_t>(last[static_cast<size_t>(a)])]);
  std::sort(pieces.begin(), pieces.end(), [](const Denomination& x, const Denomination& y) { return x.cents > y.cents; });
  return pieces;
}

}  // namespace autoplay
