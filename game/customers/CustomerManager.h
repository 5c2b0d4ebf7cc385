#pragma once
// CustomerManager: the street and the checkout line. On a timer it puts a
// customer on one of the streets (reusing a switched-off one from its pool,
// last in first out); it holds the checkout line, closes the shop entrance
// for a few seconds after each customer who comes in, and keeps one save
// record per queued customer with the items it chose, in line order.
//
// Owns "QueueState.json" in the data folder (a CounterQueueState), written
// atomically (eng::SafeJsonFile, with its backup) at quit, at pause and when
// focus is lost, and read once at start: the same customers stand in line on
// counter points 0, 1, 2, ... with the same items. A file that does not parse
// is logged and kept aside as ".corrupt" and the line starts empty. The first
// run (no "isFirstTimeCustomer" key) of a new shop deletes any leftover file;
// a missing key beside a saved world keeps it.
//
// Invariant: record i of customerData belongs to the customer at place i.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/WayPoint.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/core/ICheckoutCustomers.h"
#include "game/core/IShopCustomers.h"
#include "game/customers/CustomerData.h"
#include "game/customers/CustomerLook.h"
#include "game/customers/QueueSystem.h"

namespace game {

class Customer;
class ShopManager;

class CustomerManager : public eng::Component, public ICheckoutCustomers, public IShopCustomers {
 public:
  static constexpr const char* SaveFileName = "QueueState.json";
  static constexpr const char* FirstTimeKey = "isFirstTimeCustomer";
  static constexpr float MinSpawnDelay = 2.0f;
  static constexpr float MaxSpawnDelay = 5.0f;

  // Scene values.
  CustomerStall customerStalls;
  std::vector<eng::Ref<Customer>> customer;  // templates
  std::vector<CustomerData> customerData;
  eng::Ref<eng::WayPoint> cashCounterPoints;
  // Per street (parallel lists).
  std::vector<eng::Ref<eng::WayPoint>> comingPoints;
  std::vector<eng::Ref<eng::WayPoint>> enterIntoShopPoints;
  std::vector<eng::Ref<eng::WayPoint>> goingBackFromShop;
  std::vector<eng::Ref<eng::GameObject>> spawnPoints;
  // The way out for every customer who leaves from inside the shop; when
  // unset, entry 0 of goingBackFromShop is used.
  eng::Ref<eng::WayPoint> shopExitPoints;
  eng::Ref<eng::GameObject> customerParent;  // where customers are made (the scene root when unset)
  float customerSpawnDelay = 0.1f;
  float yOfCustomers = 0.0f;
  float moveSpeed = 1.4f;
  int32_t maxCustomersInRow = 8;
  int32_t maxRangOfItemsPick = 4;
  int32_t delayTimerToEnterInShop = 3;
  // What the customers wear: each one made is given a look of its own from these.
  CustomerPalettes palettes;
  // The active cash counter customers queue at (set by the counter).
  eng::Ref<game::CashCounterHandler> cashCounterHandler;

  bool AllowToEnterInShop() const { return allowToEnterInShop; }
  game::CashCounterHandler* CashCounterHandler() const { return cashCounterHandler.get(); }
  QueueSystem* Queue(size_t index = 0) const;
  // Every customer made, in order (switched-off ones included).
  const std::vector<eng::Ref<Customer>>& AllCustomers() const { return _allCustomers; }
  // Switched-off customers waiting for reuse.
  size_t PoolSize() const { return _customers.size(); }

  // Start-up step run by the game manager in its fixed order.
  void Initialize();
  bool IsStackFull() const;
  void AddInQueue(Customer* currentCustomer, size_t index);
  void RemoveFromQueue(size_t queueIndex);
  void CustomerInQueue(const std::string& customerName, const std::vector<ItemData>& currentItemDataList);
  // A customer at its shelf takes the next place and an (empty) save record;
  // false when the line is full.
  bool JoinQueue(Customer* currentCustomer);
  // The chosen items go into the customer's save record.
  void SetQueuedItems(const Customer* currentCustomer, const std::vector<ItemData>& items);
  // A customer gives up its place, wherever it stands, with its save record;
  // those behind it move up.
  void LeaveQueue(const Customer* currentCustomer);
  void ReAssignGoingBackPath(Customer* currentCustomer);
  void AddCustomer(Customer* c);
  void EnterInShop();
  void AssignCashCounter(game::CashCounterHandler* cashCounter) { cashCounterHandler = cashCounter; }
  void PlayGivingCashAnimation() override;
  size_t FrontCustomerItemCount() const override;
  void PlayAnimationAfterReceivingChange(const std::string& currentSituation) override;
  std::string FrontCustomerName() const override;
  bool AnyCustomerInShop() const override;
  void MoveOutCurrentCustomer();
  // Puts one customer on a street now (a random one for street < 0); the
  // spawn timer is not touched. Null when the streets are not set up.
  Customer* SpawnCustomer(int street = -1);
  void SaveGame();
  void DeleteSaveFile();

  // {"queue": [...], "active": [...], "pool": n, "gate": bool}; each active
  // customer shows its look (hair style, palette indices).
  eng::Json DumpState() const;

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  void LoadGame();
  Customer* MakeCustomer(const Customer& original);
  std::vector<glm::vec3> ShopExitPath() const;
  std::string SavePath() const;

  bool allowToEnterInShop = true;
  float _time = 0.0f;
  std::vector<eng::Ref<Customer>> _customers;     // the pool, top at the back
  std::vector<eng::Ref<Customer>> _allCustomers;  // every customer made, in order
  int32_t _currentIndex = 0;
  int32_t _madeCount = 0;
  bool _initialized = false;
  ShopManager* _shopManager = nullptr;
};

}  // namespace game
