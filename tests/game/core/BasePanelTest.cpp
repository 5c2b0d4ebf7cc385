/*
 * Checks how a panel opens and closes, with a UiManager and a player wired by hand. ActivePanel
 * shows the background and the main part, grows the main part from scale 0 to 1, and stops the
 * player's movement and camera look; HidePanel reverses this. Both work through the open flag that
 * the panels share on the UiManager, so a panel is refused until the open one has been hidden.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/core/BasePanel.h"
#include "game/core/PlayerManager.h"
#include "game/core/UiManager.h"
#include "game/player/PlayerInteraction.h"
#include "CoreWorld.h"

namespace {

class BasePanelTest : public testing_support::CoreWorldTest {
 protected:
  struct Panel {
    game::BasePanel* panel;
    eng::GameObject* bg;
    eng::GameObject* main;
  };

  void SetUp() override {
    CoreWorldTest::SetUp();
    ui = &Add<game::UiManager>("Canvas");
    // The manager never starts in this world, so the links it would hold are set here, before a
    // test makes its panels.
    manager->uiManager = ui;
    auto& players = Add<game::PlayerManager>("Player");
    player = &Add<game::PlayerInteraction>("PlayerCamera");
    players.playerInteraction = player;
    manager->playerManager = &players;
  }
  Panel MakePanel(const std::string& name) {
    auto& root = scene().CreateGameObject(name, &ui->transform());
    auto& bg = Child(name + "Bg", root);
    auto& main = Child(name + "Main", root);
    bg.SetActive(false);
    main.SetActive(false);
    return {&root.AddComponent<game::BasePanel>(), &bg, &main};
  }
  float MainScale(const Panel& p) const { return p.main->transform().localScale().x; }

  game::UiManager* ui = nullptr;
  game::PlayerInteraction* player = nullptr;
};

TEST_F(BasePanelTest, OpensOnePanelAtATimeAndFreezesThePlayer) {
  Panel prices = MakePanel("Prices");
  Panel orders = MakePanel("Orders");
  // 0.7 is neither the start nor the end of the growth, so a refused opening that touched the
  // scale would show.
  orders.main->transform().SetLocalScale(glm::vec3(0.7f));
  Step();

  prices.panel->ActivePanel(prices.bg, prices.main);
  EXPECT_TRUE(prices.bg->activeSelf());
  EXPECT_TRUE(prices.main->activeSelf());
  EXPECT_EQ(MainScale(prices), 0.0f);
  EXPECT_TRUE(ui->IsAnyPanelOpened());
  EXPECT_FALSE(player->IsMovementEnabled());
  EXPECT_FALSE(player->IsCameraLookEnabled());

  orders.panel->ActivePanel(orders.bg, orders.main);
  EXPECT_FALSE(orders.bg->activeSelf()) << "a second panel stays closed while one is open";
  EXPECT_FALSE(orders.main->activeSelf());
  EXPECT_EQ(MainScale(orders), 0.7f) << "and its scale is untouched";
  EXPECT_TRUE(prices.main->activeSelf());

  Step(15);  // half of 0.25 s at 120 frames a second
  // Out-quad at half time: 1 - (1 - 0.5)^2 = 0.75.
  EXPECT_NEAR(MainScale(prices), 0.75f, 0.02f) << "out-quad: three quarters of the way at half time";
  Step(15);
  EXPECT_EQ(MainScale(prices), 1.0f);
  EXPECT_EQ(prices.main->transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(MainScale(orders), 0.7f);
}

TEST_F(BasePanelTest, HidingFreesThePlayerAndTheNextPanelMayOpen) {
  Panel prices = MakePanel("Prices");
  Panel orders = MakePanel("Orders");
  Step();
  prices.panel->ActivePanel(prices.bg, prices.main);
  // 10 of the 30 frames the growth takes, so the panel is hidden while still growing.
  Step(10);
  prices.panel->HidePanel(prices.bg, prices.main);
  EXPECT_FALSE(prices.bg->activeSelf());
  EXPECT_FALSE(prices.main->activeSelf());
  EXPECT_FALSE(ui->IsAnyPanelOpened());
  EXPECT_TRUE(player->IsMovementEnabled());
  EXPECT_TRUE(player->IsCameraLookEnabled());

  orders.panel->ActivePanel(orders.bg, orders.main);
  EXPECT_TRUE(orders.main->activeSelf());
  EXPECT_TRUE(ui->IsAnyPanelOpened());
  orders.panel->HidePanel(orders.bg, orders.main);

  // Reopened before its first growth ended: one growth, from 0 again.
  prices.panel->ActivePanel(prices.bg, prices.main);
  EXPECT_EQ(MainScale(prices), 0.0f);
  // Both panels were hidden in mid-growth, so a count of one shows that their old growths are
  // gone; a leftover one would write the same scale as the new one.
  EXPECT_EQ(engine->tweens().liveCount(), 1u);
  Step(30);
  EXPECT_EQ(MainScale(prices), 1.0f);
}

}  // namespace
