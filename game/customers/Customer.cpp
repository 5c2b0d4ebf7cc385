/*
 * Runs a customer's whole visit as a state machine driven by arrivals. A walk starts by setting
 * currentState and calling WalkPath; the path mover then reports points to OnPointReached and the
 * end to OnPathEnd, which picks the next step from currentState. Picking, paying and leaving the
 * counter are pushed on by clip events from AnimatorController instead. _currentIndex changes its
 * meaning on the way: a path point while walking, an item while collecting. The object is reused:
 * a finished way out switches it off and gives it back to the manager, and Initialize prepares the
 * next visit.
 */
#include "game/customers/Customer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PathMover.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/audio/SoundController.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/checkout/PaymentPanelHandler.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManage.h"
#include "game/core/UiManager.h"
#include "game/customers/AnimatorController.h"
#include "game/customers/CustomerManager.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/missions/TutorialManager.h"
#include "game/progression/ShopManager.h"

namespace game {

namespace {

ShopManager* Shop() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->ShopManager() : nullptr;
}

// Angles are floats, so they are compared with a margin: 89.995 counts as 90.
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

glm::quat YawQuat(float degrees) { return eng::Transform::EulerToQuat({0.0f, degrees, 0.0f}); }

}  // namespace

const char* CustomerStateName(CustomerState state) {
  switch (state) {
    case CustomerState::Come: return "Come";
    case CustomerState::EnterIntoShop: return "EnterIntoShop";
    case CustomerState::MoveToRack: return "MoveToRack";
    case CustomerState::CollectItem: return "CollectItem";
    case CustomerState::MoveToCashCounter: return "MoveToCashCounter";
    case CustomerState::Wait: return "Wait";
    case CustomerState::GoBack: return "GoBack";
    case CustomerState::GiveCash: return "GiveCash";
    case CustomerState::None: return "None";
  }
  return "None";
}

// ---------------------------------------------------------------- lifecycle

EquipmentHandler* Customer::CurrentRack() const { return _currentRack.get(); }

void Customer::Awake() {
  _animatorController = gameObject().GetComponent<AnimatorController>();
  _mover = gameObject().GetComponent<eng::PathMover>();
  if (eng::PathMover* mover = _mover.get()) {
    // The callbacks hold a bare this. The mover sits on the same game object, and must not call
    // them once this component is gone.
    mover->onPointReached = [this](int leg) { OnPointReached(leg); };
    mover->onEnd = [this] { OnPathEnd(); };
  } else {
    eng::Log::Warning("Customer " + gameObject().name() + " has no path mover; it cannot walk.");
  }
}

// Initialize gets here by switching the object on. This is where the last visit's item list is
// emptied; Initialize itself clears only the points.
void Customer::OnEnable() {
  Show(shoppingBag.get(), false);
  Show(shoppingBasket.get(), false);
  Show(basketInnerItems.get(), false);
  allItemsCustomerHave.clear();
}

// Covers the handles to the customer's own parts. The rack and the manager are not remapped, as
// they are set anew for each visit.
void Customer::RemapReferences(const eng::CloneMap& map) {
  map.Remap(character);
  map.Remap(shoppingBasket);
  map.Remap(shoppingBag);
  map.Remap(basketInnerItems);
  map.Remap(cashInHand);
  map.Remap(cardInHand);
  map.Remap(cashInRightHand);
  map.Remap(itemInHandPosition);
  for (auto* parts : {&skinParts, &hairParts, &shirtParts, &trouserParts})
    for (auto& part : *parts) map.Remap(part);
  for (auto& style : hairStyles) map.Remap(style);
}

std::vector<std::string> Customer::HairStyleNames() const {
  std::vector<std::string> names;
  // Empty handles are skipped, so a name's place in the result can differ from its place in
  // hairStyles.
  for (const auto& style : hairStyles)
    if (const eng::GameObject* go = style.get()) names.push_back(go->name());
  return names;
}

void Customer::Wear(const CustomerLook& look, const CustomerPalettes& palettes) {
  _look = look;
  auto paint = [](std::vector<eng::Ref<eng::MeshRenderer>>& parts, eng::Color color) {
    for (auto& part : parts)
      if (eng::MeshRenderer* mesh = part.get()) mesh->color = color;
  };
  paint(skinParts, palettes.Skin(look));
  paint(hairParts, palettes.Hair(look));
  paint(shirtParts, palettes.Shirt(look));
  paint(trouserParts, palettes.Trousers(look));
  // Styles are matched by object name; when none has the wanted name, all of them are hidden.
  for (auto& style : hairStyles)
    if (eng::GameObject* go = style.get()) go->SetActive(go->name() == look.hairStyle);
}

