/*
 * Plays the real scenes, quits so that the world file is written, and starts again to see what
 * machines and shelves keep. One test restarts in the middle of cooking; the other edits rack rows
 * in the file between two runs. Equipment must be looked up again after a restart, as references
 * from the earlier run belong to a world that is gone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Files.h"
#include "engine/Json.h"
#include "game/core/ItemManage.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/player/BoxInteractionHandler.h"
#include "game/pricing/RateListHandler.h"
#include "game/world/ObjectsSpawnManager.h"
#include "support/GameWorld.h"

namespace {

using game::CookingState;
using game::EquipmentHandler;

// Machines and shelves of the real main scene across a restart.
class EquipmentSaveTest : public testing_support::GameWorldTest {
 protected:
  std::string SavePath() const { return dir.path + "/savefile.json"; }
  eng::Json ReadSave() const {
    // A missing file and one that doesn't parse end in the same failed expectation, and an empty
    // Json is returned so the caller still has a value.
    auto text = eng::Files::ReadText(SavePath());
    auto parsed = text ? eng::ParseJson(*text) : std::nullopt;
    EXPECT_TRUE(parsed) << "no readable world file";
    return parsed ? *parsed : eng::Json();
  }
  game::ObjectsSpawnManager& world() { return *gm().ObjectsSpawnManager(); }
  EquipmentHandler& Equipment(const std::string& name) {
    eng::GameObject* go = scene().Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go->GetComponent<EquipmentHandler>();
  }
  // Moves every item of the starting box into the fryer, one press of the
  // place button at a time (the calls the HUD's place button makes).
  void EmptyStartingBoxInto(EquipmentHandler& fryer) {
    auto* box = scene().Find("FoodBox#0", true)->GetComponent<game::BoxInteractionHandler>();
    // A reference, not a copy: the row is rewritten as items are stored, and the world has to be
    // sent its current content on each pass.
    const auto& row = fryer.equipmentDetail.ItemProperties().at(0);
    while (!box->IsStorageEmpty(0)) {
      // Asked for anew on each pass, since the item before has taken its point. A null here means
      // the fryer is full before the box is empty.
      game::PointData* point = fryer.GetCurrentPointData(0, "Fries");
      ASSERT_NE(point, nullptr);
      game::ItemManage* item = box->GetObjectAndMoveArc(point, 0);
      ASSERT_NE(item, nullptr);
      // Storing comes before the world update below, because it rewrites the row which that update
      // passes on. The clone keeps the box's own row apart from the fryer's.
      fryer.AssignDetailsAddItems(box->BoxItemProperties()->Clone(), item);
      item->AssignCurrentEquipment(&fryer, point);
      world().UpdateCookAndServeStorageValue(fryer.equipmentDetail.EquipmentId(), row, 0);
      box->UpdateItemsCount();
      Step(5);
    }
  }
};

TEST_F(EquipmentSaveTest, AMachineSavedWhileCookingComesBackRawAndIdle) {
  StartGame();
  Step(15);
  EquipmentHandler& fryer = Equipment("Fryer#0");
  EXPECT_EQ(fryer.timerDuration, 8) << "the fryer's cooking time from the equipment tuning";
  EmptyStartingBoxInto(fryer);
  ASSERT_EQ(fryer.GetCurrentStorageCount(0), 8);
  fryer.CheckForCooking("Fryer");
  ASSERT_EQ(fryer.CookingState(), CookingState::StartCooking);
  Step(360);  // 3 of its 8 seconds
  EXPECT_EQ(fryer.timerText->text, "00:05");

  Restart();  // quitting saves the world
  EquipmentHandler& again = Equipment("Fryer#0");
  EXPECT_EQ(again.CookingState(), CookingState::None) << "the cooking routine is not saved";
  ASSERT_EQ(again.GetCurrentStorageCount(0), 8);
  for (const auto& ref : again.StorageDataList()[0].allStorageObjectsList) {
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->IsCooked());
    EXPECT_TRUE(ref->frozenItem->activeSelf()) << "raw food again";
  }
  EXPECT_EQ(again.equipmentDetail.GetCurrentItemProperties(0)->noOfItems, 8);
  EXPECT_EQ(again.timerText->text, "") << "no countdown on an idle machine";

  // It cooks again from the start after a tap.
  again.CheckForCooking("Fryer");
  // The full 8 s at 120 steps a second, plus a quarter of a second to spare.
  Step(8 * 120 + 30);
  EXPECT_EQ(again.CookingState(), CookingState::Cooked);
  // Quitting writes the file, so it must come before the save is read.
  engine->Quit();
  EXPECT_EQ(ReadSave()["cookAndServe"][0]["isCooked"], true);
}

TEST_F(EquipmentSaveTest, AShelfRowTheRackCannotShowKeepsItsRowButShowsNoItems) {
  StartGame();
  // This first run serves to get a complete file in the game's own form, in which two rows are
  // then replaced.
  engine->Quit();
  eng::Json save = ReadSave();
  auto row = [](const char* name, const char* storage, int count) {
    game::ItemProperties p;
    p.AssignItemPropertyValues("Food", name, storage, 4.0f, count, 0);
    return p.ToJson();
  };
  eng::Json& rack = save["cookAndServe"][1];
  ASSERT_EQ(rack["machineTypeName"], "Rack");
  // Shelf 0 gets a food the rack can show, so the empty shelf 2 can't be put down to the edited
  // file being ignored.
  rack["itemProperties"][0] = row("Fries", "Fryer", 3);
  rack["itemProperties"][2] = row("Pistachio Flurry", "Fridge", 4);  // a fridge food
  // Written after the quit above, which would otherwise overwrite the edited rows, and before the
  // new engine starts on the same folder.
  ASSERT_TRUE(eng::Files::WriteAtomic(SavePath(), eng::DumpJson(save)));

  engine.reset();
  engine = testing_support::MakeEngine(dir.path);
  StartGame();
  Step(30);
  EquipmentHandler& shelves = Equipment("Rack#0");
  EXPECT_EQ(shelves.GetCurrentStorageCount(0), 3);
  EXPECT_EQ(shelves.GetCurrentStorageCount(2), 0) << "no Pistachio Flurry on a rack";
  const game::ItemProperties* kept = shelves.equipmentDetail.GetCurrentItemProperties(2);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->itemName, "Pistachio Flurry");
  EXPECT_EQ(kept->noOfItems, 4) << "the row keeps its count";
  // Guards the tag lookups by index that follow.
  ASSERT_EQ(shelves.rateListHandlers.size(), 4u);
  EXPECT_TRUE(shelves.rateListHandlers[0]->IsRateListActive());
  EXPECT_EQ(shelves.rateListHandlers[0]->currentTagPrice->text, "$4.57");
  EXPECT_FALSE(shelves.rateListHandlers[2]->IsRateListActive()) << "nothing shown, no tag";

  // A second save shows that the row survives the full round trip and not just the loading.
  engine->Quit();
  eng::Json again = ReadSave();
  EXPECT_EQ(again["cookAndServe"][1]["itemProperties"][2]["itemName"], "Pistachio Flurry");
  EXPECT_EQ(again["cookAndServe"][1]["itemProperties"][2]["noOfItems"], 4);
}

}  // namespace
