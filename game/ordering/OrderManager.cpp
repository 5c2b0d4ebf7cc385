/*
 * Delivers paid orders box by box on a countdown and keeps the remaining queue across sessions.
 * PlaceOrder appends to the queue and starts the ProcessOrders routine if none is running; the
 * routine waits, has DeliverHeadBox spawn a box, and ends when the queue is empty. The flag
 * _isSpawning keeps a single routine at work and tells the tab whether it may hide. Initialize has
 * to run first, since it restores the queue and only then allows saving. No order in the queue may
 * be empty, because the routine moves on only by delivering boxes.
 */
#include "game/ordering/OrderManager.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/audio/SoundController.h"
#include "game/core/Enums.h"
#include "game/core/GameManager.h"
#include "game/ordering/InventoryPanelManager.h"
#include "game/ordering/UiSlide.h"
#include "game/world/ObjectsSpawnManager.h"

namespace game {

game::OrderManager* GameManager::OrderManager() const { return orderManager.get(); }


void OrderManager::Initialize() {
  _gameManager = GameManager::instance;
  if (GameManager* gm = _gameManager.get()) _objectsSpawnManager = gm->ObjectsSpawnManager();
  // Written as a negated test so that NaN is caught too. The interval must be above zero because
  // LoadOrders divides by it.
  if (!(std::isfinite(spawnInterval) && spawnInterval > 0.0f)) {
    eng::Log::Warning("OrderManager: the delivery interval must be above zero; 30 s is used.");
    spawnInterval = DefaultSpawnInterval;
  }
  // The tab starts hidden at its start place.
  if (eng::GameObject* tab = timerObject.get()) {
    SlideTabTo(timerTabStartPoint, 0.0f);
    tab->SetActive(false);
  }
  LoadOrders();
  // Set only after loading, since SaveOrders does nothing until then.
  _loaded = true;
  if (!_isSpawning && !_orderQueue.empty()) {
    // Makes the first order use the restored countdown instead of a full wait for its boxes.
    _isFromStart = true;
    StartDelivery();
  }
}

// ---------------------------------------------------------------- saving

void OrderManager::SaveOrders() {
  // A queue that was never read is not the player's: it never replaces the saved one.
  if (!_loaded) return;
  OrderQueueData data;
  data.orders.assign(_orderQueue.begin(), _orderQueue.end());
  data.timeLeft = timeLeft;
  // Stored with the countdown so that LoadOrders can subtract the time that passed between
  // sessions.
  data.lastSaveTime = eng::FormatClockText(engine().clock().Now());
  eng::SettingsStore& settings = engine().settings();
  settings.SetString(OrderQueueKey, eng::DumpJson(data.ToJson()));
  settings.Flush();
}

void OrderManager::LoadOrders() {
  eng::SettingsStore& settings = engine().settings();
  // Set first, so each early return below leaves a countdown of one full interval.
  timeLeft = spawnInterval;
  if (!settings.HasKey(OrderQueueKey)) return;
  auto parsed = eng::ParseJson(settings.GetString(OrderQueueKey));
  if (!parsed) {
    eng::Log::Warning("OrderManager: the saved delivery queue is not JSON; no order is resumed.");
    return;
  }
  auto data = OrderQueueData::FromJson(*parsed);
  if (!data) {
    eng::Log::Warning("OrderManager: the saved delivery queue does not read as orders; no order is resumed.");
    return;
  }
  for (OrderData& order : data->orders)
    if (!order.items.empty()) _orderQueue.push_back(std::move(order));
  eng::Clock::TimePoint saved;
  if (!eng::ParseClockText(data->lastSaveTime, saved)) {
    eng::Log::Warning("OrderManager: the delivery queue's save time '" + data->lastSaveTime +
                      "' does not read; the next box waits one full interval.");
    return;
  }
  // Time away only moves the countdown on; no boxes are delivered for it, and the queue stays as
  // saved.
  double elapsed = std::chrono::duration<double>(engine().clock().Now() - saved).count();
  double left = static_cast<double>(data->timeLeft) - elapsed;
  if (!(left > 0.0)) {
    // Back on the interval grid: above zero and at most one interval.
    double interval = spawnInterval;
    // With 20 s left, 95 s away and an interval of 30, left is -75; floor(2.5) + 1 = 3 intervals
    // bring it to 15. At exactly -30 the result is a full 30, not zero.
    left += (std::floor(-left / interval) + 1.0) * interval;
  }
  timeLeft = static_cast<float>(left);
}

void OrderManager::OnApplicationQuit() { SaveOrders(); }

// ---------------------------------------------------------------- ordering

void OrderManager::PlaceOrder(const InventoryPanelManager& panel) {
  OrderData order;
  for (const auto& ref : panel.AllItemsInList())
    if (const CartItemHandler* row = ref.get())
      for (int32_t i = 0; i < row->ItemCount(); ++i) order.items.push_back(row->ItemProperties());
  PlaceOrder(std::move(order));
}

void OrderManager::PlaceOrder(OrderData order) {
  // Keeps empty orders out of the queue, as LoadOrders does. The order is saved at once, before
  // any of its boxes arrives.
  if (!order.items.empty()) {
    _orderQueue.push_back(std::move(order));
    SaveOrders();
  }
  // A running routine needs no restart: its loop checks the queue again after each order and finds
  // the new one.
  if (!_isSpawning) StartDelivery();
}

// Ends the current wait: when the routine resumes on the next frame, its loop condition fails and
// the box is delivered.
void OrderManager::SetTimerToZero() {
  _spawnTimer = 0.0f;
  timeLeft = 0.0f;
}

void OrderManager::StartDelivery() { eng::StartRoutine(*this, ProcessOrders()); }

eng::Routine OrderManager::ProcessOrders() {
  _isSpawning = true;
  while (!_orderQueue.empty()) {
    // Taken before the loop, because DeliverHeadBox shrinks the order and finally removes it from
    // the queue.
    const size_t boxes = _orderQueue.front().items.size();
    // The first box waits for the whole order's share, later ones for a single interval. Three
    // boxes at 30 s arrive after 90, 30 and 30 s.
    _spawnTimer = _isFromStart ? timeLeft : spawnInterval * static_cast<float>(boxes);
    if (_spawnTimer > 0.0f) MoveToTarget();
    for (size_t box = 0; box < boxes; ++box) {
      while (_spawnTimer > 0.0f) {
        if (skipTimer) {
          // Used up by the box it skips, so the next box waits its normal time.
          skipTimer = false;
          break;
        }
        _spawnTimer -= engine().time().deltaTime;
        timeLeft = _spawnTimer;
        UpdateTimerUI(_spawnTimer);
        co_await eng::NextFrame();
      }
      DeliverHeadBox();
      _spawnTimer = spawnInterval;
    }
    // Only the first order after a load resumes a saved countdown; the ones after it start with
    // their full wait.
    _isFromStart = false;
  }
  // Cleared before MoveToStart is started, since that routine leaves the tab in place while this
  // flag is set.
  _isSpawning = false;
  UpdateTimerUI(0.0f);
  eng::StartRoutine(*this, MoveToStart());
}

void OrderManager::DeliverHeadBox() {
  if (_orderQueue.empty() || _orderQueue.front().items.empty()) return;
  OrderData& head = _orderQueue.front();
  // Copied, not referenced, because the erase below destroys the entry in the queue.
  ItemProperties record = head.items.front();
  head.items.erase(head.items.begin());
  const bool lastOfOrder = head.items.empty();
  if (lastOfOrder) _orderQueue.pop_front();

  // The box has already left the queue here, so a record with an unknown type is logged and
  // dropped and cannot block those behind it.
  auto type = ParseAllItemTypes(record.itemType);
  if (!type) {
    eng::Log::Error("Invalid string. Cannot convert to enum.");
  } else {
    _currentItemProperties = record.Clone();
    ObjectsSpawnManager* world = _objectsSpawnManager.get();
    eng::GameObject* point = spawnPoint.get();
    if (!world || !point) {
      eng::Log::Error("OrderManager: no world or delivery point to deliver a box to.");
    } else {
      bool furniture = *type == AllItemTypes::Equipment || *type == AllItemTypes::Decorations;
      // The quaternion is given with w first, so this is the identity: the box appears unrotated
      // at the delivery point.
      world->SpawnBox(point->transform().position(), glm::quat(1, 0, 0, 0),
                      std::make_shared<ItemProperties>(_currentItemProperties), false, nullptr, furniture);
      // The box is in the world file before it leaves the saved queue.
      world->SaveGame();
      world->FinishSaving();
      GameManager* gm = _gameManager.get();
      if (SoundController* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound("OrderDelivered");
    }
  }
  // The saved countdown is the wait before the next box still to come: one
  // interval within an order, the next order's boxes x interval after its last.
  if (lastOfOrder && !_orderQueue.empty())
    timeLeft = spawnInterval * static_cast<float>(_orderQueue.front().items.size());
  else
    timeLeft = spawnInterval;
  SaveOrders();
}

// ---------------------------------------------------------------- the tab

void OrderManager::UpdateTimerUI(float t) {
  eng::Text* text = timerText.get();
  if (!text) return;
  // Rounds up, so 0.2 s still reads "1s" and "0s" appears only once the time has run out.
  int seconds = static_cast<int>(std::ceil(t));
  // The countdown calls this each frame, so the text is rewritten only when the whole second
  // changes. The test for an empty text lets the first value through even if it equals the stored
  // one.
  if (seconds == _shownSeconds && !text->text.empty()) return;
  _shownSeconds = seconds;
  text->SetText(std::to_string(seconds) + "s");
}

void OrderManager::SlideTabTo(glm::vec2 target, float seconds) {
  // The widgets are built at the shown place; _tabAt is where they stand now, relative to it.
  if (eng::GameObject* tab = timerObject.get()) SlideWidgets(*tab, _tabAt, target - timerTabTargetPoint, seconds);
}

// Runs at the start of each order with a wait. The tab is activated first, as an earlier
// MoveToStart may have hidden it.
void OrderManager::MoveToTarget() {
  if (eng::GameObject* tab = timerObject.get()) {
    tab->SetActive(true);
    SlideTabTo(timerTabTargetPoint, TabInSeconds);
  }
}

eng::Routine OrderManager::MoveToStart() {
  co_await eng::Wait(TabOutDelay);
  if (_isSpawning) co_return;  // a new order came in meanwhile: the tab stays
  eng::GameObject* tab = timerObject.get();
  if (!tab) co_return;
  SlideTabTo(timerTabStartPoint, TabOutSeconds);
  co_await eng::Wait(TabOutSeconds);
  // Checked again because an order may arrive during the slide out; MoveToTarget has then brought
  // the tab back, and hiding it would cover a running countdown.
  if (!_isSpawning) tab->SetActive(false);
}

// ---------------------------------------------------------------- dump

eng::Json OrderManager::DumpState() const {
  eng::Json queue = eng::Json::array();
  for (const OrderData& order : _orderQueue) {
    eng::Json names = eng::Json::array();
    for (const ItemProperties& item : order.items) names.push_back(item.itemName);
    queue.push_back(names);
  }
  const eng::Text* text = timerText.get();
  return eng::Json{{"queue", queue},
                   {"timeLeft", timeLeft},
                   {"spawning", _isSpawning},
                   {"timerText", text ? eng::Json(text->text) : eng::Json(nullptr)}};
}

void OrderManager::RemapReferences(const eng::CloneMap& map) {
  map.Remap(spawnPoint);
  map.Remap(timerObject);
  map.Remap(timerText);
}

}  // namespace game