// Has to come before AssignPath: the Stop below would cancel a walk already begun, and that walk
// takes its speed from here.
void Customer::Initialize(float speed, float heightOfCustomer, int32_t maxRange, CustomerManager* manager) {
  gameObject().SetActive(true);
  currentState = CustomerState::None;
  Play(AnimationState::Walking);
  _customerManager = manager;
  _yOfCustomer = heightOfCustomer;
  _moveSpeed = speed;
  _maxRangeOfItemsPick = maxRange;
  // A reused customer starts its visit with no place and nothing chosen.
  _targetIndex = 0;
  _isIdle = false;
  itemPoints.clear();
  rackPoints.clear();
  _currentRack.Reset();
  if (eng::PathMover* mover = _mover.get()) {
    mover->speed = speed;
    mover->Stop();
  }
}

void Customer::AssignPath(const std::vector<glm::vec3>& comePoints, const std::vector<glm::vec3>& endPoints,
                          const std::vector<glm::vec3>& currentShopPoints,
                          const std::vector<glm::vec3>& cashCounterPoints) {
  // All four lists are stored before the walk starts, because an empty coming path makes WalkPath
  // run ArriveAtShopFront at once, which already reads the others.
  comingPoints = comePoints;
  endingPoints = endPoints;
  shopPoints = currentShopPoints;
  moveToCashCounterPoints = cashCounterPoints;
  currentState = CustomerState::Come;
  // The coming path is walked from its last point down to the first: with 5 points from 4 to 0. An
  // empty list gives -1, which WalkPath takes as having arrived.
  _currentIndex = static_cast<int32_t>(comingPoints.size()) - 1;
  SetBodyYaw(0.0f);
  if (!comingPoints.empty()) TurnTowards(comingPoints.back());
  WalkPath(comingPoints, _currentIndex, 0, false);
}

// ---------------------------------------------------------------- walking

void Customer::WalkPath(const std::vector<glm::vec3>& points, int first, int last, bool keepHeight) {
  eng::PathMover* mover = _mover.get();
  if (points.empty() || first < 0 || last < 0 || first >= static_cast<int>(points.size()) ||
      last >= static_cast<int>(points.size()) || !mover) {
    // Nowhere to walk: the path's end is reached where the customer stands.
    if (mover) mover->Stop();
    // This runs the arrival step inside the caller's own call, so callers set currentState and
    // _currentIndex beforehand and do nothing after WalkPath returns.
    OnPathEnd();
    return;
  }
  // Start and direction are kept so that OnPointReached can turn a leg number back into an index
  // of the source list.
  _walkFirst = first;
  _walkStep = last >= first ? 1 : -1;
  std::vector<glm::vec3> legs;
  // The exit test stands after the point is added, so last is included: from 4 to 2 the legs are
  // points 4, 3 and 2, and equal ends give one leg.
  for (int i = first;; i += _walkStep) {
    glm::vec3 p = points[static_cast<size_t>(i)];
    // Replaces the marker's height with the customer's own, so a marker placed off the floor does
    // not lift it.
    if (keepHeight) p.y = _yOfCustomer;
    legs.push_back(p);
    if (i == last) break;
  }
  mover->speed = _moveSpeed;
  mover->SetPath(std::move(legs));
}

const std::vector<glm::vec3>* PathOf(const Customer& c) {
  // CollectItem gives null because its step is a single point made on the spot, with no list to
  // look up.
  switch (c.currentState) {
    case CustomerState::Come: return &c.comingPoints;
    case CustomerState::EnterIntoShop: return &c.shopPoints;
    case CustomerState::MoveToRack: return &c.rackPoints;
    case CustomerState::MoveToCashCounter: return &c.moveToCashCounterPoints;
    case CustomerState::GoBack: return &c.endingPoints;
    default: return nullptr;
  }
}

void Customer::OnPointReached(int leg) {
  const std::vector<glm::vec3>* path = PathOf(*this);
  if (!path) return;  // stepping to an item: its end is the arrival
  // Legs count from 0 within one walk. On a walk from 4 down to 0, leg 1 is point 4 - 1 = 3, and
  // the customer then turns to point 2.
  int reached = _walkFirst + leg * _walkStep;
  eng::PathMover* mover = _mover.get();
  bool last = mover && leg + 1 >= static_cast<int>(mover->points().size());
  if (last) {
    // At the end the index stays on the point reached, so a later move in the line starts from
    // where the customer stands.
    _currentIndex = reached;
    return;
  }
  _currentIndex = reached + _walkStep;
  // Moving again ends the waiting pose, so the next Settle chooses a new one. Moving up from place
  // 2 to 1 has two legs, and reaching the first clears the flag.
  if (currentState == CustomerState::Come || currentState == CustomerState::MoveToCashCounter) _isIdle = false;
  if (_currentIndex >= 0 && _currentIndex < static_cast<int>(path->size()))
    TurnTowards((*path)[static_cast<size_t>(_currentIndex)]);
}

