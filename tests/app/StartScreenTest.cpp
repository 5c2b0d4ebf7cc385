// The start screen as the player meets it: Continue goes back into the saved
// shop, New game asks first, "No" changes nothing and "Yes" starts a fresh
// shop with the old one kept aside.
#include <gtest/gtest.h>

#include <string>

#include "Runner.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Settings.h"
#include "game/ledger/LedgerBook.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TempDir;

class StartScreenTest : public ::testing::Test {
 protected:
  RunnerOptions Options() const {
    RunnerOptions o;
    o.dataDir = data;
    o.consoleLog = false;
    o.startScreen = true;
    return o;
  }
  // The dump's money and scene after a few frames.
  eng::Json Dump(Runner& runner) {
    runner.RunFrames(30);
    const std::string path = dir.path + "/dump.json";
    EXPECT_TRUE(runner.Dump(path));
    return eng::ParseJson(eng::Files::ReadText(path).value_or("")).value_or(eng::Json::object());
  }
  std::string File(const std::string& name) const { return eng::Files::ReadText(data + "/" + name).value_or(""); }

  TempDir dir;
  std::string data = dir.path + "/data";
};

TEST_F(StartScreenTest, ContinueLoadsTheSavedShopAndNewGameAsksBeforePuttingItAside) {
  {  // Nothing saved yet: no Continue, and New game starts without asking.
    RunnerOptions o = Options();
    o.settings.push_back({"TotalMoney", 25.5f});
    o.settings.push_back({"MusicOn", int32_t{0}});
    Runner runner(o);
    runner.Start();
    runner.RunFrames(3);
    EXPECT_FALSE(runner.Press("StartContinue"));
    EXPECT_TRUE(runner.IsPanelOpen()) << "the window frees the cursor for the screen";
    EXPECT_EQ(Dump(runner)["scene"], "LoadingScene") << "the screen waits for the player";
    ASSERT_TRUE(runner.Press("StartNewGame"));
    eng::Json dump = Dump(runner);
    EXPECT_EQ(dump["scene"], "MainScene");
    EXPECT_EQ(dump["money"].get<float>(), 65.5f);
    EXPECT_FALSE(runner.IsPanelOpen());
    runner.Quit();
  }
  const std::string savedWorld = File("savefile.json");
  ASSERT_FALSE(savedWorld.empty());

  {  // Continue: the same shop, money and all.
    Runner runner(Options());
    runner.Start();
    runner.RunFrames(3);
    ASSERT_TRUE(runner.Press("StartContinue"));
    eng::Json dump = Dump(runner);
    EXPECT_EQ(dump["scene"], "MainScene");
    EXPECT_EQ(dump["money"].get<float>(), 65.5f);
    runner.Quit();
  }
  const std::string worldBefore = File("savefile.json");
  {  // One sale in the shop's book.
    eng::SettingsStore store;
    ASSERT_TRUE(store.Open(data + "/settings.db"));
    game::LedgerBook book(store);
    game::LedgerSale sale;
    sale.customer = "Female1";
    sale.items.push_back({"Fries", 2.5f, 2.0f, 1.25f});
    sale.total = 2.5f;
    ASSERT_TRUE(book.RecordSale(1, 600.0, sale));
  }

  {  // New game, then No: the question goes and nothing is touched.
    Runner runner(Options());
    runner.Start();
    runner.RunFrames(3);
    EXPECT_FALSE(runner.Press("StartNewGameYes")) << "asked only after New game";
    ASSERT_TRUE(runner.Press("StartNewGame"));
    ASSERT_TRUE(runner.Press("StartNewGameNo"));
    EXPECT_FALSE(runner.Press("StartNewGameYes"));
    EXPECT_EQ(Dump(runner)["scene"], "LoadingScene");
    EXPECT_EQ(File("savefile.json"), worldBefore);
    EXPECT_FALSE(eng::Files::Exists(data + "/savefile.json.old"));
    EXPECT_FALSE(eng::Files::Exists(data + "/settings.db.old"));

    // New game, then Yes: a fresh shop with the grant only; the old files aside.
    ASSERT_TRUE(runner.Press("StartNewGame"));
    ASSERT_TRUE(runner.Press("StartNewGameYes"));
    eng::Json dump = Dump(runner);
    EXPECT_EQ(dump["scene"], "MainScene");
    EXPECT_EQ(dump["money"].get<float>(), 40.0f);
    EXPECT_EQ(dump["settings"]["MusicOn"].get<int>(), 0) << "the player's preferences stay";
    runner.Quit();
  }
  EXPECT_EQ(File("savefile.json.old"), worldBefore);
  eng::SettingsStore old;
  ASSERT_TRUE(old.Open(data + "/settings.db.old"));
  EXPECT_EQ(old.GetFloat("TotalMoney"), 65.5f);
  EXPECT_EQ(old.GetInt("isFirstTime"), 1);
  eng::SettingsStore now;
  ASSERT_TRUE(now.Open(data + "/settings.db"));
  EXPECT_EQ(now.GetFloat("TotalMoney"), 40.0f);
  EXPECT_EQ(game::LedgerBook(old).SaleCount(), 1) << "the old shop's sales go aside with it";
  EXPECT_EQ(game::LedgerBook(now).SaleCount(), 0) << "the new shop's book starts empty";
}

}  // namespace
