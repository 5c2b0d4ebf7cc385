// The guided first play of a new game, played through on the real scene by
// runner scripts with player actions only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "Runner.h"
#include "Script.h"
#include "desktop/Controls.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "support/TestWorld.h"

namespace {

class TutorialScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunnerOptions o;
    o.dataDir = dir.path + "/data";
    o.consoleLog = false;
    o.buttonsForKey = [](const std::string& key) { return desktop::ButtonsForKey(key); };
    runner = std::make_unique<Runner>(o);
    runner->Start();
  }
  // Runs script lines; returns what the runner printed (a refused action prints its line).
  std::string Run(const std::string& text) {
    ScriptError error;
    auto script = ParseScript(text, error);
    EXPECT_TRUE(script) << error.reason;
    if (!script) return "";
    testing::internal::CaptureStdout();
    RunScript(*script, *runner);
    return testing::internal::GetCapturedStdout();
  }
  eng::Json Dump() {
    std::string path = dir.path + "/dump.json";
    EXPECT_TRUE(runner->Dump(path));
    auto parsed = eng::ParseJson(eng::Files::ReadText(path).value_or(""));
    return parsed ? *parsed : eng::Json();
  }
  // Plays `text`, then checks the step, the pointers switched on and the mission panel's heading.
  void Play(const std::string& what, const std::string& text, int step, std::vector<int> pointers,
            const std::string& heading) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Run(text), "");
    eng::Json d = Dump();
    EXPECT_EQ(d["tutorial"]["step"], step);
    EXPECT_EQ(d["tutorial"]["pointers"], eng::Json(pointers));
    EXPECT_EQ(d["missions"]["heading"], heading);
  }
  // Waits for a customer to lay its food on the counter, rings every item up,
  // pays it out and waits until the customer has left the line.
  bool ServeNextCustomer() {
    eng::Json c;
    for (int i = 0; i < 120; ++i) {
      c = Dump()["checkout"];
      if (!c["counterItems"].empty()) break;
      Run("wait 1\n");
    }
    // The customer lays its items down one after another: all of them first.
    Run("wait 1\n");
    c = Dump()["checkout"];
    const size_t items = c["counterItems"].size();
    if (items == 0) return false;
    const int before = Dump()["missions"]["count"].get<int>();
    const int stepBefore = Dump()["tutorial"]["step"].get<int>();
    for (size_t i = 0; i < items; ++i) EXPECT_EQ(Run("tap-counter-item " + std::to_string(i) + "\nwait 0.6\n"), "");
    EXPECT_EQ(Run("wait 1.5\n"), "");
    c = Dump()["checkout"];
    const long total = std::lround(c["total"].get<double>() * 100.0);
    std::string keys;
    if (c["panel"] == "cash") {
      long due = std::lround(c["received"].get<double>() * 100.0) - total;
      const std::pair<long, const char*> coins[] = {{10000, "100"}, {5000, "50"}, {2000, "20"}, {1000, "10"},
                                                    {500, "5"},     {100, "1"},   {50, "0.5"},  {25, "0.25"},
                                                    {10, "0.1"},    {5, "0.05"},  {1, "0.01"}};
      for (const auto& [cents, name] : coins)
        for (; due >= cents; due -= cents) keys += std::string("press Cash_") + name + "\nwait 0.2\n";
      keys += "press Cash_OkButton\nwait 0.2\n";
    } else if (c["panel"] == "card") {
      char amount[32];
      std::snprintf(amount, sizeof amount, "%ld.%02ld", total / 100, total % 100);
      for (const char* k = amount; *k; ++k) keys += std::string("press Card_") + *k + "\nwait 0.2\n";
      keys += "press Card_OkButton\nwait 0.2\n";
    } else {
      ADD_FAILURE() << "no payment opened: " << c.dump();
      return false;
    }
    EXPECT_EQ(Run(keys), "");
    for (int i = 0; i < 60; ++i) {
      eng::Json d = Dump();
      if (d["missions"]["count"].get<int>() != before || d["tutorial"]["step"].get<int>() != stepBefore) return true;
      Run("wait 0.5\n");
    }
    ADD_FAILURE() << "the customer was not counted: " << Dump()["checkout"].dump();
    return false;
  }
  static std::string Times(int n, const std::string& line) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
  }

  testing_support::TempDir dir;
  std::unique_ptr<Runner> runner;
};

