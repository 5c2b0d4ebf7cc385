#pragma once
// GameManager: the running game's state holder. Owns the player's two
// balances, money ("TotalMoney") and power ("ExtraPower"), kept in memory and
// written to the settings store on pause and on quit; holds the references to
// every manager and initialises them in one fixed order when the scene starts.
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/audio/SensitivityController.h"
#include "game/audio/SoundController.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/core/IInitializable.h"
#include "game/core/PlayerManager.h"
#include "game/core/UiManager.h"
#include "game/customers/CustomerManager.h"
#include "game/daycycle/DailyStatisticsManager.h"
#include "game/daycycle/TimeManager.h"
#include "game/daycycle/TimeUIManager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/TutorialManager.h"
#include "game/ordering/OrderManager.h"
#include "game/pricing/AllItemsPriceHandler.h"
#include "game/progression/ShopManager.h"
#include "game/world/ObjectsSpawnManager.h"

namespace game {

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
  float totalMoney = 0.0f;
  float extraPower = 0.0f;

  game::OrderManager* OrderManager() const { return orderManager.get(); }
  game::PlayerManager* PlayerManager() const { return playerManager.get(); }
  game::UiManager* UiManager() const { return uiManager.get(); }
  game::ObjectsSpawnManager* ObjectsSpawnManager() const { return objectsSpawnManager.get(); }
  game::ShopManager* ShopManager() const { return shopManager.get(); }
  game::CashCounterHandler* CashCounterHandler() const { return cashCounterHandler.get(); }
  game::CustomerManager* CustomerManager() const { return customerManager.get(); }
  game::MissionManager* MissionManager() const { return missionManager.get(); }
  game::TimeUIManager* TimeUIManager() const { return timeUIManager.get(); }
  game::TimeManager* TimeManager() const { return timeManager.get(); }
  game::TutorialManager* TutorialManager() const { return tutorialManager.get(); }
  game::DailyStatisticsManager* DailyStatisticsManager() const { return dailyStatisticsManager.get(); }
  game::AllItemsPriceHandler* AllItemsPriceHandler() const { return allItemsPriceHandler.get(); }
  float TotalMoney() const { return totalMoney; }
  float ExtraPower() const { return extraPower; }

  // The thirteen start-up steps, in their fixed order.
  void Initialize() override;

  // Credits money (no rounding, no upper bound) and counts it as income.
  void AddMoney(float currentMoney);
  // Debits money and counts it as spending; at a balance of 0 or less the
  // balance becomes 0 and nothing is debited or counted. Never refuses.
  void TakeOffMoney(float itemsTotalCostInCart);
  void AddPowerMoney(float currentPowerAmount);
  // Debits power; at 0 or less the balance becomes 0 instead. Never refuses.
  void SubtractPower(float currentPowerAmount);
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
};

}  // namespace game
