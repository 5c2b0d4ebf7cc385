#include "game/core/GameManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/CurrencyHandler.h"
#include "game/core/InitializationManager.h"

namespace game {

namespace {
void Missing(const char* what) {
  eng::Log::Error(std::string("GameManager: ") + what + " is not set in the scene; its start-up step is skipped.");
}
// Traces the start-up order (debug level) so a maintainer can follow it.
void Step(int number, const char* what) {
  eng::Log::Debug("Start-up step " + std::to_string(number) + ": " + what);
}
}  // namespace

void GameManager::Awake() {
  instance = this;
  if (InitializationManager* registry = InitializationManager::Instance(scene())) registry->Register(this);
}

void GameManager::Start() { engine().time().targetFrameRate = TargetFrameRate; }

void GameManager::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void GameManager::Initialize() {
  // 1. money and power
  Step(1, "money and power");
  InitializeData();
  // 2. order catalogue and panel
  Step(2, "order catalogue");
  if (auto* ui = UiManager(); ui && ui->InventoryPanelManager())
    ui->InventoryPanelManager()->Initialize();
  else
    Missing("inventoryPanelManager");
  // 3. price book
  Step(3, "price book");
  if (auto* m = AllItemsPriceHandler()) m->LoadData(); else Missing("allItemsPriceHandler");
  // 4. tutorial
  Step(4, "tutorial");
  if (auto* m = TutorialManager()) m->Initialize(); else Missing("tutorialManager");
  // 5. missions, which read the tutorial's loaded step
  Step(5, "missions");
  if (auto* m = MissionManager()) m->Initialize(TutorialManager()); else Missing("missionManager");
  // 6. shop state and level
  Step(6, "shop state and level");
  if (auto* m = ShopManager()) m->Initialize(); else Missing("shopManager");
  // 7. pending deliveries
  Step(7, "delivery queue");
  if (auto* m = OrderManager()) m->Initialize(); else Missing("orderManager");
  // 8. the world: first-run shop (with its grant) or the saved world
  Step(8, "world");
  if (auto* m = ObjectsSpawnManager()) m->Initialize(); else Missing("objectsSpawnManager");
  // 9. customers and their saved queue
  Step(9, "customers");
  if (auto* m = CustomerManager()) m->Initialize(); else Missing("customerManager");
  // 10. sound
  Step(10, "sound");
  if (auto* m = soundController.get()) m->Initialize(); else Missing("soundController");
  // 11. look sensitivity
  Step(11, "look sensitivity");
  if (auto* m = sensitivityController.get()) m->Initialize(); else Missing("sensitivityController");
  // 12. game clock (may raise day start or day end)
  Step(12, "game clock");
  if (auto* m = TimeManager()) m->Initialize(); else Missing("timeManager");
  // 13. daily statistics
  Step(13, "daily statistics");
  if (auto* m = DailyStatisticsManager()) m->Initialize(this); else Missing("dailyStatisticsManager");
}

void GameManager::ShowMoney() {
  if (auto* ui = UiManager(); ui && ui->CurrencyHandler()) ui->CurrencyHandler()->UpdateCoinsText(totalMoney);
}

void GameManager::ShowPower() {
  if (auto* ui = UiManager(); ui && ui->CurrencyHandler()) ui->CurrencyHandler()->UpdatePowerText(extraPower);
}

void GameManager::AddMoney(float currentMoney) {
  totalMoney += currentMoney;
  ShowMoney();
  if (auto* stats = DailyStatisticsManager()) stats->AddIncome(currentMoney);
}

void GameManager::TakeOffMoney(float itemsTotalCostInCart) {
  if (totalMoney <= 0.0f) {
    totalMoney = 0.0f;
    ShowMoney();
    return;
  }
  totalMoney -= itemsTotalCostInCart;
  ShowMoney();
  if (auto* stats = DailyStatisticsManager()) stats->AddSpending(itemsTotalCostInCart);
}

void GameManager::AddPowerMoney(float currentPowerAmount) {
  extraPower += currentPowerAmount;
  ShowPower();
}

void GameManager::SubtractPower(float currentPowerAmount) {
  if (extraPower <= 0.0f) {
    extraPower = 0.0f;
    ShowPower();
    return;
  }
  extraPower -= currentPowerAmount;
  ShowPower();
}

void GameManager::AssignCurrentCashCounter(game::CashCounterHandler* counter) {
  cashCounterHandler = counter;
  if (auto* customers = CustomerManager()) customers->cashCounterHandler = counter;
}

void GameManager::SaveData() {
  auto& s = engine().settings();
  s.SetFloat(TotalMoneyKey, totalMoney);
  s.SetFloat(ExtraPowerKey, extraPower);
  s.Flush();
}

void GameManager::LoadData() {
  auto& s = engine().settings();
  totalMoney = s.GetFloat(TotalMoneyKey, 0.0f);
  extraPower = s.GetFloat(ExtraPowerKey, 0.0f);
  _dataLoaded = true;
}

void GameManager::InitializeData() {
  LoadData();
  ShowMoney();
  ShowPower();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused && _dataLoaded) SaveData();
}

void GameManager::OnApplicationQuit() {
  if (_dataLoaded) SaveData();
}

}  // namespace game
