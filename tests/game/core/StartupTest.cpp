/*
 * Starts the whole game in a test world and checks what start-up leaves behind: the order of the
 * managers, the opening balances and the way they are saved and restored. The money tests go
 * through the game manager and read the result back from the statistics, the top bar's texts or
 * the settings store. The last two tests leave out StartGame and build a registry or a game
 * manager by hand, so that registration and a lacking registry can be seen on their own. Anything
 * a test puts in the settings must be there before StartGame, which reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/UI.h"
#include "game/core/InitializationManager.h"
#include "game/player/PlayerInteraction.h"
#include "support/GameWorld.h"

namespace {

using testing_support::GameWorldTest;

// Picks the start-up lines out of the captured log, in the order they were logged. rfind with
// position 0 can match at the very start only, so it serves as a starts-with test.
std::vector<std::string> InitLines() {
  std::vector<std::string> out;
  for (const auto& l : eng::Log::Captured())
    if (l.text.rfind("Start-up step ", 0) == 0) out.push_back(l.text);
  return out;
}

TEST_F(GameWorldTest, ManagersInitialiseInTheFixedOrderOnce) {
  // Switched on before StartGame, so that lines logged at debug level during start-up are captured
  // as well.
  eng::Log::SetCaptureDebug(true);
  StartGame();
  std::vector<std::string> expected = {
      "Start-up step 1: money and power",  "Start-up step 2: order catalogue",
      "Start-up step 3: price book",       "Start-up step 4: tutorial",
      "Start-up step 5: missions",         "Start-up step 6: shop state and level",
      "Start-up step 7: delivery queue",   "Start-up step 8: world",
      "Start-up step 9: customers",        "Start-up step 10: sound",
      "Start-up step 11: look sensitivity", "Start-up step 12: game clock",
      "Start-up step 13: daily statistics",
  };
  EXPECT_EQ(InitLines(), expected);
  for (const auto& l : eng::Log::Captured())
    EXPECT_NE(l.level, eng::LogLevel::Error) << l.text << " (every manager is wired)";
  EXPECT_EQ(engine->scenes().activeSceneName(), "MainScene");
  EXPECT_EQ(scene().Find("LoadingScene"), nullptr) << "the main scene replaced the loading scene";
  EXPECT_EQ(engine->time().targetFrameRate, 120);
  // Ten more frames give a manager the chance to start again; the count must stay at 13.
  Step(10);
  EXPECT_EQ(InitLines().size(), expected.size()) << "nothing initialises twice";
  EXPECT_EQ(gm().PlayerManager()->PlayerState(), game::PlayerState::NotHavingItem);
  EXPECT_EQ(gm().PlayerManager()->PlayerInteraction()->GetPlayerManager(), gm().PlayerManager());
}

TEST_F(GameWorldTest, MoneyRules) {
  StartGame();
  game::GameManager& g = gm();
  auto* stats = g.DailyStatisticsManager();
  // A first launch on an empty store: 0 and 0 from the store, then the new-game grant.
  EXPECT_EQ(g.TotalMoney(), 40.0f);
  EXPECT_EQ(g.ExtraPower(), 100.0f);
  EXPECT_EQ(stats->TotalIncome(), 40.0f) << "the grant counts as the day's income";

  // The debit looks at the balance before it, not after: 40 is above zero, so 45 comes off in full
  // and leaves -5. The next debit finds -5, sets the balance to 0 and records nothing.
  g.TakeOffMoney(45.0f);
  EXPECT_EQ(g.TotalMoney(), -5.0f) << "a debit is not clamped";
  EXPECT_EQ(stats->TotalSpending(), 45.0f);
  g.TakeOffMoney(3.0f);
  EXPECT_EQ(g.TotalMoney(), 0.0f) << "at or below zero the balance becomes 0";
  EXPECT_EQ(stats->TotalSpending(), 45.0f) << "and no spending is recorded";

  g.AddMoney(1.005f);
  EXPECT_EQ(g.TotalMoney(), 1.005f) << "no rounding of the stored balance";
  EXPECT_EQ(stats->TotalIncome(), 41.005f);
  // Profit is income less spending, 41.005 - 45 = -3.995, so the day counts as a loss although the
  // balance is positive.
  EXPECT_FLOAT_EQ(stats->TotalProfit(), 41.005f - 45.0f);
  EXPECT_EQ(stats->TotalBalance(), 1.005f);
  EXPECT_FALSE(stats->IsProfitable());

  // Power follows the same rule as money: 100 - 103 gives -3, and a further debit from below zero
  // ends at 0.
  g.SubtractPower(103.0f);
  EXPECT_EQ(g.ExtraPower(), -3.0f);
  g.SubtractPower(1.0f);
  EXPECT_EQ(g.ExtraPower(), 0.0f);
  g.AddPowerMoney(2.0f);
  EXPECT_EQ(g.ExtraPower(), 2.0f);
  EXPECT_EQ(stats->TotalSpending(), 45.0f) << "power never touches the statistics";

  // The top bar shows the balances.
  auto* coins = scene().Find("CoinsText")->GetComponent<eng::Text>();
  auto* power = scene().Find("PowerText")->GetComponent<eng::Text>();
  // Brings the balance to 1250 whatever it was before, which the bar shortens to 1.25K. The power,
  // 2 + 92.5, is below a thousand and is shown in full.
  g.AddMoney(1249.0f - g.TotalMoney() + 1.0f);
  EXPECT_EQ(coins->text, "1.25K");
  g.AddPowerMoney(92.5f);
  EXPECT_EQ(power->text, "94.5");
}

TEST_F(GameWorldTest, BalancesAreSavedOnPauseAndOnQuitOnly) {
  StartGame();
  gm().AddMoney(12.5f);
  gm().AddPowerMoney(7.0f);
  // The default of -1 stands in for a key not yet stored. The new balance is 40 + 12.5 = 52.5, so
  // finding that value here would mean an early write.
  const float stored = engine->settings().GetFloat("TotalMoney", -1.0f);
  EXPECT_NE(stored, 52.5f) << "nothing is written before a pause or quit";
  engine->Pause();
  EXPECT_EQ(engine->settings().GetFloat("TotalMoney"), 52.5f);
  EXPECT_EQ(engine->settings().GetFloat("ExtraPower"), 107.0f);
  // Makes the live balance 53.5 while the store holds 52.5, so a write on resume would show, and
  // so would a restart that failed to save.
  gm().AddMoney(1.0f);
  engine->Resume();
  EXPECT_EQ(engine->settings().GetFloat("TotalMoney"), 52.5f) << "a resume writes nothing";
  // Quitting without a pause still saves; the second start grants nothing.
  Restart();
  EXPECT_EQ(gm().TotalMoney(), 53.5f);
  EXPECT_EQ(gm().ExtraPower(), 107.0f);
}

TEST_F(GameWorldTest, NegativeStoredBalanceIsUsedUnchanged) {
  engine->settings().SetFloat("TotalMoney", -7.25f);
  engine->settings().SetInt(game::ObjectsSpawnManager::IsFirstTimeKey, 0);  // not a new game: no grant
  StartGame();
  EXPECT_EQ(gm().TotalMoney(), -7.25f);
  EXPECT_EQ(scene().Find("CoinsText")->GetComponent<eng::Text>()->text, "-7.25");
}

TEST_F(GameWorldTest, PanelStateFreezesAndFreesThePlayer) {
  StartGame();
  auto* player = gm().PlayerManager()->PlayerInteraction();
  gm().UiManager()->SetPanelState(true);
  EXPECT_TRUE(gm().UiManager()->IsAnyPanelOpened());
  EXPECT_FALSE(player->IsMovementEnabled());
  EXPECT_FALSE(player->IsCameraLookEnabled());
  gm().UiManager()->SetPanelState(false);
  EXPECT_TRUE(player->IsMovementEnabled());
  EXPECT_TRUE(player->IsCameraLookEnabled());
}

// A registrant that counts its Initialize calls, to tell one call from two.
class CountingInit : public eng::Component, public game::IInitializable {
 public:
  int calls = 0;
  void Initialize() override { ++calls; }
};

TEST_F(GameWorldTest, RegistryKeepsOneEntryAndReportsWhenMissing) {
  // Asked before any registry exists: the answer is null and the lack is logged.
  EXPECT_EQ(game::InitializationManager::Instance(scene()), nullptr);
  EXPECT_TRUE(eng::Log::HasLine("InitializationManager instance is missing in the scene."));

  auto& registry = scene().CreateGameObject("Registry").AddComponent<game::InitializationManager>();
  auto& init = scene().CreateGameObject("Init").AddComponent<CountingInit>();
  EXPECT_EQ(game::InitializationManager::Instance(scene()), &registry);
  // Registered twice and before the first step, so the registry's own start finds one entry and
  // calls it once.
  registry.Register(&init);
  registry.Register(&init);
  EXPECT_EQ(registry.initializables().size(), 1u);
  // A second registry removes itself.
  auto& second = scene().CreateGameObject("Registry2").AddComponent<game::InitializationManager>();
  // The reference tells whether the component still lives; the plain one must not be used once the
  // step has removed the second registry.
  eng::Ref<game::InitializationManager> secondRef(&second);
  Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(init.calls, 1) << "the registry initialises on start, once";
  // A destroyed registrant is skipped.
  scene().Destroy(init.gameObject());
  Step();
  EXPECT_TRUE(registry.initializables().empty());
}

TEST_F(GameWorldTest, GameManagerWithoutRegistryDoesNotInitialise) {
  eng::Log::SetCaptureDebug(true);
  auto& g = scene().CreateGameObject("GameManager").AddComponent<game::GameManager>();
  Step(3);
  EXPECT_EQ(game::GameManager::instance.get(), &g);
  EXPECT_TRUE(eng::Log::HasLine("InitializationManager instance is missing in the scene."));
  EXPECT_FALSE(eng::Log::HasLine("All initializables have been initialized."));
}

}  // namespace
