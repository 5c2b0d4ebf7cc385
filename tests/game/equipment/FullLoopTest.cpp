// The shop's food loop on the real main scene, played as a player plays it
// (aim, tap, press the HUD's buttons, walk): the starting box of fries into
// the fryer one by one, cooking, collecting into a box in the hand, and onto
// a rack shelf, where the shelf's price tag shows the price; once through the
// test driver and once as a script for the headless runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <memory>
#include <string>

#include "Runner.h"
#include "Script.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "game/core/ItemCatalogueTable.h"
#include "game/core/ItemManage.h"
#include "game/core/ItemProperties.h"
#include "game/core/ItemWrapper.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/equipment/ItemsHolder.h"
#include "game/player/BoxInteractionHandler.h"
#include "game/pricing/RateListHandler.h"
#include "game/scene/ShopBuilder.h"
#include "game/world/ObjectsSpawnManager.h"
#include "support/PlayerDriver.h"

namespace {

using game::CookingState;
using game::EquipmentHandler;

class ShopFloorTest : public testing_support::PlayerWorldTest {
 protected:
  game::ObjectsSpawnManager& world() { return *gm().ObjectsSpawnManager(); }
  EquipmentHandler& Equipment(const std::string& name) { return *Find(name)->GetComponent<EquipmentHandler>(); }
  game::BoxInteractionHandler& Carried() { return *player().HoldItem()->BoxDataHandler(); }
  std::vector<game::ItemManage*> Items(EquipmentHandler& equipment, int32_t slot) {
    std::vector<game::ItemManage*> out;
    for (const auto& ref : equipment.StorageDataList()[static_cast<size_t>(slot)].allStorageObjectsList)
      out.push_back(ref.get());
    return out;
  }
  // Stands 1.9 m in front of a machine or rack (their fronts face -z).
  void StandBefore(const std::string& piece) {
    glm::vec3 p = Find(piece)->transform().position();
    MoveTo(p.x, p.z - 1.9f);
    Step();
  }
  void LookAway() { LookAtPoint(camera().position() + glm::vec3(0.0f, 3.0f, 0.0f)); }
  // A box of that raw food put down in the hall before the player, taken
  // into the hand and opened.
  void PickOpenBox(const std::string& food, const std::string& storage, int units) {
    MoveTo(0.0f, -3.0f);
    auto row = std::make_shared<game::ItemProperties>();
    row->AssignItemPropertyValues("Food", food, storage, 2.0f, units, 0);
    eng::GameObject* box = world().SpawnBox(body().transform().position() + glm::vec3(0.0f, 0.0f, 1.5f),
                                            glm::quat(1, 0, 0, 0), row, false);
    ASSERT_NE(box, nullptr);
    std::string name = box->name();
    Step(30);  // it appears, and a tap just before is past its guard
    LookAt(name);
    Tap();
    Step(40);
    ASSERT_EQ(dump()["holding"], name);
    ASSERT_TRUE(Press("openButton"));
  }
  // The carried box's food into a machine, `n` presses of the place button.
  void PutInto(const std::string& machine, const std::string& part, int n) {
    StandBefore(machine);
    LookAway();
    LookAt(machine + "/" + part);
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(Press("placeButton")) << "press " << i;
      Step(40);
    }
  }
  void ThrowAway() {
    ASSERT_TRUE(Press("throwButton"));
    Step(90);
  }
  void TapMachine(const std::string& machine) {
    LookAway();
    LookAt(machine);
    Tap();
  }
};

