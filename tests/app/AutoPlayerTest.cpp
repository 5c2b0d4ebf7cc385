// The auto-player: change in the fewest pieces, and a new game played
// through a player's inputs from the first panel to the open shop.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Runner.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/Change.h"
#include "desktop/Controls.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "game/debug/StateDump.h"
#include "game/missions/TutorialSteps.h"
#include "support/TestWorld.h"

namespace {

using autoplay::Denomination;
using autoplay::FewestPieces;

std::vector<int> Cents(const std::vector<Denomination>& pieces) {
  std::vector<int> out;
  for (const Denomination& d : pieces) out.push_back(d.cents);
  return out;
}

TEST(ChangeTest, FewestNotesAndCoins) {
  const std::vector<Denomination> drawer = {{"0.01", 1},  {"0.05", 5},  {"0.1", 10}, {"0.25", 25},
                                            {"0.5", 50},  {"1", 100},   {"5", 500},  {"10", 1000},
                                            {"20", 2000}, {"50", 5000}, {"100", 10000}};
  // A set where taking the largest piece first is not the fewest.
  const std::vector<Denomination> odd = {{"25", 25}, {"10", 10}, {"1", 1}};
  struct Case {
    int cents;
    const std::vector<Denomination>* set;
    std::vector<int> expected;
  } cases[] = {
      {255, &drawer, {100, 100, 50, 5}},
      {9899, &drawer, {5000, 2000, 2000, 500, 100, 100, 100, 50, 25, 10, 10, 1, 1, 1, 1}},
      {1, &drawer, {1}},
      {0, &drawer, {}},
      {-45, &drawer, {}},  // the customer handed over less than the total: nothing to give
      {30, &odd, {10, 10, 10}},
  };
  for (const Case& c : cases) EXPECT_EQ(Cents(FewestPieces(c.cents, *c.set)), c.expected) << c.cents;
  EXPECT_TRUE(FewestPieces(3, {{"2", 2}}).empty()) << "an amount the drawer cannot make";
  EXPECT_EQ(autoplay::ToCents(2.55f), 255) << "no float rounding drops a cent";
}

class AutoPlayerRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunnerOptions o;
    o.dataDir = dir.path + "/data";
    o.seed = 7;
    o.consoleLog = false;
    o.buttonsForKey = [](const std::string& key) { return desktop::ButtonsForKey(key); };
    runner = std::make_unique<Runner>(o);
    runner->Start();
  }
  eng::Json Dump() { return game::BuildStateDump(runner->engine()); }

  // What a player's game is made of, without frame-exact noise (log, sounds).
  eng::Json Game() {
    eng::Json d = Dump();
    return eng::Json{{"money", d["money"]}, {"power", d["power"]}, {"world", d["world"]}, {"prices", d["prices"]},
                     {"tutorial", d["tutorial"]}, {"queue", d["customers"]["queue"]}, {"frame", d["frame"]}};
  }
  void Restart() {
    runner->Quit();
    runner.reset();
    SetUp();
  }

  testing_support::TempDir dir;
  std::unique_ptr<Runner> runner;
};

// From the welcome panel to customers at the counter, by inputs alone: the
// starting fries are unpacked into the fryer, cooked, shelved and priced at
// the market price (1.5 x 1.3), both boxes are thrown away, and the shop is
// open with the player at the counter.
TEST_F(AutoPlayerRunTest, ANewGamePlaysThroughTheTutorialToTheOpenShop) {
  std::ostringstream out;
  autoplay::AutoPlayer player(*runner, out);
  player.PlayFor(70.0);
  eng::Json d = Dump();
  EXPECT_GE(d["tutorial"]["step"].get<int>(), game::TutorialStep::ServeCustomers);
  EXPECT_TRUE(d["shop"]["open"].get<bool>());
  EXPECT_EQ(d["world"]["boxes"], eng::Json::array()) << "the emptied boxes went into the bins";
  // The shelf may be sold out by now; the price book keeps the price set.
  ASSERT_EQ(d["prices"]["book"].size(), 1u);
  EXPECT_EQ(d["prices"]["book"][0]["currentName"], "Fries");
  EXPECT_NEAR(d["prices"]["book"][0]["currentPriceValue"].get<float>(), 1.95f, 0.005f);
  EXPECT_FALSE(d["customers"]["active"].empty()) << "customers came in";
  for (const auto& line : d["log"]) EXPECT_NE(line["level"], "error") << line["text"];
  EXPECT_EQ(d["power"].get<float>(), 100.0f) << "pricing at market costs no power";
}

// The same seed plays the same game: every decision reads only what the
// game shows, and the game's randomness is seeded.
TEST_F(AutoPlayerRunTest, TheSameSeedPlaysTheSameGame) {
  std::ostringstream first, second;
  autoplay::AutoPlayer(*runner, first).PlayFor(90.0);
  eng::Json a = Game();
  runner->Quit();
  runner.reset();
  testing_support::TempDir other;
  std::swap(dir.path, other.path);
  SetUp();
  autoplay::AutoPlayer(*runner, second).PlayFor(90.0);
  EXPECT_EQ(Game(), a);
  EXPECT_EQ(second.str(), first.str());
}

// Quit in the middle of the tutorial and continue: the player picks the game
// up where the saved shop stands and plays it on to the open shop.
TEST_F(AutoPlayerRunTest, QuitMidGameAndContinue) {
  std::ostringstream out;
  autoplay::AutoPlayer(*runner, out).PlayFor(20.0);
  int step = Dump()["tutorial"]["step"].get<int>();
  ASSERT_GT(step, game::TutorialStep::Walk);
  ASSERT_LT(step, game::TutorialStep::SetPrice) << "quit before the pricing step";
  Restart();
  runner->RunFrames(30);  // the saved shop loads
  EXPECT_GE(Dump()["tutorial"]["step"].get<int>(), step - 1) << "a saved step 10 resumes at 9";
  autoplay::AutoPlayer(*runner, out).PlayFor(70.0);
  eng::Json d = Dump();
  EXPECT_GE(d["tutorial"]["step"].get<int>(), game::TutorialStep::ServeCustomers);
  EXPECT_TRUE(d["shop"]["open"].get<bool>());
  for (const auto& line : d["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

}  // namespace
