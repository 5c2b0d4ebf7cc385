// Customers on the real main scene: the visit from the street to the
// counter, the entrance gate, the shop closing on the way, the line moving
// up, a full line and the item-count rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Random.h"
#include "tests/game/customers/CustomerWorld.h"

namespace {

using game::Customer;
using game::CustomerState;

// Drives customers through the real scene by running game time until a state is reached, and gives
// up after a limit. The helpers read the line, the counter and the shelves. The tests take these
// readings at set points of a visit, as the same customer counts differently before and after
// each.
class CustomerVisitTest : public testing_support::CustomerWorldTest {
 protected:
  bool Queued(const Customer& c) { return line().IndexOf(&c) >= 0; }
  // True once the front customer has finished unloading. The test for an empty list is needed:
  // before anything is chosen, counter and customer both hold 0 items and the sizes would already
  // agree.
  bool AtCounterWithItemsPlaced(const Customer& c) {
    return Queued(c) && c.TargetIndex() == 0 && c.currentState == CustomerState::None && !c.allItemsCustomerHave.empty() &&
           counter().allItems.size() == c.allItemsCustomerHave.size();
  }
  // Counts the items nobody has chosen yet. A chosen item is marked as consumed but can still lie
  // on the shelf, so this may be lower than OnShelf.
  int FreeItems(game::EquipmentHandler& rack) {
    int n = 0;
    for (const auto& slot : rack.storageDataList)
      for (const auto& item : slot.allStorageObjectsList) n += !item->IsConsume();
    return n;
  }
  // Counts what lies on the shelf, chosen or not. With 6 stocked and 2 chosen, this gives 6 and
  // FreeItems 4 until the hand takes them; then both give 4.
  int OnShelf(game::EquipmentHandler& rack) {
    int n = 0;
    for (const auto& slot : rack.storageDataList) n += static_cast<int>(slot.allStorageObjectsList.size());
    return n;
  }
};

TEST_F(CustomerVisitTest, ACustomerWalksInTakesItemsJoinsTheLineAndPutsItsItemsOnTheCounter) {
  StartShop();
  game::EquipmentHandler& rack = Rack();
  Stock(rack, 6);
  // Makes sure the obstacles include the walls, the rack and the counter. If one were absent,
  // walking through it would go unnoticed.
  std::set<std::string> solids;
  for (const Box& b : Solids()) solids.insert(b.name);
  for (const char* name : {"WallFrontLeft", "WallFrontRight", "Rack#0", "CashCounter#0"})
    EXPECT_TRUE(solids.count(name)) << "the walk is checked against " << name;
  Customer& c = Spawn(0);
  EXPECT_EQ(c.currentState, CustomerState::Come);
  // The object's name must begin with the template's name and a #; find gives 0 for a match at the
  // very start.
  EXPECT_EQ(c.gameObject().name().find(c.CustomerName() + "#"), 0u);

  ASSERT_TRUE(RunUntil([&] { return c.currentState == CustomerState::CollectItem; }, 40.0f));
  EXPECT_EQ(Played("ShopEnter"), 1) << "through the door once, basket in hand";
  EXPECT_TRUE(c.shoppingBasket->activeSelf());
  Run(0.3f);  // the basket has grown to its full size
  // The world scale is measured, since the sizes of the parent objects count towards what is seen.
  glm::vec3 basket = c.shoppingBasket->transform().Find("Look")->lossyScale();
  EXPECT_NEAR(basket.x, 0.34f, 0.02f) << "a basket the size of one in the hand";
  EXPECT_NEAR(basket.y, 0.2f, 0.02f);
  // Kept now, because the shelf, the saved data, the counter and the dump are all compared with
  // this number later.
  size_t chosen = c.allItemsCustomerHave.size();
  ASSERT_GE(chosen, 1u);
  ASSERT_LE(chosen, 3u);
  EXPECT_EQ(FreeItems(rack), 6 - static_cast<int>(chosen)) << "chosen items are taken at once";
  EXPECT_EQ(OnShelf(rack), 6) << "but stay on the shelf until the hand takes them";
  ASSERT_EQ(customers().customerData.size(), 1u);
  EXPECT_EQ(customers().customerData[0].listOfItemsCustomerHave.size(), chosen);

  ASSERT_TRUE(RunUntil([&] { return AtCounterWithItemsPlaced(c); }, 40.0f));
  EXPECT_EQ(OnShelf(rack), 6 - static_cast<int>(chosen));
  for (size_t i = 0; i < chosen; ++i) {
    // Compares the objects themselves, so the item on the counter is the one taken from the shelf
    // and not a copy of it.
    game::ItemManage* item = counter().allItems[i].get();
    EXPECT_EQ(item, c.allItemsCustomerHave[i].get()) << "in the order chosen";
    EXPECT_TRUE(item->gameObject().activeSelf());
    EXPECT_TRUE(item->currentHighlighter->highlighted) << "tappable on the counter";
  }
  // The items are still moving when they are added to the counter's list; half a second lets them
  // come to rest on their points.
  Run(0.5f);
  EXPECT_NEAR(glm::distance(counter().allItems[0]->transform().position(),
                            counter().allItemPoints[0]->transform().position()),
              0.0f, 1e-3f);
  EXPECT_FALSE(c.shoppingBasket->activeSelf()) << "the basket is put away at the counter";

  eng::Json q = customersDump()["queue"];
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0]["name"], c.gameObject().name());
  EXPECT_EQ(q[0]["template"], c.CustomerName());
  EXPECT_EQ(q[0]["place"], 0);
  EXPECT_EQ(q[0]["state"], "None");
  EXPECT_EQ(q[0]["items"].size(), chosen);
  EXPECT_EQ(q[0]["items"][0]["itemName"], "Fries");
  EXPECT_FLOAT_EQ(q[0]["items"][0]["itemPrice"].get<float>(), c.allItemsCustomerHave[0]->ItemPrice());
  EXPECT_GT(c.allItemsCustomerHave[0]->ItemPrice(), 0.0f);
}

