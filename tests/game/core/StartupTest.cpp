#include <gtest/gtest.h>

#include <algorithm>

#include "engine/UI.h"
#include "game/core/InitializationManager.h"
#include "game/player/PlayerInteraction.h"
#include "support/GameWorld.h"

namespace {

using testing_support::GameWorldTest;

std::vector<std::string> InitLines() {
  std::vector<std::string> out;
  for (const auto& l : eng::Log::Captured())
    if (l.text.size() > 13 && l.text.compare(l.text.size() - 13, 13, " initialised.") == 0) out.push_back(l.text);
  return out;
}

TEST_F(GameWorldTest, ManagersInitialiseInTheFixedOrderOnce) {
  eng::Log::SetCaptureDebug(true);
  StartGame();
  std::vector<std::string> expected = {
      "InventoryPanelManager initialised.", "AllItemsPriceHandler initialised.",
      "TutorialManager initialised.",       "MissionManager initialised.",
      "ShopManager initialised.",           "OrderManager initialised.",
      "ObjectsSpawnManager initialised.",   "CustomerManager initialised.",
      "SoundController initialised.",       "SensitivityController initialised.",
      "TimeManager initialised.",           "DailyStatisticsManager initialised.",
  };
  EXPECT_EQ(InitLines(), expected);
  EXPECT_EQ(engine->scenes().activeSceneName(), "MainScene");
  EXPECT_EQ(scene().Find("LoadingScene"), nullptr) << "the main scene replaced the loading scene";
  EXPECT_EQ(engine->time().targetFrameRate, 120);
  Step(10);
  EXPECT_EQ(InitLines().size(), expected.size()) << "nothing initialises twice";
  EXPECT_EQ(gm().PlayerManager()->PlayerState(), game::PlayerState::NotHavingItem);
  EXPECT_EQ(gm().PlayerManager()->PlayerInteraction()->GetPlayerManager(), gm().PlayerManager());
}

TEST_F(GameWorldTest, MoneyRules) {
  StartGame();
  game::GameManager& g = gm();
  EXPECT_EQ(g.TotalMoney(), 0.0f);
  EXPECT_EQ(g.ExtraPower(), 0.0f);
  auto* stats = g.DailyStatisticsManager();

  g.AddMoney(5.0f);
  g.TakeOffMoney(10.0f);
  EXPECT_EQ(g.TotalMoney(), -5.0f) << "a debit is not clamped";
  EXPECT_EQ(stats->TotalSpending(), 10.0f);
  g.TakeOffMoney(3.0f);
  EXPECT_EQ(g.TotalMoney(), 0.0f) << "at or below zero the balance becomes 0";
  EXPECT_EQ(stats->TotalSpending(), 10.0f) << "and no spending is recorded";

  g.AddMoney(1.005f);
  EXPECT_EQ(g.TotalMoney(), 1.005f) << "no rounding of the stored balance";
  EXPECT_EQ(stats->TotalIncome(), 6.005f);
  EXPECT_FLOAT_EQ(stats->TotalProfit(), 6.005f - 10.0f);
  EXPECT_EQ(stats->TotalBalance(), 1.005f);

  g.AddPowerMoney(2.0f);
  g.SubtractPower(5.0f);
  EXPECT_EQ(g.ExtraPower(), -3.0f);
  g.SubtractPower(1.0f);
  EXPECT_EQ(g.ExtraPower(), 0.0f);
  EXPECT_EQ(stats->TotalSpending(), 10.0f) << "power never touches the statistics";

  // The top bar shows the balances.
  auto* coins = scene().Find("CoinsText")->GetComponent<eng::Text>();
  auto* power = scene().Find("PowerText")->GetComponent<eng::Text>();
  g.AddMoney(1249.0f - g.TotalMoney() + 1.0f);
  EXPECT_EQ(coins->text, "1.25K");
  g.AddPowerMoney(92.5f);
  EXPECT_EQ(power->text, "92.5");
}

TEST_F(GameWorldTest, BalancesAreSavedOnPauseAndOnQuitOnly) {
  StartGame();
  gm().AddMoney(12.5f);
  gm().AddPowerMoney(7.0f);
  EXPECT_FALSE(engine->settings().HasKey("TotalMoney")) << "nothing is written before a pause or quit";
  engine->Pause();
  EXPECT_EQ(engine->settings().GetFloat("TotalMoney"), 12.5f);
  gm().AddMoney(1.0f);
  engine->Resume();
  EXPECT_EQ(engine->settings().GetFloat("TotalMoney"), 12.5f) << "a resume writes nothing";
  // Quitting without a pause still saves.
  Restart();
  EXPECT_EQ(gm().TotalMoney(), 13.5f);
  EXPECT_EQ(gm().ExtraPower(), 7.0f);
}

TEST_F(GameWorldTest, NegativeStoredBalanceIsUsedUnchanged) {
  engine->settings().SetFloat("TotalMoney", -7.25f);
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

class CountingInit : public eng::Component, public game::IInitializable {
 public:
  int calls = 0;
  void Initialize() override { ++calls; }
};

TEST_F(GameWorldTest, RegistryKeepsOneEntryAndReportsWhenMissing) {
  EXPECT_EQ(game::InitializationManager::Instance(scene()), nullptr);
  EXPECT_TRUE(eng::Log::HasLine("InitializationManager instance is missing in the scene."));

  auto& registry = scene().CreateGameObject("Registry").AddComponent<game::InitializationManager>();
  auto& init = scene().CreateGameObject("Init").AddComponent<CountingInit>();
  EXPECT_EQ(game::InitializationManager::Instance(scene()), &registry);
  registry.Register(&init);
  registry.Register(&init);
  EXPECT_EQ(registry.initializables().size(), 1u);
  // A second registry removes itself.
  auto& second = scene().CreateGameObject("Registry2").AddComponent<game::InitializationManager>();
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
