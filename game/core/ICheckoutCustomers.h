#pragma once
// ICheckoutCustomers: the customer line as the cash counter and the payment
// panel see it. The game manager's customer manager implements it; the
// checkout reaches it with RefAs.
#include <cstddef>
#include <string>

namespace game {

class ICheckoutCustomers {
 public:
  virtual ~ICheckoutCustomers() = default;
  // Every item on the counter is rung up: the front customer offers cash or a card.
  virtual void PlayGivingCashAnimation() = 0;
  // How many items the front customer brings to the counter (0 with nobody there).
  virtual size_t FrontCustomerItemCount() const = 0;
  // The front customer reacts to the payment: "EqualCash", "MoreCash" or "LessCash".
  virtual void PlayAnimationAfterReceivingChange(const std::string& currentSituation) = 0;
  // The template name of the customer at the front of the line ("" when none).
  virtual std::string FrontCustomerName() const = 0;
};

}  // namespace game
