/*
 * Runs the game with its debug tools on or off and checks which of them show and what their
 * buttons change, then checks the frame rate label and the state dump. Tests of the running game
 * call StartWith first, because it loads the scenes in which Press and Shown look up objects by
 * name. The frame rate test skips that and builds its own label and display in the bare scene.
 */
#include <gtest/gtest.h>

#include "engine/UI.h"
#include "game/daycycle/DailyStatisticsManager.h"
#include "game/debug/FPSDisplay.h"
#include "game/debug/StateDump.h"
#include "support/GameWorld.h"

namespace {

struct CustomerCounter {
  int count = 0;
  void Added() { ++count; }
};

class DebugToolsTest : public testing_support::GameWorldTest {
 protected:
  void StartWith(bool cheats) {
    game::SceneOptions options;
    options.cheats = cheats;
    game::RegisterScenes(engine->scenes(), options);
    engine->scenes().LoadScene(game::LoadingSceneName);
    // Steps until the start-up line is in the captured log, 20 steps at most. A line left from an
    // earlier start would end the loop at once, so a test that starts twice has to clear the log
    // in between.
    for (int i = 0; i < 20 && !eng::Log::HasLine("All initializables have been initialized."); ++i) Step();
    ASSERT_TRUE(eng::Log::HasLine("All initializables have been initialized."));
  }
  bool Press(const std::string& name) {
    eng::GameObject* go = scene().Find(name);
    return go && go->GetComponent<eng::Button>()->Click();
  }
  bool Shown(const std::string& name) {
    // False covers an absent object as well as an inactive one, so the tests don't depend on which
    // of the two hides a tool.
    eng::GameObject* go = scene().Find(name, true);
    return go && go->activeInHierarchy();
  }
};

TEST_F(DebugToolsTest, TheOpeningButtonAndTheLabelShowOnlyWhenTheToolsAreOn) {
  for (bool cheats : {false, true}) {
    SCOPED_TRACE(cheats);
    engine = testing_support::MakeEngine(dir.path);
    game::EventManager::ClearAll();
    eng::Log::ClearCaptured();
    StartWith(cheats);
    EXPECT_EQ(Shown("OpenCheats"), cheats);
    EXPECT_EQ(Shown("FPSText"), cheats);
    EXPECT_FALSE(Shown("CheatPanel"));
    engine->Quit();
  }
}

TEST_F(DebugToolsTest, TheMoneyButtonAddsAHundredAsIncomeWithTheShopClosedAndPowerIsNoIncome) {
  StartWith(true);
  CustomerCounter customers;
  game::EventManager::OnCustomerAdded.Add(&customers, &CustomerCounter::Added);
  ASSERT_TRUE(Press("OpenCheats"));
  EXPECT_TRUE(Shown("CheatPanel"));
  game::DailyStatisticsManager& stats = *gm().DailyStatisticsManager();
  float money = gm().TotalMoney(), income = stats.TotalIncome(), power = gm().ExtraPower();

  ASSERT_TRUE(Press("CheatAddMoney"));
  EXPECT_FLOAT_EQ(gm().TotalMoney(), money + 100.0f);
  EXPECT_FLOAT_EQ(stats.TotalIncome(), income + 100.0f);
  ASSERT_TRUE(Press("CheatAddPower"));
  EXPECT_FLOAT_EQ(gm().ExtraPower(), power + 10.0f);
  // Still 100 above the start and not 110: the 10 added to the power was not booked as income.
  EXPECT_FLOAT_EQ(stats.TotalIncome(), income + 100.0f);
  ASSERT_TRUE(Press("CheatAddCustomer"));
  EXPECT_EQ(customers.count, 1);

  ASSERT_TRUE(Press("CloseCheats"));
  EXPECT_FALSE(Shown("CheatPanel"));
  // The event was given the address of a local, so the handler must come off before customers goes
  // out of scope.
  game::EventManager::OnCustomerAdded.Remove(&customers, &CustomerCounter::Added);
}

TEST_F(DebugToolsTest, TheFrameRateStartsHighAndSettlesOnTheRealRateWhilePaused) {
  auto& label = scene().CreateGameObject("FPSText").AddComponent<eng::Text>();
  auto& fps = label.gameObject().AddComponent<game::FPSDisplay>();
  fps.fpsText = &label;
  Step(1, 1.0f / 120.0f);  // the display's first update sees the first frame
  Step(1, 1.0f / 120.0f);
  EXPECT_GT(std::stoi(label.text), 500) << label.text;
  engine->time().timeScale = 0.0f;  // the label reads unscaled time
  // 400 frames of 1/120 s are about 3.3 s, time enough for the high first figure to settle.
  Step(400, 1.0f / 120.0f);
  EXPECT_EQ(label.text, "120 FPS");
}

// A dump of some blocks holds each of them as the whole dump has it, and
// nothing else.
TEST_F(DebugToolsTest, ADumpOfNamedBlocksHoldsThoseBlocksAsTheWholeDumpHasThem) {
  StartWith(false);
  Step(10);
  const eng::Json whole = game::BuildStateDump(*engine);
  // Guards the loop below, which would pass without checking anything if the dump were empty.
  ASSERT_GT(whole.size(), 20u);
  for (const auto& [key, block] : whole.items()) {
    eng::Json one = game::BuildStateDump(*engine, {key});
    ASSERT_EQ(one.size(), 1u) << key;
    EXPECT_EQ(one[key], block) << key;
  }
  eng::Json two = game::BuildStateDump(*engine, {"money", "clock"});
  EXPECT_EQ(two, (eng::Json{{"money", whole["money"]}, {"clock", whole["clock"]}}));
  EXPECT_TRUE(game::BuildStateDump(*engine, {"noSuchBlock"}).empty());
}

}  // namespace
