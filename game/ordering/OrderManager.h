#pragma once
// OrderManager: the delivery queue. Paid orders wait first in, first out and
// arrive one box at a time at the delivery point: the first box of an order
// waits spawnInterval x the order's boxes, every further box one interval.
// A timer tab shows the countdown while boxes are to come.
//
// The queue is saved under "OrderQueueData" when an order joins it, after
// every box and at quit. A box leaves the saved queue as soon as it is
// delivered, and the world file is written at that moment too, so a restart
// (clean or not) neither delivers a box twice nor loses one. At start-up the
// time spent away shortens the current wait; a wait that ran out while away
// is put back on the interval grid (never below zero, at most one interval),
// so boxes are never delivered all at once on return.
#include <deque>
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "game/core/IDeliveryQueue.h"
#include "game/ordering/OrderData.h"

namespace game {

class GameManager;
class InventoryPanelManager;
class ObjectsSpawnManager;

class OrderManager : public eng::Component, public IDeliveryQueue {
 public:
  static constexpr const char* OrderQueueKey = "OrderQueueData";
  static constexpr float DefaultSpawnInterval = 30.0f;
  static constexpr float TabInSeconds = 0.15f;
  static constexpr float TabOutDelay = 0.1f;
  static constexpr float TabOutSeconds = 0.2f;

  eng::Ref<eng::GameObject> spawnPoint;   // where delivered boxes appear
  eng::Ref<eng::GameObject> timerObject;  // the timer tab: every widget under it slides together
  glm::vec2 timerTabStartPoint{0.0f};     // the tab's hidden place (reference pixels)
  glm::vec2 timerTabTargetPoint{0.0f};    // its shown place
  eng::Ref<eng::Text> timerText;          // optional
  float spawnInterval = DefaultSpawnInterval;  // seconds per box; must be above zero
  float timeLeft = 0.0f;                       // seconds to the next box, as saved
  // A request to end the current wait at once; it stays until a wait takes it.
  bool skipTimer = false;

  // Start-up step run by the game manager in its fixed order: loads the saved
  // queue and resumes its delivery.
  void Initialize();

  // Puts the order at the tail (an empty one adds none) and starts the
  // delivery when it is not running.
  void PlaceOrder(OrderData order);
  // Copies the cart, each row's record once per box, into a new order.
  void PlaceOrder(const InventoryPanelManager& panel);

  // The current wait ends at its next frame (pending until a wait takes it).
  void SkipCurrentTimer() { skipTimer = true; }
  void OnSkipButtonPressed() { skipTimer = true; }
  void SkipCurrentWait() override { skipTimer = true; }
  // A waiting box comes on the next frame.
  void SetTimerToZero();
  void SaveOrders();

  // Shows the ceiling of t followed by "s" (when there is a timer text).
  void UpdateTimerUI(float t);

  const std::deque<OrderData>& Orders() const { return _orderQueue; }
  bool IsSpawning() const { return _isSpawning; }
  // For the state dump: the queue's item names, the countdown and the timer text.
  eng::Json DumpState() const;

  void OnApplicationQuit() override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  void LoadOrders();
  eng::Routine ProcessOrders();
  void StartDelivery();
  // Delivers the head order's first box, drops it from the queue and writes
  // the world and the queue.
  void DeliverHeadBox();
  void MoveToTarget();
  eng::Routine MoveToStart();
  void SlideTabTo(glm::vec2 target, float seconds);

  std::deque<OrderData> _orderQueue;
  bool _isSpawning = false;
  bool _isFromStart = false;
  bool _loaded = false;  // the saved queue was read: only then may it be written
  float _spawnTimer = 0.0f;
  int _shownSeconds = -1;  // the whole seconds on the timer text, to write it only when it changes
  glm::vec2 _tabAt{0.0f};  // where the tab's widgets stand relative to their built place
  ItemProperties _currentItemProperties;
  eng::Ref<GameManager> _gameManager;
  eng::Ref<ObjectsSpawnManager> _objectsSpawnManager;
};

}  // namespace game
