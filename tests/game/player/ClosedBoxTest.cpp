// A closed food box on the real main scene keeps its food as its record's
// count: no item objects until the box is opened or its slot is read, and then
// exactly its units, on the slot's first points, with the box's look.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Files.h"
#include "engine/Scene.h"
#include "game/core/ItemManage.h"
#include "game/core/ItemProperties.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/player/BoxInteractionHandler.h"
#include "game/world/ObjectsSpawnManager.h"
#include "support/PlayerDriver.h"

namespace {

using testing_support::PlayerWorldTest;

class ClosedBoxTest : public PlayerWorldTest {
 protected:
  game::ObjectsSpawnManager& world() { return *gm().ObjectsSpawnManager(); }
  // The child that food objects are parented to. Its child count shows whether items have been
  // made, without reading the slot, which would itself make them.
  static eng::Transform& Holder(eng::GameObject& box) { return *box.transform().Find("Items"); }
  static game::BoxInteractionHandler& Contents(eng::GameObject& box) {
    return *box.GetComponent<game::BoxInteractionHandler>();
  }
  // FinishSaving stands between the request and the read so that the text comes from the save just
  // asked for.
  std::string SavedWorld() {
    world().SaveGame();
    world().FinishSaving();
    return *eng::Files::ReadText(world().SaveFilePath());
  }
  // The box's items: one per unit, each on the next point of the slot, in
  // the order of the points, raw or cooked as the box; the other points free.
  static void ExpectItemsOnPoints(eng::GameObject& box, int units, bool cooked) {
    game::BoxInteractionHandler& contents = Contents(box);
    const game::StorageData& slot = contents.StorageDataList().at(0);
    // The points are looked up under "Fries", so this helper fits only boxes of that item.
    const game::PointsRename* points = slot.GetCurrentPointList("Fries");
    ASSERT_NE(points, nullptr);
    // The sizes must agree before the loop indexes the list by point. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    ASSERT_EQ(static_cast<int>(slot.allStorageObjectsList.size()), units);
    EXPECT_EQ(static_cast<int>(Holder(box).children().size()), units);
    for (size_t i = 0; i < points->allPointData.size(); ++i) {
      const game::PointData& point = *points->allPointData[i];
      // With 4 units, points 0 to 3 are taken and those from 4 on are free. Free points have no
      // entry in the item list, so the loop moves on before reading one.
      EXPECT_EQ(point.isConsume, static_cast<int>(i) < units) << "point " << i;
      if (static_cast<int>(i) >= units) continue;
      const game::ItemManage* item = slot.allStorageObjectsList[i].get();
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->ItemName(), "Fries");
      EXPECT_EQ(item->IsCooked(), cooked) << "item " << i;
      EXPECT_TRUE(item->transform().IsChildOf(&Holder(box)));
      EXPECT_LT(glm::length(item->transform().position() - point.currentPoint().position()), 1e-4f) << "item " << i;
    }
  }
};

TEST_F(ClosedBoxTest, ADeliveredBoxMakesItsItemsWhenOpenedOrWhenItsSlotIsRead) {
  StartPastTutorial();
  struct Case {
    const char* how;
    bool cooked;
    bool open;  // opened in the hand; otherwise its count is read while it stays closed
  };
  const Case cases[] = {{"raw, opened", false, true}, {"cooked, counted closed", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The test keeps its own pointer to the record it hands to SpawnBox, so it can check
    // afterwards that the count of 5 has not changed.
    auto row = std::make_shared<game::ItemProperties>();
    row->AssignItemPropertyValues("Food", "Fries", "Fryer", 2.0f, 5, 0);
    glm::vec3 at = body().transform().position() + glm::vec3(0.0f, 0.0f, 1.5f);
    eng::GameObject* box = world().SpawnBox(at, glm::quat(1, 0, 0, 0), row, c.cooked);
    ASSERT_NE(box, nullptr);
    const std::string name = box->name();
    Step(15);
    ASSERT_TRUE(box->activeInHierarchy()) << "the box has appeared";
    EXPECT_TRUE(Holder(*box).children().empty()) << "a closed box holds no item objects";
    if (c.open) {
      LookAt(name);
      Tap();
      Step(40);
      ASSERT_EQ(dump()["holding"], name);
      EXPECT_TRUE(Holder(*box).children().empty()) << "carrying does not open it";
      ASSERT_TRUE(Press("openButton"));
      EXPECT_TRUE(Holder(*box).gameObject().activeInHierarchy()) << "open: its food shows";
    } else {
      // Asking for the count is what makes the items here: the box is never opened, yet five
      // objects must exist below while their holder stays inactive.
      EXPECT_EQ(Contents(*box).GetCurrentStorageCount(0), 5);
      EXPECT_FALSE(Contents(*box).IsStorageEmpty(0));
      EXPECT_FALSE(Holder(*box).gameObject().activeInHierarchy()) << "still closed: nothing shows";
    }
    ExpectItemsOnPoints(*box, 5, c.cooked);
    EXPECT_EQ(row->noOfItems, 5) << "making the items leaves the record alone";
    if (c.open) {
      // Throwing the opened box empties the player's hands before the next case, and the second of
      // stepping lets it fly clear.
      ASSERT_TRUE(Press("throwButton"));
      Step(120);
    }
  }
}

TEST_F(ClosedBoxTest, TakingOneOutSavingAndLoadingKeepTheCountAndTheLoadedBoxStaysItemless) {
  StartPastTutorial();
  PickStartingBox();
  eng::GameObject& start = *Find("FoodBox#0");
  ASSERT_TRUE(Holder(start).children().empty());
  // The count comes from the record and not from the slot, so reading it makes no items. It must
  // be above 1 so that the box still holds food after one unit is taken out.
  const int units = Contents(start).BoxItemProperties()->noOfItems;
  ASSERT_GT(units, 1);
  ASSERT_TRUE(Press("openButton"));
  glm::vec3 fryer = Find("Fryer#0")->transform().position();
  MoveTo(fryer.x, fryer.z - 1.9f);
  Step();
  LookAt("Fryer#0/Basket");
  ASSERT_TRUE(Press("placeButton"));
  Step(40);
  // One unit went into the basket, so the slot and the record must both have dropped by one; the
  // record is what a closed box is rebuilt from after loading.
  ASSERT_EQ(Contents(start).GetCurrentStorageCount(0), units - 1);
  ASSERT_EQ(Contents(start).BoxItemProperties()->noOfItems, units - 1);
  ASSERT_TRUE(Press("throwButton"));
  Step(120);

  Restart();
  Step(15);
  ASSERT_EQ(world().dataOfBox.size(), 1u);
  // The box is fetched anew from the world's records, since `start` refers to an object of the run
  // before the restart.
  eng::GameObject& loaded = *world().dataOfBox[0].currentBoxGameObject.get();
  ASSERT_TRUE(loaded.activeInHierarchy());
  EXPECT_EQ(Contents(loaded).BoxItemProperties()->noOfItems, units - 1);
  EXPECT_TRUE(Holder(loaded).children().empty()) << "a loaded closed box holds no item objects";
  // This save must be taken before the count is read on the next line, because that read makes the
  // items. The last check then compares a save without item objects to one with them.
  const std::string before = SavedWorld();
  EXPECT_EQ(Contents(loaded).GetCurrentStorageCount(0), units - 1);
  ExpectItemsOnPoints(loaded, units - 1, false);
  EXPECT_EQ(SavedWorld(), before) << "the save is the same whether or not the items are made";
}

}  // namespace
