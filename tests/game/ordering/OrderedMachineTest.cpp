#include <gtest/gtest.h>

#include <string>

#include "game/core/UiManager.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/missions/TutorialManager.h"
#include "game/missions/TutorialSteps.h"
#include "game/ordering/InventoryPanelManager.h"
#include "game/world/ObjectsSpawnManager.h"
#include "support/PlayerDriver.h"

namespace {

class OrderedMachineTest : public testing_support::PlayerWorldTest {};

// A fryer bought at the counter's computer arrives in a furniture box at the
// delivery point; opened and put down in the kitchen it is a machine of the
// shop, with its basket, saved with the world.
TEST_F(OrderedMachineTest, ABoughtFryerArrivesAndUnpacksIntoAMachine) {
  StartPastTutorial();
  const size_t machines = gm().ObjectsSpawnManager()->cookAndServeDataList.size();
  gm().totalMoney = 1000.0f;
  MoveTo(3.0f, -2.4f);
  LookAt("OrderCounter#0");
  Tap();
  Step(60);
  game::InventoryPanelManager& panel = *gm().UiManager()->InventoryPanelManager();
  ASSERT_TRUE(panel.IsOpen()) << "the tap on the counter opens the computer";
  ASSERT_TRUE(Press("Tab_Equipment"));
  ASSERT_TRUE(Press("AddToCart_Fryer"));
  ASSERT_TRUE(Press("BuyButton"));
  ASSERT_FALSE(panel.IsOpen());
  Step(120 * 31);
  eng::GameObject* box = Find("FurnitureBox#0");
  ASSERT_NE(box, nullptr);
  eng::GameObject* point = Find("DeliveryPoint");
  ASSERT_NE(point, nullptr);
  EXPECT_LT(glm::length(box->transform().position() - point->transform().position()), 0.3f);

  MoveTo(point->transform().position().x, point->transform().position().z - 1.5f);
  LookAt("FurnitureBox#0");
  Tap();
  Step(40);
  ASSERT_EQ(dump()["holding"], "FurnitureBox#0");
  ASSERT_TRUE(Press("openButton"));
  ASSERT_EQ(dump()["following"], "Fryer#1");
  MoveTo(2.0f, -0.5f);
  LookAtPoint({2.0f, 0.0f, 1.8f});
  Step(240);
  ASSERT_TRUE(Press("placeFurnitureButton"));
  Step(10);
  game::ObjectsSpawnManager& world = *gm().ObjectsSpawnManager();
  ASSERT_EQ(world.cookAndServeDataList.size(), machines + 1);
  EXPECT_EQ(world.cookAndServeDataList.back().currentCookAndServeData.machineTypeName, "Fryer");
  EXPECT_EQ(Find("FurnitureBox#0"), nullptr) << "the emptied box is gone";
  EXPECT_NE(Find("Fryer#1")->GetComponentInChildren<game::EquipmentHandler>(true), nullptr);
}

}  // namespace

namespace {

// At the ordering step the computer points at the second food row, then at
// the cart once something is in it; buying completes the step. At other
// steps no pointer shows.
TEST_F(OrderedMachineTest, TheTutorialPointsThroughTheOrder) {
  StartAt(game::TutorialStep::OrderStock, false);
  game::InventoryPanelManager& panel = *gm().UiManager()->InventoryPanelManager();
  panel.ActiveInventoryPanel();
  Step(60);
  ASSERT_GT(panel.AllFoodItemsList().size(), 1u);
  EXPECT_TRUE(panel.AllFoodItemsList()[1]->pointer->activeSelf());
  ASSERT_TRUE(Press("AddToCart_Nuggets"));
  EXPECT_FALSE(panel.AllFoodItemsList()[1]->pointer->activeSelf());
  EXPECT_TRUE(panel.cartButtonPointer->activeSelf());
  ASSERT_TRUE(Press("BuyButton"));
  Step(240);
  EXPECT_EQ(gm().TutorialManager()->CurrentTutorialIndex(), game::TutorialStep::Completed);
}

}  // namespace
