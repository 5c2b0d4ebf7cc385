// The checkout from a runner script: the player walks to the counter, taps the
// items lying there, and the customer's payment is the same on every run with
// the same seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Runner.h"
#include "Script.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "game/customers/CustomerManager.h"
#include "support/CounterShop.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TempDir;

class ScriptCheckoutTest : public ::testing::Test {
 protected:
  // A shop past the tutorial with one customer restored at the counter holding two items.
  std::unique_ptr<Runner> Start(const std::string& folder, uint64_t seed) {
    std::string data = dir.path + "/" + folder;
    std::filesystem::create_directories(data);
    EXPECT_TRUE(testing_support::WriteCounterCustomer(data));
    RunnerOptions o = testing_support::PastTutorialOptions(data, seed);
    auto runner = std::make_unique<Runner>(o);
    runner->Start();
    return runner;
  }
  std::string Run(Runner& runner, const std::string& text) {
    ScriptError error;
    auto script = ParseScript(text, error);
    EXPECT_TRUE(script) << error.reason;
    if (!script) return "";
    testing::internal::CaptureStdout();
    RunScript(*script, runner);
    return testing::internal::GetCapturedStdout();
  }
  eng::Json Checkout(Runner& runner) {
    std::string path = dir.path + "/dump.json";
    EXPECT_TRUE(runner.Dump(path));
    auto parsed = eng::ParseJson(eng::Files::ReadText(path).value_or(""));
    return parsed ? (*parsed)["checkout"] : eng::Json();
  }

  TempDir dir;
};

constexpr const char* ToTheCounter = "wait 0.5\nlook-at CashCounter#0\ntap\nwait 2\n";

TEST_F(ScriptCheckoutTest, TappingTheItemsRingsThemUpAndThePaymentOpens) {
  auto runner = Start("a", 5);
  EXPECT_EQ(Run(*runner, ToTheCounter), "");
  eng::Json c = Checkout(*runner);
  EXPECT_EQ(c["screen"], "MainScreen");
  EXPECT_EQ(c["counterItems"], eng::Json({"Fries", "Fries"}));
  EXPECT_TRUE(c["panel"].is_null());

  // The second tap meets the first item in flight: nothing more is rung up.
  EXPECT_EQ(Run(*runner, "tap-counter-item 0\ntap-counter-item 0\n"), "");
  EXPECT_NEAR(Checkout(*runner)["total"].get<double>(), 2.5, 1e-6);
  // No such item: the line is printed and nothing changes.
  std::string out = Run(*runner, "tap-counter-item 5\n");
  EXPECT_NE(out.find("line 1: tap-counter-item 5: no item at that place"), std::string::npos) << out;
  EXPECT_NEAR(Checkout(*runner)["total"].get<double>(), 2.5, 1e-6);

  EXPECT_EQ(Run(*runner, "tap-counter-item 1\nwait 1.5\n"), "");
  c = Checkout(*runner);
  EXPECT_NEAR(c["total"].get<double>(), 7.45, 1e-6);
  ASSERT_FALSE(c["panel"].is_null()) << "the customer offers its payment after the last item";
  if (c["panel"] == "cash") {
    EXPECT_EQ(c["screen"], "CashPaymentScreen");
    double received = c["received"].get<double>();
    EXPECT_EQ(received, static_cast<double>(static_cast<int>(received))) << "a whole amount";
    EXPECT_GE(received, 7.0);
    EXPECT_LE(received, 105.0);
  } else {
    EXPECT_EQ(c["screen"], "CardPaymentScreen");
    EXPECT_EQ(c["received"], 0.0);
  }
}

TEST_F(ScriptCheckoutTest, TheSameSeedAndScriptGiveTheSamePayments) {
  const std::string script = std::string(ToTheCounter) + "tap-counter-item 0\ntap-counter-item 1\nwait 1.5\n";
  eng::Json first, second;
  for (const char* folder : {"one", "two"}) {
    auto runner = Start(folder, 42);
    EXPECT_EQ(Run(*runner, script), "");
    (first.is_null() ? first : second) = Checkout(*runner);
  }
  ASSERT_FALSE(first["panel"].is_null());
  EXPECT_EQ(first, second);
}

// The desktop's keyboard works the keypad and the drawer: each key presses its
// panel button as a click would, so it acts at the end of the press.
TEST_F(ScriptCheckoutTest, TheKeyboardTypesOnTheKeypadAndWorksTheDrawer) {
  const std::string pay = std::string(ToTheCounter) + "tap-counter-item 0\ntap-counter-item 1\nwait 2.5\n";
  {
    auto runner = Start("card", 3);  // this seed pays by card
    EXPECT_EQ(Run(*runner, pay), "");
    ASSERT_EQ(Checkout(*runner)["panel"], "card");
    EXPECT_EQ(Run(*runner, "key 7\nwait 0.2\nkey .\nwait 0.2\nkey 4\nwait 0.2\nkey \"Keypad 4\"\nwait 0.2\n"), "");
    EXPECT_EQ(Checkout(*runner)["input"], "7.44");
    EXPECT_EQ(Run(*runner, "key Backspace\nwait 0.2\nkey 5\nwait 0.2\n"), "");
    EXPECT_EQ(Checkout(*runner)["input"], "7.45");
    EXPECT_EQ(Run(*runner, "key Return\nwait 0.5\n"), "");
    EXPECT_TRUE(Checkout(*runner)["panel"].is_null()) << "paid";
  }
  {
    auto runner = Start("cash", 2);  // this seed pays cash: 20 for 7.45
    EXPECT_EQ(Run(*runner, pay), "");
    ASSERT_EQ(Checkout(*runner)["panel"], "cash");
    EXPECT_EQ(Run(*runner, "press Cash_10\nwait 0.2\npress Cash_5\nwait 0.2\nkey Backspace\nwait 0.2\n"), "");
    EXPECT_EQ(Checkout(*runner)["given"], 10.0) << "the last note taken back";
    EXPECT_EQ(Run(*runner, "key 1\nwait 0.2\nkey Delete\nwait 0.2\n"), "");
    EXPECT_EQ(Checkout(*runner)["given"], 0.0) << "digits do nothing on the drawer; Delete takes all back";
    std::string change = "wait 2.5\n";
    for (const char* d : {"10", "1", "1", "0.5", "0.05"}) change += std::string("press Cash_") + d + "\nwait 0.2\n";
    EXPECT_EQ(Run(*runner, change + "wait 2.5\nkey \"Keypad Enter\"\nwait 0.5\n"), "");
    EXPECT_TRUE(Checkout(*runner)["panel"].is_null()) << "paid";
  }
}

}  // namespace
