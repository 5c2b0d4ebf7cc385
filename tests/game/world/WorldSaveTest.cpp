/*
 * Starts the game on a test folder and checks what the world manager writes to savefile.json, what
 * it rebuilds from such a file, and what it logs and sets aside when the file is bad. The usual
 * path is to prepare the folder and the new-game flag, call StartGame, change the world through
 * the manager, reach a save point and read the file or the captured log. The flag decides between
 * building a starting shop and loading a saved one, so a test that brings its own world file sets
 * it before StartGame. SaveGame and FocusLost may return before the file is on disk, so
 * FinishSaving has to come before a read there, while Pause and Quit wait by themselves. Two tests
 * at the end need no engine and check the text form of GameData alone.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/Files.h"
#include "engine/Json.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/player/BoxInteractionHandler.h"
#include "game/player/PlayerInteraction.h"
#include "game/world/ObjectsSpawnManager.h"
#include "support/GameWorld.h"

namespace {

using testing_support::GameWorldTest;

// Adds the world file to the running-game fixture. The helpers work in dir.path, the folder the
// engine is made on, so a test can plant a file before StartGame and inspect the result after a
// save point.
class WorldSaveTest : public GameWorldTest {
 protected:
  std::string SavePath() const { return dir.path + "/savefile.json"; }
  // Both steps fail without stopping the test, and the result falls back to a default Json, since
  // a function that returns a value cannot use ASSERT. Callers that index deeply do well to assert
  // the type or the size first.
  eng::Json ReadSave() const {
    auto text = eng::Files::ReadText(SavePath());
    EXPECT_TRUE(text) << "no world file";
    auto parsed = text ? eng::ParseJson(*text) : std::nullopt;
    EXPECT_TRUE(parsed) << "the world file is not JSON";
    return parsed ? *parsed : eng::Json();
  }
  // ASSERT_TRUE leaves this helper, not the calling test: a failed write is recorded as a failure
  // and the test body carries on.
  void WriteSave(const std::string& text) { ASSERT_TRUE(eng::Files::WriteAtomic(SavePath(), text)); }
  // A saved game on the device: no new-game set-up at the next start.
  void MarkNotFirstRun() {
    // The value 1 is what lets the next start load the saved world; a row in UnreadableWorldFiles
    // shows that 0 does not. Call this before StartGame, because the flag is consulted during the
    // start.
    engine->settings().SetInt(game::ObjectsSpawnManager::IsFirstTimeKey, 1);
    engine->settings().Flush();
  }
  game::ObjectsSpawnManager& world() { return *gm().ObjectsSpawnManager(); }
  // Counting by type name makes the comparison independent of the order in the file. A name seen
  // for the first time starts at 0, so two Dustbin records give the entry {"Dustbin", 2}.
  static std::map<std::string, int> CountFurniture(const eng::Json& save) {
    std::map<std::string, int> count;
    for (const auto& f : save["furnitures"]) ++count[f["furnitureTypeName"].get<std::string>()];
    return count;
  }
};

// Follows a new game from a folder without a world file to the text left at quit. The middle part
// takes one unit out of the starting box, so the file has to show 7 items although 8 were laid
// out.
TEST_F(WorldSaveTest, FirstStartBuildsTheStartingShopAndSavesItAtQuit) {
  StartGame();
  EXPECT_TRUE(eng::Log::HasLine("Save file does not exist."));
  // No layout gaps: every catalogue machine and decoration has a kind and every slot holds a full box.
  for (const auto& line : eng::Log::Captured())
    if (line.level >= eng::LogLevel::Warning) {
      // Both texts belong to a start that finds no file. Another line at warning level or above
      // fails the test and is printed, which is how a gap in the shop layout would show up.
      EXPECT_TRUE(line.text == "No save file found to delete." || line.text == "Save file does not exist.") << line.text;
    }
  EXPECT_EQ(gm().TotalMoney(), 40.0f);
  EXPECT_EQ(gm().ExtraPower(), 100.0f);

  // The box appears a moment after it is made, filled with one item per unit.
  eng::GameObject* box = scene().Find("FoodBox#0", true);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->activeSelf());
  // The object can be found before it is active, and these steps give the delayed activation time
  // to happen before the contents are counted.
  Step(15);
  EXPECT_TRUE(box->activeSelf());
  auto* contents = box->GetComponent<game::BoxInteractionHandler>();
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->GetCurrentStorageCount(0), 8);
  // This compares pointers, not values. Because the record is shared, SetNumberOfItem further down
  // reaches the file although the manager is not told about it; a box with a copy of its own would
  // still be saved with 8 items.
  EXPECT_EQ(contents->BoxItemProperties(), world().dataOfBox.at(0).currentBoxData.itemProperties)
      << "the box and its save entry share one item record";
  for (const char* name : {"Fryer#0", "Rack#0", "Dustbin#0", "Dustbin#1", "CashCounter#0", "OrderCounter#0"})
    EXPECT_NE(scene().Find(name), nullptr) << name;
  ASSERT_NE(scene().Find("Rack#0"), nullptr);
  EXPECT_NE(scene().Find("Rack#0")->transform().Find("shelf2"), nullptr);

  // Units taken out of the box show in the next save without an update call.
  contents->BoxItemProperties()->SetNumberOfItem(7);
  // Nothing changes between the two save points, so the texts are compared whole: a different key
  // order, number form or identifier in the second save would fail here.
  engine->Pause();
  std::string paused = *eng::Files::ReadText(SavePath());
  engine->Resume();
  engine->Quit();
  std::string quit = *eng::Files::ReadText(SavePath());
  EXPECT_EQ(paused, quit) << "pausing and then quitting writes the same world twice";

  eng::Json save = ReadSave();
  ASSERT_TRUE(save.is_object());
  // Keys are collected in iteration order and compared as a vector, which makes their order part
  // of the check. The expected order is not alphabetical, so it also depends on the Json type
  // keeping the order of insertion.
  std::vector<std::string> keys;
  for (auto it = save.begin(); it != save.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"boxes", "furnitures", "cookAndServe"}));

  EXPECT_EQ(CountFurniture(save), (std::map<std::string, int>{{"CashCounter", 1}, {"Dustbin", 2}, {"OrderCounter", 1}}));
  ASSERT_EQ(save["cookAndServe"].size(), 2u);
  EXPECT_EQ(save["cookAndServe"][0]["machineTypeName"], "Fryer");
  EXPECT_EQ(save["cookAndServe"][0]["machineId"], 0);
  // The file holds one row per slot, filled or not: one for the fryer and four for the rack, which
  // is why index 3 below is the rack's last slot.
  EXPECT_EQ(save["cookAndServe"][0]["itemProperties"].size(), 1u);
  EXPECT_EQ(save["cookAndServe"][1]["machineTypeName"], "Rack");
  EXPECT_EQ(save["cookAndServe"][1]["machineId"], 1);
  EXPECT_EQ(save["cookAndServe"][1]["itemProperties"].size(), 4u);
  EXPECT_EQ(save["cookAndServe"][1]["itemProperties"][3]["itemName"], "") << "an empty slot has empty texts";
  ASSERT_EQ(save["boxes"].size(), 1u);
  const eng::Json& b = save["boxes"][0];
  EXPECT_EQ(b["boxId"], 0);
  EXPECT_EQ(b["boxTypeName"], "FoodBox");
  EXPECT_EQ(b["isCooked"], false);
  EXPECT_EQ(b["itemProperties"]["itemName"], "Fries");
  EXPECT_EQ(b["itemProperties"]["noOfItems"], 7);
  // 12.0 is the price of the full box, 8 × 1.5, and not 7 × 1.5 = 10.5: lowering the count with
  // SetNumberOfItem leaves the total as it was.
  EXPECT_EQ(b["itemProperties"]["totalUnitItemPrice"], 12.0f);
  EXPECT_EQ(b["position"], (eng::Json{{"x", 0.6f}, {"y", 0.0f}, {"z", 0.4f}}));
  EXPECT_EQ(b["rotation"], (eng::Json{{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}}));
  std::vector<std::string> boxKeys;
  for (auto it = b.begin(); it != b.end(); ++it) boxKeys.push_back(it.key());
  EXPECT_EQ(boxKeys, (std::vector<std::string>{"boxId", "boxTypeName", "position", "rotation", "itemProperties",
                                               "isCooked"}));
}

// Loads a file in which a Jukebox, a box of item type Toy and a Toaster have no counterpart in the
// game, then changes the rebuilt world and reads what quit writes. Box identifiers 4, 7, 9 and 12
// come back as 0, 1 and 2, because 7 is dropped and the others are numbered in file order.
TEST_F(WorldSaveTest, SecondStartRebuildsTheSavedWorld) {
  MarkNotFirstRun();
  auto item = [](const char* type, const char* name, const char* storage, int count, int level) {
    return eng::Json{{"itemType", type}, {"itemName", name}, {"storageType", storage}, {"noOfItems", count},
                     {"unitItemPrice", 1.5f}, {"totalUnitItemPrice", 1.5f * count}, {"requireLevel", level}};
  };
  // A slot without goods still takes a complete record. Leaving it out would move the fries of the
  // rack below from slot 2 to a lower index.
  auto empty = [&] { return item("", "", "", 0, 0); };
  auto at = [](float x, float z) { return eng::Json{{"x", x}, {"y", 0.0f}, {"z", z}}; };
  eng::Json still{{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}};
  auto box = [&](int id, eng::Json contents) {
    return eng::Json{{"boxId", id}, {"boxTypeName", "FoodBox"}, {"position", at(1, 1)}, {"rotation", still},
                     {"itemProperties", contents}, {"isCooked", false}};
  };
  eng::Json save{
      {"boxes",
       {box(4, item("Food", "Fries", "Fryer", 8, 1)), box(7, item("Toy", "Yo-yo", "Hall", 1, 0)),
        box(9, item("Equipment", "Grill", "Kitchen", 1, 2)), box(12, item("Food", "Choco MilkShake", "Fridge", 6, 4))}},
      {"furnitures",
       {{{"position", at(4.5f, 0.6f)}, {"rotation", still}, {"furnitureTypeName", "Dustbin"}},
        {{"position", at(0, 0)}, {"rotation", still}, {"furnitureTypeName", "Jukebox"}},
        {{"position", at(-3.4f, -1.6f)}, {"rotation", still}, {"furnitureTypeName", "CashCounter"}}}},
      {"cookAndServe",
       {{{"machineTypeName", "Fryer"}, {"position", at(3, 3.3f)}, {"rotation", still}, {"machineId", 0},
         {"itemProperties", {item("Food", "Fries", "Fryer", 6, 1)}}, {"isCooked", true}},
        {{"machineTypeName", "Toaster"}, {"position", at(2, 3)}, {"rotation", still}, {"machineId", 1},
         {"itemProperties", {empty()}}, {"isCooked", false}},
        {{"machineTypeName", "Rack"}, {"position", at(-3, 3.4f)}, {"rotation", still}, {"machineId", 2},
         {"itemProperties", {empty(), empty(), item("Food", "Fries", "Fryer", 5, 3), empty()}},
         {"isCooked", false}}}},
  };
  WriteSave(eng::DumpJson(save));
  StartGame();
  EXPECT_TRUE(eng::Log::HasLine("Data loaded successfully from save file."));
  EXPECT_TRUE(eng::Log::HasLine("FurnitureType Jukebox not found."));
  EXPECT_TRUE(eng::Log::HasLine("Skipped the saved box with boxId 7: no box kind for item type 'Toy'."));
  EXPECT_TRUE(eng::Log::HasLine("Skipped the saved machine with machineId 1: machine kind 'Toaster' not found."));
  EXPECT_FALSE(eng::Log::HasLine("Save file deleted.")) << "a saved game is not a new game";
  // The file says nothing about money and the settings hold none, so 0 is expected; a start taken
  // for a new game would show the grant of 40.
  EXPECT_EQ(gm().TotalMoney(), 0.0f) << "no new-game grant";

  ASSERT_EQ(world().cookAndServeDataList.size(), 2u);
  eng::GameObject* rack = scene().Find("Rack#0");
  ASSERT_NE(rack, nullptr);
  auto* shelves = rack->GetComponent<game::EquipmentHandler>();
  ASSERT_NE(shelves, nullptr);
  // The file lists Fryer 0, Toaster 1 and Rack 2. Without the toaster the rack becomes 1, and this
  // new number, not the stored one, is what the manager calls below must use.
  EXPECT_EQ(shelves->equipmentDetail.EquipmentId(), 1) << "the machine after a dropped one moves up";
  EXPECT_EQ(shelves->GetCurrentStorageCount(2), 5) << "the saved stock is laid out on its shelf";
  // The rack's record says isCooked false, so this state comes from the kind of machine and not
  // from the file. The fryer below is cooked because its record says so.
  EXPECT_EQ(shelves->CookingState(), game::CookingState::Cooked) << "racks always count as cooked";
  auto* fryer = scene().Find("Fryer#0")->GetComponent<game::EquipmentHandler>();
  EXPECT_EQ(fryer->GetCurrentStorageCount(0), 6);
  EXPECT_EQ(fryer->CookingState(), game::CookingState::Cooked);

  // A customer takes one item off the shelf: the machine writes the row into its record.
  auto row = shelves->equipmentDetail.itemProperties.at(2);
  // The row is the machine's own shared record, so the count is already changed here. The call
  // after it passes the machine identifier, the row and the slot index, in that order.
  row->SetNumberOfItem(4);
  world().UpdateCookAndServeStorageValue(1, row, 2);
  world().UpgradeMachineCookeState(0, false);
  world().UpdateCookAndServeStorageValue(5, row, 0);  // no such machine: ignored with a warning
  engine->Quit();

  eng::Json again = ReadSave();
  EXPECT_EQ(CountFurniture(again), (std::map<std::string, int>{{"CashCounter", 1}, {"Dustbin", 1}}));
  ASSERT_EQ(again["boxes"].size(), 3u) << "the box of an unknown item type is gone";
  const char* names[] = {"Fries", "Grill", "Choco MilkShake"};
  const char* kinds[] = {"FoodBox", "FurnitureBox", "FoodBox"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(again["boxes"][i]["boxId"], i) << "identifiers renumbered in file order";
    EXPECT_EQ(again["boxes"][i]["itemProperties"]["itemName"], names[i]);
    // The grill's box was stored as "FoodBox" and is written back as "FurnitureBox": the kind of
    // box follows from the item type, here Equipment, and the stored boxTypeName does not decide
    // it.
    EXPECT_EQ(again["boxes"][i]["boxTypeName"], kinds[i]);
    // The three surviving records were stored with levels 1, 2 and 4. Rebuilding goes through a
    // clone, which carries level 0, so the stored level does not outlive a load.
    EXPECT_EQ(again["boxes"][i]["itemProperties"]["requireLevel"], 0) << "rebuilt from a clone";
  }
  // The stored flag was false for this box too. It is worked out again from the contents when the
  // box is rebuilt.
  EXPECT_EQ(again["boxes"][2]["isCooked"], true) << "a milkshake box arrives ready";
  ASSERT_EQ(again["cookAndServe"].size(), 2u) << "a machine kind that no longer exists is dropped";
  EXPECT_EQ(again["cookAndServe"][0]["machineTypeName"], "Fryer");
  // The fryer was loaded as cooked, so this false comes from the UpgradeMachineCookeState call
  // above and shows that the change reached the file.
  EXPECT_EQ(again["cookAndServe"][0]["isCooked"], false);
  EXPECT_EQ(again["cookAndServe"][1]["machineTypeName"], "Rack");
  EXPECT_EQ(again["cookAndServe"][1]["machineId"], 1);
  const eng::Json& shelf = again["cookAndServe"][1]["itemProperties"][2];
  EXPECT_EQ(shelf["noOfItems"], 4);
  EXPECT_EQ(shelf["requireLevel"], 0) << "slot records are written as clones";
}

// One record that does not read, or cannot be rebuilt, costs only itself and
// is named in the log; counts out of range are brought into range.
TEST_F(WorldSaveTest, RecordsThatCannotBeRebuiltAreNamedAndTheRestLoads) {
  MarkNotFirstRun();
  // The count is passed as text, so the test controls the exact characters in the file, including
  // the largest 32-bit value.
  auto fries = [](const std::string& count) {
    return R"({"itemType": "Food", "itemName": "Fries", "storageType": "Fryer", "noOfItems": )" + count +
           R"(, "unitItemPrice": 1.5})";
  };
  auto box = [](int id, const std::string& rest) {
    return "{\"boxId\": " + std::to_string(id) + ", \"boxTypeName\": \"FoodBox\", " + rest + "}";
  };
  const std::string empty = "{}";
  // Box 0 is good, box 1 has a number where isCooked needs a boolean, box 2 has no item record,
  // and boxes 3 and 4 have counts below and above the range. Among the machines, the rack has a
  // count too high in slot 1 and too low in slot 2, the next one names no kind, and the fryer
  // gives its count as a string. Boxes 0, 3 and 4 and the rack are what remains.
  WriteSave("{\"boxes\": [" + box(0, "\"itemProperties\": " + fries("8")) + ", " +
            box(1, "\"itemProperties\": " + fries("8") + ", \"isCooked\": 0") + ", " + box(2, "\"isCooked\": false") +
            ", " + box(3, "\"itemProperties\": " + fries("-3")) + ", " +
            box(4, "\"itemProperties\": " + fries("2147483647")) +
            R"(], "furnitures": [{"furnitureTypeName": "Dustbin"}], "cookAndServe": [)"
            R"({"machineTypeName": "Rack", "machineId": 0, "itemProperties": [)" +
            empty + ", " + fries("2147483647") + ", " + fries("-1") + ", " + empty +
            R"(]}, {"machineId": 1}, {"machineTypeName": "Fryer", "machineId": 2, "itemProperties": [{"noOfItems": "8"}]}]})");
  StartGame();
  // Two kinds of line are expected. "Its record does not read" stands for a record that fails
  // while it is parsed; the lines with boxId or machineId concern records that parsed and then
  // could not be rebuilt or had a count adjusted.
  const char* lines[] = {
      "Data loaded successfully from save file.",
      "Skipped saved box 1: its record does not read.",
      "Skipped the saved box with boxId 2: it has no item record.",
      "The count -3 of 'Fries' in the saved box with boxId 3 is out of range; it is now 0.",
      "Skipped the saved machine with machineId 1: it names no machine kind.",
      "Skipped saved machine 2: its record does not read.",
      "The count -1 of 'Fries' in slot 2 of the saved machine with machineId 0 is out of range; it is now 0.",
  };
  for (const char* line : lines) EXPECT_TRUE(eng::Log::HasLine(line)) << line;
  // This text belongs to a file that fails as a whole. A single bad record must not lead there,
  // since a world that failed to load is not saved.
  EXPECT_FALSE(eng::Log::HasLine("Failed to load game data."));

  ASSERT_EQ(world().dataOfBox.size(), 3u) << "boxes 0, 3 and 4";
  ASSERT_EQ(world().furnitureDataList.size(), 1u);
  ASSERT_EQ(world().cookAndServeDataList.size(), 1u) << "the rack";
  // Box 4 of the file is the third one to survive, hence the suffix 2. Its capacity is asked from
  // the storage instead of being written as a number, so a different box layout does not break the
  // test.
  auto* full = scene().Find("FoodBox#2", true)->GetComponent<game::BoxInteractionHandler>();
  const int32_t boxCapacity = full->StorageDataList()[0].GetMaximumCapacity("Fries");
  // With a capacity of 0 the comparisons below would hold for an empty box as well and prove
  // nothing about cutting the count down to what fits.
  ASSERT_GT(boxCapacity, 0);
  EXPECT_EQ(full->BoxItemProperties()->noOfItems, boxCapacity);
  EXPECT_EQ(full->GetCurrentStorageCount(0), boxCapacity);
  auto& rack = *scene().Find("Rack#0")->GetComponent<game::EquipmentHandler>();
  const int32_t shelfCapacity = rack.StorageDataList()[1].GetMaximumCapacity("Fries");
  ASSERT_GT(shelfCapacity, 0);
  EXPECT_EQ(rack.GetCurrentStorageCount(1), shelfCapacity);
  EXPECT_TRUE(eng::Log::HasLine(fmt::format(
      "The count 2147483647 of 'Fries' in the saved box with boxId 4 is out of range; it is now {}.", boxCapacity)));
  EXPECT_TRUE(eng::Log::HasLine(
      fmt::format("The count 2147483647 of 'Fries' in slot 1 of the saved machine with machineId 0 is out of range; "
                  "it is now {}.",
                  shelfCapacity)));

  engine->Quit();
  EXPECT_FALSE(eng::Files::Exists(SavePath() + ".corrupt")) << "a file that parses is not set aside";
  eng::Json again = ReadSave();
  ASSERT_EQ(again["boxes"].size(), 3u);
  EXPECT_EQ(again["boxes"][0]["itemProperties"]["noOfItems"], 8);
  EXPECT_EQ(again["boxes"][1]["itemProperties"]["noOfItems"], 0);
  EXPECT_EQ(again["boxes"][1]["itemProperties"]["totalUnitItemPrice"], 0.0f) << "the box price follows the count";
  EXPECT_EQ(again["boxes"][2]["itemProperties"]["noOfItems"], boxCapacity);
  ASSERT_EQ(again["cookAndServe"].size(), 1u);
  const eng::Json& shelves = again["cookAndServe"][0]["itemProperties"];
  // The corrected counts have to reach the file too; otherwise the same two slots would be
  // reported again at the next start.
  EXPECT_EQ(shelves[1]["noOfItems"], shelfCapacity);
  EXPECT_EQ(shelves[2]["noOfItems"], 0);
}

// The registry keeps its own copy of a machine's rows; the file is written
// from the machine's rows as they are at the save.
TEST_F(WorldSaveTest, AMachinesRowsAreCopiedAtSave) {
  StartGame();
  auto& rack = *scene().Find("Rack#0")->GetComponent<game::EquipmentHandler>();
  // live shares ownership of the machine's row, while kept is a plain reference into the
  // registry's list. No machine may be added or removed while kept is in use, because the list
  // could move its elements.
  std::shared_ptr<game::ItemProperties> live = rack.equipmentDetail.itemProperties.at(3);
  game::ItemProperties& kept = world().cookAndServeDataList.at(1).currentCookAndServeData.itemProperties.at(3);
  live->AssignItemPropertyValues("Food", "Fries", "Fryer", 1.5f, 5, 2);
  EXPECT_EQ(kept, game::ItemProperties()) << "the registry does not share the live row";
  kept.noOfItems = 9;
  EXPECT_EQ(live->noOfItems, 5) << "nor does the live row share the registry's";
  // At this point the registry's copy says 9 and the live row says 5, so reading 5 shows which of
  // the two the dump takes.
  EXPECT_EQ(world().DumpRegistries()["machines"][1]["slots"][3]["noOfItems"], 5);

  engine->Pause();
  engine->Resume();
  eng::Json save = ReadSave();
  const eng::Json& shelf = save["cookAndServe"][1]["itemProperties"][3];
  EXPECT_EQ(shelf["itemName"], "Fries");
  EXPECT_EQ(shelf["noOfItems"], 5);
  // 5 × 1.5 = 7.5, taken from the live row. The registry's copy was never given a price.
  EXPECT_EQ(shelf["totalUnitItemPrice"], 7.5f);
  EXPECT_EQ(shelf["requireLevel"], 0) << "written as a clone";

  // Emptying the slot's record empties the machine's row, which the next save reads.
  world().ResetCookAndServeSaveDataValue(1, 3);
  // Checked through the pointer taken at the start, so the record must be cleared in place.
  // Putting a fresh record into the slot would leave this one with its 5 fries.
  EXPECT_EQ(*live, game::ItemProperties());
  engine->Pause();
  EXPECT_EQ(ReadSave()["cookAndServe"][1]["itemProperties"][3]["itemName"], "");
}

// Covers how box identifiers are given out, and the way of a grill from its box through the
// player's hands into the machine registry. The starting shop supplies box 0 and machines 0 and 1,
// on which the expected numbers below rest.
TEST_F(WorldSaveTest, PiecesFromBoxesAndBoxIdentifiers) {
  StartGame();
  game::ObjectsSpawnManager& w = world();
  auto equipment = std::make_shared<game::ItemProperties>();
  equipment->AssignItemPropertyValues("Equipment", "Grill", "Kitchen", 220.0f, 1, 2);
  auto burgers = std::make_shared<game::ItemProperties>();
  burgers->AssignItemPropertyValues("Food", "Burger", "Grill", 3.0f, 6, 3);
  auto oddType = std::make_shared<game::ItemProperties>();
  oddType->AssignItemPropertyValues("Food ", "Burger", "Grill", 3.0f, 6, 3);

  // The item type has to match exactly, and the trailing space prevents that. The refused call
  // uses up no identifier: the next two boxes get 1 and 2.
  EXPECT_EQ(w.SpawnBox({0, 0, 0}, glm::quat(1, 0, 0, 0), oddType, false), nullptr) << "\"Food \" is no item type";
  eng::GameObject* furnitureBox = w.SpawnBox({1, 0, 0}, glm::quat(1, 0, 0, 0), equipment, false);
  eng::GameObject* second = w.SpawnBox({2, 0, 0}, glm::quat(1, 0, 0, 0), burgers, false);
  ASSERT_NE(furnitureBox, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(furnitureBox->name(), "FurnitureBox#0");
  EXPECT_EQ(w.dataOfBox.back().currentBoxData.isCooked, false) << "a burger box arrives raw";
  int furnitureBoxId = furnitureBox->GetComponent<game::BoxInteractionHandler>()->CurrentId();
  int secondId = second->GetComponent<game::BoxInteractionHandler>()->CurrentId();
  EXPECT_EQ(furnitureBoxId, 1);
  EXPECT_EQ(secondId, 2);

  // Thrown away, then a new delivery: the new box never takes an identifier in use.
  w.RemoveBoxFromList(0);
  // With box 0 gone, boxes 1 and 2 remain. Numbering by the length of the list would hand out 2 a
  // second time; the new box has to get 3.
  eng::GameObject* third = w.SpawnBox({3, 0, 0}, glm::quat(1, 0, 0, 0), std::make_shared<game::ItemProperties>(*burgers), false);
  ASSERT_NE(third, nullptr);
  std::set<int> ids;
  // A duplicate would collapse in the set, so three values for three boxes also show that the
  // identifiers are distinct.
  for (const auto& entry : w.dataOfBox) ids.insert(entry.currentBoxData.boxId);
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3}));

  // The grill comes out of its box and follows the player until it is placed.
  eng::Transform* spawnPoint = gm().PlayerManager()->FurnitureSpawnPoint();
  ASSERT_NE(spawnPoint, nullptr);
  // Starting from HavingItem makes the change to NotHavingItem visible once the piece has been
  // placed.
  gm().PlayerManager()->SetPlayerState(game::PlayerState::HavingItem);
  eng::GameObject* grill = w.SpawnEquipmentFromBox(*spawnPoint, "Grill", true);
  ASSERT_NE(grill, nullptr);
  // Names the box that the carried piece came out of. It has to be set before OnPlaceItem, which
  // removes that box and its record.
  w.SetCurrentIdOfHoldBox(furnitureBoxId);
  EXPECT_EQ(gm().PlayerManager()->PlayerInteraction()->targetObject.get(), grill);
  EXPECT_EQ(w.cookAndServeDataList.size(), 2u) << "carried: in no registry yet";
  engine->FocusLost();
  w.FinishSaving();  // focus loss does not wait for the disk
  eng::Json carried = ReadSave();
  // While the grill is carried, the file holds its box but not the machine, and after placing it
  // is the other way round. Saving both would give the player two grills after a restart, and
  // saving neither would lose it.
  EXPECT_EQ(carried["cookAndServe"].size(), 2u);
  EXPECT_EQ(carried["boxes"].size(), 3u) << "its box is still saved, so a restart brings the box back";

  // The reference tests false once its object is destroyed, whereas the raw pointer furnitureBox
  // cannot tell and must not be used after the piece is placed.
  eng::Ref<eng::GameObject> openedBox(furnitureBox);
  w.OnPlaceItem();
  // One frame lets the removal of the box take effect before the reference is tested.
  Step();
  EXPECT_FALSE(openedBox) << "the box the piece came out of is gone with its record";
  EXPECT_EQ(gm().PlayerManager()->PlayerState(), game::PlayerState::NotHavingItem);
  ASSERT_EQ(w.cookAndServeDataList.size(), 3u);
  EXPECT_EQ(w.cookAndServeDataList.back().currentCookAndServeData.machineId, 2) << "after the starting two";
  EXPECT_EQ(w.dataOfBox.size(), 2u) << "the opened box's record is removed";
  EXPECT_EQ(w.SpawnEquipmentFromBox(*spawnPoint, "Toaster", true), nullptr);
  EXPECT_TRUE(eng::Log::HasLine("FryerMachine type not found in machineTypes."));
}

// The disk write runs beside the game, but pause and quit return with the
// world in the file, and of two saves in quick succession the newer one is
// what the file ends with. A large shop, so the write takes a while.
TEST_F(WorldSaveTest, PauseAndQuitReturnWithTheWorldInTheFile) {
  StartGame();
  game::ObjectsSpawnManager& w = world();
  // Every box gets a record of its own, because a box shares its record with its save entry and a
  // common one would tie all the counts together.
  auto spawn = [&w](int boxes) {
    for (int i = 0; i < boxes; ++i) {
      auto fries = std::make_shared<game::ItemProperties>();
      fries->AssignItemPropertyValues("Food", "Fries", "Fryer", 1.5f, 6, 0);
      // Lays the boxes out in rows of 100 at a spacing of 0.01: box 250 has column 50 and row 2
      // and stands at x 0.50, z 0.02.
      w.SpawnBox({0.01f * static_cast<float>(i % 100), 0.0f, 0.01f * static_cast<float>(i / 100)},
                 glm::quat(1, 0, 0, 0), fries, false);
    }
  };
  auto savedBoxes = [this] { return ReadSave()["boxes"].size(); };

  spawn(3000);
  // The starting box and 3000 more make 3001 in this save, and one more box makes 3002 in the
  // next. If the older write could finish last, the file would end with 3001.
  w.SaveGame();
  spawn(1);
  w.SaveGame();
  w.FinishSaving();
  EXPECT_EQ(savedBoxes(), 3002u) << "the newer of two quick saves";

  spawn(1);
  // FinishSaving is left out on purpose here and after Quit: reading straight away is what shows
  // that both calls wait for the write.
  engine->Pause();
  EXPECT_EQ(savedBoxes(), 3003u) << "written when the pause returns";
  engine->Resume();
  spawn(1);
  engine->Quit();
  EXPECT_EQ(savedBoxes(), 3004u) << "written when the quit returns";
}

// The new-game flag is stored at once; the shop and the grant must be too, or
// a first session that ends without a pause (a crash, a kill) leaves a saved
// game with no shop, no counters and no money at the next start.
TEST_F(WorldSaveTest, ANewGameIsStoredWhole) {
  StartGame();
  // No save point has been called by the test so far, so whatever this finds was stored by the
  // start itself.
  eng::Json save = ReadSave();
  EXPECT_EQ(save["cookAndServe"].size(), 2u);
  EXPECT_EQ(CountFurniture(save), (std::map<std::string, int>{{"CashCounter", 1}, {"Dustbin", 2}, {"OrderCounter", 1}}));
  EXPECT_EQ(save["boxes"].size(), 1u);
  eng::SettingsStore onDisk;  // a second reader of the same database sees what was written
  ASSERT_TRUE(onDisk.Open(dir.path + "/settings.db"));
  EXPECT_EQ(onDisk.GetInt(game::ObjectsSpawnManager::IsFirstTimeKey), 1);
  EXPECT_EQ(onDisk.GetFloat("TotalMoney"), 40.0f);
  EXPECT_EQ(onDisk.GetFloat("ExtraPower"), 100.0f);
}

// The main scene is built at the end of one frame and starts on the next: a
// pause, focus loss or quit in between must not save the still empty managers.
TEST_F(WorldSaveTest, SavePointsBeforeTheGameHasStartedKeepTheSavedGame) {
  const std::string dustbin =
      R"({"boxes": [], "furnitures": [{"position": {"x": 1, "y": 0, "z": 1}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1},)"
      R"( "furnitureTypeName": "Dustbin"}], "cookAndServe": []})";
  MarkNotFirstRun();
  // 50 and 8 differ from the new-game grant of 40 and 100 and from an empty manager's 0, so the
  // final checks can tell which of the three was stored.
  engine->settings().SetFloat("TotalMoney", 50.0f);
  engine->settings().SetFloat("ExtraPower", 8.0f);
  WriteSave(dustbin);
  // The scenes are registered and loaded by hand, because StartGame would run past the moment
  // under test. Stepping stops as soon as the main scene is active and gives up after 20 frames.
  game::RegisterScenes(engine->scenes());
  engine->scenes().LoadScene(game::LoadingSceneName);
  for (int i = 0; i < 20 && engine->scenes().activeSceneName() != game::MainSceneName; ++i) Step();
  ASSERT_EQ(engine->scenes().activeSceneName(), game::MainSceneName);
  // That line is logged once the managers are set up. If it were already there, the calls below
  // would save a started game and the test would show nothing.
  ASSERT_FALSE(eng::Log::HasLine("All initializables have been initialized.")) << "built, not started";
  engine->Pause();
  engine->Resume();
  engine->FocusLost();
  engine->Quit();

  // The new engine works on the same folder, so it loads whatever the calls above left in the
  // settings and in the world file.
  engine = testing_support::MakeEngine(dir.path);
  StartGame();
  EXPECT_EQ(gm().TotalMoney(), 50.0f);
  EXPECT_EQ(gm().ExtraPower(), 8.0f);
  EXPECT_EQ(world().furnitureDataList.size(), 1u) << "the saved dustbin is still there";
}

// A first start deletes nothing: what stands where the world file goes is kept
// aside as ".old" and the new shop is written in its place.
TEST_F(WorldSaveTest, AFirstStartKeepsWhatStandsAtTheWorldPathAside) {
  // A directory with something inside cannot simply be overwritten by a file, so it has to be
  // moved away before the shop can be saved. The new-game flag is left unset, which makes this a
  // first start.
  std::filesystem::create_directories(SavePath() + "/stuck");
  StartGame();
  EXPECT_FALSE(eng::Log::HasLine("Save file deleted."));
  // Looking for the inner directory shows that the contents moved along with the name.
  EXPECT_TRUE(std::filesystem::is_directory(SavePath() + ".old/stuck"));
  EXPECT_TRUE(eng::Log::HasLine("Kept '" + SavePath() + "' aside as '" + SavePath() + ".old'."));
  EXPECT_EQ(CountFurniture(ReadSave()), (std::map<std::string, int>{{"CashCounter", 1}, {"Dustbin", 2}, {"OrderCounter", 1}}));
}

// GameData can write its text directly or by way of a Json tree, and both must agree to the byte.
// Empty lists come first, then values that are awkward to print, and last a read and a second
// write to show that nothing is lost on the way.
TEST(GameDataTextTest, IsTheIndentedJsonOfTheRecords) {
  game::GameData data;
  EXPECT_EQ(data.Dump(), eng::DumpJson(data.ToJson())) << "empty lists";
  game::StorageObjectData box;
  box.boxId = -3;
  // A quote, a line break, a letter outside ASCII and a control character need different treatment
  // in a JSON string.
  box.boxTypeName = "Food\"Box\n\u00e9\x01";
  // Floats with awkward text forms: a negative zero, a small exponent and 123456789, which a float
  // can store only as 123456792. The price 2/3 below has no exact binary form either.
  box.position = {-0.0f, 1e-8f, 123456789.0f};
  box.rotation = {-4.37113883e-8f, 0.0f, 1.0f, 0.1f};
  box.itemProperties->AssignItemPropertyValues("Food", "Hot Dog", "Grill", 2.0f / 3.0f, 6, 2);
  box.isCooked = true;
  data.boxes = {box, box};
  data.furnitures.push_back({{1.5f, 0.0f, -2.25f}, {0.0f, 0.7071068f, 0.0f, 0.7071068f}, "Potted Plant"});
  game::CookAndServeData machine;
  machine.machineTypeName = "Rack";
  // A machine holds its slot records by value while a box points to its record, hence the
  // dereference. This way both places print the same item.
  machine.itemProperties = {game::ItemProperties(), *box.itemProperties};
  data.cookAndServe = {machine, game::CookAndServeData{}};
  EXPECT_EQ(data.Dump(), eng::DumpJson(data.ToJson()));
  auto back = game::GameData::FromJson(*eng::ParseJson(data.Dump()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Dump(), data.Dump()) << "what is written reads back the same";
}

TEST(GameDataTextTest, ANumberJsonCannotHoldDoesNotMakeTheWorldUnreadable) {
  // JSON has no NaN or infinity: they are written as null. One such value
  // must not cost the whole world at the next start.
  game::GameData data;
  game::StorageObjectData box;
  // The y component is written as null and comes back as 0, while its neighbours 1 and 2 must
  // survive, which gives the (1, 0, 2) expected below.
  box.position = {1.0f, std::numeric_limits<float>::quiet_NaN(), 2.0f};
  box.itemProperties->AssignItemPropertyValues("Food", "Fries", "Fryer", 1.5f, 8, 0);
  // Set directly after the assignment, so the infinity stands in the unit price alone and the
  // count of 8 next to it can be checked for survival.
  box.itemProperties->unitItemPrice = std::numeric_limits<float>::infinity();
  data.boxes.push_back(box);
  data.furnitures.push_back({{1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, "Dustbin"});
  auto back = game::GameData::FromJson(*eng::ParseJson(data.Dump()));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->boxes.size(), 1u);
  EXPECT_EQ(back->boxes[0].position, glm::vec3(1.0f, 0.0f, 2.0f)) << "the lost component reads as absent";
  EXPECT_EQ(back->boxes[0].itemProperties->unitItemPrice, 0.0f);
  EXPECT_EQ(back->boxes[0].itemProperties->noOfItems, 8);
  EXPECT_EQ(back->furnitures.size(), 1u);
}

// Broken world files never cost more than the broken file itself: each is
// kept aside under a name of its own, and a world that was not loaded is never
// written over them.
TEST_F(WorldSaveTest, UnreadableWorldFiles) {
  const std::string dustbin =
      R"({"boxes": [], "furnitures": [{"position": {"x": 1, "y": 0, "z": 1}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1},)"
      R"( "furnitureTypeName": "Dustbin"}], "cookAndServe": []})";
  const char* notSaved = "The saved world could not be loaded: this session's world is not saved, and the files are kept as they were.";
  // One row of the table: the files planted before the start, and what the log and the folder must
  // show afterwards. An absent optional means that there is no such file, while an empty string
  // plants an empty file, and the two have different outcomes.
  struct Case {
    const char* what;
    std::optional<std::string> main, backup, olderCorrupt;
    const char* line;                  // a line that must be logged
    size_t furniture;                  // pieces rebuilt
    bool saved;                        // quit writes the world
    std::vector<std::string> corrupt;  // contents of .corrupt, .corrupt.1... afterwards
    // This member and the next have defaults, so that rows can leave them out. The rows are filled
    // by position, so a new member belongs at the end.
    int32_t flag = 1;
    std::optional<std::string> backupAside = std::nullopt;  // contents of .bak.corrupt afterwards
  };
  // The expected piece counts tell the outcomes apart: 4 is the rebuilt starting shop (one cash
  // counter, two dustbins, one order counter), 1 is the dustbin from a file or its backup, and 0
  // is a world that was not loaded and must not be saved. The row with a bad record counts as
  // loaded, because its second piece reads.
  const Case cases[] = {
      {"no file: the starting shop is rebuilt", std::nullopt, std::nullopt, std::nullopt,
       "A game was started here but its world file is missing: rebuilding the starting shop.", 4, true, {}},
      {"not JSON", "{\"boxes\": [", std::nullopt, std::nullopt, "Failed to load game data.", 0, false, {"{\"boxes\": ["}},
      {"empty file", "", std::nullopt, std::nullopt, "Failed to load game data.", 0, false, {""}},
      {"null", "null", std::nullopt, std::nullopt, "Failed to load game data.", 0, false, {"null"}},
      {"no lists at all", "{}", std::nullopt, std::nullopt, "Failed to load game data.", 0, false, {"{}"}},
      {"wrong type", R"({"boxes": "many"})", std::nullopt, std::nullopt, "Failed to load game data.", 0, false,
       {R"({"boxes": "many"})"}},
      {"bad record", R"({"furnitures": [{"furnitureTypeName": 3}, {"furnitureTypeName": "Dustbin"}]})", std::nullopt,
       std::nullopt, "Skipped saved furniture piece 0: its record does not read.", 1, true, {}},
      {"broken, good backup", "{\"boxes\": [", dustbin, std::nullopt, "Data loaded successfully from save file.", 1,
       true, {"{\"boxes\": ["}},
      {"no main file, good backup", std::nullopt, dustbin, std::nullopt, "Data loaded successfully from save file.", 1,
       true, {}},
      {"broken, broken backup: both kept", "{\"boxes\": [", "[", std::nullopt, "Failed to load game data.", 0, false,
       {"{\"boxes\": ["}, 1, "["},
      {"a second failure does not replace the first", "{\"boxes\": [", std::nullopt, "first failure",
       "Failed to load game data.", 0, false, {"first failure", "{\"boxes\": ["}},
      {"good file", dustbin, std::nullopt, std::nullopt, "Data loaded successfully from save file.", 1, true, {}},
      {"flag other than 1", dustbin, std::nullopt, std::nullopt,
       "The new-game flag holds 0, not 1: the saved world is not loaded.", 0, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The engine goes first, so that nothing it holds or still writes gets in the way while the
    // folder is deleted and refilled. The captured log is cleared as well, or HasLine could find a
    // line from the previous row.
    engine.reset();
    std::filesystem::remove_all(dir.path);
    std::filesystem::create_directories(dir.path);
    eng::Log::ClearCaptured();
    engine = testing_support::MakeEngine(dir.path);
    engine->settings().SetInt(game::ObjectsSpawnManager::IsFirstTimeKey, c.flag);
    engine->settings().Flush();
    if (c.main) WriteSave(*c.main);
    if (c.backup) {
      ASSERT_TRUE(eng::Files::WriteAtomic(SavePath() + ".bak", *c.backup));
    }
    if (c.olderCorrupt) {
      ASSERT_TRUE(eng::Files::WriteAtomic(SavePath() + ".corrupt", *c.olderCorrupt));
    }
    StartGame();
    EXPECT_TRUE(eng::Log::HasLine(c.line));
    EXPECT_EQ(world().furnitureDataList.size(), c.furniture);
    // The row with a broken backup rebuilds no furniture and is left out here, because nothing was
    // loaded from that backup.
    if (c.backup && c.furniture > 0) {
      EXPECT_TRUE(eng::Log::HasLine(c.main ? "Loaded the backup '" + SavePath() + ".bak' in place of the unreadable '" +
                                                 SavePath() + "'."
                                           : "Loaded the backup '" + SavePath() + ".bak': there is no '" + SavePath() +
                                                 "'."));
    }
    engine->Pause();
    engine->Resume();
    engine->Quit();
    // The first copy has the bare suffix and later ones are numbered: the row with an older
    // failure expects "first failure" still in .corrupt and the new broken text in .corrupt.1.
    for (size_t i = 0; i < c.corrupt.size(); ++i) {
      std::string name = SavePath() + ".corrupt" + (i ? "." + std::to_string(i) : "");
      EXPECT_EQ(eng::Files::ReadText(name), c.corrupt[i]) << name;
    }
    // The next name in the series must be free: .corrupt when no copy is expected, .corrupt.2
    // after two. An extra copy from the pause or the quit would be noticed here.
    EXPECT_FALSE(eng::Files::Exists(SavePath() + ".corrupt" + (c.corrupt.empty() ? "" : "." + std::to_string(c.corrupt.size()))));
    if (!c.saved) {
      // Pause and quit leave the folder as the load left it, and say why once.
      EXPECT_EQ(eng::Files::ReadText(SavePath()), c.corrupt.empty() ? c.main : std::nullopt);
      // Comparing optionals covers both outcomes: without a value the file must be absent, and
      // with one the broken backup must be there unchanged.
      EXPECT_EQ(eng::Files::ReadText(SavePath() + ".bak.corrupt"), c.backupAside);
      EXPECT_FALSE(eng::Files::Exists(SavePath() + ".bak")) << "no backup was there, or the broken one is kept aside";
      // Either of two wordings counts, since the reason differs between rows. A match adds 1, so
      // the sum over both texts has to be exactly one even though pause and quit both came by.
      int said = 0;
      for (const auto& l : eng::Log::Captured())
        said += l.text == notSaved || l.text == "The saved world was not loaded: this session's world is not saved.";
      EXPECT_EQ(said, 1);
      continue;
    }
    eng::Json save = ReadSave();
    EXPECT_EQ(save["furnitures"].size(), c.furniture);
    // One piece means a world read from these files, which hold no machines. The rebuilt shop has
    // four pieces and brings its own machines, so it is left out.
    if (c.furniture == 1) {
      EXPECT_TRUE(save["cookAndServe"].is_array() && save["cookAndServe"].empty()) << "no machines: an empty array";
    }
    // Rows with a planted backup are left out, because a .bak file found there would not show that
    // this session made it.
    if (c.main && c.furniture == 1 && !c.backup) {
      EXPECT_TRUE(eng::Files::Exists(SavePath() + ".bak")) << "the good file became the backup";
    }
  }
}

}  // namespace
