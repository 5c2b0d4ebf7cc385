// The runner's player commands: look-at, move-to, tap, tap-at, hold and key,
// and the two refusals that leave the game as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Runner.h"
#include "Script.h"
#include "desktop/Controls.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "game/core/GameManager.h"
#include "game/core/UiManager.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/player/InteractHandler.h"
#include "game/world/GameData.h"
#include "game/world/ObjectsSpawnManager.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TempDir;

// Each text is parsed alone, and the loop covers a missing argument, one too many, a non-number, a
// negative time, a number out of range and an open quote. A new command with arguments needs its
// bad forms added here.
TEST(ScriptPlayerParseTest, PlayerCommandsCheckTheirArguments) {
  for (const char* bad : {"look-at\n", "move-to 1\n", "move-to a 2\n", "tap now\n", "tap-at 10\n", "tap-at x 5\n",
                          "hold\n", "hold -1\n", "key\n", "key Q E\n",
                          // Out of range: a float would become infinite, a frame count overflow.
                          "move-to 1e300 0\n", "tap-at 5 1e39\n", "joystick -1e40 0\n", "hold 1e300\n",
                          // A quote left open.
                          "key \"Q\n", "look-at \"Potted Plant#0\n", "spawn-customer 2\n"}) {
    ScriptError error;
    EXPECT_FALSE(ParseScript(bad, error)) << bad;
    EXPECT_EQ(error.number, 1) << bad;
  }
  ScriptError error;
  auto ok = ParseScript("look-at Rack#0/shelf2\nmove-to -1.5 2\ntap\ntap-at 100 200.5\nhold 6\nkey Q\n"
                        "look-at \"Potted Plant#0\"/Model/Leaves\n  look-at \"\"\n",
                        error);
  ASSERT_TRUE(ok) << error.reason;
  ASSERT_EQ(ok->lines.size(), 8u);
  EXPECT_EQ(ok->lines[6].args, std::vector<std::string>{"Potted Plant#0/Model/Leaves"}) << "quotes join, then go";
  // Leading spaces are skipped, and a quoted empty string still counts as one argument. That
  // differs from the bare look-at above, which is refused for having none.
  EXPECT_EQ(ok->lines[7].args, std::vector<std::string>{""});
}

// Every test drives one Runner through script text in Run and reads the outcome back from the JSON
// in Dump, so a test checks what the program reports and seldom reaches into game objects.
class ScriptPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { StartRunner(); }
  // The caller's settings go in first and the two tutorial entries are appended after them. The
  // data folder is always dir/data, so a test that wants a saved world must write it there before
  // calling this.
  void StartRunner(std::vector<std::pair<std::string, eng::SettingsStore::Value>> settings = {}) {
    RunnerOptions o;
    o.settings = std::move(settings);
    o.dataDir = dir.path + "/data";
    o.consoleLog = false;
    o.settings.push_back({"CurrentTutorialIndex", int32_t{19}});
    o.settings.push_back({"IsTutorialCompleted", int32_t{1}});
    // The desktop's own key table is handed to the runner here, so the key lines in these scripts
    // go through the same mapping as the desktop's keyboard.
    o.buttonsForKey = [](const std::string& key) { return desktop::ButtonsForKey(key); };
    runner = std::make_unique<Runner>(o);
    runner->Start();
  }
  void TearDown() override {
    // The runner is destroyed here, while the temporary folder holding its data still exists.
    runner.reset();
  }
  // Runs script lines; returns what the runner printed.
  std::string Run(const std::string& text) {
    ScriptError error;
    auto script = ParseScript(text, error);
    // A script that does not parse fails the test here and then returns an empty string. A caller
    // that expects no output would pass its own check, so this line is what reports the mistake.
    EXPECT_TRUE(script) << error.reason;
    if (!script) return "";
    // Capture starts after parsing, so the result holds just what running the script printed.
    // GoogleTest allows one stdout capture at a time, so nothing may return between this call and
    // the matching Get.
    testing::internal::CaptureStdout();
    RunScript(*script, *runner);
    return testing::internal::GetCapturedStdout();
  }
  // The dump goes through a real file, overwritten on each call, so keep the returned value to
  // compare two moments. Unreadable or invalid JSON gives a null value.
  eng::Json Dump() {
    std::string path = dir.path + "/dump.json";
    EXPECT_TRUE(runner->Dump(path));
    auto parsed = eng::ParseJson(eng::Files::ReadText(path).value_or(""));
    return parsed ? *parsed : eng::Json();
  }
  // The state a refused command must leave alone.
  eng::Json GameState() {
    eng::Json d = Dump();
    return eng::Json{{"player", d["player"]}, {"world", d["world"]}, {"money", d["money"]}};
  }
  glm::vec3 ViewForward() { return eng::Camera::Main(runner->engine().scene())->forward(); }

  TempDir dir;
  std::unique_ptr<Runner> runner;
};