void Customer::OnPathEnd() {
  switch (currentState) {
    case CustomerState::Come: ArriveAtShopFront(); break;
    case CustomerState::EnterIntoShop: ArriveInShop(); break;
    case CustomerState::MoveToRack: ArriveAtRack(); break;
    case CustomerState::CollectItem: ArriveAtItem(); break;
    case CustomerState::MoveToCashCounter: ArriveAtPlace(); break;
    case CustomerState::GoBack: {
      // Set first, so that a further report from the mover finds no path and no step to run.
      currentState = CustomerState::None;
      if (eng::PathMover* mover = _mover.get()) mover->Stop();
      _turn.Kill();
      gameObject().SetActive(false);
      _currentIndex = static_cast<int32_t>(comingPoints.size()) - 1;
      // Given back last, when the walk, the turn and the object are all stopped, so a manager that
      // reuses it at once starts from a finished visit.
      if (CustomerManager* manager = _customerManager.get()) manager->AddCustomer(this);
      break;
    }
    default: break;
  }
}

void Customer::TurnTowards(const glm::vec3& point) {
  _tempRotation = point + glm::vec3(0.001f);
  glm::vec3 from = transform().position();
  glm::vec3 to = _tempRotation - from;
  // A point straight above or below gives no direction, so the present facing is kept.
  if (std::fabs(to.x) < 1e-6f && std::fabs(to.z) < 1e-6f) return;
  // x comes before z here, so yaw 0 faces +z and a point towards +x gives 90 degrees.
  float yaw = glm::degrees(std::atan2(to.x, to.z));
  // A turn still running is stopped first, or two of them would write the same rotation.
  _turn.Kill();
  _turn = eng::RotateQuaternion(transform(), YawQuat(yaw), TurnSeconds).SetEase(eng::Ease::Linear);
}

// Turns the inner model only, on top of the root's rotation from TurnTowards. At 0 the model faces
// the way the root does.
void Customer::SetBodyYaw(float degrees) {
  if (eng::GameObject* body = character.get()) body->transform().SetLocalRotation(YawQuat(degrees));
}

void Customer::Play(AnimationState state) {
  if (AnimatorController* driver = _animatorController.get()) driver->PlayCurrentAnimation(state);
}

void Customer::Show(eng::GameObject* go, bool shown, float scaleSeconds) {
  if (!go) return;
  // Hiding is immediate whatever scaleSeconds says, and leaves the scale at 0, which is why
  // showing must set it again.
  if (!shown) {
    go->transform().SetLocalScale(glm::vec3(0.0f));
    go->SetActive(false);
    return;
  }
  go->SetActive(true);
  if (scaleSeconds <= 0.0f) {
    go->transform().SetLocalScale(glm::vec3(1.0f));
    return;
  }
  go->transform().SetLocalScale(glm::vec3(0.0f));
  eng::Scale(go->transform(), 1.0f, scaleSeconds).SetEase(eng::Ease::Linear);
}

// ---------------------------------------------------------------- arrivals

bool Customer::StayTest() const {
  ShopManager* shop = Shop();
  CustomerManager* manager = _customerManager.get();
  // Asked at the shop front, inside and at the rack, because the answer can change while the
  // customer walks. A true result also tells those callers that the shop and the manager are not
  // null.
  return shop && manager && shop->IsShopOpen() && !manager->IsStackFull() && shop->CheckRacksNotEmpty();
}

void Customer::ArriveAtShopFront() {
  CustomerManager* manager = _customerManager.get();
  // The order counts: the manager is used only after StayTest has found it.
  if (StayTest() && manager->AllowToEnterInShop()) {
    currentState = CustomerState::EnterIntoShop;
    _currentIndex = 0;
    manager->EnterInShop();
    if (!shopPoints.empty()) TurnTowards(shopPoints.front());
    WalkPath(shopPoints, 0, static_cast<int>(shopPoints.size()) - 1, false);
    return;
  }
  // Turned away outside, the customer keeps the way out it got from AssignPath; those already
  // inside ask the manager for another.
  currentState = CustomerState::GoBack;
  _currentIndex = 0;
  if (!endingPoints.empty()) TurnTowards(endingPoints.front());
  WalkPath(endingPoints, 0, static_cast<int>(endingPoints.size()) - 1, false);
}