TEST_F(ShopFloorTest, StartingFriesGoThroughTheFryerOntoAShelf) {
  StartPastTutorial();
  PickStartingBox();
  ASSERT_TRUE(Press("openButton"));
  EquipmentHandler& fryer = Equipment("Fryer#0");
  game::BoxInteractionHandler& start = Carried();
  ASSERT_EQ(start.GetCurrentStorageCount(0), 8);
  PutInto("Fryer#0", "Basket", 8);
  ASSERT_EQ(fryer.GetCurrentStorageCount(0), 8);
  EXPECT_TRUE(start.IsStorageEmpty(0));
  for (game::ItemManage* item : Items(fryer, 0)) {
    ASSERT_NE(item->CurrentPlacePositionData(), nullptr);
    EXPECT_LT(glm::length(item->transform().position() - item->CurrentPlacePositionData()->currentPoint().position()),
              1e-4f)
        << "every item landed on its point";
    EXPECT_TRUE(item->frozenItem->activeSelf());
  }
  EXPECT_EQ(world().cookAndServeDataList[0].currentCookAndServeData.itemProperties[0].noOfItems, 8);
  ThrowAway();

  // Empty hands at the fryer: a tap starts it; it cooks for its own time.
  TapMachine("Fryer#0");
  ASSERT_EQ(fryer.CookingState(), CookingState::StartCooking);
  EXPECT_EQ(fryer.timerText->text, "00:08");
  Tap();  // tapping again while it cooks changes nothing
  EXPECT_EQ(fryer.CookingState(), CookingState::StartCooking);
  Step(120 * 7);
  EXPECT_EQ(fryer.CookingState(), CookingState::StartCooking);
  EXPECT_EQ(Played("CheckoutAlert"), 0);
  Step(120 * 1 + 30);
  ASSERT_EQ(fryer.CookingState(), CookingState::Cooked);
  EXPECT_EQ(fryer.timerText->text, "00:00");
  EXPECT_EQ(Played("CheckoutAlert"), 1);
  for (game::ItemManage* item : Items(fryer, 0)) EXPECT_TRUE(item->cookedItem->activeSelf());
  EXPECT_TRUE(world().cookAndServeDataList[0].currentCookAndServeData.isCooked);

  // A second tap hands the cooked food over into a new open box in the hand.
  TapMachine("Fryer#0");
  Step(40);
  ASSERT_EQ(dump()["holding"], "FoodBox#1");
  game::BoxInteractionHandler& cooked = Carried();
  EXPECT_TRUE(cooked.IsCooked());
  EXPECT_EQ(cooked.GetCurrentStorageCount(0), 8);
  EXPECT_EQ(fryer.GetCurrentStorageCount(0), 0);
  EXPECT_EQ(fryer.CookingState(), CookingState::None);
  EXPECT_FALSE(world().cookAndServeDataList[0].currentCookAndServeData.isCooked);
  const auto& fryerPoints = fryer.StorageDataList()[0].GetCurrentPointList("Fries")->AllPointDataData();
  EXPECT_EQ(fryer.GetCurrentPointData(0, "Fries"), fryerPoints[0].get()) << "the next load starts at the first point";
  EXPECT_EQ(fryerPoints[1]->isConsume, false) << "collecting freed every point";

  // Carried to the rack and shelved; the shelf's tag shows the price.
  EquipmentHandler& rack = Equipment("Rack#0");
  PutInto("Rack#0", "shelf1", 8);
  ASSERT_EQ(rack.GetCurrentStorageCount(1), 8);
  EXPECT_TRUE(cooked.IsStorageEmpty(0));
  EXPECT_FALSE(ButtonShown("placeButton")) << "the last item took the button with it";
  game::RateListHandler& tag = *rack.rateListHandlers.at(1);
  EXPECT_TRUE(tag.IsRateListActive());
  EXPECT_EQ(tag.ItemProperties()->itemName, "Fries");
  EXPECT_EQ(tag.currentTagPrice->text, "$1.71") << "1.1425 x the unit price of 1.5";
  EXPECT_FALSE(rack.rateListHandlers.at(0)->IsRateListActive());
  for (game::ItemManage* item : Items(rack, 1)) {
    EXPECT_TRUE(item->IsCooked());
    EXPECT_FLOAT_EQ(item->ItemPrice(), 1.5f * 1.1425f);
  }
  EXPECT_EQ(rack.TotalHavingItems(), 8);
  EXPECT_EQ(world().cookAndServeDataList[1].currentCookAndServeData.itemProperties[1].noOfItems, 8);
}