TEST_F(TutorialScriptTest, ANewGameIsGuidedFromTheWelcomeToItsCompletion) {
  EXPECT_EQ(Run("wait 0.2\n"), "");
  eng::Json start = Dump();
  EXPECT_EQ(start["tutorial"]["step"], 0);
  EXPECT_EQ(start["tutorial"]["panel"], 0);
  EXPECT_EQ(start["missions"]["text"], "") << "nothing on the mission panel at the welcome";

  Play("the two dismissed panels", "press tutorialNextButton0\nwait 0.8\npress tutorialNextButton1\n", 2, {},
       "Your tasks");
  // A touch before the look task opens does nothing; one after it counts 1.5 s later.
  Play("look and tap", "tap\nwait 1.8\ntap\nwait 1.4\n", 2, {}, "Look around");
  Play("the walk", "wait 0.2\nwait 1.6\njoystick 0 1\nframes 2\njoystick 0 0\nwait 1.6\nwait 1.6\n", 4, {0}, "First box");
  Play("pick up and open the box", "look-at FoodBox#0\ntap\nwait 1.6\n", 5, {1}, "Open it");
  Play("into the fryer", "press openButton\nmove-to 3 1.4\nlook-at Fryer#0/Basket\nwait 1.6\n", 6, {2},
       "Into the fryer");
  Play("the box emptied", "wait 0.1\n" + Times(8, "press placeButton\nwait 0.35\n") + "wait 1.6\n", 8, {3}, "Tidy up");
  Play("the empty box binned", "look-at Dustbin#0\nwait 0.1\npress throwButton\nwait 2.4\n", 9, {2}, "Cook");
  Play("cooking", "look-at Fryer#0\ntap\nwait 2\n", 10, {}, "Cooking");
  Play("cooked", "wait 8\n", 11, {2}, "Collect");
  Play("collected", "look-at Rack#0\nwait 0.1\nlook-at Fryer#0\nwait 0.1\ntap\nwait 1.6\n", 12, {4},
       "Stock the shelf");
  Play("shelved", "move-to -3 1.5\nlook-at Rack#0/shelf1\nwait 0.1\n" + Times(8, "press placeButton\nwait 0.35\n") +
                      "wait 1.6\n",
       13, {5}, "Tidy up");
  Play("the box binned outside", "move-to 0.3 -5.4\nlook-at Dustbin#1\nwait 0.1\npress throwButton\nwait 2.4\n", 14, {6},
       "Set a price");
  Play("priced", "move-to -3 1.2\nlook-at Rack#0/tag1\ntap\nwait 0.3\npress PriceOk\nwait 1.6\n", 15, {7},
       "Open the shop");
  Play("opened", "move-to 0 -6.5\nlook-at ShopSign\ntap\nwait 1.6\n", 16, {8}, "Go to the counter");
  Play("at the counter", "move-to -2.2 -1.6\nlook-at CashCounter#0\ntap\nwait 1.6\n", 17, {}, "First customers");
  eng::Json d = Dump();
  EXPECT_EQ(d["missions"]["target"], 3);
  EXPECT_EQ(d["missions"]["count"], 0);
  EXPECT_EQ(d["player"]["atCounter"], true);
  EXPECT_EQ(d["shop"]["open"], true);
  // Three customers served as a player would: each item tapped, then the change
  // counted out of the drawer or the total typed on the keypad.
  for (int served = 0; served < 3; ++served) {
    SCOPED_TRACE("customer " + std::to_string(served + 1));
    ASSERT_TRUE(ServeNextCustomer());
    d = Dump();
    if (served < 2) {
      EXPECT_EQ(d["tutorial"]["step"], 17);
      EXPECT_EQ(d["missions"]["count"], served + 1);
      EXPECT_NE(d["missions"]["text"].get<std::string>().find(std::to_string(served + 1) + "/3"), std::string::npos)
          << d["missions"]["text"];
    }
  }
  EXPECT_EQ(Dump()["tutorial"]["step"], 18) << "the third served customer ends the goal";
  // Still behind the counter: the computer's pointer and the leave button's.
  Play("the ordering step", "wait 1.6\n", 18, {9, 10}, "Order stock");
  Play("left the counter", "press leaveCounterButton\nwait 1\n", 18, {9}, "Order stock");
  Play("at the order counter", "move-to 3.0 -1.6\nlook-at OrderCounter#0\nwait 0.2\n", 18, {9, 11}, "Order stock");
  Play("the computer opened", "tap\nwait 1\n", 18, {9, 11}, "Order stock");
  // Buying ends the tutorial: every pointer goes and, after the tick mark, the missions take over.
  Play("stock bought", "press AddToCart_Fries\npress BuyButton\nwait 1.2\n", 19, {}, "Mission 1: Regulars");
  d = Dump();
  EXPECT_EQ(d["tutorial"]["completed"], true);
  EXPECT_EQ(d["tutorial"]["panel"], nullptr);
  EXPECT_EQ(d["settings"]["IsTutorialCompleted"], 1);
}

}  // namespace
