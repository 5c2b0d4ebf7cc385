// The checkout line's save file on the real main scene: restoring it at
// start, writing it at pause, focus loss and quit, and the files it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "tests/game/customers/CustomerWorld.h"

namespace {

using game::Customer;
using game::CustomerManager;
using game::CustomerState;

// Puts a save file on disk, starts the game on it and compares the restored line with what was
// written, then goes the other way and reads back what the game writes. The file and the first-run
// flag must be in place before the start, because that is when the line is restored or the file
// deleted. Tests that write a file by hand build it from Record and Item, while the restart test
// uses a line that a customer really walked into. The last test needs no scene and checks only the
// JSON form of the queue state.
class QueueSaveTest : public testing_support::CustomerWorldTest {
 protected:
  std::string SavePath() const { return dir.path + "/" + CustomerManager::SaveFileName; }
  // Call it before the game starts. With firstRunDone the flag is stored and flushed too, so the
  // start treats the file as a real save; without it the file looks like a leftover from before
  // the first run.
  void WriteSave(const std::string& text, bool firstRunDone = true) {
    std::ofstream(SavePath()) << text;
    if (firstRunDone) {
      engine->settings().SetInt(CustomerManager::FirstTimeKey, 1);
      engine->settings().Flush();
    }
  }
  // A missing file and one that does not parse both come back as an empty Json, so a test that
  // needs to tell them apart has to check the path itself.
  eng::Json ReadSave() {
    auto text = eng::Files::ReadText(SavePath());
    return text ? eng::ParseJson(*text).value_or(eng::Json()) : eng::Json();
  }
  // The text is joined without escaping, so names must hold no quotes or backslashes; items is a
  // comma-separated list of Item results and may be empty.
  static std::string Record(const std::string& name, const std::string& items) {
    return R"({"customerName": ")" + name + R"(", "listOfItemsCustomerHave": [)" + items + "]}";
  }
  // std::to_string writes six decimals, so 2.5f becomes 2.500000 in the file.
  static std::string Item(const std::string& name, float price) {
    return R"({"itemName": ")" + name + R"(", "itemPrice": )" + std::to_string(price) + "}";
  }
  // A copy of the pointers in line order; it does not follow later changes to the queue, so take
  // it again after a restart.
  std::vector<Customer*> Line() {
    std::vector<Customer*> out;
    for (const auto& ref : line().customers) out.push_back(ref.get());
    return out;
  }
};

TEST_F(QueueSaveTest, ThreeSavedCustomersStandOnTheFirstThreeCounterPointsAndTheFirstPutsItsItemsDown) {
  // Four records go in. The second names no template, so the third and fourth move up to places 1
  // and 2, and the fourth also carries one unknown food beside a valid one.
  WriteSave(R"({"customerInQueue": [)" + Record("Female2", Item("Fries", 2.5f) + "," + Item("Burger", 4.0f)) + "," +
            Record("Nobody", Item("Fries", 1.0f)) + "," + Record("MaleCustomer3", Item("Fries", 2.5f)) + "," +
            Record("Female4", Item("NoSuchFood", 9.0f) + "," + Item("Fries", 3.0f)) + "]}");
  StartShop();
  std::vector<Customer*> queued = Line();
  ASSERT_EQ(queued.size(), 3u) << "the record naming no template is dropped";
  EXPECT_EQ(queued[0]->CustomerName(), "Female2");
  EXPECT_EQ(queued[1]->CustomerName(), "MaleCustomer3");
  EXPECT_EQ(queued[2]->CustomerName(), "Female4");
  ASSERT_EQ(customers().customerData.size(), 3u);
  EXPECT_EQ(customers().customerData[1].customerName, "MaleCustomer3");
  const auto& points = customers().cashCounterPoints->path;
  // The places are checked before any further frame runs, so the customers must already stand on
  // their points when the start is over, not walk there.
  for (size_t i = 0; i < queued.size(); ++i) {
    EXPECT_EQ(queued[i]->TargetIndex(), static_cast<int>(i));
    EXPECT_EQ(queued[i]->currentState, CustomerState::None);
    EXPECT_NEAR(glm::distance(queued[i]->transform().position(), points[i]), 0.0f, 1e-3f) << "place " << i;
  }
  ASSERT_EQ(queued[2]->allItemsCustomerHave.size(), 1u) << "an item naming no food is not rebuilt";
  EXPECT_FLOAT_EQ(queued[2]->allItemsCustomerHave[0]->ItemPrice(), 3.0f);
  EXPECT_TRUE(queued[1]->shoppingBasket->activeSelf()) << "those behind still carry their basket";

  // Female2 has two items, Fries at 2.5 and Burger at 4.0, and they must arrive in the saved
  // order. The extra second below gives the two behind time to add theirs, which would raise the
  // count above 2.
  ASSERT_TRUE(RunUntil([&] { return counter().allItems.size() == 2; }, 1.0f));
  EXPECT_EQ(counter().allItems[0]->ItemName(), "Fries");
  EXPECT_FLOAT_EQ(counter().allItems[0]->ItemPrice(), 2.5f);
  EXPECT_EQ(counter().allItems[1]->ItemName(), "Burger");
  EXPECT_TRUE(counter().allItems[1]->IsCooked());
  Run(1.0f);
  EXPECT_EQ(counter().allItems.size(), 2u) << "only the front customer puts its items down";
  for (Customer* c : queued) EXPECT_EQ(c->currentState, CustomerState::None);
}

TEST_F(QueueSaveTest, TheLineIsWrittenAtPauseAndFocusLossAndARestoredCustomerStandsInItOnce) {
  StartShop();
  Stock(Rack(), 6);
  Customer& c = Spawn(0);
  // Being first in line is not enough: the state must be back to None as well, so that the
  // customer has finished its walk and its items are final when their names are copied.
  ASSERT_TRUE(RunUntil([&] { return line().IndexOf(&c) == 0 && c.currentState == CustomerState::None; }, 60.0f));
  std::vector<std::string> items;
  for (const auto& item : c.allItemsCustomerHave) items.push_back(item->ItemName());

  engine->Pause();
  eng::Json saved = ReadSave();
  ASSERT_EQ(saved["customerInQueue"].size(), 1u);
  EXPECT_EQ(saved["customerInQueue"][0]["customerName"], c.CustomerName());
  EXPECT_EQ(saved["customerInQueue"][0]["listOfItemsCustomerHave"].size(), items.size());
  engine->Resume();
  // With the pause's file removed, whatever is read next can only have been written by the loss of
  // focus.
  std::filesystem::remove(SavePath());
  engine->FocusLost();
  EXPECT_EQ(ReadSave()["customerInQueue"].size(), 1u);
  engine->FocusGained();

  std::string name = c.CustomerName();
  Restart();
  // Restart does not go through StartShop, so the spawner has to be stopped again; the restored
  // customer is in the line and is therefore left standing.
  StopSpawner();
  std::vector<Customer*> queued = Line();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0]->CustomerName(), name);
  ASSERT_EQ(queued[0]->allItemsCustomerHave.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(queued[0]->allItemsCustomerHave[i]->ItemName(), items[i]);
  // Counts the active customers that bear the restored one's object name; 2 would mean it was
  // listed both as restored and as spawned.
  int named = 0;
  eng::Json state = customersDump();
  for (const auto& a : state["active"]) named += a["name"] == queued[0]->gameObject().name();
  EXPECT_EQ(named, 1);
  EXPECT_EQ(customers().customerData.size(), 1u);
  Run(1.0f);
  EXPECT_EQ(line().size(), 1u);

  // The next one who comes in stands behind it.
  Stock(Rack(), 6);
  Customer& next = Spawn(1);
  ASSERT_TRUE(RunUntil([&] { return line().IndexOf(&next) >= 0; }, 60.0f));
  EXPECT_EQ(line().IndexOf(&next), 1);
  EXPECT_EQ(line().IndexOf(queued[0]), 0);
}