TEST_F(ShopFloorTest, ACookingFryerTakesNoMoreRawFoodWhileAGrillStillOffersPlacing) {
  StartPastTutorial();
  EquipmentHandler& fryer = Equipment("Fryer#0");
  const game::MachineType* grillKind = world().GetMachineType("Grill");
  ASSERT_NE(grillKind, nullptr);
  std::vector<std::shared_ptr<game::ItemProperties>> rows{std::make_shared<game::ItemProperties>()};
  glm::vec3 beside = fryer.transform().position() + glm::vec3(-1.4f, 0.0f, 0.0f);
  ASSERT_NE(world().SpawnCookAndServeMachine(beside, fryer.transform().rotation(), *grillKind, 2, rows, false, false),
            nullptr);
  Step();

  PickStartingBox();
  ASSERT_TRUE(Press("openButton"));
  PutInto("Fryer#0", "Basket", 2);
  ThrowAway();
  TapMachine("Fryer#0");
  ASSERT_EQ(fryer.CookingState(), CookingState::StartCooking);
  PickOpenBox("Fries", "Fryer", 8);
  StandBefore("Fryer#0");
  LookAway();
  LookAt("Fryer#0/Basket");
  EXPECT_FALSE(ButtonShown("placeButton")) << "a cooking fryer refuses more raw food";
  EXPECT_EQ(fryer.GetCurrentStorageCount(0), 2);
  ThrowAway();

  EquipmentHandler& grill = Equipment("Grill#0");
  PickOpenBox("Burger", "Grill", 6);
  PutInto("Grill#0", "Plate", 2);
  ThrowAway();
  TapMachine("Grill#0");
  ASSERT_EQ(grill.CookingState(), CookingState::StartCooking);
  PickOpenBox("Burger", "Grill", 6);
  StandBefore("Grill#0");
  LookAway();
  LookAt("Grill#0/Plate");
  EXPECT_TRUE(ButtonShown("placeButton")) << "a cooking grill still offers placing";
  ASSERT_TRUE(Press("placeButton"));
  EXPECT_EQ(grill.GetCurrentStorageCount(0), 3);
}

TEST_F(ShopFloorTest, AFryerCarriedOutOfTheKitchenTurnsRedAndLosesItsPlaceButton) {
  StartPastTutorial();
  eng::GameObject* fryer = Find("Fryer#0");
  auto* zone = fryer->GetComponent<game::ItemsHolder>();
  ASSERT_NE(zone, nullptr);
  StandBefore("Fryer#0");
  LookAt("Fryer#0");
  glm::vec3 home = fryer->transform().position();
  HoldFor(6.1f);  // an empty machine can be moved
  ASSERT_EQ(dump()["following"], "Fryer#0");
  // Kept in front of its spot, clear of the wall behind it.
  LookAtPoint({home.x, 0.0f, home.z - 0.3f});
  Step(120);
  EXPECT_TRUE(zone->greenTransparentObject->activeSelf());
  EXPECT_TRUE(ButtonShown("placeFurnitureButton"));

  // Out of the kitchen's side, onto floor that belongs to no area.
  LookAtPoint({0.0f, 0.0f, home.z - 0.3f});
  Step(240);
  ASSERT_LT(fryer->transform().position().x, 0.5f);
  EXPECT_TRUE(zone->IsInvalidSpot());
  EXPECT_TRUE(zone->redTransparentObject->activeSelf());
  EXPECT_FALSE(zone->greenTransparentObject->activeSelf());
  EXPECT_FALSE(ButtonShown("placeFurnitureButton")) << "no placing outside the kitchen";
  EXPECT_FALSE(Press("placeFurnitureButton"));
  glm::vec3 lastGreen = zone->GetCurrentPosition();
  // The world save would keep it where it last touched the kitchen (which
  // ends at x 1.1; the fryer is 0.9 wide).
  EXPECT_GT(lastGreen.x, 0.6f);
  EXPECT_GT(lastGreen.x, fryer->transform().position().x + 0.1f);

  // Back into the kitchen: green, and it may be placed.
  LookAtPoint({home.x - 0.5f, 0.0f, home.z - 0.3f});
  Step(240);
  EXPECT_FALSE(zone->IsInvalidSpot());
  EXPECT_TRUE(zone->greenTransparentObject->activeSelf());
  ASSERT_TRUE(Press("placeFurnitureButton"));
  EXPECT_TRUE(dump()["following"].is_null());
  EXPECT_TRUE(zone->defaultObject->activeSelf());
  EXPECT_TRUE(zone->itemParentObject->activeSelf());
  Step(30);
  EXPECT_TRUE(zone->defaultObject->activeSelf()) << "placed, the kitchen no longer changes its look";
}

