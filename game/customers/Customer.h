#pragma once
// Customer: one shopper. Placed on a street, it walks to the shop front,
// comes in while the shop is open, a stocked shelf holds an untaken item, the
// line has room and the entrance gate is open; walks to one randomly chosen
// stocked shelf, joins the checkout line, chooses items (marked taken at
// once), picks them into its basket, walks to its place in the line, puts its
// items on the counter at the front, offers cash or a card, reacts to the
// payment and walks out with a bag. At the end of its exit path it is
// switched off and returned to the manager's pool.
//
// Walking is a straight line to each point of the state's path at a set
// speed (the object's eng::PathMover, which costs nothing while standing);
// several steps go on only when the animation calls back (AnimatorController).
//
// Rules it keeps:
//  - While in the line, its place (_targetIndex) is its index in the line.
//  - rackPoints is the approach path of the shelf chosen on this visit only.
//  - itemPoints is non-empty exactly while items are still to be taken.
//  - A customer whose choice yields no item leaves at once: it gives up its
//    place (those behind move up) and walks out by the shop exit path.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "game/customers/CustomerData.h"
#include "game/customers/CustomerLook.h"

namespace eng {
class MeshRenderer;
class PathMover;
class Random;
}

namespace game {

class AnimatorController;
class CustomerManager;
class EquipmentHandler;
class ItemManage;
enum class AnimationState : int32_t;

enum class CustomerState : int32_t {
  Come = 0,
  EnterIntoShop = 1,
  MoveToRack = 2,
  CollectItem = 3,
  MoveToCashCounter = 4,
  Wait = 5,
  GoBack = 6,
  GiveCash = 7,
  None = 8,
};

const char* CustomerStateName(CustomerState state);

class Customer : public eng::Component {
 public:
  static constexpr float TurnSeconds = 0.2f;
  static constexpr float PlaceItemDelay = 0.05f;
  static constexpr float CounterBodyYaw = -60.0f;
  static constexpr int32_t TutorialItemsUpToStep = 17;  // the tutorial's steps that take up to 3 items

  // Scene values.
  std::string customerName;
  std::vector<eng::Ref<ItemManage>> allItemsInGame;  // item templates, to rebuild carried items
  eng::Ref<eng::GameObject> character;  // the body; its local yaw is set apart from the heading
  eng::Ref<eng::GameObject> shoppingBasket;
  eng::Ref<eng::GameObject> shoppingBag;
  eng::Ref<eng::GameObject> basketInnerItems;
  eng::Ref<eng::GameObject> cashInHand;
  eng::Ref<eng::GameObject> cardInHand;
  eng::Ref<eng::GameObject> cashInRightHand;
  eng::Ref<eng::GameObject> itemInHandPosition;
  // The look: the parts painted in each of its colours, and one group of
  // parts per hair style the figure may wear (the group is named by its style).
  std::vector<eng::Ref<eng::MeshRenderer>> skinParts, hairParts, shirtParts, trouserParts;
  std::vector<eng::Ref<eng::GameObject>> hairStyles;

  CustomerState currentState = CustomerState::None;
  std::vector<eng::Ref<ItemManage>> allItemsCustomerHave;
  bool isCash = false;
  std::vector<glm::vec3> comingPoints, shopPoints, moveToCashCounterPoints, endingPoints;
  std::vector<glm::vec3> rackPoints;
  std::vector<glm::vec3> itemPoints;
  float rotation = 0.0f;  // yaw of the chosen shelf's top-level object

  const std::string& CustomerName() const { return customerName; }
  int32_t TargetIndex() const { return _targetIndex; }
  int32_t CurrentIndex() const { return _currentIndex; }
  EquipmentHandler* CurrentRack() const;
  bool IsMale() const { return _isMale; }
  const CustomerLook& Look() const { return _look; }
  // The hair styles the figure may wear, in the order of its groups.
  std::vector<std::string> HairStyleNames() const;
  // Puts a look on: paints the parts and shows only the chosen style's hair.
  void Wear(const CustomerLook& look, const CustomerPalettes& palettes);

  void Initialize(float speed, float heightOfCustomer, int32_t maxRange, CustomerManager* currentCustomerManager);
  void AssignPath(const std::vector<glm::vec3>& comePoints, const std::vector<glm::vec3>& endPoints,
                  const std::vector<glm::vec3>& currentShopPoints, const std::vector<glm::vec3>& cashCounterPoints);
  void AssignExitPath(const std::vector<glm::vec3>& goingBackPoints) { endingPoints = goingBackPoints; }
  // Restoring a saved line: the items are rebuilt in the hand and the
  // customer settles at the place it was given.
  void AssignExitPath(const std::vector<glm::vec3>& endPoints, const std::vector<glm::vec3>& cashCounterPoints,
                      const std::vector<ItemData>& itemDataList);
  void UpdatePositionInQueue(int32_t index);
  void PlayGivingCashAnimation();
  void PlayAnimationAccordingToSituation(const std::string& situation);
  void HideCurrentItem();
  void ActiveBasketInnerItems();
  void MoveToNextItem();
  void ActiveRightHandMoney();
  void MoveOutFromQueue();
  void OutFromStore();
  // True while it stands settled at its place in the line with nothing left
  // to collect (at the counter too, while it pays).
  bool IsWaitingAtPlace() const { return _isIdle && itemPoints.empty(); }
  // Ends a stuck visit: gives up its place in the line and its save record,
  // then walks out (by the street's way back while still outside the shop,
  // by the shop exit from inside; one stuck on its way out is switched off).
  void SendOut();
  static eng::GameObject* GetMainParent(eng::GameObject* child);

  // The item count for a shelf holding `available` items (the rule the
  // tutorial's step sets), drawn from the engine's generator.
  static int32_t ItemCount(int32_t available, int32_t tutorialStep, int32_t maxRange, eng::Random& random);

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  // Walks the state's path from `first` (an index of `points`) to `last`, either way.
  void WalkPath(const std::vector<glm::vec3>& points, int first, int last, bool keepHeight);
  void OnPointReached(int leg);
  void OnPathEnd();
  void ArriveAtShopFront();
  void ArriveInShop();
  void ArriveAtRack();
  void ArriveAtPlace();
  void ArriveAtItem();
  void StepToCurrentItem();
  void LeaveByShopExit();
  bool StayTest() const;
  void ChooseRack();
  void ChooseItems();
  void Settle();
  void TurnTowards(const glm::vec3& point);
  void SetBodyYaw(float degrees);
  void Play(AnimationState state);
  void Show(eng::GameObject* go, bool shown, float scaleSeconds = 0.0f);

  eng::Ref<EquipmentHandler> _currentRack;
  eng::Ref<CustomerManager> _customerManager;
  eng::Ref<AnimatorController> _animatorController;
  eng::Ref<eng::PathMover> _mover;
  glm::vec3 _tempRotation{0.0f};
  float _yOfCustomer = 0.0f;
  float _moveSpeed = 5.0f;
  int32_t _currentIndex = 0;
  int32_t _targetIndex = 0;
  int32_t _maxRangeOfItemsPick = 1;
  int32_t _lastRandomValue = -1;
  bool _isIdle = false;
  int32_t _currentBasketState = 0;
  eng::Ref<ItemManage> _currentItem;
  bool _isMale = false;
  CustomerLook _look;
  // The walk in progress: path index of its first point and the step (+1 or -1).
  int _walkFirst = 0;
  int _walkStep = 1;
  eng::Tween _turn;
};

}  // namespace game