TEST_F(QueueSaveTest, AFileThatDoesNotParseIsKeptAsideAndTheLineStartsEmpty) {
  // The text breaks off inside a string, as a write cut short would leave it.
  WriteSave(R"({"customerInQueue": [ {"customerName": "Fem)");
  StartShop();
  EXPECT_TRUE(line().empty());
  EXPECT_TRUE(eng::Log::HasLine("The saved checkout queue does not read; the line starts empty."));
  EXPECT_TRUE(std::filesystem::exists(SavePath() + ".corrupt"));
  engine->Quit();
  EXPECT_EQ(ReadSave()["customerInQueue"], eng::Json::array()) << "a quit with nobody queued writes an empty line";
}

TEST_F(QueueSaveTest, TheFirstRunDeletesALeftoverFileAndRestoresNobody) {
  // The false leaves the first-run flag unset, which is the only difference from a save that would
  // be restored.
  WriteSave(R"({"customerInQueue": [)" + Record("Female1", Item("Fries", 2.5f)) + "]}", false);
  StartShop();
  EXPECT_TRUE(line().empty());
  EXPECT_TRUE(eng::Log::HasLine("Queue save file deleted."));
  EXPECT_EQ(engine->settings().GetInt(CustomerManager::FirstTimeKey, 0), 1);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(QueueSaveTest, AStoreThatLostTheFirstRunFlagBesideASavedShopKeepsTheLine) {
  StartShop();
  engine->Quit();  // the shop is on disk now
  // The old engine is destroyed before a new one opens the same folder, and the log is cleared so
  // that the check for the deletion line covers the second start alone.
  engine.reset();
  eng::Log::ClearCaptured();
  engine = testing_support::MakeEngine(dir.path);
  WriteSave(R"({"customerInQueue": [)" + Record("Female1", Item("Fries", 2.5f)) + "]}", false);
  // The first start has set the flag, so it must be deleted and flushed here to leave a stored
  // shop without it.
  engine->settings().DeleteKey(CustomerManager::FirstTimeKey);
  engine->settings().Flush();
  // StartGame is used rather than StartShop, so that the shop stored by the first run is loaded as
  // it stands.
  StartGame();
  StopSpawner();
  ASSERT_EQ(line().customers.size(), 1u) << "the saved line is restored, not deleted";
  EXPECT_EQ(Line()[0]->CustomerName(), "Female1");
  EXPECT_FALSE(eng::Log::HasLine("Queue save file deleted."));
  EXPECT_EQ(engine->settings().GetInt(CustomerManager::FirstTimeKey, 0), 1);
}

TEST(CounterQueueStateFileTest, TheWriterKeepsTheStoredFileByteForByteAndReadsItBack) {
  // The fixture is found beside this source file through __FILE__, so the test needs the source
  // tree where it was compiled.
  auto path = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "QueueState.json";
  auto stored = eng::Files::ReadText(path.string());
  ASSERT_TRUE(stored) << "missing fixture " << path;
  game::CounterQueueState state;
  // 0.1f has no exact binary form and widens to about 0.100000001 as a double, so the byte
  // comparison also pins how prices are printed. The second customer covers an empty item list.
  state.customerInQueue.push_back({"Female2", {{"Fries", 2.5f}, {"Burger", 0.1f}}});
  state.customerInQueue.push_back({"MaleCustomer1", {}});
  EXPECT_EQ(eng::DumpJson(state.ToJson(), 4), *stored);
  auto back = game::CounterQueueState::FromJson(*eng::ParseJson(*stored));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->customerInQueue.size(), 2u);
  EXPECT_EQ(back->customerInQueue[0].listOfItemsCustomerHave, state.customerInQueue[0].listOfItemsCustomerHave);
  EXPECT_EQ(back->customerInQueue[1].customerName, "MaleCustomer1");
}

}  // namespace
