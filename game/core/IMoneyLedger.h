#pragma once
// IMoneyLedger: where the game manager reports the money it credits and debits
// (the day's statistics).

namespace game {

class IMoneyLedger {
 public:
  virtual ~IMoneyLedger() = default;
  virtual void AddIncome(float value) = 0;
  virtual void AddSpending(float value) = 0;
};

}  // namespace game
