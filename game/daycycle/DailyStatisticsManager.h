#pragma once
// DailyStatisticsManager: the shop's figures for the day (customers served,
// money in, money out, profit, balance) and the running totals since the
// first day, fed by the game manager's money operations and the
// customer-served notification. The day's figures start again from 0 when a
// new day begins, and the day number follows the clock's day count, so the
// day-end report shows the day the HUD shows; the totals carry on.
// Keys: "TotalCustomer", "CurrentDay", "TotalSpending", "TotalIncome" (the
// day's), "RunningCustomers", "RunningSpending", "RunningIncome" (the totals);
// stored on every money change and when a day begins.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "game/core/IMoneyLedger.h"

namespace game {

class DayEndPanelHandler;
class GameManager;

class DailyStatisticsManager : public eng::Component, public IMoneyLedger {
 public:
  static constexpr const char* TotalCustomerKey = "TotalCustomer";
  static constexpr const char* CurrentDayKey = "CurrentDay";
  static constexpr const char* TotalSpendingKey = "TotalSpending";
  static constexpr const char* TotalIncomeKey = "TotalIncome";
  static constexpr const char* RunningCustomersKey = "RunningCustomers";
  static constexpr const char* RunningSpendingKey = "RunningSpending";
  static constexpr const char* RunningIncomeKey = "RunningIncome";

  // Scene reference: the report.
  eng::Ref<game::DayEndPanelHandler> dayEndPanelHandler;

  int32_t currentDay = 1;
  int32_t totalCustomer = 0;
  float totalSpending = 0.0f;
  float totalIncome = 0.0f;
  float totalProfit = 0.0f;
  float totalBalance = 0.0f;
  float bounus = 0.0f;
  bool isProfitable = false;
  // Since the first day.
  int32_t runningCustomers = 0;
  float runningSpending = 0.0f;
  float runningIncome = 0.0f;

  int32_t CurrentDay() const { return currentDay; }
  int32_t TotalCustomer() const { return totalCustomer; }
  float TotalSpending() const { return totalSpending; }
  float TotalIncome() const { return totalIncome; }
  float TotalProfit() const { return totalProfit; }
  float TotalBalance() const { return totalBalance; }
  float Bounus() const { return bounus; }
  bool IsProfitable() const { return isProfitable; }
  float RunningProfit() const { return runningIncome - runningSpending; }
  game::DayEndPanelHandler* DayEndPanelHandler() const;

  // Loads the figures, keeps the game manager, and takes the clock's day
  // number and the current balance.
  void Initialize(GameManager* gameManager);
  // Loads the stored figures; profit, balance and bonus start at 0. Totals
  // missing from an older save start from the stored figures.
  void LoadData();
  // Profit, balance and profitability from the figures, then SaveData.
  void CalculateAllStatistics();
  void AddIncome(float value) override;
  void AddSpending(float value) override;
  // One more customer served (stored with the next money change).
  void AddCustomerValues();
  void SaveData();
  // Clears the day's figures in memory (the totals stay).
  void ResetAllData();
  // A new day: the day's figures from 0 under the clock's day number, stored.
  void StartDay(int32_t day);
  // The figures and the totals for the state dump.
  eng::Json DumpState() const;

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  eng::Ref<GameManager> _gameManager;
};

}  // namespace game