void Customer::LeaveByShopExit() {
  // Comes before endingPoints is read, so that the walk below uses the path the manager gives.
  if (CustomerManager* manager = _customerManager.get()) manager->ReAssignGoingBackPath(this);
  itemPoints.clear();
  currentState = CustomerState::GoBack;
  _currentIndex = 0;
  SetBodyYaw(0.0f);
  if (!endingPoints.empty()) TurnTowards(endingPoints.front());
  WalkPath(endingPoints, 0, static_cast<int>(endingPoints.size()) - 1, false);
}

void Customer::ArriveInShop() {
  if (!StayTest()) {
    LeaveByShopExit();
    return;
  }
  // Only reached after StayTest, since ChooseRack uses the shop without a null check and needs a
  // list with at least one rack.
  ChooseRack();
  currentState = CustomerState::MoveToRack;
  _currentIndex = 0;
  if (!rackPoints.empty()) TurnTowards(rackPoints.front());
  WalkPath(rackPoints, 0, static_cast<int>(rackPoints.size()) - 1, false);
}

eng::GameObject* Customer::GetMainParent(eng::GameObject* child) {
  if (!child) return nullptr;
  // Climbs to the topmost ancestor; an object without a parent gives itself.
  eng::Transform* t = &child->transform();
  while (t->parent()) t = t->parent();
  return &t->gameObject();
}

void Customer::ChooseRack() {
  ShopManager* shop = Shop();
  const auto& list = shop->ListOfEquipmentHavingItems();
  int n = static_cast<int>(list.size());
  // Range leaves out its upper end, so 0 to n covers exactly the valid indices.
  _currentRack = list[static_cast<size_t>(engine().random().Range(0, n))].get();
  // A rack without a coming path leaves this empty, and the customer then counts as having arrived
  // where it stands.
  rackPoints.clear();
  if (EquipmentHandler* rack = _currentRack.get())
    if (eng::GameObject* path = rack->CustomerToRackComingPath())
      for (eng::Transform* point : path->transform().children()) rackPoints.push_back(point->position());
}

void Customer::ArriveAtRack() {
  // From here on the index counts chosen items, not path points.
  _currentIndex = 0;
  CustomerManager* manager = _customerManager.get();
  // JoinQueue stands last in the test, so a place in line is taken only when the rest has passed.
  // The customer holds that place while it is still collecting.
  if (!StayTest() || !_currentRack.get() || !manager->JoinQueue(this)) {
    LeaveByShopExit();
    return;
  }
  ChooseItems();
  if (allItemsCustomerHave.empty()) {
    // Nothing to fetch (the shelf was emptied or fully chosen on the way, or
    // every draw was lost): the place goes to those behind.
    manager->LeaveQueue(this);
    LeaveByShopExit();
    return;
  }
  currentState = CustomerState::CollectItem;
  std::vector<ItemData> records;
  for (const auto& ref : allItemsCustomerHave) {
    ItemManage* item = ref.get();
    if (!item) continue;
    records.push_back({item->ItemName(), item->ItemPrice()});
  }
  for (const auto& ref : allItemsCustomerHave) {
    ItemManage* item = ref.get();
    EquipmentHandler* equipment = item ? item->CurrentEquipment() : nullptr;
    if (!equipment) break;
    // Runs for each chosen item before any is picked up, so two items from one shelf report that
    // shelf twice.
    equipment->UpdateBackEndSaveData(item->ShelfNumber());
  }
  manager->SetQueuedItems(this, records);
  StepToCurrentItem();
}

// Early tutorial steps give up to 3 items, as stock allows. Later the smaller of range and stock
// decides: a range of 4 with 10 items draws 1 to 3, as the upper end is left out. One item gives
// 1, and none gives 0.
int32_t Customer::ItemCount(int32_t available, int32_t tutorialStep, int32_t maxRange, eng::Random& random) {
  if (tutorialStep <= TutorialItemsUpToStep) return std::min(available, 3);
  int32_t k = std::min(maxRange, available);
  if (k >= 2) return random.Range(1, k);
  return k == 1 ? 1 : 0;
}