TEST_F(ShopFloorTest, AGrillUnpackedInTheHallCannotBePutDownUntilItStandsInTheKitchen) {
  StartPastTutorial();
  MoveTo(0.0f, -3.0f);
  auto row = std::make_shared<game::ItemProperties>();
  row->AssignItemPropertyValues("Equipment", "Grill", "Kitchen", 220.0f, 1, 0);
  eng::GameObject* box = world().SpawnBox(body().transform().position() + glm::vec3(0.0f, 0.0f, 1.5f),
                                          glm::quat(1, 0, 0, 0), row, false);
  ASSERT_NE(box, nullptr);
  std::string name = box->name();
  Step(30);
  LookAt(name);
  Tap();
  Step(40);
  ASSERT_EQ(dump()["holding"], name);
  ASSERT_TRUE(Press("openButton"));
  ASSERT_EQ(dump()["following"], "Grill#0");
  auto* zone = Find("Grill#0")->GetComponent<game::ItemsHolder>();
  EXPECT_TRUE(zone->IsInvalidSpot()) << "from the first frame: the hall is no kitchen";
  EXPECT_FALSE(ButtonShown("placeFurnitureButton"));
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    ASSERT_TRUE(zone->IsInvalidSpot()) << "frame " << frame;
    ASSERT_FALSE(ButtonShown("placeFurnitureButton")) << "frame " << frame;
  }
  EXPECT_TRUE(zone->redTransparentObject->activeSelf());
  EXPECT_FALSE(Press("placeFurnitureButton"));
  EXPECT_EQ(dump()["following"], "Grill#0");

  // Carried into the kitchen it turns green and can be put down there.
  MoveTo(2.0f, -0.5f);
  LookAtPoint({2.0f, 0.0f, 1.8f});
  Step(240);
  EXPECT_FALSE(zone->IsInvalidSpot());
  EXPECT_TRUE(zone->greenTransparentObject->activeSelf());
  ASSERT_TRUE(Press("placeFurnitureButton"));
  glm::vec3 placed = Find("Grill#0")->transform().position();
  EXPECT_GT(placed.x, 1.1f);
  EXPECT_GT(placed.z, 1.0f);
}

