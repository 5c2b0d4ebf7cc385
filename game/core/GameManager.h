#pragma once
// GameManager: the running game's state holder. Owns the player's two
// balances, money ("TotalMoney") and power ("ExtraPower"), kept in memory and
// written to the settings store on pause and on quit; holds the references to
// every manager and runs the start-up steps in one fixed order when the scene
// starts.
//
// The managers live in the subsystem folders above this one, so they are only
// declared here. Each typed accessor is defined next to its manager's class
// (e.g. OrderManager() in game/ordering/OrderManager.cpp): a caller includes
// the header of the manager it uses. The start-up steps are given by the scene
// wiring, which knows every manager.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/core/IInitializable.h"
#include "game/core/PlayerManager.h"
#include "game/core/UiManager.h"

namespace game {

class AllItemsPriceHandler;
class CashCounterHandler;
class CustomerManager;
class DailyStatisticsManager;
class ILedger;
class Ledger;
class MissionManager;
class ObjectsSpawnManager;
class OrderManager;
class SensitivityController;
class ShopManager;
class SoundController;
class TimeManager;
class TimeUIManager;
class TutorialManager;

class GameManager : public eng::Component, public IInitializable {
 public:
  static constexpr const char* TotalMoneyKey = "TotalMoney";
  static constexpr const char* ExtraPowerKey = "ExtraPower";
  static constexpr int TargetFrameRate = 120;

  // The live game manager (empty when there is none).
  static inline eng::Ref<GameManager> instance;

  // Set by the scene wiring; the game manager never creates them.
  eng::Ref<game::OrderManager> orderManager;
  eng::Ref<game::PlayerManager> playerManager;
  eng::Ref<game::UiManager> uiManager;
  eng::Ref<game::ObjectsSpawnManager> objectsSpawnManager;
  eng::Ref<game::ShopManager> shopManager;
  eng::Ref<game::CustomerManager> customerManager;
  eng::Ref<game::CashCounterHandler> cashCounterHandler;
  eng::Ref<game::TimeManager> timeManager;
  eng::Ref<game::SoundController> soundController;
  eng::Ref<game::TimeUIManager> timeUIManager;
  eng::Ref<game::MissionManager> missionManager;
  eng::Ref<game::TutorialManager> tutorialManager;
  eng::Ref<game::DailyStatisticsManager> dailyStatisticsManager;
  eng::Ref<game::AllItemsPriceHandler> allItemsPriceHandler;
  eng::Ref<game::SensitivityController> sensitivityController;
  eng::Ref<game::Ledger> ledger;  // sale-by-sale record (may be missing)
  float totalMoney = 0.0f;
  float extraPower = 0.0f;

  game::OrderManager* OrderManager() const;
  game::PlayerManager* PlayerManager() const { return playerManager.get(); }
  game::UiManager* UiManager() const { return uiManager.get(); }
  game::ObjectsSpawnManager* ObjectsSpawnManager() const;
  game::ShopManager* ShopManager() const;
  game::CashCounterHandler* CashCounterHandler() const;
  game::CustomerManager* CustomerManager() const;
  game::MissionManager* MissionManager() const;
  game::TimeUIManager* TimeUIManager() const;
  game::TimeManager* TimeManager() const;
  game::TutorialManager* TutorialManager() const;
  game::DailyStatisticsManager* DailyStatisticsManager() const;
  game::AllItemsPriceHandler* AllItemsPriceHandler() const;
  // Where sales and purchases are recorded; null without a ledger.
  ILedger* Ledger() const;
  float TotalMoney() const { return totalMoney; }
  float ExtraPower() const { return extraPower; }

  // One start-up step after the game manager's own first one (money and
  // power): what it starts, as traced; the reference named when its manager is
  // missing; and the call, which returns false when that manager is not set.
  struct StartupStep {
    std::string what;
    std::string missing;
    std::function<bool(GameManager&)> run;
  };
  // Appends a step; the scene wiring adds them in the fixed start-up order.
  void AddStartupStep(std::string what, std::string missing, std::function<bool(GameManager&)> run);
  const std::vector<StartupStep>& StartupSteps() const { return _startupSteps; }

  // Money and power first, then the added steps in their order. A step whose
  // manager is missing logs an error and is skipped.
  void Initialize() override;

  // Credits money (no rounding, no upper bound) and counts it as income.
  void AddMoney(float currentMoney);
  // Debits money and counts it as spending; at a balance of 0 or less the
  // balance becomes 0 and nothing is debited or counted. Never refuses.
  void TakeOffMoney(float itemsTotalCostInCart);
  void AddPowerMoney(float currentPowerAmount);
  // Debits power; at 0 or less the balance becomes 0 instead. Never refuses.
  void SubtractPower(float currentPowerAmount);
  // The cash counter in use, also for the customers' queue (defined with the
  // customer manager, which it updates).
  void AssignCurrentCashCounter(game::CashCounterHandler* counter);

  void SaveData();
  void LoadData();
  void InitializeData();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  bool WantsUpdate() const override { return false; }

 private:
  void ShowMoney();
  void ShowPower();
  // Until LoadData has run the balances are not the player's: pause and quit
  // then leave the stored ones alone (the scene is built a frame before it starts).
  bool _dataLoaded = false;
  std::vector<StartupStep> _startupSteps;
};

}  // namespace game
