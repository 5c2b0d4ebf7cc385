// The auto-player: change in the fewest pieces, and whole days of a new game
// played through a player's inputs: the tutorial, serving, the day's end,
// quitting or being killed mid-day and continuing, the same seed twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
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
  void SetUp() override { Start(); }
  void Start() {
    RunnerOptions o;
    o.dataDir = dir.path + "/data";
    o.seed = 7;
    o.consoleLog = false;
    o.buttonsForKey = [](const std::string& key) { return desktop::ButtonsForKey(key); };
    runner = std::make_unique<Runner>(o);
    runner->Start();
  }
  eng::Json Dump() { return game::BuildStateDump(runner->engine()); }
  void Restart() {
    runner->Quit();
    runner.reset();
    Start();
    runner->RunFrames(30);  // the saved shop loads
  }

  testing_support::TempDir dir;
  std::unique_ptr<Runner> runner;
};

struct DayLine {
  int day = 0, served = 0, mistakes = 0;
  double balance = 0.0;
};

// The "Day N: ..." lines of a run, in order; a line of another shape fails.
std::vector<DayLine> DayLines(const std::string& out) {
  static const std::regex line(
      R"(Day (\d+): served (\d+), income -?\d+\.\d\d, spending -?\d+\.\d\d, profit -?\d+\.\d\d, )"
      R"(balance (-?\d+\.\d\d), level \d+, mistakes (\d+))");
  std::vector<DayLine> days;
  std::istringstream in(out);
  for (std::string text; std::getline(in, text);) {
    if (text.rfind("Day ", 0) != 0) continue;
    std::smatch m;
    EXPECT_TRUE(std::regex_match(text, m, line)) << text;
    if (m.empty()) continue;
    days.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[4]), std::stod(m[3])});
  }
  return days;
}

// Every day ends with customers served, and the last balance is above the
// starting 40; the days are numbered on from `first`.
void ExpectGoodDays(const std::vector<DayLine>& days, int first, int count) {
  ASSERT_EQ(static_cast<int>(days.size()), count);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(days[i].day, first + i);
    EXPECT_GT(days[i].served, 0) << "day " << days[i].day;
    EXPECT_EQ(days[i].mistakes, 0) << "day " << days[i].day;
  }
  EXPECT_GT(days.back().balance, 40.0);
}

