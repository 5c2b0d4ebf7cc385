#pragma once
// CurrencyHandler: the top bar's money and power texts.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class CurrencyHandler : public eng::Component {
 public:
  eng::Ref<eng::Text> coinsText;
  eng::Ref<eng::Text> powerText;

  // Money text in the short readable form (1.25K, -5).
  void UpdateCoinsText(float coins);
  // Power text as a plain number without fixed decimals (100, 92.5).
  void UpdatePowerText(float power);

  bool WantsUpdate() const override { return false; }
};

}  // namespace game