TEST_F(CustomerVisitTest, TheSecondOfTwoCustomersAtTheFrontWithinTheGateDelayTurnsBack) {
  StartShop();
  Stock(Rack(), 6);
  Customer& first = Spawn(0);
  Customer& second = Spawn(0);
  // Read after both are out, so a single customer coming back shows as one more. The first is
  // still in the shop when the second returns.
  size_t pool = customers().PoolSize();
  // Puts the second one metre beside the first, so that it reaches the front while the gate is
  // still shut behind the first.
  second.transform().SetPosition(first.transform().position() + glm::vec3(-1.0f, 0.0f, 0.0f));
  ASSERT_TRUE(RunUntil([&] { return second.currentState != CustomerState::Come; }, 40.0f));
  EXPECT_EQ(first.currentState, CustomerState::EnterIntoShop);
  EXPECT_EQ(second.currentState, CustomerState::GoBack) << "it does not wait for the gate";
  EXPECT_FALSE(customersDump()["gate"].get<bool>());
  // It walks its street's own way on, and joins the pool at its end.
  ASSERT_TRUE(RunUntil([&] { return !second.gameObject().activeSelf(); }, 40.0f));
  EXPECT_FALSE(Queued(second));
  EXPECT_EQ(customers().PoolSize(), pool + 1);
  EXPECT_TRUE(customersDump()["gate"].get<bool>()) << "the gate has reopened";
}

