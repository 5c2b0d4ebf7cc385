// The watchdog on the real main scene: a customer stuck on its visit is sent
// out with its place and record given up; one waiting in line is left alone.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/PathMover.h"
#include "game/customers/CustomerWatchdog.h"
#include "tests/game/customers/CustomerWorld.h"

namespace {

using game::Customer;
using game::CustomerState;

// Drives customers through the real scene and checks when the watchdog steps in and what it gives
// up for them. Each test spawns a customer, waits for the state it needs, then stops its PathMover
// so that neither position nor state changes any more. Frames then run to around StuckSeconds, and
// the outcome is read from sentOut(), the captured log, the queue, the save records and the pool.
// sentOut() is a running count, so a second rescue shows as 2.
class CustomerWatchdogTest : public testing_support::CustomerWorldTest {
 protected:
  bool Queued(const Customer& c) { return line().IndexOf(&c) >= 0; }
  bool AtCounter(const Customer& c) {
    return Queued(c) && c.TargetIndex() == 0 && c.IsWaitingAtPlace() && !c.allItemsCustomerHave.empty();
  }
  game::CustomerWatchdog& watchdog() { return *customers().gameObject().GetComponent<game::CustomerWatchdog>(); }
  // Its walk stops short, as a lost callback or a blocked path leaves it.
  void Jam(Customer& c) { c.gameObject().GetComponent<eng::PathMover>()->Stop(); }
  bool Logged(const std::string& part) {
    for (const eng::LogLine& line : eng::Log::Captured())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(CustomerWatchdogTest, AStuckCollectorLeavesItsPlaceAndRecordWhileTheWaitingCustomerStays) {
  StartShop();
  Stock(Rack(), 12);
  Customer& first = Spawn(0);
  // The first customer must reach place 0 before the second is spawned; it then waits longer than
  // the stuck one and shows that waiting in line is not counted.
  ASSERT_TRUE(RunUntil([&] { return AtCounter(first); }, 60.0f));
  Customer& stuck = Spawn(0);
  customers().delayTimerToEnterInShop = 0;
  ASSERT_TRUE(RunUntil([&] { return stuck.currentState == CustomerState::CollectItem; }, 60.0f));
  ASSERT_TRUE(Queued(stuck));
  ASSERT_EQ(customers().customerData.size(), 2u);
  Jam(stuck);
  const std::string name = stuck.gameObject().name();
  // Clearing here means Logged can only match lines written after the jam.
  eng::Log::ClearCaptured();

  // Stops two seconds short of the limit; the next wait allows four more, so the rescue must fall
  // within two seconds either side of it.
  Run(game::CustomerWatchdog::StuckSeconds - 2.0f);
  EXPECT_EQ(watchdog().sentOut(), 0) << "not before its time";
  EXPECT_TRUE(Queued(stuck));

  ASSERT_TRUE(RunUntil([&] { return watchdog().sentOut() == 1; }, 4.0f));
  EXPECT_TRUE(Logged("Customer '" + name + "' has not moved or changed state for 60 s (state CollectItem)"));
  EXPECT_EQ(stuck.currentState, CustomerState::GoBack);
  EXPECT_FALSE(Queued(stuck));
  ASSERT_EQ(customers().customerData.size(), 1u) << "its save record went with its place";
  // One record is left; its item count is compared with the first customer's to tell whose it is.
  EXPECT_EQ(customers().customerData[0].listOfItemsCustomerHave.size(), first.allItemsCustomerHave.size());
  EXPECT_TRUE(Queued(first)) << "waiting at the counter for over a minute is no fault";
  EXPECT_EQ(first.TargetIndex(), 0);

  // Read while the customer is still walking out, so its return shows as exactly one more.
  const size_t pool = customers().PoolSize();
  ASSERT_TRUE(RunUntil([&] { return !stuck.gameObject().activeSelf(); }, 60.0f)) << "it walks out";
  EXPECT_EQ(customers().PoolSize(), pool + 1);
  EXPECT_EQ(watchdog().sentOut(), 1);
}

TEST_F(CustomerWatchdogTest, OneStuckOnTheStreetTurnsBackAndOneStuckOnItsWayOutIsSwitchedOff) {
  StartShop();
  Stock(Rack(), 6);
  Customer& c = Spawn(0);
  Step(3, Frame);
  ASSERT_EQ(c.currentState, CustomerState::Come);
  Jam(c);
  ASSERT_TRUE(RunUntil([&] { return watchdog().sentOut() == 1; }, game::CustomerWatchdog::StuckSeconds + 2.0f));
  EXPECT_TRUE(Logged("(state Come)"));
  EXPECT_EQ(c.currentState, CustomerState::GoBack);
  EXPECT_FALSE(Queued(c));
  EXPECT_EQ(c.endingPoints, customers().goingBackFromShop[0]->path) << "back by its street, not through the shop";

  Step(3, Frame);
  Jam(c);
  // The pool size is taken before the second rescue because this time the customer is switched off
  // at once, with no walk to wait for.
  const size_t pool = customers().PoolSize();
  ASSERT_TRUE(RunUntil([&] { return watchdog().sentOut() == 2; }, game::CustomerWatchdog::StuckSeconds + 2.0f));
  EXPECT_TRUE(Logged("(state GoBack)"));
  EXPECT_FALSE(c.gameObject().activeSelf());
  EXPECT_EQ(customers().PoolSize(), pool + 1);
}

}  // namespace