TEST_F(ShopFloorTest, ARackPushedIntoAWallIsSavedAtItsLastGreenSpot) {
  StartPastTutorial();
  eng::GameObject* rack = Find("Rack#0");
  auto* zone = rack->GetComponent<game::ItemsHolder>();
  MoveTo(-3.0f, 1.2f);
  LookAt("Rack#0/shelf2");
  HoldFor(6.1f);
  ASSERT_EQ(dump()["following"], "Rack#0");
  Step(10);
  ASSERT_FALSE(zone->IsInvalidSpot());

  // Aimed at the wall behind it: the rack is pushed into the wall and turns red.
  LookAtPoint({-3.0f, 0.5f, 4.0f});
  float lastGreenZ = rack->transform().position().z;
  for (int frame = 0; frame < 360 && !zone->IsInvalidSpot(); ++frame) {
    lastGreenZ = rack->transform().position().z;
    Step();
  }
  ASSERT_TRUE(zone->IsInvalidSpot());
  Step(240);
  float pushedZ = rack->transform().position().z;
  EXPECT_TRUE(zone->IsInvalidSpot()) << "still in the wall at z " << pushedZ;
  EXPECT_GT(pushedZ, lastGreenZ + 0.05f) << "it went on into the wall";
  EXPECT_LE(zone->GetCurrentPosition().z, lastGreenZ + 1e-4f) << "the last green spot, not one in the wall";

  // Saved while red: it comes back at the last green spot.
  Restart();
  Step(15);
  rack = Find("Rack#0");
  ASSERT_NE(rack, nullptr);
  EXPECT_LE(rack->transform().position().z, lastGreenZ + 1e-4f) << "not in the wall";
}

// Every food of the catalogue has a way from its box onto a shelf: food kept
// on a rack or in a fridge arrives ready and goes straight onto one; food for
// a cooking machine goes into it raw and, once cooked, onto a shelf.
std::vector<game::ItemProperties> CatalogueFoodRows() {
  std::vector<game::ItemProperties> foods;
  auto parsed = eng::ParseJson(eng::Resources::LoadText(game::ShopBuilder::CatalogueResource).value_or(""));
  auto wrapper = parsed ? game::ItemWrapper::FromJson(*parsed) : std::nullopt;
  if (wrapper)
    for (const game::ItemProperties& row : wrapper->items)
      if (row.itemType == "Food") foods.push_back(row);
  return foods;
}
std::vector<std::string> CatalogueFoods() {
  std::vector<std::string> names;
  for (const game::ItemProperties& row : CatalogueFoodRows()) names.push_back(row.itemName);
  return names;
}

class CatalogueFoodTest : public ShopFloorTest, public testing::WithParamInterface<std::string> {
 protected:
  // The piece of that kind, made beside the starting fryer or rack unless there is one.
  std::string PieceOf(const std::string& kind) {
    std::string name = kind + "#0";
    if (Find(name)) return name;
    bool kitchen = kind == "Fryer" || kind == "Grill" || kind == "Oven";
    eng::GameObject* home = Find(kitchen ? "Fryer#0" : "Rack#0");
    const game::MachineType* type = world().GetMachineType(kind);
    EXPECT_NE(type, nullptr) << kind;
    if (!home || !type) return name;
    std::vector<std::shared_ptr<game::ItemProperties>> rows;
    for (int32_t i = 0; i < type->numberOfStorages; ++i) rows.push_back(std::make_shared<game::ItemProperties>());
    glm::vec3 beside = home->transform().position() + glm::vec3(kitchen ? -1.4f : 1.4f, 0.0f, 0.0f);
    world().SpawnCookAndServeMachine(beside, home->transform().rotation(), *type,
                                     static_cast<int32_t>(world().cookAndServeDataList.size()), rows, false, false);
    Step();
    return name;
  }
  static std::string SlotOf(const std::string& kind) {
    if (kind == "Fryer") return "Basket";
    if (kind == "Grill") return "Plate";
    if (kind == "Oven") return "Tray";
    return "shelf1";
  }
  // One unit from the carried box onto the first shelf of that kind.
  void Shelve(const std::string& kind, const std::string& food) {
    std::string shelf = PieceOf(kind);
    EquipmentHandler& equipment = Equipment(shelf);
    PutInto(shelf, SlotOf(kind), 1);
    ASSERT_EQ(equipment.GetCurrentStorageCount(1), 1) << "on " << shelf;
    EXPECT_TRUE(Items(equipment, 1).front()->IsCooked());
    EXPECT_EQ(equipment.equipmentDetail.GetCurrentItemProperties(1)->itemName, food);
  }
};

