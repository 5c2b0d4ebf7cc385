/*
 * Rings items up on a counter built by hand, with no customer, player or payment panel around it.
 * The fixture wires the labels and the item line, a test fills allItems, and
 * CheckAndShowPaymentScreen is then called directly with a name and a price. The number of items
 * in allItems decides when the count returns to 0, so PutOnCounter has to run before the first
 * ring-up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Render.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/core/ItemManage.h"
#include "tests/support/TestWorld.h"

namespace {

class CashCounterRingUpTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    counter = &scene().CreateGameObject("CashCounter").AddComponent<game::CashCounterHandler>();
    line = &scene().CreateGameObject("ItemLine");
    // Starts hidden, so the first test can tell that ringing up is what shows the line.
    line->SetActive(false);
    counter->itemNameObject = line;
    counter->currentItemNameText = &Text("ItemName");
    counter->singleItemAmountText = &Text("ItemAmount");
    counter->totalCashTextOnMainScreen = &Text("Total");
  }
  eng::WorldLabel& Text(const char* name) { return scene().CreateGameObject(name).AddComponent<eng::WorldLabel>(); }
  void PutOnCounter(int n) {
    // These items get no name or price; the tests pass both to the call, and the list supplies the
    // number of items.
    for (int i = 0; i < n; ++i)
      counter->allItems.emplace_back(&scene().CreateGameObject("Item").AddComponent<game::ItemManage>());
  }

  game::CashCounterHandler* counter = nullptr;
  eng::GameObject* line = nullptr;
};

TEST_F(CashCounterRingUpTest, EachItemShowsItsLineAndTheRunningTotal) {
  PutOnCounter(3);
  counter->CheckAndShowPaymentScreen("Fries", 2.5f);
  EXPECT_TRUE(line->activeSelf());
  EXPECT_EQ(counter->currentItemNameText->text, "Fries");
  EXPECT_EQ(counter->singleItemAmountText->text, "$2.50");
  EXPECT_EQ(counter->totalCashTextOnMainScreen->text, "$2.50");

  counter->CheckAndShowPaymentScreen("Hot Dog", 4.95f);
  EXPECT_EQ(counter->currentItemNameText->text, "Hot Dog");
  EXPECT_EQ(counter->singleItemAmountText->text, "$4.95");
  // The item label shows the last price alone while this one adds up: 2.50 + 4.95 = 7.45.
  EXPECT_EQ(counter->totalCashTextOnMainScreen->text, "$7.45");
  EXPECT_FLOAT_EQ(counter->TotalCash(), 7.45f);
}

TEST_F(CashCounterRingUpTest, CountRestartsOnceEveryItemOnTheCounterIsRungUp) {
  PutOnCounter(3);
  counter->CheckAndShowPaymentScreen("Fries", 1.0f);
  counter->CheckAndShowPaymentScreen("Fries", 1.0f);
  EXPECT_EQ(counter->CurrentItem(), 2) << "not after the second of three";
  counter->CheckAndShowPaymentScreen("Fries", 1.0f);
  EXPECT_EQ(counter->CurrentItem(), 0) << "the third completes the customer";
  EXPECT_EQ(counter->TotalCash(), 3.0f) << "the total stays until the payment is done";
  counter->CheckAndShowPaymentScreen("Pizza", 6.0f);
  EXPECT_EQ(counter->CurrentItem(), 1) << "the next customer counts from the start";
}

}  // namespace
