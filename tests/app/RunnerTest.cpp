/*
 * Tests the script and setting parsers directly, then scripted runs through Runner in this
 * process, then the built program as a child process. The in-process runs parse a script, play it
 * on a data folder inside the test's own TempDir and check captured output, dumps or the clock.
 * The tests of the program go through RunBinary, skip themselves without SHOPKEEPER_BIN, and check
 * exit codes, messages and the files left behind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

#include "Runner.h"
#include "Script.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Time.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TempDir;

TEST(ScriptParseTest, BadLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"wait 1\nfly away\n", 2},
      {"wait\n", 1},
      {"# comment\n\nwait abc\n", 3},
      {"frames -3\n", 1},
      {"frames 2.5\n", 1},
      {"wait -1\n", 1},
      {"press\n", 1},
      {"dump a b\n", 1},
      {"pause now\n", 1},
      {"joystick 0\n", 1},
      {"joystick 0 up\n", 1},
      // Amounts past the runner's limits (a frame count or the clock would overflow).
      {"wait 1\nwait 1e17\n", 2},
      {"wait 1000001\n", 1},
      {"frames 10000000001\n", 1},
      {"frames 99999999999999999999\n", 1},
      {"advance-clock 60\nadvance-clock 9000000000\n", 2},
      {"advance-clock 1e300\n", 1},
      // A quote left open.
      {"wait 1\n\npress \"openButton\n", 3},
  };
  for (const auto& c : cases) {
    ScriptError error;
    EXPECT_FALSE(ParseScript(c.text, error)) << c.text;
    EXPECT_EQ(error.number, c.line) << c.text;
  }
  ScriptError error;
  // Eleven lines give ten commands: the comment is dropped but still counted, so the first command
  // has number 2. The \r after "wait 0.5" covers Windows line ends.
  auto ok = ParseScript("# setup\nwait 0.5\r\nframes 3\npress openButton\npause\nresume\nfocus-lost\n"
                        "focus-gained\nadvance-clock 60\ndump out.json\nquit\n",
                        error);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->lines.size(), 10u);
  EXPECT_EQ(ok->lines[0].number, 2);
  EXPECT_TRUE(ParseScript("wait 1000000\nframes 10000000000\nadvance-clock 3155760000\n", error))
      << "the limits themselves are allowed: " << error.reason;
}

// A line of other white space than blanks and tabs (found by fuzzing) is a
// blank line, not a command without a name.
TEST(ParseScriptTest, LinesOfOtherWhiteSpaceAreBlank) {
  ScriptError error;
  auto script = ParseScript("wait 1\n\v\n \f \nframes 2\n\v\r\n", error);
  ASSERT_TRUE(script) << error.reason;
  ASSERT_EQ(script->lines.size(), 2u);
  EXPECT_EQ(script->lines[1].command, "frames");
  EXPECT_EQ(script->lines[1].number, 4);
}

TEST(ParseSettingTest, TypedValues) {
  std::pair<std::string, eng::SettingsStore::Value> out;
  std::string reason;
  ASSERT_TRUE(ParseSetting("CurrentTutorialIndex=int:19", out, reason));
  EXPECT_EQ(out.first, "CurrentTutorialIndex");
  EXPECT_EQ(std::get<int32_t>(out.second), 19);
  ASSERT_TRUE(ParseSetting("TotalMoney=float:12.5", out, reason));
  EXPECT_EQ(std::get<float>(out.second), 12.5f);
  // The name ends at the first equals sign and the type at the colon after it; later ones belong
  // to the value.
  ASSERT_TRUE(ParseSetting("Name=string:a=b:c", out, reason));
  EXPECT_EQ(std::get<std::string>(out.second), "a=b:c");
  // 99999999999 does not fit an int32_t, and 1e39 is above the largest float, about 3.4e38.
  for (const char* bad : {"NoEquals", "=int:1", "K=int:x", "K=int:99999999999", "K=double:1", "K=float:",
                          "K=float:nan", "K=float:-inf", "K=float:1e39"})
    EXPECT_FALSE(ParseSetting(bad, out, reason)) << bad;
}

class RunnerTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the tests do not share a folder.
  TempDir dir;
};

TEST_F(RunnerTest, ScriptRunsAndDumpsState) {
  RunnerOptions o;
  o.dataDir = dir.path + "/data";
  o.consoleLog = false;
  o.settings.push_back({"TotalMoney", 25.5f});
  o.settings.push_back({"IsTutorialCompleted", int32_t{1}});
  std::string dumpPath = dir.path + "/dump.json";
  ScriptError error;
  // The unknown button must be reported without stopping the script, or the dump would be missing.
  // "wait 100" stands after quit so that a run which ignored quit would show in the frame count.
  auto script = ParseScript("frames 12\npress NoSuchButton\nwait 0.25\ndump " + dumpPath + "\nquit\nwait 100\n", error);
  ASSERT_TRUE(script);
  Runner runner(o);
  runner.Start();
  // Capture begins after Start, so only output from the script's run is examined.
  testing::internal::CaptureStdout();
  runner.Run(&*script);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("line 2: press NoSuchButton"), std::string::npos) << out;
  EXPECT_TRUE(runner.engine().hasQuit());
  EXPECT_LT(runner.engine().time().frameCount, 100) << "quit ends the script";

  auto text = eng::Files::ReadText(dumpPath);
  ASSERT_TRUE(text);
  auto dump = eng::ParseJson(*text);
  ASSERT_TRUE(dump);
  // NewGameMoney is 40, so 25.5 + 40 = 65.5; these values are exact in a float, so plain equality
  // works.
  EXPECT_EQ((*dump)["money"].get<float>(), 65.5f) << "the stored 25.5 plus the new-game grant";
  EXPECT_EQ((*dump)["power"].get<float>(), 100.0f);
  EXPECT_EQ((*dump)["settings"]["IsTutorialCompleted"].get<int>(), 1);
  EXPECT_EQ((*dump)["scene"].get<std::string>(), "MainScene");
  bool sawInit = false;
  for (auto& l : (*dump)["log"])
    if (l["text"] == "All initializables have been initialized.") sawInit = l["level"] == "info";
  EXPECT_TRUE(sawInit);
}

TEST_F(RunnerTest, TheSettingsPanelIsDrivenByNameAndItsSliderBySetSlider) {
  RunnerOptions o;
  o.dataDir = dir.path + "/data";
  o.consoleLog = false;
  std::string dumpPath = dir.path + "/dump.json";
  ScriptError error;
  // The first set-slider comes before the panel is opened and must be refused; the second comes
  // after OpenSettings, and its 30 must appear in the dump as the sensitivity.
  auto script = ParseScript("frames 12\nset-slider 20\npress OpenSettings\nset-slider 30\npress MusicOn\n"
                            "press CloseSettings\nwait 3\ndump " + dumpPath + "\n",
                            error);
  ASSERT_TRUE(script);
  Runner runner(o);
  runner.Start();
  testing::internal::CaptureStdout();
  runner.Run(&*script);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("line 2: set-slider 20: no slider is showing"), std::string::npos) << out;

  auto text = eng::Files::ReadText(dumpPath);
  ASSERT_TRUE(text);
  auto dump = eng::ParseJson(*text);
  ASSERT_TRUE(dump);
  const eng::Json& audio = (*dump)["audio"];
  EXPECT_EQ(audio["music"], false);
  EXPECT_EQ(audio["musicPlaying"], false);
  EXPECT_EQ(audio["effects"], true);
  EXPECT_EQ(audio["vibration"], true);
  int clicks = 0;
  for (const auto& p : audio["played"]) clicks += p["name"] == "Button";
  EXPECT_EQ(clicks, 3) << "open, the music switch and close each click";
  EXPECT_EQ((*dump)["sensitivity"].get<float>(), 30.0f);
  ASSERT_TRUE((*dump)["cars"].is_array());
  ASSERT_FALSE((*dump)["cars"].empty()) << "the first car is out within three seconds";
  EXPECT_EQ((*dump)["cars"][0]["moving"], true);
}

TEST_F(RunnerTest, AClockMovePastItsLastYearIsReportedAndLeavesTheClock) {
  RunnerOptions o;
  o.dataDir = dir.path + "/data";
  o.consoleLog = false;
  eng::Clock::TimePoint start;
  ASSERT_TRUE(eng::ParseClockText("12/31/2199 12:00:00", start));
  o.clockStart = start;
  ScriptError error;
  // 3000000000 is below the parser's limit of 3155760000, so parsing succeeds and the refusal has
  // to come from the run.
  auto script = ParseScript("advance-clock 3600\nadvance-clock 3000000000\n", error);
  ASSERT_TRUE(script) << error.reason;
  Runner runner(o);
  runner.Start();
  testing::internal::CaptureStdout();
  RunScript(*script, runner);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("line 2: advance-clock 3000000000: the wall clock would pass the year 2199"), std::string::npos)
      << out;
  // The accepted hour remains and the refused move adds nothing, not even a part of the way to the
  // limit.
  EXPECT_EQ(runner.engine().fakeClock()->Now() - start, std::chrono::seconds(3600));
}

// A running day at 15:00: 100 s in the background credit two game hours;
// six hours away end the day; the end-day and next-day buttons start day 2.
TEST_F(RunnerTest, TimeAwayInTheBackgroundMovesTheClockAndTheDayButtonsStartTheNextDay) {
  RunnerOptions o;
  o.dataDir = dir.path + "/data";
  o.consoleLog = false;
  eng::Clock::TimePoint start;
  ASSERT_TRUE(eng::ParseClockText("12/30/2026 15:00:00", start));
  o.clockStart = start;
  o.settings.push_back({"IsTutorialCompleted", int32_t{1}});
  o.settings.push_back({"CurrentTutorialIndex", int32_t{19}});
  // 900 minutes after midnight is 15:00, matching the clock's start and LastQuitTime, so no time
  // lies between the last quit and this start.
  o.settings.push_back({"SavedGameTime", 900.0f});
  o.settings.push_back({"ShoptStatus", 1.0f});
  o.settings.push_back({"LastQuitTime", std::string("12/30/2026 15:00:00")});
  const std::string a = dir.path + "/a.json", b = dir.path + "/b.json", c = dir.path + "/c.json";
  ScriptError error;
  // The first absence turns 100 s into 120 game minutes, 15:00 to 17:00. At that rate 21600 s
  // would be 25920 minutes, yet the second dump must show 09:00 PM: the day's end caps the credit.
  // The third dump follows both day buttons.
  auto script = ParseScript("frames 12\npause\nadvance-clock 100\nresume\nframes 1\ndump " + a +
                                "\npause\nadvance-clock 21600\nresume\nframes 2\ndump " + b +
                                "\npress EndDayButton\npress NextDayButton\nframes 2\ndump " + c + "\n",
                            error);
  ASSERT_TRUE(script) << error.reason;
  Runner runner(o);
  runner.Start();
  testing::internal::CaptureStdout();
  RunScript(*script, runner);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "") << "every line ran";
  // A dump that was not written is read as empty text; the ASSERT below stops the test before an
  // empty result is dereferenced.
  auto read = [](const std::string& path) { return eng::ParseJson(eng::Files::ReadText(path).value_or("")); };
  auto da = read(a), db = read(b), dc = read(c);
  ASSERT_TRUE(da && db && dc);
  EXPECT_EQ((*da)["clock"]["text"], "05:00 PM");
  EXPECT_EQ((*da)["clock"]["running"], true);
  EXPECT_EQ((*da)["clock"]["status"], "Open");
  EXPECT_EQ((*db)["clock"]["text"], "09:00 PM");
  EXPECT_EQ((*db)["clock"]["ended"], true);
  EXPECT_EQ((*db)["clock"]["phase"], "night");
  EXPECT_EQ((*db)["clock"]["endDayButton"], true);
  EXPECT_EQ((*dc)["clock"]["text"], "09:00 AM");
  EXPECT_EQ((*dc)["clock"]["day"], 2);
  EXPECT_EQ((*dc)["clock"]["status"], "Close");
  EXPECT_EQ((*dc)["stats"]["day"], 2);
  EXPECT_EQ((*dc)["stats"]["income"], 0.0);
  EXPECT_TRUE((*dc)["stats"]["totals"].contains("income"));
}

// Runs the program through the shell with both output streams in one file and returns the exit
// code. The result is -1 without SHOPKEEPER_BIN or when the shell did not exit normally, which
// matches neither code the tests expect (0 and 2). The arguments are pasted in as they are, so
// callers do their own shell quoting.
int RunBinary(const std::string& args, std::string* output = nullptr) {
  const char* bin = std::getenv("SHOPKEEPER_BIN");
  if (!bin) return -1;
  TempDir tmp;
  std::string outFile = tmp.path + "/out.txt";
  std::string cmd = std::string(bin) + " --headless " + args + " >" + outFile + " 2>&1";
  int status = std::system(cmd.c_str());
  if (output) *output = eng::Files::ReadText(outFile).value_or("");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(RunnerTest, BinaryRefusesABadScriptBeforeRunningAndSavesOnQuit) {
  if (!std::getenv("SHOPKEEPER_BIN")) GTEST_SKIP() << "SHOPKEEPER_BIN not set (run through ctest)";
  std::string script = dir.path + "/bad.txt";
  ASSERT_TRUE(eng::Files::WriteAtomic(script, "wait 1\njump 3\n"));
  std::string out;
  EXPECT_EQ(RunBinary("--data-dir " + dir.path + "/d1 --script " + script, &out), 2);
  EXPECT_NE(out.find("line 2: jump 3"), std::string::npos) << out;
  EXPECT_FALSE(eng::Files::Exists(dir.path + "/d1/settings.db")) << "nothing ran";

  EXPECT_EQ(RunBinary("--data-dir " + dir.path + "/d2 --frames 3 --set K=bogus:1"), 2);

  // A bounded run ends with quit, which saves the balances.
  EXPECT_EQ(RunBinary("--data-dir " + dir.path + "/d3 --frames 20 --set TotalMoney=float:3.5"), 0);
  std::string dump = dir.path + "/dump.json";
  std::string s2 = dir.path + "/s2.txt";
  ASSERT_TRUE(eng::Files::WriteAtomic(s2, "frames 10\ndump " + dump + "\n"));
  // Same folder but no --set, so the balance can only come from what the first run saved: 3.5 + 40
  // = 43.5. A second grant would make it 83.5.
  EXPECT_EQ(RunBinary("--data-dir " + dir.path + "/d3 --script " + s2), 0);
  auto parsed = eng::ParseJson(eng::Files::ReadText(dump).value_or(""));
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)["money"].get<float>(), 43.5f) << "saved by the first run's quit, granted once";
}

TEST_F(RunnerTest, BinaryRefusesBadFlagsNamingThem) {
  if (!std::getenv("SHOPKEEPER_BIN")) GTEST_SKIP() << "SHOPKEEPER_BIN not set (run through ctest)";
  // An empty --data-dir used to mean the default folder: keep that inside the test.
  std::string home = dir.path + "/home";
  // The value is copied because setenv may invalidate the pointer from getenv; oldHome is
  // afterwards only tested for null.
  const char* oldHome = std::getenv("XDG_DATA_HOME");
  std::string savedHome = oldHome ? oldHome : "";
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  struct Case {
    const char* args;
    const char* flag;  // the message names it
  };
  const Case cases[] = {
      {"--dt nan", "--dt"},
      {"--dt 1e300", "--dt"},
      {"--dt 1e-30", "--dt"},
      {"--dt 0", "--dt"},
      {"--seconds nan", "--seconds"},
      {"--seconds 1e17", "--seconds"},
      {"--frames 99999999999999999999", "--frames"},
      {"--set TotalMoney=float:nan", "--set TotalMoney=float:nan"},
      {"--set TotalMoney=float:inf", "--set TotalMoney=float:inf"},
      {"--clock '01/01/0001 00:00:00'", "--clock"},
      {"--clock '02/30/2024 10:00:00'", "--clock"},
      {"--clock ''", "--clock"},
      {"--data-dir ''", "--data-dir"},
      {"--script ''", "--script"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // --frames 1 bounds the run should a flag slip through.
    std::string args = c.args;
    if (args.find("--frames") == std::string::npos) args += " --frames 1";
    std::string data = dir.path + "/d" + std::to_string(n++);
    // The row testing an empty --data-dir keeps it as its only one. That run never receives the
    // folder in data, so the check under XDG_DATA_HOME is the one that matters there.
    if (args.find("--data-dir") == std::string::npos) args.insert(0, "--data-dir " + data + " ");
    std::string out;
    EXPECT_EQ(RunBinary(args, &out), 2) << c.args << "\n" << out;
    EXPECT_NE(out.find(c.flag), std::string::npos) << c.args << "\n" << out;
    EXPECT_FALSE(eng::Files::Exists(data)) << c.args << ": nothing ran";
    EXPECT_FALSE(eng::Files::Exists(home + "/shopkeeper")) << c.args << ": nothing ran";
  }
  // Later tests in this process see the same environment. The loop uses EXPECT rather than ASSERT,
  // so a failing row cannot return before the variable is restored.
  if (oldHome)
    setenv("XDG_DATA_HOME", savedHome.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace

// The order computer through a script: the tap on the counter opens it, the
// rows and cart are pressed by name, and the dump shows the cart and the queue.
TEST_F(RunnerTest, AScriptOrdersStockAndTheDumpShowsIt) {
  RunnerOptions o;
  o.dataDir = dir.path + "/data";
  o.consoleLog = false;
  o.settings.push_back({"CurrentTutorialIndex", int32_t{19}});
  o.settings.push_back({"IsTutorialCompleted", int32_t{1}});
  std::string cartDump = dir.path + "/cart.json", queueDump = dir.path + "/queue.json";
  ScriptError error;
  // Nuggets is added once and raised once by Plus, Fries added once: two rows, three boxes. The
  // first dump must precede BuyButton, because buying empties the cart.
  auto script = ParseScript("wait 1\nmove-to 3.0 -2.4\nlook-at OrderCounter#0\ntap\nwait 1\n"
                            "press AddToCart_Nuggets\npress AddToCart_Fries\npress Plus_Nuggets\n"
                            "dump " + cartDump + "\npress BuyButton\nwait 5\ndump " + queueDump + "\n",
                            error);
  ASSERT_TRUE(script);
  Runner runner(o);
  runner.Start();
  testing::internal::CaptureStdout();
  runner.Run(&*script);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("line "), std::string::npos) << out;

  auto cart = eng::ParseJson(eng::Files::ReadText(cartDump).value_or(""));
  ASSERT_TRUE(cart);
  ASSERT_EQ((*cart)["cart"]["rows"].size(), 2u);
  EXPECT_EQ((*cart)["cart"]["rows"][0]["itemName"], "Nuggets");
  EXPECT_EQ((*cart)["cart"]["rows"][0]["boxes"], 2);
  EXPECT_EQ((*cart)["cart"]["total"].get<float>(), 30.0f);
  auto queue = eng::ParseJson(eng::Files::ReadText(queueDump).value_or(""));
  ASSERT_TRUE(queue);
  // No TotalMoney is set, so the balance is the grant of 40, less the cart's 30.
  EXPECT_EQ((*queue)["money"].get<float>(), 10.0f);
  EXPECT_EQ((*queue)["cart"]["rows"].size(), 0u);
  // One purchase forms one inner list, with an entry per box, so Nuggets appears twice.
  EXPECT_EQ((*queue)["orders"]["queue"], eng::Json::parse(R"([["Nuggets", "Nuggets", "Fries"]])"));
  EXPECT_TRUE((*queue)["orders"]["spawning"].get<bool>());
  EXPECT_EQ((*queue)["orders"]["timerText"], "85s");
}
