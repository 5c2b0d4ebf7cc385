#pragma once
// CurrenyHandler: one banknote or coin of the cash drawer. The drawer's
// templates carry it; the cash counter finds a template by currencyName and
// adds currencyAmount to the change counted out.
#include <string>

#include "engine/Component.h"

namespace game {

class CurrenyHandler : public eng::Component {
 public:
  std::string currencyName;     // the key the counter looks the template up by
  float currencyAmount = 0.0f;  // the denomination's value

  const std::string& CurrencyName() const { return currencyName; }
  float CurrencyAmount() const { return currencyAmount; }

  bool WantsUpdate() const override { return false; }
};

}  // namespace game
