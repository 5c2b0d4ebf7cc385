#include "game/core/CurrencyHandler.h"

#include <fmt/format.h>

#include "game/core/Money.h"

namespace game {

void CurrencyHandler::UpdateCoinsText(float coins) {
  if (eng::Text* text = coinsText.get()) text->SetText(Money::ConvertToReadableFormat(coins));
}

void CurrencyHandler::UpdatePowerText(float power) {
  // "{}" prints a float in its shortest round-trip form: 100 -> "100",
  // 92.5 -> "92.5", 0.1 -> "0.1". Minus zero would print "-0".
  if (power == 0.0f) power = 0.0f;
  if (eng::Text* text = powerText.get()) text->SetText(fmt::format("{}", power));
}

}  // namespace game
