/*
 * Checks a panel button that sells a skip of the order timer for power. The handler compares the
 * game manager's power with its price when the panel is shown and again after a purchase, and sets
 * the button's state from that. A purchase takes the price from the power and raises skipTimer on
 * the order manager. The power must be greater than the price; an equal amount buys nothing.
 */
#include <gtest/gtest.h>

#include "engine/UI.h"
#include "game/core/TimerHandler.h"
#include "game/ordering/OrderManager.h"
#include "CoreWorld.h"

namespace {

class TimerHandlerTest : public testing_support::CoreWorldTest {
 protected:
  void SetUp() override {
    CoreWorldTest::SetUp();
    orders = &Add<game::OrderManager>("OrderManager");
    manager->orderManager = orders;
    // Built inactive, as the scene sets values before the panel is first shown.
    root = &scene().CreateGameObject("SpeedUpPanel");
    root->SetActive(false);
    button = &Add<eng::Button>("SpeedUp", root);
    price = &Add<eng::Text>("Price", root);
    timer = &root->AddComponent<game::TimerHandler>();
    timer->speedUpButton = button;
    timer->numberOfPowerText = price;
    timer->numberOfPower = 10;
  }
  // Switches the panel off first, so that one already on show gets a real activation too, then
  // runs a frame.
  void Show() {
    root->SetActive(false);
    root->SetActive(true);
    Step();
  }

  game::OrderManager* orders = nullptr;
  eng::GameObject* root = nullptr;
  eng::Button* button = nullptr;
  eng::Text* price = nullptr;
  game::TimerHandler* timer = nullptr;
};

TEST_F(TimerHandlerTest, PowerEqualToThePriceIsNotEnough) {
  manager->extraPower = 10.0f;
  Show();
  EXPECT_EQ(price->text, "10");
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_FALSE(button->Click());
  // Calls the reward directly, past the disabled button, to show that GetReward checks the power
  // itself.
  timer->GetReward();
  EXPECT_FALSE(orders->skipTimer);
  EXPECT_EQ(manager->ExtraPower(), 10.0f);
}

TEST_F(TimerHandlerTest, MorePowerBuysOneSpeedUp) {
  manager->extraPower = 10.5f;
  Show();
  ASSERT_TRUE(button->IsInteractable());
  EXPECT_TRUE(button->Click());
  EXPECT_TRUE(orders->skipTimer);
  EXPECT_EQ(manager->ExtraPower(), 0.5f);
  EXPECT_FALSE(button->IsInteractable()) << "the state is refreshed after spending";

  // Lowered by hand, so that a second purchase would show. The 0.5 left of 10.5 is below the price
  // of 10.
  orders->skipTimer = false;
  EXPECT_FALSE(button->Click());
  EXPECT_FALSE(orders->skipTimer);

  manager->extraPower = 25.0f;
  Show();
  EXPECT_TRUE(button->IsInteractable()) << "shown again: the state follows the power";
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(manager->ExtraPower(), 15.0f);
  EXPECT_EQ(button->listenerCount(), 1u) << "the button is wired once";

  // The handler goes, the button stays: a press then does nothing.
  scene().Destroy(*timer);
  Step();
  button->Click();
  EXPECT_EQ(manager->ExtraPower(), 15.0f);
}

}  // namespace
