/*
 * Creates, reuses and places the customers, and keeps the first checkout line together with its
 * saved form. Update counts down to the next spawn, which takes a customer from the pool or clones
 * a template and sends it along one street. The records in customerData run parallel to the line,
 * so record i must describe the customer at place i; joining, leaving and paying therefore change
 * both. Initialize has to run first: it loads the saved line, and until it is done no timed spawn
 * and no save takes place.
 */
#include "game/customers/CustomerManager.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/SafeJsonFile.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManage.h"
#include "game/core/KillPoint.h"
#include "game/customers/Customer.h"
#include "game/world/ObjectsSpawnManager.h"

namespace game {

game::CustomerManager* GameManager::CustomerManager() const { return customerManager.get(); }

void GameManager::AssignCurrentCashCounter(game::CashCounterHandler* counter) {
  cashCounterHandler = counter;
  if (auto* customers = CustomerManager()) customers->AssignCashCounter(counter);
}

namespace {

const std::vector<glm::vec3>& PathOf(const eng::Ref<eng::WayPoint>& ref) {
  // One shared empty path lets a reference be returned even when the way point is gone; callers
  // then see a path with no points.
  static const std::vector<glm::vec3> none;
  const eng::WayPoint* w = ref.get();
  return w ? w->path : none;
}

template <class T>
const T* At(const std::vector<T>& list, size_t i) {
  // Null stands for an index past the end, so asking for a line that is not set up is no error.
  return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

// Null when there is no line at this index or its object is gone, so callers test the result
// before use.
QueueSystem* CustomerManager::Queue(size_t index) const {
  const auto* ref = At(customerStalls.customersQueue, index);
  return ref ? ref->get() : nullptr;
}

std::string CustomerManager::SavePath() const { return engine().dataFolder().PathOf(SaveFileName); }

void CustomerManager::Initialize() {
  GameManager* gm = GameManager::instance.get();
  _shopManager = gm ? gm->ShopManager() : nullptr;
  allowToEnterInShop = true;
  auto& settings = engine().settings();
  if (!settings.HasKey(FirstTimeKey)) {
    // The key is written before the leftover file is dealt with, so later starts skip this whole
    // branch.
    settings.SetInt(FirstTimeKey, 1);
    settings.Flush();
    // A leftover line belongs to no one only when the shop itself is new; a
    // store that lost its keys beside a saved world keeps the line too.
    const ObjectsSpawnManager* world = gm ? gm->ObjectsSpawnManager() : nullptr;
    if (!world || world->StartedNewGame())
      DeleteSaveFile();
    else
      eng::Log::Warning("The customers' first-run flag was missing beside a saved shop: the saved checkout queue is kept.");
  }
  // Loading comes after a possible delete, so a new shop starts with an empty line, and before
  // _initialized is set, so that no save can overwrite the file while it is still unread.
  LoadGame();
  _initialized = true;
  eng::Log::Debug("CustomerManager initialised.");
}

// ---------------------------------------------------------------- spawning

void CustomerManager::Update() {
  if (!_initialized) return;
  _time -= engine().time().deltaTime;
  if (_time > 0.0f) return;
  // The delay used here was drawn at the previous spawn. SpawnCustomer draws a new one, which
  // counts from the spawn after this; if it returns early, the old delay is used again.
  _time = customerSpawnDelay;
  SpawnCustomer();
}

// Counts a customer from the moment it enters until it has paid. Those still coming along the
// street or already walking out do not count, nor do switched-off ones waiting in the pool.
bool CustomerManager::AnyCustomerInShop() const {
  for (const auto& ref : _allCustomers) {
    const Customer* c = ref.get();
    if (!c || !c->gameObject().activeInHierarchy()) continue;
    switch (c->currentState) {
      case CustomerState::EnterIntoShop:
      case CustomerState::MoveToRack:
      case CustomerState::CollectItem:
      case CustomerState::MoveToCashCounter:
      case CustomerState::Wait:
      case CustomerState::GiveCash: return true;
      default: break;
    }
  }
  return false;
}

Customer* CustomerManager::MakeCustomer(const Customer& original) {
  eng::GameObject* parent = customerParent.get();
  eng::GameObject& copy = scene().Instantiate(original.gameObject(), parent ? &parent->transform() : nullptr);
  // The number serves both as the name's suffix and as the input to the look, so restored and
  // spawned customers draw from the same count. A customer taken from the pool does not pass
  // through here and gets no new number.
  const int32_t number = _madeCount++;
  copy.SetName(original.gameObject().name() + "#" + std::to_string(number));
  Customer* made = copy.GetComponent<Customer>();
  if (!made) return nullptr;
  made->Wear(palettes.Choose(engine().seed(), number, made->HairStyleNames()), palettes);
  _allCustomers.emplace_back(made);
  return made;
}

Customer* CustomerManager::SpawnCustomer(int chosenStreet) {
  // One street index is used for all four lists, so each path list must be at least as long as
  // spawnPoints: 3 spawn points with 2 coming paths spawn nobody.
  if (spawnPoints.empty() || comingPoints.size() < spawnPoints.size() ||
      enterIntoShopPoints.size() < spawnPoints.size() || goingBackFromShop.size() < spawnPoints.size()) {
    eng::Log::Warning("The streets are not set up; no customer is spawned.");
    return nullptr;
  }
  eng::Random& random = engine().random();
  Customer* c = nullptr;
  // Takes the customer returned last. Entries whose object no longer exists are thrown away until
  // a live one is found or the pool is empty.
  while (!c && !_customers.empty()) {
    c = _customers.back().get();
    _customers.pop_back();
  }
  if (!c) {
    if (customer.empty()) return nullptr;
    const Customer* original = customer[static_cast<size_t>(random.Range(0, static_cast<int>(customer.size())))].get();
    if (!original) return nullptr;
    c = MakeCustomer(*original);
    if (!c) return nullptr;
  }
  c->Initialize(moveSpeed, yOfCustomers, maxRangOfItemsPick, this);
  // A negative or too large chosenStreet means a random street. With 3 streets, 2 is taken as
  // given, while -1 and 3 are drawn.
  size_t street = chosenStreet >= 0 && static_cast<size_t>(chosenStreet) < spawnPoints.size()
                      ? static_cast<size_t>(chosenStreet)
                      : static_cast<size_t>(random.Range(0, static_cast<int>(spawnPoints.size())));
  if (eng::GameObject* spawn = spawnPoints[street].get()) c->transform().SetPosition(spawn->transform().position());
  customerSpawnDelay = random.Range(MinSpawnDelay, MaxSpawnDelay);
  c->AssignPath(PathOf(comingPoints[street]), PathOf(goingBackFromShop[street]), PathOf(enterIntoShopPoints[street]),
                PathOf(cashCounterPoints));
  return c;
}

// The pool does not check for duplicates, so a customer must be added once per return; listed
// twice, it could be handed out again while still walking.
void CustomerManager::AddCustomer(Customer* c) {
  if (c) _customers.emplace_back(c);
}

void CustomerManager::EnterInShop() {
  allowToEnterInShop = false;
  // The manager is passed as a parameter and not captured: a coroutine keeps its parameters in its
  // own frame, while the lambda's captures would be gone once this call ends and the routine
  // resumes after the wait.
  eng::StartRoutine(*this, [](CustomerManager* self) -> eng::Routine {
    co_await eng::Wait(static_cast<float>(self->delayTimerToEnterInShop));
    self->allowToEnterInShop = true;
  }(this));
}

// ---------------------------------------------------------------- the line

bool CustomerManager::IsStackFull() const {
  // A missing line counts as full, so callers that ask first never try to join it.
  QueueSystem* queue = Queue(0);
  return !queue || static_cast<int32_t>(queue->size()) >= maxCustomersInRow;
}

// Does nothing when the line is full or missing and does not report it, so a caller that must know
// has to check IsStackFull beforehand.
void CustomerManager::AddInQueue(Customer* currentCustomer, size_t index) {
  QueueSystem* queue = Queue(index);
  if (queue && static_cast<int32_t>(queue->size()) < maxCustomersInRow) queue->AddToQueue(currentCustomer);
}

void CustomerManager::RemoveFromQueue(size_t queueIndex) {
  if (QueueSystem* queue = Queue(queueIndex)) queue->RemoveFromQueue();
}

void CustomerManager::CustomerInQueue(const std::string& customerName, const std::vector<ItemData>& items) {
  customerData.push_back({customerName, items});
}

bool CustomerManager::JoinQueue(Customer* currentCustomer) {
  QueueSystem* queue = Queue(0);
  // Tested before the record is written, because AddInQueue would refuse silently and leave a
  // record with no customer behind it, shifting the match for those who join later.
  if (!queue || IsStackFull() || !currentCustomer) return false;
  // The record first: the place given while joining may already be read.
  CustomerInQueue(currentCustomer->CustomerName(), {});
  AddInQueue(currentCustomer, 0);
  return true;
}

// Fills in the record that JoinQueue wrote with no items. It is found by the customer's present
// place, since places change as others leave; a customer not in the line changes nothing.
void CustomerManager::SetQueuedItems(const Customer* currentCustomer, const std::vector<ItemData>& items) {
  QueueSystem* queue = Queue(0);
  int at = queue ? queue->IndexOf(currentCustomer) : -1;
  if (at >= 0 && static_cast<size_t>(at) < customerData.size())
    customerData[static_cast<size_t>(at)].listOfItemsCustomerHave = items;
}

void CustomerManager::LeaveQueue(const Customer* currentCustomer) {
  QueueSystem* queue = Queue(0);
  // The place is looked up while the customer is still in the line, as it also names the record to
  // erase. With A, B, C in line and B leaving, at is 1, so record 1 goes and C's record moves to 1
  // as C does.
  int at = queue ? queue->IndexOf(currentCustomer) : -1;
  if (at < 0) return;
  if (static_cast<size_t>(at) < customerData.size()) customerData.erase(customerData.begin() + at);
  queue->RemoveFromQueue(currentCustomer);
}

// Falls back to the first street's way back when no exit path is set, and to an empty path when
// there are no streets either.
std::vector<glm::vec3> CustomerManager::ShopExitPath() const {
  if (shopExitPoints.get()) return PathOf(shopExitPoints);
  if (!goingBackFromShop.empty()) return PathOf(goingBackFromShop.front());
  return {};
}

void CustomerManager::ReAssignGoingBackPath(Customer* currentCustomer) {
  if (currentCustomer) currentCustomer->AssignExitPath(ShopExitPath());
}

void CustomerManager::PlayGivingCashAnimation() {
  QueueSystem* queue = Queue(0);
  if (Customer* front = queue ? queue->Front() : nullptr) front->PlayGivingCashAnimation();
}

size_t CustomerManager::FrontCustomerItemCount() const {
  const QueueSystem* queue = Queue(0);
  const Customer* front = queue ? queue->Front() : nullptr;
  return front ? front->allItemsCustomerHave.size() : 0;
}

void CustomerManager::PlayAnimationAfterReceivingChange(const std::string& currentSituation) {
  QueueSystem* queue = Queue(0);
  if (Customer* front = queue ? queue->Front() : nullptr) front->PlayAnimationAccordingToSituation(currentSituation);
}

std::string CustomerManager::FrontCustomerName() const {
  QueueSystem* queue = const_cast<CustomerManager*>(this)->Queue(0);
  const Customer* front = queue ? queue->Front() : nullptr;
  return front ? front->CustomerName() : std::string();
}

void CustomerManager::MoveOutCurrentCustomer() {
  QueueSystem* queue = Queue(0);
  Customer* front = queue ? queue->Front() : nullptr;
  if (!front) return;
  front->OutFromStore();
  // The paying customer is the front one, so its record is the first.
  if (!customerData.empty()) customerData.erase(customerData.begin());
}

// ---------------------------------------------------------------- the save file

void CustomerManager::LoadGame() {
  eng::SafeJsonFile file(SavePath());
  // The check uses the same reader as the code below, so once the result counts as loaded, state
  // holds a value and can be used without another test.
  auto result = file.Load("The saved checkout queue does not read; the line starts empty.",
                          [](const eng::Json& json) { return CounterQueueState::FromJson(json).has_value(); });
  if (result.source == eng::SafeJsonFile::Source::Missing) {
    eng::Log::Info("No save file found, starting a new game.");
    return;
  }
  if (!result.loaded()) return;
  auto state = CounterQueueState::FromJson(result.json);
  const std::vector<glm::vec3>& counter = PathOf(cashCounterPoints);
  eng::Random& random = engine().random();
  // Records are read front first and customers join in that order, which rebuilds the same line.
  for (const CustomerData& record : state->customerInQueue) {
    const Customer* original = nullptr;
    for (const auto& ref : customer)
      if (const Customer* t = ref.get(); t && t->CustomerName() == record.customerName) {
        original = t;
        break;
      }
    // A dropped record is not copied to customerData either, so it is gone from the next save and
    // the places still match.
    if (!original) {
      eng::Log::Warning("A saved customer names no customer template (" + record.customerName + "); it is dropped.");
      continue;
    }
    if (IsStackFull()) {
      eng::Log::Warning("The saved checkout queue holds more customers than the line; the rest are dropped.");
      break;
    }
    Customer* c = MakeCustomer(*original);
    if (!c) continue;
    // Added only once the customer exists, and just before it joins, so that record and place get
    // the same index.
    customerData.push_back(record);
    c->Initialize(moveSpeed, yOfCustomers, maxRangOfItemsPick, this);
    // _currentIndex moves on only for restored customers, so a dropped record leaves no gap: if
    // the second of three is dropped, the third stands at the second's point. Height comes from
    // yOfCustomers, not from the path. With more customers than points, the rest keep the position
    // they were cloned with.
    if (static_cast<size_t>(_currentIndex) < counter.size()) {
      glm::vec3 at = counter[static_cast<size_t>(_currentIndex)];
      c->transform().SetPosition({at.x, yOfCustomers, at.z});
    }
    customerSpawnDelay = random.Range(MinSpawnDelay, MaxSpawnDelay);
    // Joining comes before AssignExitPath, because the customer settles there at the place the
    // line has given it.
    AddInQueue(c, 0);
    c->AssignExitPath(ShopExitPath(), counter, record.listOfItemsCustomerHave);
    ++_currentIndex;
  }
}

void CustomerManager::SaveGame() {
  // Before start-up the line is not loaded: writing it would lose the saved one.
  if (!_initialized) return;
  CounterQueueState state;
  // The records are saved as they stand, without asking the customers, so an item choice is in the
  // file only after SetQueuedItems has stored it.
  state.customerInQueue = customerData;
  eng::SafeJsonFile(SavePath()).Save(state.ToJson());
  KillPoint("save-queue");
}

void CustomerManager::DeleteSaveFile() {
  // Named apart from the world file's messages, which use the same words; a
  // first start with no leftover file is normal, so it is no warning.
  eng::SafeJsonFile file(SavePath());
  if (!eng::Files::Exists(file.path())) {
    eng::Log::Info("No queue save file found to delete.");
    return;
  }
  if (file.Remove()) eng::Log::Info("Queue save file deleted.");
}

// Mobile systems may end a paused app without a quit call, so pausing and losing focus save as
// well as quitting.
void CustomerManager::OnApplicationPause(bool paused) {
  if (paused) SaveGame();
}

void CustomerManager::OnApplicationFocus(bool focused) {
  if (!focused) SaveGame();
}

void CustomerManager::OnApplicationQuit() { SaveGame(); }

// ---------------------------------------------------------------- the dump

eng::Json CustomerManager::DumpState() const {
  eng::Json queue = eng::Json::array();
  // The array follows the line's order while "place" is the customer's own index, so a mismatch
  // between them shows in the dump.
  if (QueueSystem* line = Queue(0))
    for (size_t i = 0; i < line->customers.size(); ++i) {
      const Customer* c = line->customers[i].get();
      if (!c) continue;
      eng::Json items = eng::Json::array();
      for (const auto& ref : c->allItemsCustomerHave)
        if (const ItemManage* item = ref.get())
          items.push_back(eng::Json{{"itemName", item->ItemName()}, {"itemPrice", item->ItemPrice()}});
      queue.push_back(eng::Json{{"name", c->gameObject().name()},
                                {"template", c->CustomerName()},
                                {"place", c->TargetIndex()},
                                {"state", CustomerStateName(c->currentState)},
                                {"items", items}});
    }
  eng::Json active = eng::Json::array();
  for (const auto& ref : _allCustomers) {
    const Customer* c = ref.get();
    // Customers in the line appear here too, this time with look and position in place of items;
    // pooled ones are switched off and show only in the pool's count.
    if (!c || !c->gameObject().activeInHierarchy()) continue;
    glm::vec3 p = c->transform().position();
    active.push_back(eng::Json{{"name", c->gameObject().name()},
                               {"template", c->CustomerName()},
                               {"state", CustomerStateName(c->currentState)},
                               {"look", c->Look().ToJson()},
                               {"position", eng::Json{{"x", p.x}, {"y", p.y}, {"z", p.z}}}});
  }
  return eng::Json{{"queue", queue}, {"active", active}, {"pool", _customers.size()}, {"gate", allowToEnterInShop}};
}

}  // namespace game
