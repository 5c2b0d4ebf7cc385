#pragma once
// AnimatorController: the customer's animation driver. It turns a customer's
// request (an AnimationState) into the pose parameters of the customer's
// eng::Animator, always raising exactly one of the eighteen and lowering the
// rest, and forwards the events the clips raise back to the customer:
//   ActiveItemInHand, HideItemFromHand (pick clips), GetChangeFromTable,
//   ActionPerformAfterWrongPayment (reactions), ActiveMoneyInHand,
//   AfterGettingChangeAnimation (receiving change).
// Each pose also sets the arms' angles (arms that show the pose on screen).
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace eng {
class Animator;
}

namespace game {

class Customer;

enum class AnimationState : int32_t {
  WaitingInLineIdle1 = 0,
  WaitingInLineIdle2 = 1,
  WaitingInLineIdle3 = 2,
  Walking = 3,
  WalkingWithBasket = 4,
  WalkingWithBag = 5,
  PickObjectFromShelf1 = 6,
  PickObjectFromShelf2 = 7,
  PickObjectFromShelf3 = 8,
  PickObjectFromShelf4 = 9,
  WaitingOnCounter = 10,
  GivingCash = 11,
  GetBackHand = 12,
  TakingChange = 13,
  AnimationOnWrongPayment = 14,
  AnimationOnReceivedExtraMoney = 15,
  AnimationOnExactPayment = 16,
};

class AnimatorController : public eng::Component {
 public:
  static constexpr float NextItemDelay = 0.1f;
  // Every pose parameter, in the animator's order.
  static const std::array<const char*, 18>& Parameters();

  eng::Ref<Customer> customer;
  eng::Ref<eng::GameObject> leftArm;   // pivots at the shoulders; pitch shows the pose
  eng::Ref<eng::GameObject> rightArm;

  // Runs the request of that value; a value outside 0..16 does nothing.
  void PlayCurrentAnimation(AnimationState currentAnimationState);

  void CounterWaitIdle();
  void IdleAnimation2WaitingInLine();
  void IdleAnimation1WaitingInLine();
  void Walk();
  void WalkHoldingBasket();
  void WalkHoldingBag();
  void PickUpTopObject();
  void PickUpObject2();
  void PickUpObject3();
  void PickUpObjectBottom();
  void IdleAnimationOnCounter();
  void CounterPresentingCashHandForward();
  void CounterPresentingCashIdle();
  void CounterPresentingCashHandReturn();
  void CounterReceivingCasHand();
  void AnimationOnWrongPayment();
  void AnimationOnExtraPayment();
  void AnimationOnExactPayment();

  // Callbacks raised by the clips.
  void ActiveItemInHand();
  void HideItemFromHand();
  void ActionPerformAfterWrongPayment();
  void GetChangeFromTable();
  void ActiveMoneyInHand();
  void AfterGettingChangeAnimation();

  // The raised parameter ("" before the first request).
  const std::string& CurrentParameter() const { return _current; }
  eng::Animator* Animator() const;

  void Awake() override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  // Raises one parameter, lowers the others, and sets the arms (degrees of pitch).
  void Raise(const char* parameter, float leftPitch, float rightPitch);

  eng::Ref<eng::Animator> _animator;
  std::string _current;
};

}  // namespace game