TEST_P(CatalogueFoodTest, GoesFromItsBoxOntoAShelf) {
  game::ItemProperties food;
  for (const game::ItemProperties& row : CatalogueFoodRows())
    if (row.itemName == GetParam()) food = row;
  const std::string& kind = food.storageType;
  StartPastTutorial();
  std::string piece = PieceOf(kind);
  PickOpenBox(food.itemName, kind, 2);
  bool cooks = kind == "Fryer" || kind == "Grill" || kind == "Oven";
  if (!cooks) {
    EXPECT_TRUE(Carried().IsCooked()) << "shelf food arrives ready";
    Shelve(kind, food.itemName);
    return;
  }
  EXPECT_FALSE(Carried().IsCooked());
  EquipmentHandler& machine = Equipment(piece);
  PutInto(piece, SlotOf(kind), 1);
  ASSERT_EQ(machine.GetCurrentStorageCount(0), 1);
  ThrowAway();
  TapMachine(piece);
  ASSERT_EQ(machine.CookingState(), CookingState::StartCooking);
  for (int i = 0; i < 120 * 20 && machine.CookingState() != CookingState::Cooked; ++i) Step();
  ASSERT_EQ(machine.CookingState(), CookingState::Cooked);
  TapMachine(piece);
  Step(40);
  ASSERT_TRUE(player().HoldItem());
  ASSERT_TRUE(Carried().IsCooked());
  std::string shelfKind = game::ItemCatalogueTable::CanHold("Rack", food.itemName) ? "Rack" : "Fridge";
  Shelve(shelfKind, food.itemName);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueFoodTest, testing::ValuesIn(CatalogueFoods()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char c : info.param)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

TEST(CatalogueFoodListTest, TheCatalogueHasFoodsToPlay) { EXPECT_GE(CatalogueFoods().size(), 14u); }

// The same loop as a runner script, the way the headless runner plays it.
TEST(FullLoopScriptTest, TheRunnerPlaysTheLoopFromAScript) {
  testing_support::TempDir dir;
  auto audio = std::make_shared<eng::RecordingAudioBackend>();
  eng::Audio::SetBackend(audio);
  std::string place = "press placeButton\nwait 0.35\n";
  std::string eight;
  for (int i = 0; i < 8; ++i) eight += place;
  std::string dumpPath = dir.path + "/dump.json";
  std::string text = "wait 0.2\nlook-at FoodBox#0\ntap\nwait 0.4\npress openButton\n"
                     "move-to 3 1.4\nlook-at Fryer#0/Basket\nwait 0.1\n" + eight +
                     "press throwButton\nwait 0.8\nlook-at Fryer#0\ntap\nwait 8.5\n"
                     "look-at Rack#0\nwait 0.1\nlook-at Fryer#0\nwait 0.1\ntap\nwait 0.4\n"
                     "move-to -3 1.5\nlook-at Rack#0/shelf1\nwait 0.1\n" + eight +
                     "dump " + dumpPath + "\nquit\n";
  ScriptError error;
  auto script = ParseScript(text, error);
  ASSERT_TRUE(script) << error.text << ": " << error.reason;
  RunnerOptions o;
  o.dataDir = dir.path + "/data";
  o.consoleLog = false;
  o.settings.push_back({"CurrentTutorialIndex", int32_t{19}});
  o.settings.push_back({"IsTutorialCompleted", int32_t{1}});
  Runner runner(o);
  runner.Start();
  testing::internal::CaptureStdout();
  runner.Run(&*script);
  std::string out = testing::internal::GetCapturedStdout();
  eng::Audio::SetBackend(nullptr);
  EXPECT_EQ(out.find("nothing pressed"), std::string::npos) << out;

  auto dump = eng::ParseJson(eng::Files::ReadText(dumpPath).value_or(""));
  ASSERT_TRUE(dump);
  const eng::Json& machines = (*dump)["world"]["machines"];
  ASSERT_EQ(machines.size(), 2u);
  EXPECT_EQ(machines[0]["name"], "Fryer#0");
  EXPECT_EQ(machines[0]["slots"][0]["noOfItems"], 0) << "emptied into the box";
  EXPECT_EQ(machines[1]["name"], "Rack#0");
  EXPECT_EQ(machines[1]["slots"][1]["itemName"], "Fries");
  EXPECT_EQ(machines[1]["slots"][1]["noOfItems"], 8) << "all eight on the shelf";
  EXPECT_EQ((*dump)["player"]["holding"], "FoodBox#1");
  std::vector<std::string> played = audio->played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "CheckoutAlert"), 1);
  EXPECT_EQ(std::count(played.begin(), played.end(), "ItemPlacement"), 16);
}

