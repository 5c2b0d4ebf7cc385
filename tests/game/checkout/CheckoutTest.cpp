// Full payments at the cash counter on the real main scene: a customer
// restored at the counter with its food, the player walking to the counter,
// tapping each item where it shows on the screen, and paying through the
// drawer and keypad buttons as a player presses them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Render.h"
#include "game/checkout/ItemClickHandler.h"
#include "game/checkout/PaymentPanelHandler.h"
#include "game/core/EventManager.h"
#include "game/core/Money.h"
#include "game/core/PlayerOptions.h"
#include "game/ledger/Ledger.h"
#include "tests/game/customers/CustomerWorld.h"

namespace {

using game::CashCounterHandler;
using game::Customer;
using game::PaymentPanelHandler;

// Tallies OnCustomerAdded from the moment Serve subscribes it; ServedAndGone expects exactly one
// such event per sale.
struct Served {
  int count = 0;
  void Add() { ++count; }
};

class CheckoutTest : public testing_support::CustomerWorldTest {
 protected:
  // One customer restored at the counter with these prices, the player serving there.
  Customer& Serve(const std::vector<float>& prices, float money = 100.0f) {
    std::ostringstream items;
    // Puts a comma before every entry but the first, so {2.5, 4.95} becomes a valid JSON list of
    // two Fries.
    for (size_t i = 0; i < prices.size(); ++i)
      items << (i ? ", " : "") << R"({"itemName": "Fries", "itemPrice": )" << prices[i] << "}";
    // The save has to exist before StartShop, which restores the customer from it. The stream is a
    // temporary, so it is flushed and closed at the end of this statement.
    std::ofstream(dir.path + "/" + game::CustomerManager::SaveFileName)
        << R"({"customerInQueue": [{"customerName": "Female1", "listOfItemsCustomerHave": [)" << items.str()
        << "]}]}";
    engine->settings().SetInt(game::CustomerManager::FirstTimeKey, 1);
    StartShop();
    // Set after the start, so the sums in the tests count from this amount whatever the shop began
    // with.
    gm().totalMoney = money;
    game::EventManager::OnCustomerAdded.Add(&served, &Served::Add);
    LookAt("CashCounter#0");
    Tap();
    Run(2.0f);
    // EXPECT and not ASSERT from here on, because a fatal assertion needs a function that returns
    // void and this one returns the customer.
    EXPECT_TRUE(player().IsOnCashCounter());
    EXPECT_EQ(counter().ScreenName(), "MainScreen");
    EXPECT_EQ(static_cast<int>(counter().allItems.size()), static_cast<int>(prices.size()));
    // Tests keep this reference past the sale: ServedAndGone reads the customer's state through it
    // once the line is empty.
    return *line().Front();
  }
  PaymentPanelHandler& panel() { return *gm().UiManager()->PaymentPanelHandler(); }
  eng::Json checkout() { return game::BuildStateDump(*engine)["checkout"]; }

  // Taps the item at that place on the counter where the camera shows it.
  void TapItem(size_t index) {
    // A tapped item keeps its place in allItems while it flies, so index 1 still means the second
    // item right after index 0 was tapped. The entry can outlive its item, hence the null check.
    game::ItemManage* item = counter().allItems.at(index).get();
    ASSERT_NE(item, nullptr);
    glm::vec3 s = camera().WorldToScreenPoint(CentreOf(*item->Collider()));
    // z is the depth in front of the camera. A point behind it would still give an x and y, and
    // the tap would land on something else.
    ASSERT_GT(s.z, 0.0f);
    Tap({s.x, s.y});
  }
  // Rings every item up and waits for the payment panel; then makes the
  // payment of this kind with this amount received (as the draw would).
  void RingUpAndPay(Customer& c, bool cash, float received) {
    for (size_t i = 0; i < counter().allItems.size(); ++i) TapItem(i);
    // The panel opens a moment after the last item, not in the same frame, so this polls for up to
    // 2 s. A failure here ends the helper only, and the calling test runs on.
    ASSERT_TRUE(RunUntil([&] { return panel().IsPaymentOpen(); }, 2.0f));
    c.isCash = cash;
    // The panel may already have come up as the wanted kind; it is switched only when it differs,
    // and after the customer's own isCash is set so that the two agree.
    if (panel().IsCashPayment() != cash) panel().ActiveCurrentPanel(cash);
    counter().GetAmountFromCustomer(received, cash);
    Run(0.5f);
  }
  // A drawer or keypad button pressed as a player presses it; its act lands after the press animation.
  void Key(const std::string& name) {
    ASSERT_TRUE(Press(name)) << name;
    // A press acts after 0.15 s, so 0.2 s is enough for its effect to be visible to the next line.
    // A shorter wait would check the state before the key had acted.
    Run(0.2f);
  }
  void Type(const std::string& keys) {
    // The decimal mark is a key like the digits: "2.5" presses Card_2, Card_. and Card_5.
    for (char k : keys) Key(std::string("Card_") + k);
  }
  bool ServedAndGone(Customer& c) {
    // The wait comes first because the customer turns away some time after OK. The rest then
    // checks that the sale was announced once and that neither the line nor the manager's data
    // still holds the customer.
    return RunUntil([&] { return c.currentState == game::CustomerState::GoBack; }, 6.0f) && served.count == 1 &&
           line().empty() && customers().customerData.empty();
  }

