#include "game/world/PrefsHandler.h"

#include <cmath>

namespace game {

bool PrefsHandler::IsShopOpen(const eng::SettingsStore& s) {
  // The same tolerance as a float equality test on a stored 0 or 1.
  return std::fabs(ShopStatus(s) - 1.0f) < 1e-5f;
}

}  // namespace game
