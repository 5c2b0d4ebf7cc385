/*
 * Checks the item component: which of its child objects show for its state, which equipment, place
 * and shelf it remembers, and how it is rung up. MakeItem builds the children and wires the
 * fields, then the tests call the item's methods and read the active flags back. Ringing up goes
 * through the fixture's manager, whose counter must be set before the item is first rung up.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Render.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/core/ItemManage.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/equipment/PointData.h"
#include "CoreWorld.h"

namespace {

class ItemManageTest : public testing_support::CoreWorldTest {
 protected:
  // An item as the scene builds one: looks, cover and collision box as children.
  game::ItemManage& MakeItem(eng::GameObject& root) {
    auto& cooked = Child("Cooked", root);
    auto& frozen = Child("Frozen", root);
    auto& cover = Child("Cover", cooked);
    // This child must carry exactly this name and exist before ItemManage is added, because the
    // component looks it up by name on creation. The other parts are wired through fields
    // afterwards.
    auto& collider = Child("Collider", root);
    collider.SetActive(false);
    auto& outline = root.AddComponent<eng::Outline>();
    auto& item = root.AddComponent<game::ItemManage>();
    item.cookedItem = &cooked;
    item.frozenItem = &frozen;
    item.cover = &cover;
    item.currentHighlighter = &outline;
    return item;
  }
  game::ItemManage& MakeItem() { return MakeItem(scene().CreateGameObject("Fries")); }
};

TEST_F(ItemManageTest, CookedAndRawLooks) {
  auto& item = MakeItem();
  auto& fryer = Add<game::EquipmentHandler>("Fryer");
  auto& rack = Add<game::EquipmentHandler>("Rack");
  auto& point = Add<game::PointData>("Point");
  auto& otherPoint = Add<game::PointData>("OtherPoint");

  // The two flags are cooked and covered, followed by the shelf index, the equipment and the
  // place.
  item.AssignCurrentMaterial(true, false, 2, &fryer, &point);
  EXPECT_TRUE(item.IsCooked());
  EXPECT_TRUE(item.cookedItem->activeSelf());
  EXPECT_FALSE(item.frozenItem->activeSelf());
  EXPECT_FALSE(item.cover->activeSelf());
  EXPECT_EQ(item.CurrentEquipment(), &fryer);
  EXPECT_EQ(item.CurrentPlacePositionData(), &point);
  EXPECT_EQ(item.ShelfNumber(), 2);

  item.AssignCurrentMaterial(true, true, 1, &rack, &point);
  EXPECT_TRUE(item.cover->activeSelf());
  EXPECT_EQ(item.CurrentEquipment(), &rack);

  // Raw: the frozen look; equipment and cover are left as they were.
  item.AssignCurrentMaterial(false, false, 3, &fryer, &otherPoint);
  EXPECT_FALSE(item.IsCooked());
  EXPECT_FALSE(item.cookedItem->activeSelf());
  EXPECT_TRUE(item.frozenItem->activeSelf());
  EXPECT_TRUE(item.cover->activeSelf());
  EXPECT_EQ(item.CurrentEquipment(), &rack);
  // Place and shelf are still taken from a raw call, unlike the equipment: otherPoint and 3 are
  // stored while the fryer passed along with them is ignored.
  EXPECT_EQ(item.CurrentPlacePositionData(), &otherPoint);
  EXPECT_EQ(item.ShelfNumber(), 3);

  // This sets equipment and place directly, even though the item is raw at this point, and a null
  // place replaces the old one.
  item.AssignCurrentEquipment(&fryer, nullptr);
  EXPECT_EQ(item.CurrentEquipment(), &fryer);
  EXPECT_EQ(item.CurrentPlacePositionData(), nullptr);
  item.ActiveCover(false);
  EXPECT_FALSE(item.cover->activeSelf());
}

TEST_F(ItemManageTest, ShelfNumberFoldsStorageIndices) {
  auto& item = MakeItem();
  // Indices 4 to 7 fold onto 0 to 3, so 6 gives 6 - 4 = 2. Values outside 0 to 7 keep the previous
  // shelf, so row order matters: the 1 expected for 8, 9 and -1 comes from the {1, 1} row before
  // them, while 5 reaches 1 by folding.
  const std::pair<int, int> cases[] = {{0, 0}, {3, 3}, {4, 0}, {6, 2}, {7, 3}, {1, 1},
                                       {8, 1} /* unchanged */, {9, 1}, {-1, 1}, {5, 1}};
  for (const auto& [index, shelf] : cases) {
    item.AssignShelfNumber(index);
    EXPECT_EQ(item.ShelfNumber(), shelf) << "index " << index;
  }
}