  Served served;
};

TEST_F(CheckoutTest, ExactChangeInNotesAndCoinsCreditsTheTotal) {
  Customer& c = Serve({2.5f, 4.95f});
  RingUpAndPay(c, true, 10.0f);
  eng::Json d = checkout();
  EXPECT_EQ(d["screen"], "CashPaymentScreen");
  EXPECT_EQ(d["panel"], "cash");
  // The state dump carries doubles widened from floats, so 7.45 is met only to within float
  // rounding.
  EXPECT_NEAR(d["total"].get<double>(), 7.45, 1e-6);
  EXPECT_NEAR(d["due"].get<double>(), 2.55, 1e-6);
  EXPECT_EQ(counter().changeMoneyText->text, "$2.55");
  // 1 + 1 + 0.5 + 0.05 = 2.55, which is the 10.00 received less the 7.45 total.
  for (const char* note : {"Cash_1", "Cash_1", "Cash_0.5", "Cash_0.05"}) Key(note);
  EXPECT_EQ(counter().givingMoneyText->color, eng::Color::Green()) << "the change given matches what is due";
  EXPECT_EQ(checkout()["notes"], eng::Json({"1", "1", "0.5", "0.05"}));
  Key("Cash_OkButton");
  // The shop gains the price and not the note it was handed: 100 + 10 - 2.55 = 107.45.
  EXPECT_FLOAT_EQ(gm().totalMoney, 107.45f);
  EXPECT_FALSE(panel().IsPaymentOpen());
  EXPECT_EQ(checkout()["screen"], "MainScreen");
  EXPECT_DOUBLE_EQ(checkout()["total"].get<double>(), 0.0);
  EXPECT_TRUE(ServedAndGone(c));
  // The total is back at 0 as soon as OK is accepted, but the notes are checked only after the
  // customer has left, since it is the customer who takes them away.
  EXPECT_TRUE(checkout()["notes"].empty()) << "the customer took its change";
  EXPECT_DOUBLE_EQ(counter().GivingMoney(), 0.0);
}

struct OverCase {
  const char* name;
  float money;        // the shop's money before the sale
  float expected;     // the shop's money after OK
  // Index into the HUD's allActionText of the message OK must show: 15 when the sale goes through
  // with too much change, 14 when it is refused.
  int hint;
  // Whether OK ends the payment; when it does not, the same customer must still be at the front.
  bool closes;
};

class CheckoutOverTest : public CheckoutTest, public ::testing::WithParamInterface<OverCase> {};

// 3.00 given for 2.55 due: 0.45 too much.
TEST_P(CheckoutOverTest, TooMuchChangeIsPaidWhenTheShopCanAffordIt) {
  const OverCase& o = GetParam();
  Customer& c = Serve({2.5f, 4.95f}, o.money);
  // Both cases make the same sale and differ only in the shop's money, so that alone decides the
  // outcome.
  RingUpAndPay(c, true, 10.0f);
  for (int i = 0; i < 3; ++i) Key("Cash_1");
  EXPECT_EQ(counter().givingMoneyText->color, eng::Color::Red());
  Key("Cash_OkButton");
  EXPECT_EQ(hud().HintText(), hud().allActionText[o.hint]);
  EXPECT_NEAR(gm().totalMoney, o.expected, 1e-4);
  EXPECT_EQ(panel().IsPaymentOpen(), !o.closes);
  if (o.closes) EXPECT_TRUE(ServedAndGone(c));
  else EXPECT_EQ(line().Front(), &c) << "the refused customer waits on";
}

// The 0.45 extra is weighed against the money held before the sale. With 10.00 it is covered,
// giving 10 + 10 - 3 = 17. With 0.40 it is not, so the money stays as it was, even though 0.40 +
// 10 - 3 would be above zero.
INSTANTIATE_TEST_SUITE_P(Change, CheckoutOverTest,
                         ::testing::Values(OverCase{"WithinTheShopsMoney", 10.0f, 17.0f, 15, true},
                                           OverCase{"BeyondTheShopsMoney", 0.4f, 0.4f, 14, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckoutTest, TooLittleChangeIsRefusedThenCompleted) {
  Customer& c = Serve({2.5f, 4.95f});
  RingUpAndPay(c, true, 10.0f);
  for (const char* note : {"Cash_1", "Cash_1", "Cash_0.5"}) Key(note);
  // 2.50 given for 2.55 due. Only the green channel is compared, which is enough to tell this
  // colour from the green and red of the other tests.
  EXPECT_EQ(counter().givingMoneyText->color.g, 235.0f / 255.0f) << "yellow while short";
  Key("Cash_OkButton");
  EXPECT_EQ(hud().HintText(), hud().allActionText[16]);
  EXPECT_FLOAT_EQ(gm().totalMoney, 100.0f);
  EXPECT_TRUE(panel().IsPaymentOpen());
  // A refusal leaves the notes on the counter, so one more 0.05 completes the 2.50 already given;
  // nothing has to be handed out again.
  Key("Cash_0.05");
  Key("Cash_OkButton");
  EXPECT_FLOAT_EQ(gm().totalMoney, 107.45f);
  EXPECT_TRUE(ServedAndGone(c));
}

TEST_F(CheckoutTest, ReceivedBelowTheTotalGainsExactlyWhatWasReceived) {
  Customer& c = Serve({2.5f, 4.95f});
  // 7.00 received for 7.45 makes the change due negative, -0.45. Giving no notes at all is then
  // already 0.45 too much, so OK takes the same path as too much change: hint 15, and a gain of
  // 7.45 - 0.45 = 7.00.
  RingUpAndPay(c, true, 7.0f);
  EXPECT_NEAR(checkout()["due"].get<double>(), -0.45, 1e-6);
  Key("Cash_OkButton");
  EXPECT_EQ(hud().HintText(), hud().allActionText[15]);
  EXPECT_NEAR(gm().totalMoney, 107.0f, 1e-4);
  EXPECT_TRUE(ServedAndGone(c));
}

struct CardCase {
  const char* name;
  std::vector<std::string> attempts;  // typed before each OK; all but the last are refused
};

class CheckoutCardTest : public CheckoutTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CheckoutCardTest, TheTypedAmountMustMatchTheTotal) {
  Customer& c = Serve({2.5f, 4.95f});
  // The amount received plays no part in a card sale; what is typed is compared with the total.
  RingUpAndPay(c, false, 0.0f);
  EXPECT_EQ(checkout()["screen"], "CardPaymentScreen");
  EXPECT_EQ(panel().displayText->text, "$0");
  const auto& attempts = GetParam().attempts;
  for (size_t i = 0; i < attempts.size(); ++i) {
    // Starts each attempt from an empty input, whatever the refused one before it left there.
    Key("Card_ClearAll");
    Type(attempts[i]);
    EXPECT_EQ(checkout()["input"], attempts[i]);
    Key("Card_OkButton");
    // Runs for each attempt but the last: the payment stays open, no money moves, and the hint is
    // the one also used for too little change.
    if (i + 1 < attempts.size()) {
      EXPECT_TRUE(panel().IsPaymentOpen()) << attempts[i];
      EXPECT_EQ(hud().HintText(), hud().allActionText[16]);
      EXPECT_FLOAT_EQ(gm().totalMoney, 100.0f);
    }
  }
  EXPECT_FALSE(panel().IsPaymentOpen());
  EXPECT_FLOAT_EQ(gm().totalMoney, 107.45f);
  EXPECT_EQ(checkout()["input"], "") << "the keypad is cleared for the next customer";
  EXPECT_TRUE(ServedAndGone(c));
}

// The input is kept as typed but compared as a number, so "7.450" passes with its extra zero,
// while "7.5" is 0.05 off and is refused.
INSTANTIATE_TEST_SUITE_P(Card, CheckoutCardTest,
                         ::testing::Values(CardCase{"TypedRight", {"7.45"}}, CardCase{"TypedWithAThirdDecimal", {"7.450"}},
                                           CardCase{"TypedWrongThenCorrected", {"7.5", "7.45"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckoutTest, TakingBackAllTenNotesReturnsThemLastFirstInHalfSecondFlights) {
  Customer& c = Serve({2.5f, 4.95f});
  RingUpAndPay(c, true, 100.0f);
  // Ten different pieces, 186.86 in all. The last is 0.01, so the amount left shows which piece
  // went back first.
  const std::vector<std::string> given = {"1", "5", "10", "20", "50", "100", "0.5", "0.25", "0.1", "0.01"};
  for (const std::string& n : given) Key("Cash_" + n);
  Run(2.0f);
  // Remembers which piece lay where, since the list shrinks as they fly back and positions alone
  // would not tell them apart.
  std::vector<game::CurrenyHandler*> notes;
  for (const auto& ref : counter().givingPaymentsList) notes.push_back(ref.get());
  ASSERT_EQ(notes.size(), 10u);
  float pile = counter().startingYPoint;
  Key("Cash_TakeBackAllPayments");  // the press lands at 0.15 s, the first note leaves 0.025 s later
  // A note leaves the list only when its flight ends, but the pile height and the money given drop
  // as soon as it takes off. Here one note is in the air, so the list still has ten while the
  // height is one step lower.
  EXPECT_EQ(counter().givingPaymentsList.size(), 10u);
  EXPECT_NEAR(counter().startingYPoint, pile - counter().targetYIncrement, 1e-5);
  EXPECT_NEAR(counter().GivingMoney(), 186.86f - 0.01f, 1e-3) << "the last given leaves first";
  // Key waited 0.2 s and the first note left at 0.175 s, so after this it has flown for 0.425 s of
  // its 0.5 s.
  Run(0.4f);
  EXPECT_EQ(counter().givingPaymentsList.size(), 10u) << "no flight is over before 0.5 s";
  ASSERT_TRUE(RunUntil([&] { return counter().givingPaymentsList.size() < 10; }, 0.2f));
  // notes[8] at the back means that notes[9], the 0.01 given last, is the one that has gone.
  EXPECT_EQ(counter().givingPaymentsList.back().get(), notes[8]) << "the last note given came back first";
  ASSERT_TRUE(RunUntil([&] { return counter().givingPaymentsList.empty(); }, 1.0f));
  EXPECT_NEAR(counter().startingYPoint, pile - 10 * counter().targetYIncrement, 1e-5);
  EXPECT_NEAR(counter().GivingMoney(), 0.0f, 1e-4);
  EXPECT_TRUE(panel().IsPaymentOpen());
}

TEST_F(CheckoutTest, GivenNotesArePrintedOnPaperAndCoinsStruckInSteel) {
  Customer& c = Serve({2.5f});
  RingUpAndPay(c, true, 10.0f);
  Key("Cash_5");
  Key("Cash_0.5");
  Run(1.0f);
  ASSERT_EQ(counter().givingPaymentsList.size(), 2u);
  // The list keeps the order of giving, so index 0 is the 5 note and index 1 the 0.5 coin.
  const std::pair<size_t, eng::Surface> expected[] = {{0, eng::Surface::Paper}, {1, eng::Surface::Steel}};
  for (const auto& [index, surface] : expected) {
    game::CurrenyHandler* piece = counter().givingPaymentsList[index].get();
    ASSERT_NE(piece, nullptr);
    auto* mesh = piece->gameObject().GetComponentInChildren<eng::MeshRenderer>(true);
    ASSERT_NE(mesh, nullptr) << piece->currencyName;
    EXPECT_EQ(mesh->surface, surface) << piece->currencyName;
  }
}

TEST_F(CheckoutTest, ThreeItemsOfferThePaymentAfterTheThirdAndTheNextCustomerCountsAfresh) {
  Customer& c = Serve({1.0f, 2.0f, 3.0f});
  TapItem(0);
  TapItem(1);
  // Gives a payment offered too early the time to appear; checked at once, the panel would be
  // closed either way.
  Run(0.8f);
  EXPECT_FALSE(panel().IsPaymentOpen()) << "not after the second of three";
  EXPECT_EQ(counter().CurrentItem(), 2);
  TapItem(2);
  ASSERT_TRUE(RunUntil([&] { return panel().IsPaymentOpen(); }, 1.0f));
  // The count returns to 0 when the last item is rung up, before anything is paid.
  EXPECT_EQ(counter().CurrentItem(), 0);
  // RingUpAndPay would tap the items again, so its choice of a card payment is repeated here by
  // hand.
  c.isCash = false;
  if (panel().IsCashPayment()) panel().ActiveCurrentPanel(false);
  Run(0.5f);
  Type("6");
  Key("Card_OkButton");
  EXPECT_TRUE(ServedAndGone(c));
  EXPECT_TRUE(counter().allItems.empty());
  // CurrentIndex is the spot where the next food is put down and CurrentItem the number rung up;
  // both must be back at 0 for the next customer.
  EXPECT_EQ(counter().CurrentIndex(), 0) << "the next customer's food starts at the first spot";
}

// A quick player taps the next customer's first item as soon as it lies on
// the counter: the payment waits for that customer's last item, and the
// count starts afresh for the one after.
TEST_F(CheckoutTest, AnItemTappedBeforeTheRestArePutDownWaitsForTheLastOne) {
  // Serve writes a single customer, so this test writes its own save with two: one with a single
  // item, then one with two items.
  std::ofstream(dir.path + "/" + game::CustomerManager::SaveFileName)
      << R"({"customerInQueue": [{"customerName": "Female1", "listOfItemsCustomerHave": [)"
      << R"({"itemName": "Fries", "itemPrice": 1}]}, {"customerName": "Female2", "listOfItemsCustomerHave": [)"
      << R"({"itemName": "Fries", "itemPrice": 1}, {"itemName": "Fries", "itemPrice": 2}]}]})";
  engine->settings().SetInt(game::CustomerManager::FirstTimeKey, 1);
  StartShop();
  // Keeps new customers out, so the line holds just the two from the save.
  StopSpawner();
  LookAt("CashCounter#0");
  Tap();
  Run(2.0f);
  Customer& first = *line().Front();
  RingUpAndPay(first, false, 1.0f);
  Type("1");
  Key("Card_OkButton");
  // Stops at the moment the second customer has put down one of its two items; the 20 s leave time
  // for the change of customers.
  ASSERT_TRUE(RunUntil([&] { return line().Front() != &first && counter().allItems.size() == 1; }, 20.0f));
  TapItem(0);
  Run(0.8f);
  // With one item in allItems and one rung up, the counter's own list looks finished. The payment
  // must still wait, because this customer has a second item to put down.
  EXPECT_FALSE(panel().IsPaymentOpen()) << "one of two items rung up";
  ASSERT_TRUE(RunUntil([&] { return counter().allItems.size() == 2; }, 3.0f));
  TapItem(1);
  ASSERT_TRUE(RunUntil([&] { return panel().IsPaymentOpen(); }, 1.0f)) << "the last item brings the payment";
  // Both items count, 1 + 2 = 3, including the one tapped early.
  EXPECT_FLOAT_EQ(counter().TotalCash(), 3.0f);
  EXPECT_EQ(counter().CurrentItem(), 0) << "the next customer counts afresh";
}

// ---------------------------------------------------------------- bad input

TEST_F(CheckoutTest, AnItemTappedAgainWhileItFliesIsRungUpOnce) {
  Serve({2.5f, 4.95f});
  TapItem(0);
  // The first item is still in allItems, so this second tap aims at it in mid-flight. Price, count
  // and scan sound must each register once.
  TapItem(0);
  EXPECT_FLOAT_EQ(counter().TotalCash(), 2.5f);
  EXPECT_EQ(counter().CurrentItem(), 1);
  EXPECT_EQ(Played("ItemScan"), 1);
  Run(2.5f);
  EXPECT_EQ(checkout()["counterItems"], eng::Json({"Fries"})) << "the scanned one is gone";
}

TEST_F(CheckoutTest, DrawerAndKeypadDoNothingWhileNoPaymentIsOpen) {
  Serve({2.5f});
  // Hidden panels refuse their buttons.
  EXPECT_FALSE(Press("Cash_1"));
  EXPECT_FALSE(Press("Card_7"));
  // Shown without a payment (as while one slides away), their keys act on nothing.
  panel().cashPanel->gameObject().SetActive(true);
  panel().cardPanel->gameObject().SetActive(true);
  for (const char* name : {"Cash_20", "Cash_TakeBackAllPayments", "Cash_OkButton", "Card_7", "Card_OkButton"})
    EXPECT_TRUE(Press(name)) << name;
  Run(0.5f);
  EXPECT_TRUE(counter().givingPaymentsList.empty());
  EXPECT_EQ(panel().Input(), "");
  EXPECT_FLOAT_EQ(gm().totalMoney, 100.0f);
  counter().SpawnAndMoveObject("3");
  EXPECT_TRUE(counter().givingPaymentsList.empty()) << "no template by that name";
}

TEST(PaymentKeypadText, ReadsDigitsAndOneMarkElseZero) {
  // The leading $ is skipped. One mark may stand at either end of the digits, but a text with no
  // digit or with two marks reads as 0 as a whole, not as the part before the fault.
  const std::pair<const char*, float> cases[] = {{"$7.45", 7.45f}, {"$7.450", 7.45f}, {"$0", 0.0f}, {"$", 0.0f},
                                                 {"$.", 0.0f},     {"$1.2.3", 0.0f},  {"$.5", 0.5f}, {"$12.", 12.0f}};
  for (const auto& [text, value] : cases) EXPECT_FLOAT_EQ(PaymentPanelHandler::ReadAmount(text), value) << text;
}

TEST_F(CheckoutTest, KeypadIgnoresASecondMarkAndUndoesAndClears) {
  Customer& c = Serve({2.5f});
  RingUpAndPay(c, false, 0.0f);
  // Only the second mark is dropped; the 3 after it is still taken, which gives 1.23.
  Type("1.2.3");
  EXPECT_EQ(panel().Input(), "1.23");
  EXPECT_EQ(panel().displayText->text, "$1.23");
  // Undo removes one character at a time and the mark counts as one: 1.23, 1.2, 1., then 1.
  Key("Card_Undo");
  Key("Card_Undo");
  Key("Card_Undo");
  EXPECT_EQ(panel().Input(), "1");
  Key("Card_ClearAll");
  // An empty input is shown as $0, though Input() itself stays empty.
  EXPECT_EQ(panel().displayText->text, "$0");
  Key("Card_Undo");
  EXPECT_EQ(panel().Input(), "") << "undo on nothing does nothing";
  Key("Card_OkButton");
  EXPECT_TRUE(panel().IsPaymentOpen()) << "nothing typed reads 0 and is refused";
}

TEST_F(CheckoutTest, AKeyPressedAgainBeforeItsLastPressLandedCountsBothPresses) {
  Customer& c = Serve({2.5f});
  RingUpAndPay(c, false, 0.0f);
  ASSERT_TRUE(Press("Card_4"));
  // Well short of the 0.15 s at which a press acts, so the second press arrives while the first is
  // still pending and must not cancel it.
  Run(0.05f);
  ASSERT_TRUE(Press("Card_4"));  // quick typing: the first press is still animating
  Run(0.5f);
  EXPECT_EQ(panel().Input(), "44");
  // A press that starts in the middle of another must not take the half-pressed size as the key's
  // resting size.
  EXPECT_NEAR(Find("Card_4")->transform().localScale().x, 1.0f, 1e-4f) << "the key ends up at rest";
}

// ---------------------------------------------------------------- the ledger

TEST_F(CheckoutTest, APaidSaleIsWrittenToTheLedgerWithItsChange) {
  Customer& c = Serve({2.5f, 4.95f});
  RingUpAndPay(c, true, 10.0f);
  // 3.00 is given for 2.55 due, so the ledger must mark the change as not right and record the
  // 0.45 apart from the total, which stays 7.45.
  for (int i = 0; i < 3; ++i) Key("Cash_1");
  Key("Cash_OkButton");  // 0.45 over, paid out
  game::Ledger& ledger = *gm().ledger.get();
  auto sales = ledger.Book().SalesOfDay(ledger.CurrentDay());
  ASSERT_EQ(sales.size(), 1u);
  const game::LedgerSale& s = sales[0].sale;
  EXPECT_EQ(s.customer, "Female1");
  EXPECT_FALSE(s.card);
  EXPECT_FLOAT_EQ(s.total, 7.45f);
  EXPECT_FLOAT_EQ(s.received, 10.0f);
  EXPECT_EQ(s.changeGiven, (std::vector<std::string>{"1", "1", "1"}));
  EXPECT_FALSE(s.changeRight);
  EXPECT_NEAR(s.extraChange, 0.45f, 1e-4);
  ASSERT_EQ(s.items.size(), 2u);
  EXPECT_EQ(s.items[0].item, "Fries");
  EXPECT_FLOAT_EQ(s.items[1].sellingPrice, 4.95f);
  EXPECT_EQ(game::BuildStateDump(*engine)["ledger"]["todaySales"], 1);
}

TEST_F(CheckoutTest, ARefusedPaymentWritesNothingAndACardSaleIsWrittenOnce) {
  Customer& c = Serve({2.5f});
  RingUpAndPay(c, false, 0.0f);
  Type("2");
  Key("Card_OkButton");
  game::Ledger& ledger = *gm().ledger.get();
  // A sale is written when OK is accepted, so a refused try leaves no entry and the corrected one
  // below leaves exactly one.
  EXPECT_EQ(ledger.Book().SaleCount(), 0) << "a refused amount is no sale";
  Key("Card_ClearAll");
  Type("2.5");
  Key("Card_OkButton");
  auto sales = ledger.Book().SalesOfDay(ledger.CurrentDay());
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_TRUE(sales[0].sale.card);
  EXPECT_TRUE(sales[0].sale.changeGiven.empty());
}

// ---------------------------------------------------------------- helpers and cues

TEST(ChangeHelperNotes, FewestNotesAndCoinsToTheCent) {
  const std::vector<std::pair<std::string, float>> dollars = {
      {"0.05", 0.05f}, {"0.1", 0.1f}, {"0.5", 0.5f}, {"1", 1.0f}, {"5", 5.0f}, {"10", 10.0f}};
  using Notes = std::vector<std::string>;
  EXPECT_EQ(CashCounterHandler::FewestNotes(2.55f, dollars), (Notes{"1", "1", "0.5", "0.05"}));
  EXPECT_EQ(CashCounterHandler::FewestNotes(17.0f, dollars), (Notes{"10", "5", "1", "1"}));
  EXPECT_TRUE(CashCounterHandler::FewestNotes(0.0f, dollars).empty());
  EXPECT_TRUE(CashCounterHandler::FewestNotes(-3.0f, dollars).empty());
  // The smallest piece is 0.05, and an amount that cannot be met to the cent gives an empty list,
  // not the nearest one. Empty therefore stands for both nothing due and no exact way.
  EXPECT_TRUE(CashCounterHandler::FewestNotes(0.03f, dollars).empty()) << "cannot be made exactly";
  // Largest-first would give 4+1+1; the fewest is 3+3.
  EXPECT_EQ(CashCounterHandler::FewestNotes(6.0f, {{"1", 1.0f}, {"3", 3.0f}, {"4", 4.0f}}), (Notes{"3", "3"}));
}

TEST_F(CheckoutTest, TheChangeHelperIsHiddenAndInertUntilSwitchedOn) {
  Customer& c = Serve({2.5f, 4.95f});
  RingUpAndPay(c, true, 10.0f);
  EXPECT_FALSE(counter().fillChangeButton->activeSelf());
  EXPECT_FALSE(counter().changeHelperText->gameObject().activeSelf());
  // Called directly because the button is hidden while the helper is off; this shows that the
  // action checks the setting too.
  counter().OnFunctionalButtons(CashCounterHandler::FillChange);
  Run(0.3f);
  EXPECT_TRUE(checkout()["notes"].empty()) << "off: the fill does nothing";

  engine->settings().SetInt(game::PlayerOptions::ChangeHelperKey, 1);
  Key("Cash_1");  // the text follows what is still due
  // The text covers what is left and not the whole change: 2.55 - 1.00 = 1.55, so 1 + 0.5 + 0.05.
  EXPECT_EQ(counter().changeHelperText->text, "Change: $1, $0.5, $0.05");
  ASSERT_TRUE(counter().fillChangeButton->activeSelf());
  Key("Cash_FillChange");
  // The fill adds only what is missing, so the note given by hand stays first and three pieces
  // follow.
  EXPECT_EQ(checkout()["notes"], eng::Json({"1", "1", "0.5", "0.05"}));
  EXPECT_EQ(counter().changeHelperText->text, "Change: nothing more");
  Key("Cash_OkButton");
  EXPECT_FLOAT_EQ(gm().totalMoney, 107.45f);
}

TEST_F(CheckoutTest, TheChangeTextSaysExactOverOrShortOnlyWithColourFreeCues) {
  Customer& c = Serve({2.5f, 4.95f});
  RingUpAndPay(c, true, 10.0f);
  Key("Cash_1");
  EXPECT_EQ(counter().givingMoneyText->text, "$1.00") << "off: the amount alone";
  // Switched on in the middle of the payment; the text takes up the new form when the next note is
  // given.
  engine->settings().SetInt(game::PlayerOptions::ColourFreeCuesKey, 1);
  struct Step {
    const char* note;
    const char* text;
  };
  // The steps add to the 1.00 already given, so the sums are 2.00, 2.50, 2.55 and 2.65 against
  // 2.55 due: twice short, then exact, then over.
  for (const Step& s : {Step{"Cash_1", "$2.00 short"}, Step{"Cash_0.5", "$2.50 short"},
                        Step{"Cash_0.05", "$2.55 exact"}, Step{"Cash_0.1", "$2.65 over"}}) {
    Key(s.note);
    EXPECT_EQ(counter().givingMoneyText->text, s.text);
  }
}

TEST_F(CheckoutTest, AHeldKeypadKeyRepeatsOnlyWithHoldToRepeat) {
  Customer& c = Serve({2.5f});
  RingUpAndPay(c, false, 0.0f);
  // The click comes right after the pointer goes down and the release only after the hold, so the
  // first digit does not wait for the release.
  auto hold = [&](const char* name, float seconds) {
    eng::Button* key = scene().Find(name)->GetComponent<eng::Button>();
    ASSERT_TRUE(key->PointerDown());
    key->Click();
    Run(seconds);
    key->PointerUp();
    Run(0.2f);
  };
  hold("Card_7", 1.0f);
  EXPECT_EQ(panel().Input(), "7") << "off: one press, one digit";
  engine->settings().SetInt(game::PlayerOptions::HoldToRepeatKey, 1);
  Key("Card_ClearAll");
  // 0.85 s in all: past the repeat at 0.8 s and short of the next one at 0.95 s, so one press and
  // three repeats give four digits.
  hold("Card_7", 0.5f + 0.15f * 2 + 0.05f);
  EXPECT_EQ(panel().Input(), "7777") << "the press, then repeats at 0.5, 0.65 and 0.8 s";
  hold("Card_OkButton", 1.0f);
  EXPECT_TRUE(panel().IsPaymentOpen()) << "OK never repeats (and 7777 is refused)";
}

}  // namespace
