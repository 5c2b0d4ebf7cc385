#pragma once
// ICashRegister: the cash counter as an item rung up on it sees it.
#include <string>

namespace game {

class ICashRegister {
 public:
  virtual ~ICashRegister() = default;
  virtual void CheckAndShowPaymentScreen(const std::string& nameOfItem, float currentItemAmount) = 0;
};

}  // namespace game
