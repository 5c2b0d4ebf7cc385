// The front customer's payment and reactions on the real main scene, driven
// through its animation driver: one pose parameter at a time, the clips'
// callbacks, the voices and leaving after a payment.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Animator.h"
#include "game/core/EventManager.h"
#include "game/customers/AnimatorController.h"
#include "tests/game/customers/CustomerWorld.h"

namespace {

using game::AnimationState;
using game::Customer;
using game::CustomerState;

// Listens to the customer event and counts how often it was raised, so a test can tell one served
// customer from none or two.
struct Served {
  int count = 0;
  void Add() { ++count; }
};

// Puts a chosen customer straight at the counter, so that the payment can be tested without the
// walk from the street. The tests then call what the counter would call and follow the pose
// parameters, the sounds and the customer's state.
class CustomerPaymentTest : public testing_support::CustomerWorldTest {
 protected:
  // One customer of the template restored at the counter with one item.
  Customer& AtCounter(const std::string& name) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the shop reads it.
    std::ofstream(dir.path + "/" + game::CustomerManager::SaveFileName)
        << R"({"customerInQueue": [{"customerName": ")" << name
        << R"(", "listOfItemsCustomerHave": [{"itemName": "Fries", "itemPrice": 2.5}]}]})";
    engine->settings().SetInt(game::CustomerManager::FirstTimeKey, 1);
    StartShop();
    // Added after the start, so the count covers what happens from here on.
    game::EventManager::OnCustomerAdded.Add(&served, &Served::Add);
    Run(0.2f);
    return *line().Front();
  }
  game::AnimatorController& Driver(Customer& c) { return *c.gameObject().GetComponent<game::AnimatorController>(); }
  // Counts the pose parameters that are set, each true adding 1. The driver keeps this at one
  // after a request; two would leave the animator with rival poses.
  int Raised(Customer& c) {
    int n = 0;
    for (const char* p : game::AnimatorController::Parameters()) n += Driver(c).Animator()->GetBool(p);
    return n;
  }
  Served served;
};

TEST_F(CustomerPaymentTest, EveryRequestRaisesItsOneParameterAndLowersTheRest) {
  Customer& c = AtCounter("Female1");
  eng::Animator& animator = *Driver(c).Animator();
  // The last row matters beyond its own check: it leaves VictoryIdle raised, which the request
  // with an unknown value after the loop relies on.
  const std::pair<AnimationState, const char*> cases[] = {
      {AnimationState::WaitingInLineIdle1, "CounterWaitIdle"}, {AnimationState::WaitingInLineIdle2, "CounterWaitIdle2"},
      {AnimationState::WaitingInLineIdle3, "CounterWaitIdle3"}, {AnimationState::Walking, "isWalk"},
      {AnimationState::WalkingWithBasket, "isWalkHoldingBasket"}, {AnimationState::WalkingWithBag, "WalkHoldingBag"},
      {AnimationState::PickObjectFromShelf4, "PickupObjectBottom"}, {AnimationState::WaitingOnCounter, "isIdle"},
      {AnimationState::GivingCash, "CounterPresentingCashHandForward"},
      {AnimationState::TakingChange, "CounterReceivingCasHand"},
      {AnimationState::AnimationOnReceivedExtraMoney, "VictoryIdle"}};
  for (const auto& [state, parameter] : cases) {
    Driver(c).PlayCurrentAnimation(state);
    EXPECT_TRUE(animator.GetBool(parameter)) << parameter;
    EXPECT_EQ(Raised(c), 1) << parameter;
    // The index is tested before it is used, since a negative one turned into size_t would point
    // far outside the states.
    int pose = animator.controller()->StateOfParameter(parameter);
    ASSERT_GE(pose, 0) << "the clips have a state for " << parameter;
    EXPECT_EQ(animator.currentState(), animator.controller()->states()[static_cast<size_t>(pose)].name);
  }
  // 17 has no entry in the driver's table, so the request must neither raise a parameter nor lower
  // the one from before.
  Driver(c).PlayCurrentAnimation(static_cast<AnimationState>(17));
  EXPECT_TRUE(animator.GetBool("VictoryIdle")) << "a value outside the table changes nothing";
  EXPECT_EQ(Raised(c), 1);
}

