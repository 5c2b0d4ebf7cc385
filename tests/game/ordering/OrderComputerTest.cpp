/*
 * Drives the shop's ordering computer through its named buttons and checks what follows in the
 * cart, the money, the placed order and the page tabs. Each test starts from a running game with
 * the panel already opened and 60 frames stepped. Buttons are found in the scene by object name,
 * and a press that does nothing returns false, so locked, hidden and closed states are tested by
 * pressing. A purchase is followed from the cart into the order queue and, for a machine, on to
 * the box records of the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UI.h"
#include "game/audio/SoundController.h"
#include "game/ordering/AllInventoryPanelHandler.h"
#include "game/core/UiManager.h"
#include "game/ordering/InventoryPanelManager.h"
#include "game/ordering/OrderManager.h"
#include "game/world/ObjectsSpawnManager.h"
#include "game/world/PrefsHandler.h"
#include "support/GameWorld.h"

namespace {

using testing_support::GameWorldTest;

class OrderComputerTest : public GameWorldTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    StartGame();
    panel().ActiveInventoryPanel();
    Step(60);
  }
  game::InventoryPanelManager& panel() { return *gm().UiManager()->InventoryPanelManager(); }
  // False covers three cases: no object of that name is found, it has no button, or the button
  // refuses the click. Find without its second argument passes over inactive objects, so a hidden
  // button counts as not found.
  bool Press(const std::string& name) {
    eng::GameObject* go = scene().Find(name);
    auto* b = go ? go->GetComponent<eng::Button>() : nullptr;
    return b && b->Click();
  }
  std::string TextOf(const eng::Ref<eng::Text>& t) { return t ? t->text : "<none>"; }
  int Boxes(const std::string& name) {
    int n = 0;
    for (const auto& box : gm().ObjectsSpawnManager()->dataOfBox)
      if (box.currentBoxData.itemProperties && box.currentBoxData.itemProperties->itemName == name) ++n;
    return n;
  }
};

// Same item twice merges into one row; the texts follow the cart; minus stops at one box.
TEST_F(OrderComputerTest, TheCartMergesRowsAndKeepsItsTexts) {
  EXPECT_EQ(TextOf(panel().totalItemsText), "") << "an empty cart shows no row count";
  EXPECT_EQ(TextOf(panel().itemsTotalCostInCartText), "0.00$");
  ASSERT_TRUE(Press("RowPlus_Nuggets"));
  ASSERT_TRUE(Press("AddToCart_Nuggets"));  // 2 boxes
  // RowPlus raised the row's amount from 1 to 2, so two presses make 2 + 2 = 4 boxes in one cart
  // row. The "x" text counts rows and not boxes, hence x1, while 4 boxes at 9 each cost $36.
  ASSERT_TRUE(Press("AddToCart_Nuggets"));  // the row keeps its amount: 2 more
  ASSERT_EQ(panel().AllItemsInList().size(), 1u);
  EXPECT_EQ(panel().AllItemsInList()[0]->ItemCount(), 4);
  EXPECT_EQ(TextOf(panel().totalItemsText), "x1");
  EXPECT_EQ(TextOf(panel().itemsTotalCostInCartText), "$36");
  EXPECT_TRUE(Press("AddToCart_Fries"));
  EXPECT_EQ(TextOf(panel().totalItemsText), "x2");
  EXPECT_FLOAT_EQ(panel().itemsTotalCostInCart, 48.0f);
  EXPECT_EQ(panel().itemsTotalCostInCartText->color, eng::Color::Red()) << "more than the 40 money";
  EXPECT_FALSE(Press("Minus_Fries")) << "one box: minus is not pressable";
  EXPECT_TRUE(Press("Plus_Fries"));
  EXPECT_TRUE(Press("Minus_Fries"));
  EXPECT_TRUE(Press("Delete_Nuggets"));
  Step();
  EXPECT_EQ(TextOf(panel().totalItemsText), "x1");
  EXPECT_EQ(scene().Find("Cart_Nuggets"), nullptr);
  EXPECT_FLOAT_EQ(panel().itemsTotalCostInCart, 12.0f);
  // Reopening resets the rows' amounts and keeps the cart.
  ASSERT_TRUE(Press("CloseInventory"));
  ASSERT_TRUE(Press("RowPlus_Nuggets") == false) << "a closed panel takes no presses";
  panel().ActiveInventoryPanel();
  Step(60);
  EXPECT_EQ(TextOf(panel().AllFoodItemsList()[1]->itemAmountText), "1");
  EXPECT_EQ(panel().AllItemsInList().size(), 1u);
}

// Exactly enough money buys; less is refused with a message for 1.5 s and
// nothing changes; a second press in the 3.25 s window shows nothing new.
TEST_F(OrderComputerTest, BuyingTakesTheMoneyOrIsRefused) {
  gm().totalMoney = 21.0f;
  ASSERT_TRUE(Press("AddToCart_Nuggets"));
  ASSERT_TRUE(Press("AddToCart_Fries"));  // 9 + 12
  ASSERT_TRUE(Press("Plus_Fries"));       // 33 > 21
  ASSERT_TRUE(Press("BuyButton"));
  EXPECT_TRUE(scene().Find("NotEnoughMoney", true)->activeSelf());
  EXPECT_EQ(gm().TotalMoney(), 21.0f);
  EXPECT_EQ(panel().AllItemsInList().size(), 2u);
  // 192 frames at 120 a second are 1.6 s: past the 1.5 s message but still inside the 3.25 s
  // window.
  Step(120 * 1.6);
  EXPECT_FALSE(scene().Find("NotEnoughMoney", true)->activeSelf());
  ASSERT_TRUE(Press("BuyButton"));
  EXPECT_FALSE(scene().Find("NotEnoughMoney", true)->activeSelf()) << "still within the window";
  // This makes 1.6 + 1.8 = 3.4 s since the first refusal, just past the window. The press in
  // between must not restart it, or it would run until 1.6 + 3.25 = 4.85 s and the next check
  // would fail.
  Step(120 * 1.8);
  EXPECT_FALSE(panel().IsNotEnoughMoneyShowing());

  ASSERT_TRUE(Press("Minus_Fries"));  // exactly 21
  ASSERT_TRUE(Press("BuyButton"));
  EXPECT_EQ(gm().TotalMoney(), 0.0f);
  EXPECT_TRUE(panel().AllItemsInList().empty());
  EXPECT_FALSE(panel().IsOpen());
  game::OrderManager& orders = *gm().OrderManager();
  // The whole cart becomes one order with an entry for each box, in the order the rows were added.
  ASSERT_EQ(orders.Orders().size(), 1u);
  ASSERT_EQ(orders.Orders()[0].items.size(), 2u);
  EXPECT_EQ(orders.Orders()[0].items[0].itemName, "Nuggets");
  EXPECT_EQ(orders.Orders()[0].items[1].itemName, "Fries");
}

// A row above the shop level is locked; after a level-up it unlocks when it
// next shows. A level-up to an equipment row's level announces it once.
TEST_F(OrderComputerTest, RowsFollowTheShopLevel) {
  EXPECT_EQ(scene().Find("AddToCart_Onion Fries"), nullptr) << "level 3 at level 1: no add button shown";
  EXPECT_TRUE(scene().Find("Locked_Onion Fries")->activeSelf());
  EXPECT_FALSE(Press("Locked_Onion Fries"));
  // The new level has to be stored before the level-up check below is raised. Level 4 also lies
  // above the 3 that the Onion Fries row needs, so the same change serves the unlock at the end.
  game::PrefsHandler::SetCurrentLevel(engine->settings(), 4);
  int announced = 0;
  std::string last;
  struct Listener {
    int* n;
    std::string* last;
    void On(std::string m) {
      ++*n;
      *last = m;
    }
  } listener{&announced, &last};
  game::EventManager::OnItemUnlocked.Add(&listener, &Listener::On);
  game::EventManager::CheckNewItemsAvailableOnLevelUp();
  EXPECT_EQ(announced, 2) << "Fridge and Oven need level 4: one equipment line; Wall Poster: one decoration line";
  // The listener and the counters it points to are locals of this test, while the event is static,
  // so it must be taken off before they go out of scope.
  game::EventManager::OnItemUnlocked.Remove(&listener, &Listener::On);
  ASSERT_TRUE(Press("CloseInventory"));
  panel().ActiveInventoryPanel();
  Step(60);
  EXPECT_TRUE(Press("AddToCart_Onion Fries"));
}

// Buying a machine delivers a furniture box that holds it.
TEST_F(OrderComputerTest, EquipmentArrivesInAFurnitureBox) {
  gm().totalMoney = 1000.0f;
  ASSERT_TRUE(Press("Tab_Equipment"));
  ASSERT_TRUE(Press("AddToCart_Fryer"));
  ASSERT_TRUE(Press("BuyButton"));
  // 31 s, one more than the 30 s interval that an order of a single box waits.
  Step(120 * 31);
  ASSERT_EQ(Boxes("Fryer"), 1);
  for (const auto& box : gm().ObjectsSpawnManager()->dataOfBox)
    if (box.currentBoxData.itemProperties->itemName == "Fryer")
      EXPECT_EQ(box.currentBoxData.boxTypeName, "FurnitureBox");
}

// The computer's pages: the shop page is shown at start without a sound;
// pressing a page's tab shows that page and its highlighted tab, hides the
// others (the catalogue with the shop page) and plays "Button".
TEST_F(OrderComputerTest, PageTabsShowOnePageAtATime) {
  using Handler = game::AllInventoryPanelHandler;
  auto* pages = panel().inventoryPanel->GetComponent<Handler>();
  ASSERT_NE(pages, nullptr);
  // The order must match Handler::Page, because the index into these names is also cast to a page.
  const char* names[] = {"Shop", "Licences", "Hiring"};
  // Returns a fresh list of all sounds so far, so a caller can keep the old size and look only at
  // what was added.
  auto played = [&] {
    std::vector<std::string> all;
    for (const auto& p : gm().soundController->Played()) all.push_back(p.name);
    return all;
  };
  auto expectShown = [&](int shown) {
    for (int i = 0; i < Handler::PageCount; ++i) {
      SCOPED_TRACE(names[i]);
      bool on = i == shown;
      EXPECT_EQ(scene().Find(std::string(names[i]) + "Page", true)->activeInHierarchy(), on);
      EXPECT_EQ(scene().Find(std::string("PageActive_") + names[i], true)->activeInHierarchy(), on);
      // A page's plain tab and its highlighted one swap places, so exactly one of the two is
      // active for each page.
      EXPECT_EQ(scene().Find(std::string("Page_") + names[i], true)->activeInHierarchy(), !on);
    }
    EXPECT_EQ(pages->CurrentActivePanel(), &pages->Properties(static_cast<Handler::Page>(shown)));
    EXPECT_EQ(scene().Find("Items_Food", true)->activeInHierarchy(), shown == Handler::Shop);
  };

  expectShown(Handler::Shop);
  for (const auto& name : played()) EXPECT_NE(name, "Button") << "the starting page plays nothing";
  EXPECT_FALSE(Press("Page_Shop")) << "the shown page's plain tab is hidden";

  // Shop comes last because it is already shown at the start and its plain tab cannot be pressed
  // until another page has been.
  for (int page : {Handler::Licences, Handler::Hiring, Handler::Shop}) {
    SCOPED_TRACE(std::string("pressed ") + names[page]);
    size_t before = played().size();
    ASSERT_TRUE(Press(std::string("Page_") + names[page]));
    expectShown(page);
    std::vector<std::string> after = played();
    // The sounds from index `before` on must be one "Button" and nothing else, so a sound played
    // twice fails too.
    EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<long>(before), after.end()),
              std::vector<std::string>{"Button"});
    // Pressed after the sounds were compared, so it cannot disturb this round; the next round
    // takes a new starting size.
    EXPECT_EQ(Press("AddToCart_Nuggets"), page == Handler::Shop) << "catalogue rows live on the shop page";
  }
}

}  // namespace