void Customer::ChooseItems() {
  EquipmentHandler* rack = _currentRack.get();
  GameManager* gm = GameManager::instance.get();
  TutorialManager* tutorial = gm ? gm->TutorialManager() : nullptr;
  // Without a tutorial manager the tutorial counts as completed.
  int32_t step = tutorial ? tutorial->CurrentTutorialIndex() : TutorialStep::Completed;
  eng::Random& random = engine().random();
  int32_t count = ItemCount(rack->TotalHavingItems(), step, _maxRangeOfItemsPick, random);

  // Holds each slot with objects in it, even when all of them are already chosen by customers;
  // such a slot can be drawn and the draw is lost.
  std::vector<StorageData*> candidates;
  for (StorageData& slot : rack->storageDataList)
    if (!slot.allStorageObjectsList.empty()) candidates.push_back(&slot);
  if (candidates.empty()) return;
  eng::GameObject* top = GetMainParent(&rack->gameObject());
  // count is the number of tries, not of items: three draws with one lost give two items.
  for (int32_t draw = 0; draw < count; ++draw) {
    StorageData* slot = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    std::vector<ItemManage*> free;
    for (const auto& ref : slot->allStorageObjectsList)
      if (ItemManage* item = ref.get(); item && !item->IsConsume()) free.push_back(item);
    if (free.empty()) continue;  // a lost draw: no retry
    ItemManage* chosen = free[static_cast<size_t>(random.Range(0, static_cast<int>(free.size())))];
    allItemsCustomerHave.emplace_back(chosen);
    // Marked at once, so that neither a later draw nor another customer at this rack takes the
    // same item.
    chosen->ChangeConsumeState(true);
    // Grows in step with allItemsCustomerHave, because ArriveAtItem uses one index for both lists.
    itemPoints.push_back(chosen->transform().position());
    // The yaw of the rack's topmost parent, from which StepToCurrentItem tells the axis that runs
    // along the shelf.
    rotation = ShopManager::GetRotation(*top).y;
  }
  // Called after the draws, so that it sees the chosen items already marked.
  if (ShopManager* shop = Shop()) shop->CheckAndRemoveFromEquipmentHavingItems();
}

void Customer::StepToCurrentItem() {
  if (_currentIndex < 0 || _currentIndex >= static_cast<int32_t>(itemPoints.size())) {
    eng::Log::Error("Current index is out of bounds for itemPoints.");
    return;
  }
  glm::vec3 item = itemPoints[static_cast<size_t>(_currentIndex)];
  glm::vec3 own = transform().position();
  // The same facing can come as 270 or as -90, so both signs are tested.
  bool sideways = Near(rotation, 270.0f) || Near(rotation, -90.0f) || Near(rotation, -270.0f) || Near(rotation, 90.0f);
  // One axis moves and the other stays, so the customer goes along the shelf at its present
  // distance. Standing at x 2, z 5 with the item at x 3, z 7, it goes to x 2, z 7 at a sideways
  // rack and to x 3, z 5 at others.
  glm::vec3 target = sideways ? glm::vec3(own.x, _yOfCustomer, item.z) : glm::vec3(item.x, _yOfCustomer, own.z);
  std::vector<glm::vec3> step{target};
  // WalkPath copies the points it needs, so a local list is enough.
  WalkPath(step, 0, 0, true);
}

void Customer::ArriveAtItem() {
  // While the pick clip plays there is no walk, and a report from the mover does nothing; the
  // clip's events carry the visit on.
  currentState = CustomerState::None;
  glm::vec3 item = itemPoints[static_cast<size_t>(_currentIndex)];
  TurnTowards(item);
  ItemManage* chosen = allItemsCustomerHave[static_cast<size_t>(_currentIndex)].get();
  switch (chosen ? chosen->ShelfNumber() : -1) {
    case 0: Play(AnimationState::PickObjectFromShelf1); break;
    case 1: Play(AnimationState::PickObjectFromShelf2); break;
    case 2: Play(AnimationState::PickObjectFromShelf3); break;
    case 3: Play(AnimationState::PickObjectFromShelf4); break;
    default: break;
  }
  // Moved on before the clip is over: after the first arrival the index is 1, so HideCurrentItem
  // finds the item being picked at 1 - 1 = 0 and MoveToNextItem finds the next one at 1.
  ++_currentIndex;
}

void Customer::HideCurrentItem() {
  int index = _currentIndex - 1;
  if (index < 0 || index >= static_cast<int>(allItemsCustomerHave.size())) return;
  ItemManage* item = allItemsCustomerHave[static_cast<size_t>(index)].get();
  if (!item) return;
  if (EquipmentHandler* equipment = item->CurrentEquipment()) {
    equipment->HideFromShelf(item->ShelfNumber(), item);
    // Kept so that ActiveBasketInnerItems can switch off this same item at the clip's next event.
    _currentItem = item;
    if (eng::GameObject* hand = itemInHandPosition.get()) {
      item->transform().SetParent(&hand->transform(), false);
      item->transform().SetLocalPosition(glm::vec3(0.0f));
    }
  }
}