TEST_F(CustomerPaymentTest, ARefusedPaymentSaysNoThenTheCustomerWaitsOnAtTheCounter) {
  Customer& c = AtCounter("MaleCustomer2");
  c.PlayAnimationAccordingToSituation("LessCash");
  EXPECT_TRUE(eng::Log::HasLine("wrong"));
  EXPECT_EQ(Driver(c).CurrentParameter(), "HeadNodNo");
  EXPECT_EQ(Played("Reaction_Male_Bad"), 1);
  // Nothing is requested meanwhile: the return to idle comes from the running animation itself.
  // The customer keeps its place and does not count as served.
  Run(2.0f);
  EXPECT_EQ(Driver(c).CurrentParameter(), "isIdle");
  EXPECT_EQ(line().Front(), &c);
  EXPECT_EQ(served.count, 0);
  c.PlayAnimationAccordingToSituation("SomethingElse");
  EXPECT_EQ(Driver(c).CurrentParameter(), "isIdle") << "an unknown outcome is ignored";
}

// One voice case: the customer restored, the payment outcome reported and the sound expected. The
// sound depends on both, as the customer's sex picks the voice and the outcome the mood.
struct VoiceCase {
  const char* name;
  const char* situation;
  const char* sound;
};

// Adds the parameter to the payment fixture, so AtCounter and the served count work here as well.
class CustomerVoiceTest : public CustomerPaymentTest, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(CustomerVoiceTest, AnAcceptedPaymentPlaysTheVoiceAndTheCustomerLeavesServed) {
  const VoiceCase& v = GetParam();
  Customer& c = AtCounter(v.name);
  // Without cash there is no change to take, so the customer goes from its reaction straight to
  // leaving.
  c.isCash = false;
  c.PlayAnimationAccordingToSituation(v.situation);
  EXPECT_EQ(Played(v.sound), 1);
  // The limit is in game seconds. Running out of it fails the test here, before the checks below
  // that hold only once the customer has left the counter.
  ASSERT_TRUE(RunUntil([&] { return c.currentState == CustomerState::GoBack; }, 3.0f));
  EXPECT_EQ(served.count, 1);
  EXPECT_TRUE(line().empty());
  EXPECT_TRUE(customers().customerData.empty());
  EXPECT_TRUE(c.shoppingBag->activeSelf()) << "it leaves with a bag";
  ASSERT_TRUE(RunUntil([&] { return !c.gameObject().activeSelf(); }, 30.0f));
  EXPECT_EQ(Played("ShopEnter"), 0) << "leaving with the bag plays no door sound";
}

// The customer's name becomes the test's name, so a customer may appear in one row only and its
// name must be plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Voices, CustomerVoiceTest,
                         ::testing::Values(VoiceCase{"Female3", "EqualCash", "Reaction_Female_Normal"},
                                           VoiceCase{"MaleCustomer1", "MoreCash", "Reaction_Male_Good"},
                                           VoiceCase{"MaleCustomer4", "EqualCash", "Reaction_Male_Normal"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomerPaymentTest, ACashPaymentTakesTheChangeBeforeLeaving) {
  Customer& c = AtCounter("Female4");
  c.PlayGivingCashAnimation();
  EXPECT_EQ(Driver(c).CurrentParameter(), "CounterPresentingCashHandForward");
  // The hand goes back by itself once the cash has been held out; no further request is made in
  // this second.
  Run(1.0f);
  EXPECT_EQ(Driver(c).CurrentParameter(), "CounterPresentingCashHandReturn");
  // Set before the outcome is reported, so that the reaction leads to the taking of change and not
  // straight to GoBack.
  c.isCash = true;
  c.PlayAnimationAccordingToSituation("EqualCash");
  ASSERT_TRUE(RunUntil([&] { return Driver(c).CurrentParameter() == "CounterReceivingCasHand"; }, 2.0f));
  EXPECT_EQ(c.currentState, CustomerState::None) << "still at the counter while taking the change";
  // The money appears in the hand some time after the pose has begun, so it is waited for and not
  // expected at once.
  ASSERT_TRUE(RunUntil([&] { return c.cashInRightHand->activeSelf(); }, 1.0f));
  ASSERT_TRUE(RunUntil([&] { return c.currentState == CustomerState::GoBack; }, 3.0f));
  EXPECT_EQ(served.count, 1);
}

}  // namespace