TEST_F(CustomerVisitTest, TheShopClosedWhileACustomerWalksInSendsItOutWithoutQueueing) {
  StartShop();
  Stock(Rack(), 6);
  Customer& c = Spawn(1);
  size_t pool = customers().PoolSize();
  // Waits until the customer has passed the gate; closing earlier would test the turning away at
  // the front instead.
  ASSERT_TRUE(RunUntil([&] { return c.currentState == CustomerState::EnterIntoShop; }, 40.0f));
  // The call toggles the shop's state, so the next line makes sure that it ended up closed.
  shop().ChangeShopOpenState();
  ASSERT_FALSE(shop().IsShopOpen());
  ASSERT_TRUE(RunUntil([&] { return c.currentState == CustomerState::GoBack; }, 20.0f));
  EXPECT_FALSE(Queued(c));
  EXPECT_TRUE(customers().customerData.empty());
  ASSERT_TRUE(RunUntil([&] { return !c.gameObject().activeSelf(); }, 40.0f));
  EXPECT_EQ(Played("ShopEnter"), 2) << "in and out by the door, the basket put away";
  EXPECT_FALSE(c.shoppingBasket->activeSelf());
  EXPECT_EQ(customers().PoolSize(), pool + 1);
}

TEST_F(CustomerVisitTest, TheLineMovesUpWhileTheSecondCustomerStillCollects) {
  StartShop();
  game::EquipmentHandler& rack = Rack();
  Stock(rack, 12);
  Customer& first = Spawn(0);
  // The first customer must be done at the counter before the second is made, so that the second
  // really gets place 1.
  ASSERT_TRUE(RunUntil([&] { return AtCounterWithItemsPlaced(first); }, 60.0f));
  Customer& second = Spawn(0);
  size_t pool = customers().PoolSize();
  ASSERT_TRUE(RunUntil([&] { return second.currentState == CustomerState::CollectItem; }, 60.0f));
  // The place in line is taken while the items are still being collected, not on arrival at the
  // counter.
  EXPECT_EQ(second.TargetIndex(), 1);
  // The first one leaves after paying: the second moves up while still collecting.
  customers().MoveOutCurrentCustomer();
  // TargetIndex is the place a customer is due to take and changes at once. CurrentIndex follows
  // when it gets there, which is why the wait further down asks for CurrentIndex 0.
  EXPECT_EQ(second.TargetIndex(), 0);
  EXPECT_FALSE(second.itemPoints.empty());
  EXPECT_EQ(second.currentState, CustomerState::CollectItem) << "it finishes taking its items first";
  ASSERT_EQ(customers().customerData.size(), 1u);
  EXPECT_EQ(customers().customerData[0].customerName, second.CustomerName());
  // Nothing rings the items up in this test, so they are removed by hand; the second customer's
  // items need the counter.
  counter().allItems.clear();  // the served customer's items were rung up
  ASSERT_TRUE(RunUntil([&] { return second.currentState == CustomerState::MoveToCashCounter; }, 30.0f));
  ASSERT_TRUE(RunUntil([&] { return second.currentState == CustomerState::None && second.CurrentIndex() == 0; },
                       30.0f));
  // Compared on the floor plane, in x and z; the height is left out.
  glm::vec3 place = customers().cashCounterPoints->path[0];
  EXPECT_NEAR(second.transform().position().x, place.x, 1e-3f);
  EXPECT_NEAR(second.transform().position().z, place.z, 1e-3f);
  ASSERT_TRUE(RunUntil([&] { return !first.gameObject().activeSelf(); }, 60.0f));
  EXPECT_EQ(customers().PoolSize(), pool + 1);
}

TEST_F(CustomerVisitTest, AFullLineOfEightTurnsTheNinthAwayAtTheFront) {
  StartShop();
  // Two racks of 12 make 24 items, enough for eight customers who take at most three each. An
  // empty shelf would send a customer away and leave the line short.
  Stock(Rack(), 12, 0);
  Stock(Rack(), 12, 1);
  // With no delay the gate does not turn anyone back, so the full line is what stops the ninth
  // customer.
  customers().delayTimerToEnterInShop = 0;
  std::vector<Customer*> queued;
  for (int i = 0; i < 8; ++i) {
    Customer& c = Spawn(i % 2);
    queued.push_back(&c);
    // Each customer has to be in line before the next is made, so the order of spawning is also
    // the order of places, as the check of TargetIndex expects.
    ASSERT_TRUE(RunUntil([&] { return Queued(c); }, 60.0f)) << "customer " << i;
  }
  ASSERT_TRUE(customers().IsStackFull());
  for (size_t i = 0; i < queued.size(); ++i) EXPECT_EQ(queued[i]->TargetIndex(), static_cast<int>(i));
  Customer& ninth = Spawn(0);
  ASSERT_TRUE(RunUntil([&] { return ninth.currentState != CustomerState::Come; }, 40.0f));
  EXPECT_EQ(ninth.currentState, CustomerState::GoBack);
  EXPECT_EQ(line().size(), 8u);
  // Everyone in line reaches its own counter point.
  ASSERT_TRUE(RunUntil([&] {
    return std::all_of(queued.begin(), queued.end(),
                       [](Customer* c) { return c->currentState == CustomerState::None && c->itemPoints.empty(); });
  }, 60.0f));
  for (size_t i = 0; i < queued.size(); ++i) {
    glm::vec3 place = customers().cashCounterPoints->path[i];
    EXPECT_NEAR(glm::distance(queued[i]->transform().position(), place), 0.0f, 1e-3f) << "place " << i;
  }
}