void Customer::ActiveBasketInnerItems() {
  // Switched off and not destroyed, since Settle later gives the same object to the counter.
  if (ItemManage* item = _currentItem.get()) item->gameObject().SetActive(false);
  if (eng::GameObject* filling = basketInnerItems.get(); filling && !filling->activeSelf()) Show(filling, true);
}

void Customer::MoveToNextItem() {
  if (_currentIndex < static_cast<int32_t>(itemPoints.size())) {
    currentState = CustomerState::CollectItem;
    Play(AnimationState::Walking);
    StepToCurrentItem();
    return;
  }
  currentState = CustomerState::MoveToCashCounter;
  // The counter path is walked from its far end down to the place in line: with 6 points and place
  // 2, from 5 to 2. The place is read only now, as it may have changed during the collecting.
  _currentIndex = static_cast<int32_t>(moveToCashCounterPoints.size()) - 1;
  // An empty list is the sign for UpdatePositionInQueue that the collecting is over and the
  // customer may walk to a new place.
  itemPoints.clear();
  if (!moveToCashCounterPoints.empty()) TurnTowards(moveToCashCounterPoints.back());
  Play(AnimationState::Walking);
  SetBodyYaw(0.0f);
  WalkPath(moveToCashCounterPoints, _currentIndex, _targetIndex, true);
}

// ---------------------------------------------------------------- the line

void Customer::UpdatePositionInQueue(int32_t index) {
  // Worked out before _targetIndex is overwritten, or the first comparison would always hold.
  bool unchanged = index == _targetIndex && currentState == CustomerState::None && _currentIndex == index;
  _targetIndex = index;
  // Still collecting: it walks to its new place after its last item.
  if (!itemPoints.empty()) return;
  // Already standing settled at that very place: nothing to walk.
  if (unchanged && _isIdle) return;
  Play(AnimationState::Walking);
  currentState = CustomerState::MoveToCashCounter;
  SetBodyYaw(0.0f);
  // Starts from the point the customer stands on or was heading for, so a call that comes in the
  // middle of a walk carries on from there.
  WalkPath(moveToCashCounterPoints, _currentIndex, _targetIndex, true);
}

void Customer::ArriveAtPlace() {
  if (_targetIndex == 3 && _targetIndex < static_cast<int32_t>(moveToCashCounterPoints.size()))
    TurnTowards(moveToCashCounterPoints[3]);
  // Only passed through: Settle sets None before it returns, and None is the state
  // UpdatePositionInQueue expects of a standing customer.
  currentState = CustomerState::Wait;
  Settle();
}

void Customer::Settle() {
  if (eng::PathMover* mover = _mover.get()) mover->Stop();
  // Place 0 is the counter itself; the other places wait in line in one of three poses.
  if (_targetIndex != 0) {
    SetBodyYaw(0.0f);
    if (!_isIdle) {
      eng::Random& random = engine().random();
      // Gives 0, 1 or 2, the three waiting poses, and is drawn again while it equals the last one,
      // so a customer does not take the same pose twice running.
      int r = random.Range(0, 3);
      while (r == _lastRandomValue) r = random.Range(0, 3);
      _lastRandomValue = r;
      Play(static_cast<AnimationState>(r));
      _isIdle = true;
    }
  } else {
    SetBodyYaw(CounterBodyYaw);
    // Lets this part run once for a stay at the counter; without it a second Settle would lay the
    // items down again.
    if (!_isIdle) {
      Play(AnimationState::WaitingOnCounter);
      _isIdle = true;
      Show(shoppingBasket.get(), false);
      Show(basketInnerItems.get(), false);
      // The list is read as the items go down: a restored customer settles
      // before its items are rebuilt in its hand.
      eng::StartRoutine(*this, [](Customer* self) -> eng::Routine {
        for (size_t i = 0;; ++i) {
          co_await eng::Wait(PlaceItemDelay);
          if (i >= self->allItemsCustomerHave.size()) break;
          CustomerManager* manager = self->_customerManager.get();
          CashCounterHandler* counter = manager ? manager->CashCounterHandler() : nullptr;
          // An item that no longer exists is passed over, though its delay has been waited for.
          if (ItemManage* item = self->allItemsCustomerHave[i].get(); item && counter) counter->PlaceItemOnTable(item);
        }
      }(this));
    }
  }
  currentState = CustomerState::None;
}

