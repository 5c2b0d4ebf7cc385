#include "game/daycycle/DailyStatisticsManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"

namespace game {

void DailyStatisticsManager::Initialize(GameManager* gameManager) {
  LoadData();
  _gameManager = gameManager;
  eng::Log::Debug("DailyStatisticsManager initialised.");
}

void DailyStatisticsManager::LoadData() {
  auto& s = engine().settings();
  totalCustomer = s.GetInt(TotalCustomerKey, 0);
  currentDay = s.GetInt(CurrentDayKey, 1);
  totalSpending = s.GetFloat(TotalSpendingKey, 0.0f);
  totalIncome = s.GetFloat(TotalIncomeKey, 0.0f);
  totalProfit = 0.0f;
  totalBalance = 0.0f;
  bounus = 0.0f;
  isProfitable = false;
}

void DailyStatisticsManager::CalculateAllStatistics() {
  totalProfit = totalIncome - totalSpending;
  if (GameManager* gm = _gameManager.get()) totalBalance = gm->TotalMoney();
  isProfitable = totalProfit > 0.0f;
  SaveData();
}

void DailyStatisticsManager::AddIncome(float value) {
  totalIncome += value;
  CalculateAllStatistics();
}

void DailyStatisticsManager::AddSpending(float value) {
  totalSpending += value;
  CalculateAllStatistics();
}

void DailyStatisticsManager::AddCustomerValues() { ++totalCustomer; }

void DailyStatisticsManager::SaveData() {
  auto& s = engine().settings();
  s.SetInt(TotalCustomerKey, totalCustomer);
  s.SetFloat(TotalSpendingKey, totalSpending);
  s.SetFloat(TotalIncomeKey, totalIncome);
  s.SetInt(CurrentDayKey, currentDay);
  s.Flush();
}

void DailyStatisticsManager::ResetAllData() {
  isProfitable = false;
  totalIncome = 0.0f;
  totalProfit = 0.0f;
  totalCustomer = 0;
  totalSpending = 0.0f;
}

void DailyStatisticsManager::OnEnable() {
  EventManager::OnCustomerAdded.Add(this, &DailyStatisticsManager::AddCustomerValues);
}

void DailyStatisticsManager::OnDisable() {
  EventManager::OnCustomerAdded.Remove(this, &DailyStatisticsManager::AddCustomerValues);
}

game::DailyStatisticsManager* GameManager::DailyStatisticsManager() const { return dailyStatisticsManager.get(); }

}  // namespace game