TEST_F(ItemManageTest, HighlightAndCollisionBoxSwitchTogether) {
  auto& item = MakeItem();
  // The lines below dereference the collider, so a failed lookup must stop the test here.
  ASSERT_NE(item.Collider(), nullptr) << "the child named Collider is found when the item is created";
  EXPECT_EQ(item.Collider()->name(), "Collider");
  item.ActiveHighLight(true);
  EXPECT_TRUE(item.currentHighlighter->highlighted);
  EXPECT_TRUE(item.Collider()->activeSelf());
  item.ActiveHighLight(false);
  EXPECT_FALSE(item.currentHighlighter->highlighted);
  EXPECT_FALSE(item.Collider()->activeSelf());
}

TEST_F(ItemManageTest, CopiesOfATemplateUseTheirOwnParts) {
  auto& root = scene().CreateTemplate("FriesTemplate");
  auto& source = MakeItem(root);
  // Filled in before Instantiate, so the copy's name and price show that plain values are carried
  // over.
  source.AssignItemData("Fries", 2.5f);
  auto& copyObject = scene().Instantiate(root);
  copyObject.SetActive(true);
  auto* copy = copyObject.GetComponent<game::ItemManage>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ItemName(), "Fries");
  EXPECT_EQ(copy->ItemPrice(), 2.5f);
  ASSERT_TRUE(copy->cookedItem && copy->cover && copy->currentHighlighter && copy->Collider());
  // A pointer still aimed at the template's child would be non-null too, so the parentage is
  // checked. The outline sits on the root itself and is therefore compared by its game object.
  EXPECT_TRUE(copy->cookedItem->transform().IsChildOf(&copyObject.transform()));
  EXPECT_TRUE(copy->cover->transform().IsChildOf(&copyObject.transform()));
  EXPECT_EQ(&copy->currentHighlighter->gameObject(), &copyObject);
  EXPECT_TRUE(copy->Collider()->transform().IsChildOf(&copyObject.transform()));

  // Switches off parts of the copy only; had the two shared children, the template's would go dark
  // as well.
  copy->AssignCurrentMaterial(false, false, 0, nullptr, nullptr);
  copy->ActiveCover(false);
  EXPECT_FALSE(copy->cookedItem->activeSelf());
  EXPECT_TRUE(source.cookedItem->activeSelf()) << "the template's parts are untouched";
  EXPECT_TRUE(source.cover->activeSelf());
}

TEST_F(ItemManageTest, RingingUpGoesToTheGameManagersCounter) {
  auto& counter = Add<game::CashCounterHandler>("CashCounter");
  manager->cashCounterHandler = &counter;
  auto& item = MakeItem();
  item.AssignItemData("Fries", 2.5f);
  // Replaces the 2.5 assigned above, so 3.25 is what the counter must receive.
  item.SetItemPrices(3.25f);
  item.ChangeConsumeState(true);
  EXPECT_TRUE(item.IsConsume());

  item.ShowItemOnScreen();
  EXPECT_TRUE(item.IsMoving());
  EXPECT_EQ(counter.TotalCash(), 3.25f);
  item.OnMovingComplete();
  EXPECT_FALSE(item.IsMoving());

  // The counter found once is kept, even when the game manager's changes.
  auto& other = Add<game::CashCounterHandler>("OtherCounter");
  manager->cashCounterHandler = &other;
  item.ShowItemOnScreen();
  // Two rings at 3.25 make 6.5 on the first counter. Both values are exact in binary, so plain
  // equality on floats holds.
  EXPECT_EQ(counter.TotalCash(), 6.5f);
  EXPECT_EQ(other.TotalCash(), 0.0f);
}

// Without a counter the item still enters its moving state; only the adding up is skipped, and the
// log line reports it.
TEST_F(ItemManageTest, RingingUpWithoutACounterOnlyLogs) {
  auto& item = MakeItem();
  item.AssignItemData("Fries", 2.5f);
  item.ShowItemOnScreen();
  EXPECT_TRUE(item.IsMoving());
  EXPECT_TRUE(eng::Log::HasLine("ItemManage: no cash counter to ring the item up on."));
}

}  // namespace
