/*
 * Keeps the two balances in memory, shows them on the currency display and moves them to and from
 * the settings store. Initialize loads them before it runs the steps added through AddStartupStep,
 * so those steps already work with the stored balances. Money changes are also reported to the
 * day's statistics; power changes are not.
 */
#include "game/core/GameManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/CurrencyHandler.h"
#include "game/core/ILedger.h"
#include "game/core/IMoneyLedger.h"
#include "game/core/InitializationManager.h"
#include "game/core/KillPoint.h"
#include "game/core/RefAs.h"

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
  // Registration belongs in Awake because the registry runs its list once from its own Start; an
  // object registered after that run would not be initialised by it.
  if (InitializationManager* registry = InitializationManager::Instance(scene())) registry->Register(this);
}

void GameManager::Start() { engine().time().targetFrameRate = TargetFrameRate; }

void GameManager::OnDestroy() {
  // Only the current instance clears the handle, so a manager destroyed after another has taken
  // over leaves the newer one in place.
  if (instance.get() == this) instance.Reset();
}

void GameManager::AddStartupStep(std::string what, std::string missing, std::function<bool(GameManager&)> run) {
  _startupSteps.push_back({std::move(what), std::move(missing), std::move(run)});
}

void GameManager::Initialize() {
  // 1. money and power
  Step(1, "money and power");
  InitializeData();
  // 2... the steps the scene wiring gave, in their order
  int number = 2;
  for (const StartupStep& step : _startupSteps) {
    Step(number++, step.what.c_str());
    // An empty function and a false result are treated alike: the reference is logged and the loop
    // goes on. Numbers advance regardless, so the step after a failed step 2 is still traced as 3.
    if (!step.run || !step.run(*this)) Missing(step.missing.c_str());
  }
}

void GameManager::ShowMoney() {
  // Without a UI manager or currency display only the text is skipped; the balance has already
  // changed.
  if (auto* ui = UiManager(); ui && ui->CurrencyHandler()) ui->CurrencyHandler()->UpdateCoinsText(totalMoney);
}

void GameManager::ShowPower() {
  if (auto* ui = UiManager(); ui && ui->CurrencyHandler()) ui->CurrencyHandler()->UpdatePowerText(extraPower);
}

ILedger* GameManager::Ledger() const { return RefAs<ILedger>(ledger); }

void GameManager::AddMoney(float currentMoney) {
  totalMoney += currentMoney;
  ShowMoney();
  if (auto* stats = RefAs<IMoneyLedger>(dailyStatisticsManager)) stats->AddIncome(currentMoney);
}

void GameManager::TakeOffMoney(float itemsTotalCostInCart) {
  // The test looks at the balance before the debit, not at the cost. With 5 in hand, a cost of 8
  // leaves -3 and counts 8 as spending; the next call turns -3 into 0 and counts nothing.
  if (totalMoney <= 0.0f) {
    totalMoney = 0.0f;
    ShowMoney();
    return;
  }
  totalMoney -= itemsTotalCostInCart;
  ShowMoney();
  if (auto* stats = RefAs<IMoneyLedger>(dailyStatisticsManager)) stats->AddSpending(itemsTotalCostInCart);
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

void GameManager::SaveData() {
  auto& s = engine().settings();
  s.SetFloat(TotalMoneyKey, totalMoney);
  s.SetFloat(ExtraPowerKey, extraPower);
  s.Flush();
  KillPoint("save-money");
}

void GameManager::LoadData() {
  auto& s = engine().settings();
  totalMoney = s.GetFloat(TotalMoneyKey, 0.0f);
  extraPower = s.GetFloat(ExtraPowerKey, 0.0f);
  // From here on pause and quit may write the balances back.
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