void Customer::AssignExitPath(const std::vector<glm::vec3>& endPoints, const std::vector<glm::vec3>& cashCounterPoints,
                              const std::vector<ItemData>& itemDataList) {
  // _targetIndex must already hold the place in line, because the basket, the index and the pose
  // below all follow from it.
  moveToCashCounterPoints = cashCounterPoints;
  endingPoints = endPoints;
  for (const ItemData& record : itemDataList) {
    ItemManage* found = nullptr;
    for (const auto& ref : allItemsInGame)
      if (ItemManage* t = ref.get(); t && t->ItemName() == record.itemName) {
        // The first item with the recorded name serves as the pattern. A record whose name is not
        // found is dropped, so fewer items than records may come back.
        found = t;
        break;
      }
    if (!found) continue;
    eng::GameObject& copy = scene().Instantiate(found->gameObject(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    // Switched off like an item that has gone into the basket, the condition in which Settle finds
    // it on a normal visit.
    copy.SetActive(false);
    if (eng::GameObject* hand = itemInHandPosition.get()) {
      copy.transform().SetParent(&hand->transform(), false);
      copy.transform().SetLocalPosition(glm::vec3(0.0f));
      copy.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    ItemManage* item = copy.GetComponent<ItemManage>();
    if (!item) continue;
    // Name and price come from the record and not from the copied item, so the customer keeps the
    // price it was recorded with.
    item->AssignItemData(record.itemName, record.itemPrice);
    item->AssignCurrentMaterial(true, true, 0, nullptr, nullptr);
    allItemsCustomerHave.emplace_back(item);
  }
  // At place 0 the basket stays hidden, just as Settle hides it there.
  if (_targetIndex != 0) {
    Show(basketInnerItems.get(), true);
    Show(shoppingBasket.get(), true);
  }
  // It stands inside the shop: the door it passes next is the way out.
  _currentBasketState = 1;
  // Makes the customer count as standing on its place, so the next move up the line starts from
  // that point.
  _currentIndex = _targetIndex;
  Settle();
}

// ---------------------------------------------------------------- paying and leaving

void Customer::PlayGivingCashAnimation() {
  // An even choice, 0 for cash and 1 for card. GetChangeFromTable reads it later to decide whether
  // change is taken.
  isCash = engine().random().Range(0, 2) == 0;
  Play(AnimationState::GivingCash);
  eng::GameObject* payment = isCash ? cashInHand.get() : cardInHand.get();
  Show(payment, true, 0.1f);
  // The payment grows for 0.1 seconds, the panel opens at 0.4 and the hand goes back at 0.7.
  eng::StartRoutine(*this, [](Customer* self) -> eng::Routine {
    co_await eng::Wait(0.4f);
    // The player's payment panel opens and the customer hands its payment over.
    GameManager* gm = GameManager::instance.get();
    if (PaymentPanelHandler* panel = gm && gm->UiManager() ? gm->UiManager()->PaymentPanelHandler() : nullptr)
      panel->ActiveCurrentPanel(self->isCash);
    co_await eng::Wait(0.3f);
    self->Play(AnimationState::GetBackHand);
    eng::GameObject* held = self->isCash ? self->cashInHand.get() : self->cardInHand.get();
    if (held) {
      held->SetActive(false);
      eng::Scale(held->transform(), 0.0f, 0.1f);
    }
  }(this));
}

void Customer::PlayAnimationAccordingToSituation(const std::string& situation) {
  // Left without values because each branch that goes on sets all three, and any other text
  // returns with neither pose nor sound.
  AnimationState animation;
  const char* male;
  const char* female;
  if (situation == "MoreCash") {
    animation = AnimationState::AnimationOnReceivedExtraMoney;
    male = "Reaction_Male_Good";
    female = "Reaction_Female_Good";
  } else if (situation == "LessCash") {
    animation = AnimationState::AnimationOnWrongPayment;
    male = "Reaction_Male_Bad";
    female = "Reaction_Female_Bad";
  } else if (situation == "EqualCash") {
    animation = AnimationState::AnimationOnExactPayment;
    male = "Reaction_Male_Normal";
    female = "Reaction_Female_Normal";
  } else {
    return;
  }
  Play(animation);
  // The name decides the voice; a name in neither list leaves _isMale as it was.
  for (const char* name : {"Female1", "Female2", "Female3", "Female4"})
    if (customerName == name) _isMale = false;
  for (const char* name : {"MaleCustomer1", "MaleCustomer2", "MaleCustomer3", "MaleCustomer4"})
    if (customerName == name) _isMale = true;
  GameManager* gm = GameManager::instance.get();
  if (SoundController* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound(_isMale ? male : female);
}

void Customer::ActiveRightHandMoney() {
  // The change lying on the counter is taken.
  CustomerManager* manager = _customerManager.get();
  if (CashCounterHandler* counter = manager ? manager->CashCounterHandler() : nullptr) counter->ClearTable();
  eng::GameObject* money = cashInRightHand.get();
  if (!money) return;
  money->SetActive(true);
  money->transform().SetLocalScale(glm::vec3(1.0f));
  // The handle is weak because the money may be gone before the 0.75 seconds are over. The scale
  // is put back to 1 once the object is hidden.
  eng::Scale(money->transform(), 0.0f, 0.75f).OnComplete([ref = eng::Ref<eng::GameObject>(money)] {
    if (eng::GameObject* m = ref.get()) {
      m->SetActive(false);
      m->transform().SetLocalScale(glm::vec3(1.0f));
    }
  });
}

void Customer::MoveOutFromQueue() {
  // No customer is passed on: the manager itself settles who the current one is.
  if (CustomerManager* manager = _customerManager.get()) manager->MoveOutCurrentCustomer();
}

void Customer::OutFromStore() {
  CustomerManager* manager = _customerManager.get();
  if (manager) manager->ReAssignGoingBackPath(this);
  // The bag also changes the next door pass: OnTriggerEnter leaves the pose alone while it is
  // shown.
  if (eng::GameObject* bag = shoppingBag.get()) {
    bag->SetActive(true);
    bag->transform().SetLocalScale(glm::vec3(0.0f));
    eng::Scale(bag->transform(), 1.0f, 0.2f).SetEase(eng::Ease::Linear);
  }
  // Takes out place 0, so this way of leaving is meant only for the customer at the counter.
  if (manager) manager->RemoveFromQueue(0);
  _currentIndex = 0;
  if (!endingPoints.empty()) TurnTowards(endingPoints.front());
  Play(AnimationState::Walking);
  currentState = CustomerState::GoBack;
  SetBodyYaw(0.0f);
  WalkPath(endingPoints, 0, static_cast<int>(endingPoints.size()) - 1, false);
}

void Customer::SendOut() {
  // The place in line is given up whatever the state, before the way out is chosen.
  if (CustomerManager* manager = _customerManager.get()) manager->LeaveQueue(this);
  _turn.Kill();
  _isIdle = false;
  if (eng::PathMover* mover = _mover.get()) mover->Stop();
  switch (currentState) {
    case CustomerState::GoBack:
      OnPathEnd();  // its way out is what failed: the visit ends where it stands
      return;
    // Still outside, so the way out from AssignPath serves and no shop exit is asked for.
    case CustomerState::Come:
      currentState = CustomerState::GoBack;
      _currentIndex = 0;
      Play(AnimationState::Walking);
      if (!endingPoints.empty()) TurnTowards(endingPoints.front());
      WalkPath(endingPoints, 0, static_cast<int>(endingPoints.size()) - 1, false);
      return;
    // Also takes in None, the state of a customer that is picking an item or standing in line.
    default:
      Play(AnimationState::Walking);
      LeaveByShopExit();
      return;
  }
}

// ---------------------------------------------------------------- the door

void Customer::OnTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().CompareTag("ShopDoor")) return;
  GameManager* gm = GameManager::instance.get();
  SoundController* sound = gm ? gm->soundController.get() : nullptr;
  eng::GameObject* bag = shoppingBag.get();
  bool bagShown = bag && bag->activeSelf();
  // 1 means the next pass is the way out, 0 the way in. Each pass flips it, so a visit with both
  // passes ends at 0, ready for reuse; Initialize does not reset it.
  if (_currentBasketState == 1) {
    _currentBasketState = 0;
    // A customer with a bag goes out with its pose unchanged, and this return also skips the sound
    // below.
    if (bagShown) return;
    Show(shoppingBasket.get(), false);
    Show(basketInnerItems.get(), false);
    Play(AnimationState::Walking);
  } else if (_currentBasketState == 0) {
    Play(AnimationState::WalkingWithBasket);
    if (!bagShown) Show(shoppingBasket.get(), true, 0.2f);
    _currentBasketState = 1;
  }
  if (sound) sound->PlaySound("ShopEnter");
}

}  // namespace game
