#pragma once
// DailyStatisticsManager: the shop's running figures (customers served, money
// in, money out, profit, balance), fed by the game manager's money operations
// and the customer-served notification. Keys: "TotalCustomer", "CurrentDay",
// "TotalSpending", "TotalIncome"; stored on every money change.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/core/IMoneyLedger.h"

namespace game {

class GameManager;

class DailyStatisticsManager : public eng::Component, public IMoneyLedger {
 public:
  static constexpr const char* TotalCustomerKey = "TotalCustomer";
  static constexpr const char* CurrentDayKey = "CurrentDay";
  static constexpr const char* TotalSpendingKey = "TotalSpending";
  static constexpr const char* TotalIncomeKey = "TotalIncome";

  int32_t currentDay = 1;
  int32_t totalCustomer = 0;
  float totalSpending = 0.0f;
  float totalIncome = 0.0f;
  float totalProfit = 0.0f;
  float totalBalance = 0.0f;
  float bounus = 0.0f;
  bool isProfitable = false;

  int32_t CurrentDay() const { return currentDay; }
  int32_t TotalCustomer() const { return totalCustomer; }
  float TotalSpending() const { return totalSpending; }
  float TotalIncome() const { return totalIncome; }
  float TotalProfit() const { return totalProfit; }
  float TotalBalance() const { return totalBalance; }
  float Bounus() const { return bounus; }
  bool IsProfitable() const { return isProfitable; }

  void Initialize(GameManager* gameManager);
  // Loads the four stored figures; the others start at 0.
  void LoadData();
  // Profit, balance and profitability from the figures, then SaveData.
  void CalculateAllStatistics();
  void AddIncome(float value) override;
  void AddSpending(float value) override;
  // One more customer served (stored with the next money change).
  void AddCustomerValues();
  void SaveData();
  void ResetAllData();

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  eng::Ref<GameManager> _gameManager;
};

}  // namespace game