// Runs a script on a fresh game past the tutorial; the runner's printout and
// the state dump the script's last line wrote to `dump.json`.
struct ScriptRun {
  std::string out;
  eng::Json dump;
};
ScriptRun RunGameScript(const testing_support::TempDir& dir, const std::string& text) {
  ScriptError error;
  auto script = ParseScript(text + "dump " + dir.path + "/dump.json\nquit\n", error);
  EXPECT_TRUE(script) << error.text << ": " << error.reason;
  if (!script) return {};
  RunnerOptions o;
  o.dataDir = dir.path + "/data";
  o.consoleLog = false;
  o.settings.push_back({"CurrentTutorialIndex", int32_t{19}});
  o.settings.push_back({"IsTutorialCompleted", int32_t{1}});
  ScriptRun run;
  {
    Runner runner(o);
    runner.Start();
    testing::internal::CaptureStdout();
    runner.Run(&*script);
    run.out = testing::internal::GetCapturedStdout();
  }
  auto dump = eng::ParseJson(eng::Files::ReadText(dir.path + "/dump.json").value_or(""));
  EXPECT_TRUE(dump);
  if (dump) run.dump = *dump;
  return run;
}

// The starting fries into the fryer and cooked, the empty box thrown away.
std::string CookStartingFries() {
  std::string text = "wait 0.2\nlook-at FoodBox#0\ntap\nwait 0.4\npress openButton\n"
                     "move-to 3 1.4\nlook-at Fryer#0/Basket\nwait 0.1\n";
  for (int i = 0; i < 8; ++i) text += "press placeButton\nwait 0.35\n";
  return text + "press throwButton\nwait 0.8\nlook-at Fryer#0\ntap\nwait 8.5\n";
}

TEST(FullLoopScriptTest, ACookedFryerOffersNothingWhileARackFollowsTheAim) {
  testing_support::TempDir dir;
  ScriptRun run = RunGameScript(dir, CookStartingFries() +
                                         "move-to -3 1.2\nlook-at Rack#0/shelf2\nframes 1\nhold 6.1\n"
                                         "move-to 2 0\nlook-at Fryer#0\nwait 0.1\ntap\nwait 0.4\n");
  EXPECT_EQ(run.out.find("nothing pressed"), std::string::npos) << run.out;
  const eng::Json& player = run.dump["player"];
  EXPECT_EQ(player["following"], "Rack#0");
  EXPECT_EQ(player["state"], "NotHavingItem");
  EXPECT_TRUE(player["holding"].is_null());
  for (const char* name : {"throwButton", "openButton", "closeButton", "placeButton"})
    EXPECT_EQ(std::count(player["buttons"].begin(), player["buttons"].end(), name), 0) << name;
  EXPECT_NE(player["hint"], "The food is ready. Tap to collect it.");
  const eng::Json& fryer = run.dump["world"]["machines"][0];
  EXPECT_EQ(fryer["isCooked"], true) << "the food stays in the fryer";
  EXPECT_EQ(fryer["slots"][0]["noOfItems"], 8);
  EXPECT_EQ(run.dump["world"]["boxes"].size(), 1u) << "only the thrown starting box";
}

}  // namespace