TEST_F(CustomerVisitTest, ACustomerWhoseChoiceYieldsNothingGivesUpItsPlaceAndLeaves) {
  StartShop();
  game::EquipmentHandler& rack = Rack();
  Stock(rack, 12);
  Customer& first = Spawn(0);
  ASSERT_TRUE(RunUntil([&] { return AtCounterWithItemsPlaced(first); }, 60.0f));
  Customer& late = Spawn(0);
  size_t pool = customers().PoolSize();
  // The items are chosen on arrival at the rack, not at the gate, so there is still time to take
  // them away while the customer walks.
  ASSERT_TRUE(RunUntil([&] { return late.currentState == CustomerState::MoveToRack; }, 60.0f));
  // Everything left is chosen by someone else while it walks to the shelf.
  for (const auto& item : rack.storageDataList[0].allStorageObjectsList) item->ChangeConsumeState(true);
  customers().delayTimerToEnterInShop = 0;
  ASSERT_TRUE(RunUntil([&] { return late.currentState == CustomerState::GoBack; }, 30.0f));
  EXPECT_FALSE(Queued(late));
  // The latecomer already held a place and an entry in the saved data. Both must go, and the
  // customer in front must not be moved by it.
  EXPECT_EQ(line().size(), 1u);
  EXPECT_EQ(customers().customerData.size(), 1u);
  EXPECT_EQ(first.TargetIndex(), 0);
  ASSERT_TRUE(RunUntil([&] { return !late.gameObject().activeSelf(); }, 60.0f));
  EXPECT_EQ(customers().PoolSize(), pool + 1);
}

TEST_F(CustomerVisitTest, TheLineGivesUpAPlaceInTheMiddleAndEveryoneBehindMovesUp) {
  StartShop();
  Stock(Rack(), 12, 0);
  Stock(Rack(), 12, 1);
  customers().delayTimerToEnterInShop = 0;
  std::vector<Customer*> queued;
  for (int i = 0; i < 4; ++i) {
    Customer& c = Spawn(i % 2);
    queued.push_back(&c);
    // Each of the four has come to rest before the next is made, so any movement later is caused
    // by the gap.
    ASSERT_TRUE(RunUntil([&] { return Queued(c) && c.currentState == CustomerState::None && c.itemPoints.empty(); },
                         60.0f));
  }
  // Entry 3 belongs to the last customer. When entry 1 goes, it must turn up as entry 2, which
  // shows that the saved list shifts in step with the line.
  std::string third = customers().customerData[3].customerName;
  // Takes out the second of four: places 0, 2 and 3 become 0, 1 and 2.
  customers().LeaveQueue(queued[1]);
  ASSERT_EQ(line().size(), 3u);
  EXPECT_EQ(queued[0]->TargetIndex(), 0);
  EXPECT_EQ(queued[2]->TargetIndex(), 1);
  EXPECT_EQ(queued[3]->TargetIndex(), 2);
  ASSERT_EQ(customers().customerData.size(), 3u);
  EXPECT_EQ(customers().customerData[2].customerName, third);
  ASSERT_TRUE(RunUntil([&] { return queued[3]->currentState == CustomerState::None; }, 30.0f));
  EXPECT_NEAR(glm::distance(queued[3]->transform().position(), customers().cashCounterPoints->path[2]), 0.0f, 1e-3f);
  EXPECT_EQ(queued[0]->currentState, CustomerState::None) << "the front customer stays as it is";
}

