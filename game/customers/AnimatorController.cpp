/*
 * Turns a pose request into one raised animator parameter and a pitch for each arm, and carries
 * clip events back to the customer. A request goes from PlayCurrentAnimation to a pose method and
 * on to Raise, where the parameters are written. In the other direction the clips push the visit
 * on: a pick clip moves the item to the hand, then fills the basket and, after a short delay,
 * sends the customer to its next step, and the change clip ends with the customer leaving the
 * line.
 */
#include "game/customers/AnimatorController.h"

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/core/EventManager.h"
#include "game/customers/Customer.h"

namespace game {

namespace {
// Arm pitches in degrees. The poses below stay between 0 and -160, and the more negative the
// value, the higher the arm.
constexpr float Down = 0.0f;
constexpr float Forward = -80.0f;
constexpr float Up = -160.0f;
}  // namespace

const std::array<const char*, 18>& AnimatorController::Parameters() {
  // Each name given to Raise has to stand in this list, letter for letter: one left out would be
  // raised but never lowered by a later pose.
  static const std::array<const char*, 18> names{
      "CounterWaitIdle", "isIdle", "isWalk", "isWalkHoldingBasket", "PickupObjectTop", "PickupObject2",
      "PickupObject3", "PickupObjectBottom", "CounterPresentingCashHandForward", "CounterPresentingCashIdle",
      "CounterPresentingCashHandReturn", "WalkHoldingBag", "CounterReceivingCasHand", "HeadNodYes", "VictoryIdle",
      "HeadNodNo", "CounterWaitIdle2", "CounterWaitIdle3"};
  return names;
}

eng::Animator* AnimatorController::Animator() const { return _animator.get(); }

void AnimatorController::Awake() {
  _animator = gameObject().GetComponent<eng::Animator>();
  eng::Animator* animator = _animator.get();
  if (!animator) {
    eng::Log::Warning("Customer " + gameObject().name() + " has no animator; it cannot take items or pay.");
    return;
  }
  // The event names are matched as text, so they must agree with the names used in the clips.
  animator->OnEvent("ActiveItemInHand").Add(this, &AnimatorController::ActiveItemInHand);
  animator->OnEvent("HideItemFromHand").Add(this, &AnimatorController::HideItemFromHand);
  animator->OnEvent("ActionPerformAfterWrongPayment").Add(this, &AnimatorController::ActionPerformAfterWrongPayment);
  animator->OnEvent("GetChangeFromTable").Add(this, &AnimatorController::GetChangeFromTable);
  animator->OnEvent("ActiveMoneyInHand").Add(this, &AnimatorController::ActiveMoneyInHand);
  animator->OnEvent("AfterGettingChangeAnimation").Add(this, &AnimatorController::AfterGettingChangeAnimation);
}

// Points the handles at the clone's own parts, so that a copy does not move the arms of the
// customer it was made from. The animator is not among them because Awake looks it up on its own
// object.
void AnimatorController::RemapReferences(const eng::CloneMap& map) {
  map.Remap(customer);
  map.Remap(leftArm);
  map.Remap(rightArm);
}

void AnimatorController::Raise(const char* parameter, float leftPitch, float rightPitch) {
  _current = parameter;
  if (eng::Animator* animator = _animator.get()) {
    // Raise first: lowering the old pose first would fall back to another state for a moment.
    animator->SetBool(parameter, true);
    // _current is a std::string, so this compares the text and not the pointers.
    for (const char* other : Parameters())
      if (_current != other) animator->SetBool(other, false);
  }
  // The arms are posed even without an animator, so the pose can still be seen.
  if (eng::GameObject* arm = leftArm.get()) arm->transform().SetLocalEulerAngles({leftPitch, 0.0f, 0.0f});
  if (eng::GameObject* arm = rightArm.get()) arm->transform().SetLocalEulerAngles({rightPitch, 0.0f, 0.0f});
}

void AnimatorController::PlayCurrentAnimation(AnimationState state) {
  switch (state) {
    // Customer::Settle casts a random 0, 1 or 2 to this enum, so the first three values must stay
    // the waiting poses. The numbering crosses over here: WaitingInLineIdle3 runs
    // IdleAnimation1WaitingInLine.
    case AnimationState::WaitingInLineIdle1: CounterWaitIdle(); break;
    case AnimationState::WaitingInLineIdle2: IdleAnimation2WaitingInLine(); break;
    case AnimationState::WaitingInLineIdle3: IdleAnimation1WaitingInLine(); break;
    case AnimationState::Walking: Walk(); break;
    case AnimationState::WalkingWithBasket: WalkHoldingBasket(); break;
    case AnimationState::WalkingWithBag: WalkHoldingBag(); break;
    case AnimationState::PickObjectFromShelf1: PickUpTopObject(); break;
    case AnimationState::PickObjectFromShelf2: PickUpObject2(); break;
    case AnimationState::PickObjectFromShelf3: PickUpObject3(); break;
    case AnimationState::PickObjectFromShelf4: PickUpObjectBottom(); break;
    case AnimationState::WaitingOnCounter: IdleAnimationOnCounter(); break;
    case AnimationState::GivingCash: CounterPresentingCashHandForward(); break;
    case AnimationState::GetBackHand: CounterPresentingCashHandReturn(); break;
    case AnimationState::TakingChange: CounterReceivingCasHand(); break;
    case AnimationState::AnimationOnWrongPayment: AnimationOnWrongPayment(); break;
    case AnimationState::AnimationOnReceivedExtraMoney: AnimationOnExtraPayment(); break;
    case AnimationState::AnimationOnExactPayment: AnimationOnExactPayment(); break;
    default: break;
  }
}

void AnimatorController::CounterWaitIdle() { Raise("CounterWaitIdle", Down, Down); }
void AnimatorController::IdleAnimation2WaitingInLine() { Raise("CounterWaitIdle2", Down, -20.0f); }
void AnimatorController::IdleAnimation1WaitingInLine() { Raise("CounterWaitIdle3", -20.0f, Down); }
void AnimatorController::Walk() { Raise("isWalk", Down, Down); }
void AnimatorController::WalkHoldingBasket() { Raise("isWalkHoldingBasket", Down, -30.0f); }
void AnimatorController::WalkHoldingBag() { Raise("WalkHoldingBag", Down, -15.0f); }
void AnimatorController::PickUpTopObject() { Raise("PickupObjectTop", Down, -150.0f); }
void AnimatorController::PickUpObject2() { Raise("PickupObject2", Down, -110.0f); }
void AnimatorController::PickUpObject3() { Raise("PickupObject3", Down, -75.0f); }
void AnimatorController::PickUpObjectBottom() { Raise("PickupObjectBottom", Down, -40.0f); }
void AnimatorController::IdleAnimationOnCounter() { Raise("isIdle", Down, Down); }
// Handing over and holding share one right-arm pitch, so the arm stays still when one follows the
// other.
void AnimatorController::CounterPresentingCashHandForward() { Raise("CounterPresentingCashHandForward", Down, Forward); }
void AnimatorController::CounterPresentingCashIdle() { Raise("CounterPresentingCashIdle", Down, Forward); }
void AnimatorController::CounterPresentingCashHandReturn() { Raise("CounterPresentingCashHandReturn", Down, Down); }
void AnimatorController::CounterReceivingCasHand() { Raise("CounterReceivingCasHand", Down, -70.0f); }
void AnimatorController::AnimationOnWrongPayment() {
  eng::Log::Info("wrong");
  Raise("HeadNodNo", Down, Down);
}
void AnimatorController::AnimationOnExtraPayment() { Raise("VictoryIdle", Up, Up); }
void AnimatorController::AnimationOnExactPayment() { Raise("HeadNodYes", Down, Down); }

void AnimatorController::ActiveItemInHand() {
  if (Customer* c = customer.get()) c->HideCurrentItem();
}

void AnimatorController::HideItemFromHand() {
  if (Customer* c = customer.get()) c->ActiveBasketInnerItems();
  IdleAnimationOnCounter();
  // self is a parameter and not a capture: a parameter is copied into the coroutine's frame, while
  // a capture would die with the lambda object at the end of this statement.
  eng::StartRoutine(*this, [](AnimatorController* self) -> eng::Routine {
    co_await eng::Wait(NextItemDelay);
    // Also the way on after the last item, when MoveToNextItem starts the walk to the counter.
    if (Customer* c = self->customer.get()) c->MoveToNextItem();
  }(this));
}

void AnimatorController::ActionPerformAfterWrongPayment() { IdleAnimationOnCounter(); }

// A card payer has no change to take and goes straight to the leaving step. A cash payer first
// plays the receiving pose, whose clip raises AfterGettingChangeAnimation itself.
void AnimatorController::GetChangeFromTable() {
  Customer* c = customer.get();
  if (c && c->isCash)
    CounterReceivingCasHand();
  else
    AfterGettingChangeAnimation();
}

void AnimatorController::ActiveMoneyInHand() {
  if (Customer* c = customer.get()) c->ActiveRightHandMoney();
}

void AnimatorController::AfterGettingChangeAnimation() {
  // The customer is moved out before the event is raised; the event is raised even when no
  // customer is set.
  if (Customer* c = customer.get()) c->MoveOutFromQueue();
  EventManager::AddCustomer();
}

}  // namespace game
