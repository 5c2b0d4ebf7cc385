/*
 * Tests how a storage holder keeps items in slots, hands out the points they sit on and sends them
 * flying to another holder. Each test builds holders with Holder, gives them slots and points with
 * AddSlot and usually fills them through Stock. Claiming a point and storing an item are separate
 * calls: GetCurrentPointData marks a point taken, AddObject raises the slot's count. Flights need
 * Step to advance them, while counts change at the call.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/Transform.h"
#include "game/core/ItemManage.h"
#include "game/equipment/StorageHandler.h"
#include "EquipmentWorld.h"

namespace {

using game::StorageHandler;

// Equal up to the float noise of going through a parent's matrix.
bool Same(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-5f; }
// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// For unit quaternions it is the cosine of half the angle between them, so the limit lets through
// about 0.16 degrees.
bool Same(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

class StorageHandlerTest : public testing_support::EquipmentWorldTest {
 protected:
  // n items of the kind stored on the holder's slot, each on its next point.
  std::vector<game::ItemManage*> Stock(StorageHandler& holder, const std::string& kind, int n, int32_t slot = 0) {
    std::vector<game::ItemManage*> items;
    for (int i = 0; i < n; ++i) {
      // Asking for a point also claims it, so each pass must ask exactly once to get the next free
      // one.
      game::PointData* point = holder.GetCurrentPointData(slot, kind);
      // The method returns a value, so the ASSERT macros, which return void, cannot be used here;
      // a missing point is reported and the loop goes on.
      EXPECT_NE(point, nullptr);
      game::ItemManage& item = Item(kind);
      if (point) item.transform().SetPosition(point->currentPoint().position());
      EXPECT_TRUE(holder.AddObject(&item, slot));
      items.push_back(&item);
    }
    return items;
  }
};

TEST_F(StorageHandlerTest, CapacityIsThePointsLaidOutForTheKind) {
  auto& shelf = Holder<StorageHandler>("Shelf");
  AddSlot(shelf, 3, {"Fries", "Nuggets"});
  AddSlot(shelf, 2, {"Burger"});

  EXPECT_EQ(shelf.StorageDataList()[0].GetMaximumCapacity("Fries"), 3);
  EXPECT_EQ(shelf.StorageDataList()[0].GetMaximumCapacity("Burger"), 0) << "no points for the kind";
  EXPECT_EQ(shelf.GetStorageLeft(0, "Burger"), 0);
  EXPECT_TRUE(shelf.IsStorageFull(0, "Burger")) << "full for a kind it has no points for, even empty";
  EXPECT_TRUE(shelf.IsStorageEmpty(0));
  EXPECT_EQ(shelf.GetCurrentPointData(0, "Burger"), nullptr);

  game::ItemManage& burger = Item("Burger");
  EXPECT_FALSE(shelf.AddObject(&burger, 0)) << "adding a kind without points fails";
  EXPECT_EQ(burger.transform().parent(), nullptr) << "a refused item stays where it is";
  EXPECT_EQ(shelf.GetCurrentStorageCount(0), 0);

  // The count is every item in the slot, whatever its kind.
  Stock(shelf, "Fries", 2);
  // Nuggets share the slot's three points with Fries: two fries and one nugget make 3, so the slot
  // is full for Fries although only two are in it.
  game::ItemManage& nuggets = Item("Nuggets");
  EXPECT_TRUE(shelf.AddObject(&nuggets, 0));
  EXPECT_EQ(nuggets.transform().parent(), &shelf.parent->transform());
  EXPECT_EQ(shelf.GetCurrentStorageCount(0), 3);
  EXPECT_TRUE(shelf.IsStorageFull(0, "Fries"));
  EXPECT_EQ(shelf.GetStorageLeft(0, "Fries"), 0);
  game::ItemManage& extra = Item("Fries");
  EXPECT_FALSE(shelf.AddObject(&extra, 0)) << "a full slot takes nothing more";
  EXPECT_EQ(extra.transform().parent(), nullptr);

  // Slots are independent, and a slot that does not exist is full and empty.
  EXPECT_EQ(shelf.GetStorageLeft(1, "Burger"), 2);
  EXPECT_TRUE(shelf.IsStorageFull(7, "Fries"));
  EXPECT_EQ(shelf.GetCurrentStorageCount(7), 0);
  EXPECT_FALSE(shelf.AddObject(&extra, 7));
  EXPECT_FALSE(shelf.AddObject(&extra, -1));
}

TEST_F(StorageHandlerTest, PointsAreHandedOutFrontToBack) {
  auto& shelf = Holder<StorageHandler>("Shelf");
  // The shelf uses this very object for slot 0, so points claimed through the shelf are also taken
  // when asked for here.
  game::PointsRename& points = AddSlot(shelf, 3, {"Fries"});
  ASSERT_EQ(points.AllPointDataData().size(), 3u);
  EXPECT_EQ(points.AllPointDataData()[0]->gameObject().name(), "Point1");
  EXPECT_EQ(points.AllPointDataData()[2]->gameObject().name(), "Point3");

  game::PointData* first = shelf.GetCurrentPointData(0, "Fries");
  game::PointData* second = shelf.GetCurrentPointData(0, "Fries");
  EXPECT_EQ(first, points.AllPointDataData()[0].get());
  EXPECT_EQ(second, points.AllPointDataData()[1].get());
  EXPECT_TRUE(first->isConsume);
  // A point freed in the middle is the next one handed out.
  first->isConsume = false;
  EXPECT_EQ(points.GetCurrentPointData(), first);
  // Gives the point's transform instead of its data but claims it as well: Point1 was just taken
  // again and Point2 still is, so Point3 is the last one and the next request gets null.
  EXPECT_EQ(points.GetCurrentAvailablePoint(), &points.AllPointDataData()[2]->currentPoint());
  EXPECT_EQ(points.GetCurrentPointData(), nullptr) << "every point taken";
  EXPECT_EQ(points.GetCurrentAvailablePoint(), nullptr);
  EXPECT_EQ(shelf.GetCurrentPointData(0, "Fries"), nullptr);

  shelf.ResetStoragePoints("Fries", 0);
  EXPECT_EQ(shelf.GetCurrentPointData(0, "Fries"), first) << "after a reset the first point comes first again";
}

TEST_F(StorageHandlerTest, ItemsFlyOutLastInFirstOutAndLandExactlyOnThePoint) {
  auto& box = Holder<StorageHandler>("Box", {0.0f, 0.5f, 0.0f});
  box.duration = 0.4f;
  box.midPointIncrease = 0.6f;
  AddSlot(box, 4, {"Fries"});
  std::vector<game::ItemManage*> items = Stock(box, "Fries", 3);

  auto& fryer = Holder<StorageHandler>("Fryer", {3.0f, 0.9f, 1.0f});
  fryer.transform().SetRotation(eng::Transform::EulerToQuat({0.0f, 37.0f, 0.0f}));
  AddSlot(fryer, 4, {"Fries"}, {0.1f, 0.05f, -0.2f});
  game::PointData* target = fryer.GetCurrentPointData(0, "Fries");
  ASSERT_NE(target, nullptr);
  glm::vec3 goal = target->currentPoint().position();
  glm::quat facing = target->currentPoint().rotation();

  EXPECT_EQ(box.GetObjectAndMoveArc(nullptr, 0), nullptr) << "no target: nothing leaves";
  EXPECT_EQ(box.GetCurrentStorageCount(0), 3);

  glm::vec3 start = items[2]->transform().position();
  game::ItemManage* flying = box.GetObjectAndMoveArc(target, 0);
  ASSERT_EQ(flying, items[2]) << "the item stored last leaves first";
  EXPECT_EQ(box.GetCurrentStorageCount(0), 2);
  glm::quat before = flying->transform().rotation();

  // 24 steps of 1/120 s are 0.2 s, half of the 0.4 s duration; the 30 steps further down bring it
  // to 0.45 s, past the landing.
  Step(24, 1.0f / 120.0f);  // halfway
  glm::vec3 halfway = flying->transform().position();
  EXPECT_GT(halfway.y, (start.y + goal.y) * 0.5f + 0.3f) << "the arc is raised above the straight line";
  EXPECT_TRUE(Same(flying->transform().rotation(), before)) << "the orientation does not change in flight";

  Step(30, 1.0f / 120.0f);
  EXPECT_TRUE(Same(flying->transform().position(), goal));
  EXPECT_TRUE(Same(flying->transform().rotation(), facing)) << "it takes the point's orientation when it lands";

  // No steps run between these calls: the slot gives up its items at once, 2 to 1 to 0, without
  // waiting for a flight to end.
  EXPECT_EQ(box.GetObjectAndMoveArc(target, 0), items[1]);
  EXPECT_EQ(box.GetObjectAndMoveArc(target, 0), items[0]);
  EXPECT_EQ(box.GetObjectAndMoveArc(target, 0), nullptr) << "an empty slot gives nothing";
}

TEST_F(StorageHandlerTest, TutorialReportsAtFiveItemsAndAtTheLast) {
  auto& box = Holder<StorageHandler>("Box");
  AddSlot(box, 8, {"Fries"});
  Stock(box, "Fries", 6);
  auto& fryer = Holder<StorageHandler>("Fryer", {2.0f, 0.0f, 0.0f});
  AddSlot(fryer, 8, {"Fries"});

  std::vector<std::vector<std::string>> reports;
  for (int i = 0; i < 6; ++i) {
    // Cleared before each move so that an entry holds what that one call reported. The first call
    // finds 6 items and says nothing, the second finds 5 and reports task12/6, the sixth finds 1,
    // empties the slot and reports next.
    tutorial.log.clear();
    ASSERT_NE(box.GetObjectAndMoveArc(fryer.GetCurrentPointData(0, "Fries"), 0), nullptr);
    reports.push_back(tutorial.log);
  }
  using V = std::vector<std::string>;
  EXPECT_EQ(reports, (std::vector<V>{{}, {"task12/6"}, {}, {}, {}, {"next"}}))
      << "a slot of five reports the rack step; the last item moves the tutorial on";
}

TEST_F(StorageHandlerTest, CookedLookAndEmptyingASlot) {
  auto& fryer = Holder<StorageHandler>("Fryer");
  AddSlot(fryer, 4, {"Fries"});
  std::vector<game::ItemManage*> items = Stock(fryer, "Fries", 3);
  for (game::ItemManage* item : items) item->AssignCurrentMaterial(false, false, 0, nullptr, fryer.GetCurrentPointData(0, "Fries"));

  fryer.ChangeMaterial(game::CookingState::Cooked, 0);
  for (game::ItemManage* item : items) {
    EXPECT_TRUE(item->IsCooked());
    EXPECT_TRUE(item->cookedItem->activeSelf());
    EXPECT_FALSE(item->frozenItem->activeSelf());
    EXPECT_FALSE(item->cover->activeSelf()) << "no cover in a machine";
    EXPECT_EQ(item->CurrentPlacePositionData(), nullptr) << "the item forgets its point";
  }
  fryer.ChangeMaterial(game::CookingState::None, 0);
  EXPECT_FALSE(items[0]->IsCooked());
  EXPECT_TRUE(items[0]->frozenItem->activeSelf());

  // This reference turns false when its item is destroyed, which a plain pointer could not show.
  // The slot counts as empty right after the reset; the item is checked after a step has run.
  eng::Ref<game::ItemManage> kept(items[1]);
  fryer.ResetMachine(0);
  EXPECT_TRUE(fryer.IsStorageEmpty(0));
  Step();
  EXPECT_FALSE(kept) << "the slot's items are destroyed";
}

}  // namespace