// After the last day: nobody holds a place in the line, and nothing went
// wrong enough to log an error.
void ExpectCleanShop(const eng::Json& d) {
  EXPECT_EQ(d["customers"]["queue"], eng::Json::array()) << "a customer kept a place in the line";
  for (const auto& line : d["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

TEST_F(AutoPlayerRunTest, ANewGamePlaysThreeDays) {
  std::ostringstream out;
  autoplay::AutoPlayer player(*runner, out);
  player.Play(3);
  eng::Json d = Dump();
  EXPECT_TRUE(d["tutorial"]["completed"].get<bool>());
  ExpectGoodDays(DayLines(out.str()), 1, 3);
  ExpectCleanShop(d);
  EXPECT_EQ(d["clock"]["day"], 4) << "the fourth day has begun";
  EXPECT_EQ(player.mistakes(), 0);
}

// The same seed plays the same day: every decision reads only what the
// game shows, and the game's randomness is seeded.
TEST_F(AutoPlayerRunTest, TheSameSeedPrintsTheSameDayLines) {
  std::ostringstream first, second;
  autoplay::AutoPlayer(*runner, first).Play(1);
  runner->Quit();
  runner.reset();
  testing_support::TempDir other;
  std::swap(dir.path, other.path);
  Start();
  autoplay::AutoPlayer(*runner, second).Play(1);
  ASSERT_EQ(DayLines(first.str()).size(), 1u);
  EXPECT_EQ(second.str(), first.str());
}

// Quit in the middle of day 2: the shop comes back as it was left (money,
// the shelves and machines, the line, prices, deliveries, clock and level)
// and the player finishes day 2 and plays day 3.
TEST_F(AutoPlayerRunTest, QuitInTheMiddleOfDayTwoAndContinue) {
  std::ostringstream out;
  autoplay::AutoPlayer(*runner, out).Play(1);
  autoplay::AutoPlayer(*runner, out).PlayFor(240.0);
  eng::Json before = Dump();
  ASSERT_EQ(before["clock"]["day"], 2);
  ASSERT_TRUE(before["clock"]["running"].get<bool>()) << "quit while the shop is open";
  Restart();
  eng::Json after = Dump();
  EXPECT_EQ(after["money"], before["money"]);
  EXPECT_EQ(after["world"]["machines"].size(), before["world"]["machines"].size());
  EXPECT_EQ(after["prices"]["book"], before["prices"]["book"]);
  EXPECT_EQ(after["orders"]["queue"], before["orders"]["queue"]);
  EXPECT_EQ(after["customers"]["queue"].size(), before["customers"]["queue"].size());
  EXPECT_EQ(after["shop"]["level"], before["shop"]["level"]);
  EXPECT_EQ(after["clock"]["day"], 2);
  EXPECT_NEAR(after["clock"]["minutes"].get<double>(), before["clock"]["minutes"].get<double>(), 1.0);
  std::ostringstream rest;
  autoplay::AutoPlayer(*runner, rest).Play(2);
  ExpectGoodDays(DayLines(rest.str()), 2, 2);
  ExpectCleanShop(Dump());
}

// The real program killed without warning in the middle of day 2, then
// started again on the same folder: it continues and plays the rest.
TEST(AutoPlayerBinaryTest, KilledInTheMiddleOfDayTwoAndContinued) {
  const char* bin = std::getenv("SHOPKEEPER_BIN");
  if (!bin) GTEST_SKIP() << "SHOPKEEPER_BIN not set (run through ctest)";
  testing_support::TempDir dir;
  const std::string data = dir.path + "/data";
  auto args = [&](const char* days) {
    return std::vector<std::string>{bin, "--headless", "--autoplay", "--fast", "--seed", "7", "--days", days,
                                    "--data-dir", data};
  };
  // The first run, killed once a quarter of day 2's open hours have passed.
  int pipeFd[2];
  ASSERT_EQ(pipe(pipeFd), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(pipeFd[1], STDOUT_FILENO);
    close(pipeFd[0]);
    std::vector<std::string> a = args("3");
    std::vector<char*> argv;
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    execv(bin, argv.data());
    _exit(127);
  }
  close(pipeFd[1]);
  FILE* from = fdopen(pipeFd[0], "r");
  std::string first;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, from)) {
    first += buf;
    if (std::string(buf).rfind("Day 1:", 0) == 0) break;
  }
  ASSERT_NE(first.find("Day 1:"), std::string::npos) << first;
  // Day 2 starts with the next frames; an open day runs for a few real
  // seconds at --fast, so this lands in its middle.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  fclose(from);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";

  std::string command;
  for (const std::string& s : args("2")) command += "'" + s + "' ";
  FILE* again = popen((command + "2>&1").c_str(), "r");
  ASSERT_NE(again, nullptr);
  std::string second;
  while (std::fgets(buf, sizeof buf, again)) second += buf;
  EXPECT_EQ(pclose(again), 0) << second;
  std::vector<DayLine> days = DayLines(second);
  ASSERT_FALSE(days.empty()) << second;
  EXPECT_EQ(days.front().day, 2) << "the saved day 2 continues";
  ExpectGoodDays(days, 2, 2);
  EXPECT_EQ(second.find("[error]"), std::string::npos) << second;
}

// The real program twice on new folders with the same seed and flags: the
// same day lines, whatever the wall clock says.
TEST(AutoPlayerBinaryTest, TheSameSeedPrintsTheSameDayLinesTwice) {
  const char* bin = std::getenv("SHOPKEEPER_BIN");
  if (!bin) GTEST_SKIP() << "SHOPKEEPER_BIN not set (run through ctest)";
  testing_support::TempDir dir;
  auto run = [&](const std::string& data) {
    std::string command = std::string("'") + bin + "' --headless --autoplay --fast --seed 7 --days 1 --data-dir '" +
                          data + "' 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    std::string lines;
    char buf[4096];
    if (!p) return lines;
    while (std::fgets(buf, sizeof buf, p))
      if (std::string(buf).rfind("Day ", 0) == 0) lines += buf;
    EXPECT_EQ(pclose(p), 0);
    return lines;
  };
  std::string first = run(dir.path + "/a");
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // another second on the wall clock
  std::string second = run(dir.path + "/b");
  ASSERT_EQ(DayLines(first).size(), 1u) << first;
  EXPECT_EQ(second, first);
}

}  // namespace
