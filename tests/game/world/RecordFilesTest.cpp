/*
 * Turns a world record and a progress record into text and compares that text byte for byte with
 * two stored fixture files, then reads the fixtures back. The world passes through both of its
 * writers, Dump and the ToJson tree, and returns through FromJson; progress uses the tree writer
 * and OverwriteFromJson. Writing again after reading reveals a key that the reader misses, because
 * the second text would then differ from the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Files.h"
#include "engine/Json.h"
#include "game/world/GameData.h"
#include "game/world/SaveData.h"

namespace {

// The stored copy of a file as the game writes it; the writers must keep it
// byte for byte (key order, number forms, indentation).
std::string Fixture(const std::string& name) {
  // Fixtures are looked up beside this source file through __FILE__, so the source tree has to be
  // present when the tests run.
  auto path = std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
  auto text = eng::Files::ReadText(path.string());
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value; the comparison in the caller then fails against an empty text.
  EXPECT_TRUE(text) << "missing fixture " << path;
  return text.value_or("");
}

game::GameData SmallWorld() {
  game::GameData data;
  game::StorageObjectData box;
  box.boxId = 3;
  box.boxTypeName = "FoodBox";
  // Negative zero, a tiny exponent and the quoted name below are values that two writers could
  // easily spell differently.
  box.position = {0.6f, -0.0f, 1e-8f};
  box.rotation = {0.0f, 0.7071068f, 0.0f, 0.7071068f};
  box.itemProperties->AssignItemPropertyValues("Food", "Hot \"Dog\"", "Grill", 0.1f, 3, 2);
  box.isCooked = true;
  data.boxes.push_back(box);
  data.furnitures.push_back({{4.5f, 0.0f, 0.6f}, {0.0f, 0.0f, 0.0f, 1.0f}, "Dustbin"});
  game::CookAndServeData rack;
  rack.machineTypeName = "Rack";
  rack.position = {-3.0f, 0.0f, 3.4f};
  rack.machineId = 1;
  game::ItemProperties fries;
  fries.AssignItemPropertyValues("Food", "Fries", "Fryer", 1.5f, 5, 0);
  // The empty record in front shows that an unfilled slot is written too, so the fries stay at
  // index 1.
  rack.itemProperties = {game::ItemProperties(), fries};
  data.cookAndServe.push_back(rack);
  game::CookAndServeData grill;
  grill.machineTypeName = "Grill";
  grill.machineId = 2;
  grill.isCooked = true;
  data.cookAndServe.push_back(grill);
  return data;
}

TEST(RecordFilesTest, TheWorldFileKeepsItsStoredForm) {
  const std::string stored = Fixture("savefile.json");
  game::GameData world = SmallWorld();
  EXPECT_EQ(world.Dump(), stored) << "the streaming writer";
  EXPECT_EQ(eng::DumpJson(world.ToJson()), stored) << "the tree writer";
  auto back = game::GameData::FromJson(*eng::ParseJson(stored));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Dump(), stored) << "every key reads back into its field";
}

TEST(RecordFilesTest, TheProgressFileKeepsItsStoredForm) {
  const std::string stored = Fixture("SavedGame.json");
  game::SaveData progress;
  progress.CurrentLevel = 3;
  progress.CurrentCustomers = 2;
  progress.CheckedOutCustomers = 4;
  progress.TotalCustomers = 6;
  progress.HashOfSaveData = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
  EXPECT_EQ(eng::DumpJson(progress.ToJson()), stored);
  game::SaveData back;
  back.OverwriteFromJson(*eng::ParseJson(stored));
  EXPECT_EQ(eng::DumpJson(back.ToJson()), stored);
}

}  // namespace