TEST_F(ScriptPlayerTest, AScriptPicksOpensAndThrowsTheStartingBox) {
  EXPECT_EQ(Run("wait 0.2\nlook-at FoodBox#0\ntap\nwait 0.3\n"), "");
  eng::Json player = Dump()["player"];
  EXPECT_EQ(player["holding"], "FoodBox#0");
  EXPECT_EQ(player["buttons"], eng::Json::array({"throwButton", "openButton"}));

  // The order matters: F acts on the box while it is held, and Q then lets it go. The open state
  // is read from the box object afterwards, because the player no longer holds it.
  EXPECT_EQ(Run("key F\nmove-to 1 -1\nkey Q\nwait 1\n"), "");
  player = Dump()["player"];
  EXPECT_EQ(player["state"], "NotHavingItem");
  EXPECT_TRUE(player["holding"].is_null());
  eng::GameObject* box = runner->engine().scene().Find("FoodBox#0");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->GetComponent<game::InteractHandler>()->Open()) << "F opened it before Q threw it";
}

TEST_F(ScriptPlayerTest, HoldingOnAShelfFromAScriptMovesTheRack) {
  Run("wait 0.2\nmove-to -3 1.2\nlook-at Rack#0/shelf2\nframes 1\n");
  EXPECT_EQ(Dump()["player"]["aimed"], "Rack#0/shelf2");
  EXPECT_EQ(Run("hold 6.1\n"), "");
  EXPECT_EQ(Dump()["player"]["following"], "Rack#0");
}

// The same shop with a potted plant in its saved world: a name with a space.
class ScriptPlayerPlantTest : public ScriptPlayerTest {
 protected:
  // The base SetUp is deliberately not called, since it would start a runner before the world file
  // exists. If the write fails, ASSERT_TRUE ends SetUp and GoogleTest skips the test body, so the
  // null runner is never used.
  void SetUp() override {
    game::GameData world;
    // Position, then rotation, then name. glm takes the quaternion's w first, so 1, 0, 0, 0 is no
    // rotation.
    world.furnitures.push_back({{1.5f, 0.0f, -2.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), "Potted Plant"});
    std::filesystem::create_directories(dir.path + "/data");
    ASSERT_TRUE(eng::Files::WriteAtomic(dir.path + "/data/" + game::ObjectsSpawnManager::SaveFileName, world.Dump()));
    // A shop that has started before loads its saved world.
    StartRunner({{game::ObjectsSpawnManager::IsFirstTimeKey, int32_t{1}}});
  }
};

TEST_F(ScriptPlayerPlantTest, AQuotedNameWithASpaceIsLookedAt) {
  // The quotes keep the name as one argument; without them the space would split it in two.
  EXPECT_EQ(Run("wait 0.2\nlook-at \"Potted Plant#0\"\nframes 1\n"), "");
  EXPECT_EQ(Dump()["player"]["aimed"], "Potted Plant#0");
}

TEST_F(ScriptPlayerTest, SpawnCustomerPutsOneMoreCustomerOnAStreetAndTheDumpShowsIt) {
  Run("wait 0.5\n");
  // The count is taken first because the street may already have customers; the test relies on one
  // more, not on a fixed number.
  size_t before = Dump()["customers"]["active"].size();
  EXPECT_EQ(Run("spawn-customer\nframes 1\n"), "");
  eng::Json d = Dump();
  const eng::Json& active = d["customers"]["active"];
  ASSERT_EQ(active.size(), before + 1);
  const eng::Json& last = active[active.size() - 1];
  EXPECT_EQ(last["state"], "Come");
  // rfind with position 0 matches only at the start, so this asks that the name begin with the
  // template and a #, as Female1#0 would for Female1.
  EXPECT_EQ(last["name"].get<std::string>().rfind(last["template"].get<std::string>() + "#", 0), 0u);
  EXPECT_LT(last["position"]["z"].get<float>(), -4.5f) << "on a street, outside the shop";
  EXPECT_EQ(d["customers"]["queue"], eng::Json::array());
  EXPECT_TRUE(d["customers"]["gate"].get<bool>());
  EXPECT_EQ(d["shop"]["open"], false);
  EXPECT_EQ(d["shop"]["stocked"], eng::Json::array());
}

TEST_F(ScriptPlayerTest, LookingAtNoObjectIsReportedAndTurnsNothing) {
  Run("wait 0.2\n");
  eng::Json before = GameState();
  glm::vec3 forward = ViewForward();
  // The bad line sits between two waits, so the test also shows that the script gets past it and
  // that the report carries its own line number, 2.
  std::string out = Run("wait 0.1\nlook-at FoodBox#7\nwait 0.1\n");
  EXPECT_NE(out.find("line 2: look-at FoodBox#7: no object by that name"), std::string::npos) << out;
  EXPECT_EQ(ViewForward(), forward);
  EXPECT_EQ(GameState(), before);
}