TEST_F(CustomerVisitTest, AReusedCustomerWalksOnlyItsNewRacksPath) {
  StartShop();
  game::EquipmentHandler& rack = Rack();
  Stock(rack, 12);
  Customer& c = Spawn(0);
  ASSERT_TRUE(RunUntil([&] { return AtCounterWithItemsPlaced(c); }, 60.0f));
  // A copy, since the customer's own list is filled anew on its next visit.
  std::vector<glm::vec3> firstRackPath = c.rackPoints;
  customers().MoveOutCurrentCustomer();
  counter().allItems.clear();
  ASSERT_TRUE(RunUntil([&] { return !c.gameObject().activeSelf(); }, 60.0f));
  // The rack is moved across the room (its approach path comes with it).
  rack.transform().SetPosition(rack.transform().position() + glm::vec3(1.0f, 0.0f, 0.0f));
  // The boxes gathered earlier still have the rack in its old position, and the walk would be
  // checked against a rack that is no longer there.
  ForgetSolids();
  Customer& again = Spawn(0);
  ASSERT_EQ(&again, &c) << "the pool gives the same customer back";
  ASSERT_TRUE(RunUntil([&] { return c.currentState == CustomerState::MoveToRack; }, 60.0f));
  // The size comes first: points left over from the first visit would make the path longer, and
  // the loop compares just the old number of points.
  ASSERT_EQ(c.rackPoints.size(), firstRackPath.size());
  for (size_t i = 0; i < firstRackPath.size(); ++i)
    EXPECT_NEAR(glm::distance(c.rackPoints[i], firstRackPath[i] + glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return c.currentState == CustomerState::CollectItem; }, 30.0f));
  EXPECT_NEAR(glm::distance(c.transform().position(), c.rackPoints.back()), 0.0f, 1e-3f);
}

// One row of the item-count rule: the arguments handed to ItemCount and the smallest and largest
// count that must come out.
struct CountCase {
  const char* name;
  int32_t available;
  int32_t step;
  int32_t maxRange;
  int32_t low, high;  // every count drawn lies in [low, high]
};

class ItemCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ItemCountTest, CountsFollowTheTutorialRule) {
  const CountCase& c = GetParam();
  // A fixed seed makes the 200 draws the same on every run, so the test cannot fail now and then
  // by chance.
  eng::Random random(3);
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Customer::ItemCount(c.available, c.step, c.maxRange, random));
  // A set is sorted, so its first and last entries are the smallest and largest count drawn. Both
  // ends must be reached exactly, not merely kept to.
  EXPECT_EQ(*seen.begin(), c.low);
  EXPECT_EQ(*seen.rbegin(), c.high);
}

// At steps 12 and 17 the count is 3 or what is there, if less: 5 gives 3, 2 gives 2. At 18 and 19
// it is drawn from 1 up to, but not including, the smaller of maxRange and the stock: 10 with a
// range of 4 gives 1 to 3, and 2 gives 1. A single item is still taken, and an empty shelf gives
// 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, ItemCountTest,
    ::testing::Values(CountCase{"TutorialFiveOnTheShelfTakesThree", 5, 17, 4, 3, 3},
                      CountCase{"TutorialTwoOnTheShelfTakesTwo", 2, 12, 4, 2, 2},
                      CountCase{"AfterTheTutorialOneToThreeOfTen", 10, 18, 4, 1, 3},
                      CountCase{"AfterTheTutorialTwoOnTheShelfTakesOne", 2, 19, 4, 1, 1},
                      CountCase{"AfterTheTutorialOneOnTheShelfTakesIt", 1, 19, 4, 1, 1},
                      CountCase{"AnEmptyShelfGivesNothing", 0, 19, 4, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
