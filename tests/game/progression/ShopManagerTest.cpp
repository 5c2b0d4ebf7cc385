// The shop's open state and its list of stocked equipment on the real main
// scene: the sign tap, its guard, the saved state and the dump.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/ItemManage.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/progression/ShopManager.h"
#include "game/world/PrefsHandler.h"
#include "support/PlayerDriver.h"

namespace {

using game::EquipmentHandler;

// shop(), shopDump() and FaceShown() look their object up again on each call, so they still answer
// for the current world after Restart().
class ShopManagerTest : public testing_support::PlayerWorldTest {
 protected:
  game::ShopManager& shop() { return *gm().ShopManager(); }
  eng::Json shopDump() { return game::BuildStateDump(*engine)["shop"]; }
  void LookAtShopSign() {
    MoveTo(0.0f, -6.5f);
    LookAt("ShopSign");
  }
  // A face that is missing counts as not shown, just like an inactive one. The sign test therefore
  // also expects each of the two names to be shown at some point, which proves that both exist.
  bool FaceShown(const char* name) {
    eng::GameObject* face = Find(std::string("ShopSign/") + name);
    return face && face->activeInHierarchy();
  }
  EquipmentHandler& Rack() {
    for (EquipmentHandler* e : scene().FindObjectsOfType<EquipmentHandler>())
      if (e->isRack) return *e;
    // ADD_FAILURE marks the test as failed but does not leave the function, which still has to
    // return a reference, so the first handler found stands in.
    ADD_FAILURE() << "no rack in the starting shop";
    return *scene().FindObjectOfType<EquipmentHandler>();
  }
  // Lays n cooked fries out on slot 0 of the rack, as a saved world does.
  void Stock(EquipmentHandler& rack, int n) {
    auto row = std::make_shared<game::ItemProperties>();
    row->AssignItemPropertyValues("Food", "Fries", "Rack", 2.0f, n, 0);
    rack.SpawnObjectsOnEquipment(rack.equipmentDetail.EquipmentId(), n, 0, "Rack", row, true);
  }
};

TEST_F(ShopManagerTest, TheSignTapOpensAndClosesTheShopOncePerGuardAndTheStateSurvivesARestart) {
  StartPastTutorial();
  EXPECT_FALSE(shop().IsShopOpen());
  EXPECT_TRUE(FaceShown("ClosedSign"));
  EXPECT_FALSE(FaceShown("OpenSign"));

  LookAtShopSign();
  Tap();  // opens; a second change inside the guard is ignored
  shop().ChangeShopOpenState();
  EXPECT_TRUE(shop().IsShopOpen());
  // One sound for two requests: the call inside the guard must be dropped whole, not carried out
  // in silence.
  EXPECT_EQ(Played("StoreOpenClose"), 1);
  EXPECT_TRUE(FaceShown("OpenSign"));
  EXPECT_FALSE(FaceShown("ClosedSign"));
  EXPECT_FLOAT_EQ(game::PrefsHandler::ShopStatus(engine->settings()), 1.0f);
  EXPECT_EQ(shopDump()["open"], true);

  Step(6);  // past the guard: a change counts again
  shop().ChangeShopOpenState();
  EXPECT_FALSE(shop().IsShopOpen());
  Step(6);
  // Leaves the shop open before the restart. A new world starts closed, so only a state that was
  // really saved can pass the next check.
  shop().ChangeShopOpenState();

  Restart();
  EXPECT_TRUE(shop().IsShopOpen());
  EXPECT_TRUE(FaceShown("OpenSign"));

  LookAtShopSign();
  Step(10);
  Tap();
  EXPECT_FALSE(shop().IsShopOpen());
  EXPECT_FLOAT_EQ(game::PrefsHandler::ShopStatus(engine->settings()), 0.0f);
}

TEST_F(ShopManagerTest, AfterTheDayHasEndedTheSignTapChangesNothing) {
  // Written before the world starts, so the day already counts as ended when the scene comes up.
  engine->settings().SetInt(game::PrefsHandler::DayEndsKey, 1);
  StartPastTutorial();
  LookAtShopSign();
  Tap();
  EXPECT_FALSE(shop().IsShopOpen());
}

TEST_F(ShopManagerTest, StockedEquipmentIsListedOnceAndLeavesWhenEveryItemIsChosen) {
  StartPastTutorial();
  EquipmentHandler& rack = Rack();
  EXPECT_FALSE(shop().CheckRacksNotEmpty());
  Stock(rack, 2);
  // Stocking the same rack again, even with no items, must not list it a second time.
  Stock(rack, 0);
  ASSERT_EQ(shop().ListOfEquipmentHavingItems().size(), 1u);
  EXPECT_TRUE(shop().CheckRacksNotEmpty());
  EXPECT_EQ(shopDump()["stocked"], eng::Json::array({rack.gameObject().name()}));

  auto& items = rack.storageDataList[0].allStorageObjectsList;
  ASSERT_EQ(items.size(), 2u);
  // Marks one of the two items as chosen; the rack may leave the list only when no free item
  // remains.
  items[0]->ChangeConsumeState(true);
  shop().CheckAndRemoveFromEquipmentHavingItems();
  EXPECT_EQ(shop().ListOfEquipmentHavingItems().size(), 1u);  // one item is still free
  items[1]->ChangeConsumeState(true);
  shop().CheckAndRemoveFromEquipmentHavingItems();
  EXPECT_TRUE(shop().ListOfEquipmentHavingItems().empty());
  EXPECT_EQ(shopDump()["stocked"], eng::Json::array());
}

}  // namespace
