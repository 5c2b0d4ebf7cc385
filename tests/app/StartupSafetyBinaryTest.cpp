// The real binary at start: a first start killed part-way still ends in a
// whole shop, and a second game on a folder in use is refused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TempDir;

struct GameRun {
  int exitCode = -1;  // -1 when the process did not exit by itself
  bool killed = false;
  std::string output;
};

GameRun RunGame(const std::string& dataDir, const std::string& env = "") {
  GameRun run;
  const char* bin = std::getenv("SHOPKEEPER_BIN");
  if (!bin) return run;
  TempDir tmp;
  const std::string outFile = tmp.path + "/out.txt";
  // exec: the shell becomes the game, so a kill shows as the game's own death.
  std::string cmd = "exec env " + env + " " + bin + " --headless --frames 30 --data-dir " + dataDir + " >" +
                    outFile + " 2>&1";
  int status = std::system(cmd.c_str());
  run.output = eng::Files::ReadText(outFile).value_or("");
  if (WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
    run.killed = run.exitCode == 128 + SIGKILL;
  }
  run.killed = run.killed || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  return run;
}

class StartupSafetyBinaryTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("SHOPKEEPER_BIN")) GTEST_SKIP() << "SHOPKEEPER_BIN not set (run through ctest)";
    eng::Log::SetConsoleEnabled(false);
  }
  TempDir dir;
};

// The first start writes the flag, the grant and the shop; a kill right after
// any of those writes must not leave a shop without its pieces or its money.
TEST_F(StartupSafetyBinaryTest, AFirstStartKilledAfterAnyWriteEndsInTheWholeShop) {
  for (const char* step : {"new-game-settings", "new-game-world"}) {
    SCOPED_TRACE(step);
    const std::string data = dir.path + "/" + step;
    GameRun first = RunGame(data, std::string("SHOPKEEPER_KILL_AFTER_STEP=") + step);
    ASSERT_TRUE(first.killed) << "the game was not killed at that step: " << first.output;
    GameRun second = RunGame(data);
    ASSERT_EQ(second.exitCode, 0) << second.output;

    auto parsed = eng::ParseJson(eng::Files::ReadText(data + "/savefile.json").value_or(""));
    ASSERT_TRUE(parsed) << "no world file after the restart";
    const eng::Json& save = *parsed;
    std::map<std::string, int> furniture;
    for (const auto& f : save["furnitures"]) ++furniture[f["furnitureTypeName"].get<std::string>()];
    EXPECT_EQ(furniture, (std::map<std::string, int>{{"CashCounter", 1}, {"Dustbin", 2}, {"OrderCounter", 1}}));
    ASSERT_EQ(save["cookAndServe"].size(), 2u);
    EXPECT_EQ(save["cookAndServe"][0]["machineTypeName"], "Fryer");
    EXPECT_EQ(save["cookAndServe"][1]["machineTypeName"], "Rack");
    ASSERT_EQ(save["boxes"].size(), 1u);
    EXPECT_EQ(save["boxes"][0]["itemProperties"]["itemName"], "Fries");
    EXPECT_EQ(save["boxes"][0]["itemProperties"]["noOfItems"], 8);

    eng::SettingsStore store;
    ASSERT_TRUE(store.Open(data + "/settings.db"));
    EXPECT_EQ(store.GetInt("isFirstTime"), 1);
    EXPECT_EQ(store.GetFloat("TotalMoney"), 40.0f) << "granted once";
    EXPECT_EQ(store.GetFloat("ExtraPower"), 100.0f);
  }
}

TEST_F(StartupSafetyBinaryTest, ASecondGameOnAFolderInUseIsRefused) {
  const std::string data = dir.path + "/data";
  {
    eng::DataFolderLock running;  // stands for a game already running on the folder
    ASSERT_EQ(running.Acquire(data), eng::DataFolderLock::Result::Held);
    GameRun refused = RunGame(data);
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_NE(refused.output.find("Another game is already running on the data folder '" + data + "'"),
              std::string::npos)
        << refused.output;
    EXPECT_FALSE(eng::Files::Exists(data + "/settings.db")) << "the refused game touched nothing";
    EXPECT_FALSE(eng::Files::Exists(data + "/savefile.json"));
  }
  GameRun after = RunGame(data);
  EXPECT_EQ(after.exitCode, 0) << after.output;
  EXPECT_TRUE(eng::Files::Exists(data + "/savefile.json"));
}

}  // namespace