TEST_F(ScriptPlayerTest, TouchesWhileAPanelIsOpenAreReportedAndChangeNothing) {
  // The view is turned to the box before the panel opens, so a tap that slipped through would have
  // something to pick up and GameState would differ.
  Run("wait 0.2\nlook-at FoodBox#0\n");
  game::GameManager::instance->UiManager()->SetPanelState(true);
  eng::Json before = GameState();
  std::string out = Run("wait 0.1\ntap\ntap-at 960 540\nhold 7\n");
  for (const char* line : {"line 2: tap: a panel is open", "line 3: tap-at 960 540: a panel is open",
                           "line 4: hold 7: a panel is open"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  EXPECT_EQ(GameState(), before);
  EXPECT_EQ(runner->engine().input().touchCount(), 0) << "no finger was put down";
}

TEST(ScriptPlayerParseTest, PanelCommandsCheckTheirArguments) {
  for (const char* bad : {"set-slider\n", "set-slider x\n", "set-slider 1e300\n", "set-slider 0.5 1\n",
                          "hold PriceUp\n", "hold PriceUp -1\n", "hold PriceUp 1e300\n", "hold PriceUp 1 2\n"}) {
    ScriptError error;
    EXPECT_FALSE(ParseScript(bad, error)) << bad;
  }
  ScriptError error;
  // Three arguments fit neither form of hold, so the reason has to show both usages.
  EXPECT_FALSE(ParseScript("hold a b c\n", error));
  EXPECT_NE(error.reason.find("hold S:"), std::string::npos) << "both forms are shown: " << error.reason;
  EXPECT_NE(error.reason.find("hold NAME S:"), std::string::npos) << error.reason;
  auto ok = ParseScript("set-slider 0.25\nhold PriceUp 0.5\nhold 2\n", error);
  ASSERT_TRUE(ok) << error.reason;
  EXPECT_EQ(ok->lines.size(), 3u);
  auto names = ScriptCommandNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "hold"), 1) << "one name for both forms";
}

TEST_F(ScriptPlayerTest, AScriptSetsAPriceOnTheShelfTag) {
  // No price panel is open yet, so there is no slider to move; the command prints its refusal and
  // the script ends normally.
  EXPECT_EQ(Run("wait 0.2\nset-slider 0.5\n"), "line 2: set-slider 0.5: no slider is showing; nothing moved\n");
  eng::GameObject* rackObject = runner->engine().scene().Find("Rack#0");
  ASSERT_NE(rackObject, nullptr);
  auto* rack = rackObject->GetComponent<game::EquipmentHandler>();
  auto row = std::make_shared<game::ItemProperties>();
  row->AssignItemPropertyValues("Food", "Nuggets", "Rack", 0.75f, 4, 0);
  // The rack is stocked directly, without a box, so that tag2 has an item to price. The same slot
  // 2 and the name Nuggets come back in the dump at the end.
  rack->SpawnObjectsOnEquipment(rack->equipmentDetail.equipmentId, 4, 2, "Rack", row, true);
  EXPECT_EQ(Run("wait 0.3\nmove-to -3 1.2\nlook-at Rack#0/tag2\ntap\nwait 0.3\n"), "");
  eng::Json panel = Dump()["pricePanel"];
  ASSERT_EQ(panel["open"], true) << Dump()["player"].dump();
  EXPECT_EQ(panel["price"], "Price: $0.86");
  EXPECT_EQ(Run("hold PriceUp 0.5\n"), "");
  // Half a second at 0.5 per second adds 0.25, taking the slider from 0.5 to 0.75. The 0.02 margin
  // equals 0.04 seconds of holding.
  EXPECT_NEAR(Dump()["pricePanel"]["slider"].get<float>(), 0.75f, 0.02f) << "0.5 per second while held";
  EXPECT_EQ(Run("set-slider 0.8\n"), "");
  panel = Dump()["pricePanel"];
  EXPECT_FLOAT_EQ(panel["slider"].get<float>(), 0.8f);
  EXPECT_EQ(panel["power"], "2");
  EXPECT_EQ(panel["charge"], 2.0f);
  EXPECT_EQ(Run("press PriceOk\nwait 0.1\n"), "");
  eng::Json d = Dump();
  EXPECT_EQ(d["pricePanel"]["open"], false);
  // The charge is taken once the price is confirmed: 98 is 100 less the 2 shown on the panel.
  EXPECT_EQ(d["power"], 98.0f);
  // This must be an ASSERT, as the next line indexes the first tag.
  ASSERT_EQ(d["prices"]["tags"].size(), 1u);
  eng::Json tag = d["prices"]["tags"][0];
  EXPECT_EQ(tag["rack"], "Rack#0");
  EXPECT_EQ(tag["slot"], 2);
  EXPECT_EQ(tag["itemName"], "Nuggets");
  EXPECT_FLOAT_EQ(tag["slider"].get<float>(), 0.8f);
  EXPECT_EQ(d["prices"]["book"][0]["currentName"], "Nuggets");
  EXPECT_EQ(Run("hold NoSuchButton 1\n"), "line 1: hold NoSuchButton 1: no visible, interactable button by that name; nothing held\n");
}

}  // namespace
