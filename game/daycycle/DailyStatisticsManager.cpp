/*
 * Keeps two sets of shop figures, one for the current day and one running since the first day, and
 * stores both in the engine settings. Initialize loads them, then takes the balance and the day
 * number from the game manager. Income and spending are added to both sets, and each such change
 * recomputes the profit and saves. StartDay clears only the day's set. Served customers are
 * counted through an event that is subscribed to while the component is enabled.
 */
#include "game/daycycle/DailyStatisticsManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/daycycle/DayEndPanelHandler.h"
#include "game/daycycle/TimeManager.h"

namespace game {

void DailyStatisticsManager::Initialize(GameManager* gameManager) {
  // Must run first: it sets currentDay from the settings and totalBalance to 0, and both would
  // otherwise overwrite the values taken from the game manager below.
  LoadData();
  _gameManager = gameManager;
  if (gameManager) {
    totalBalance = gameManager->TotalMoney();
    if (const TimeManager* clock = gameManager->TimeManager()) currentDay = clock->GetDayCount();
  }
  totalProfit = totalIncome - totalSpending;
  isProfitable = totalProfit > 0.0f;
  eng::Log::Debug("DailyStatisticsManager initialised.");
}

game::DayEndPanelHandler* DailyStatisticsManager::DayEndPanelHandler() const { return dayEndPanelHandler.get(); }

void DailyStatisticsManager::LoadData() {
  auto& s = engine().settings();
  totalCustomer = s.GetInt(TotalCustomerKey, 0);
  currentDay = s.GetInt(CurrentDayKey, 1);
  totalSpending = s.GetFloat(TotalSpendingKey, 0.0f);
  totalIncome = s.GetFloat(TotalIncomeKey, 0.0f);
  // The fallbacks are the day's figures read just above, so those reads have to come first. With
  // 12 stored under TotalCustomerKey and no running key, the running count starts at 12.
  runningCustomers = s.GetInt(RunningCustomersKey, totalCustomer);
  runningSpending = s.GetFloat(RunningSpendingKey, totalSpending);
  runningIncome = s.GetFloat(RunningIncomeKey, totalIncome);
  totalProfit = 0.0f;
  totalBalance = 0.0f;
  bounus = 0.0f;
  isProfitable = false;
}

void DailyStatisticsManager::CalculateAllStatistics() {
  totalProfit = totalIncome - totalSpending;
  if (GameManager* gm = _gameManager.get()) totalBalance = gm->TotalMoney();
  // Breaking even does not count as profitable: income 100 and spending 100 give a profit of 0 and
  // false.
  isProfitable = totalProfit > 0.0f;
  SaveData();
}

void DailyStatisticsManager::AddIncome(float value) {
  totalIncome += value;
  runningIncome += value;
  CalculateAllStatistics();
}

void DailyStatisticsManager::AddSpending(float value) {
  totalSpending += value;
  runningSpending += value;
  CalculateAllStatistics();
}

void DailyStatisticsManager::AddCustomerValues() {
  ++totalCustomer;
  ++runningCustomers;
}

void DailyStatisticsManager::SaveData() {
  auto& s = engine().settings();
  s.SetInt(TotalCustomerKey, totalCustomer);
  s.SetFloat(TotalSpendingKey, totalSpending);
  s.SetFloat(TotalIncomeKey, totalIncome);
  s.SetInt(CurrentDayKey, currentDay);
  s.SetInt(RunningCustomersKey, runningCustomers);
  s.SetFloat(RunningSpendingKey, runningSpending);
  s.SetFloat(RunningIncomeKey, runningIncome);
  s.Flush();
}

void DailyStatisticsManager::ResetAllData() {
  isProfitable = false;
  totalIncome = 0.0f;
  totalProfit = 0.0f;
  totalCustomer = 0;
  totalSpending = 0.0f;
}

void DailyStatisticsManager::StartDay(int32_t day) {
  // The reset comes before the calculation, which saves, so the zeros and the new day number are
  // stored together. Anything that still needs the finished day's figures has to read them before
  // this call.
  ResetAllData();
  currentDay = day;
  CalculateAllStatistics();
}

eng::Json DailyStatisticsManager::DumpState() const {
  return eng::Json{{"day", currentDay},
                   {"customers", totalCustomer},
                   {"income", totalIncome},
                   {"spending", totalSpending},
                   {"profit", totalProfit},
                   {"profitable", isProfitable},
                   {"balance", totalBalance},
                   {"bonus", bounus},
                   {"totals", eng::Json{{"customers", runningCustomers},
                                        {"income", runningIncome},
                                        {"spending", runningSpending},
                                        {"profit", RunningProfit()}}}};
}

void DailyStatisticsManager::OnEnable() {
  EventManager::OnCustomerAdded.Add(this, &DailyStatisticsManager::AddCustomerValues);
}

void DailyStatisticsManager::OnDisable() {
  EventManager::OnCustomerAdded.Remove(this, &DailyStatisticsManager::AddCustomerValues);
}

game::DailyStatisticsManager* GameManager::DailyStatisticsManager() const { return dailyStatisticsManager.get(); }

}  // namespace game
