#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "game/audio/SoundController.h"
#include "game/ordering/OrderManager.h"
#include "game/world/ObjectsSpawnManager.h"
#include "support/GameWorld.h"

namespace {

using testing_support::GameWorldTest;

constexpr float kDt = 1.0f / 30.0f;

game::ItemProperties Box(const std::string& name, const std::string& type = "Food") {
  game::ItemProperties p;
  p.AssignItemPropertyValues(type, name, type == "Food" ? "Rack" : name, 0.75f, 12, 1);
  return p;
}

game::OrderData Order(const std::string& name, int boxes) {
  game::OrderData order;
  for (int i = 0; i < boxes; ++i) order.items.push_back(Box(name));
  return order;
}

class DeliveryQueueTest : public GameWorldTest {
 protected:
  game::OrderManager& orders() { return *gm().OrderManager(); }
  game::ObjectsSpawnManager& world() { return *gm().ObjectsSpawnManager(); }
  // Game seconds since the order was placed, stepped up to `at`.
  void RunUntil(double at) {
    while (_clock + 1e-6 < at) {
      Step(1, kDt);
      _clock += kDt;
    }
  }
  void Place(game::OrderData order) {
    orders().PlaceOrder(std::move(order));
    _clock = 0.0;
  }
  // Boxes of that item in the live registry (the new game's Fries box is another item).
  int Boxes(const std::string& name = "Nuggets") {
    int n = 0;
    for (const auto& box : world().dataOfBox)
      if (box.currentBoxData.itemProperties && box.currentBoxData.itemProperties->itemName == name) ++n;
    return n;
  }
  std::string TimerText() { return orders().timerText ? orders().timerText->text : std::string("<none>"); }
  size_t BoxesToCome() {
    size_t n = 0;
    for (const auto& order : orders().Orders()) n += order.items.size();
    return n;
  }
  // A new run on `folder` with the wall clock `away` seconds after `left`.
  void StartOn(const std::string& folder, eng::Clock::TimePoint left, double away) {
    engine.reset();  // quits the run before, as the application would
    game::EventManager::ClearAll();
    eng::Log::ClearCaptured();
    engine = testing_support::MakeEngine(folder);
    engine->fakeClock()->Set(left + std::chrono::duration_cast<eng::Clock::TimePoint::duration>(std::chrono::duration<double>(away)));
    StartGame();
  }
  eng::Clock::TimePoint Now() { return engine->clock().Now(); }

  double _clock = 0.0;
};

// One box waits one interval; the tab counts down from "30s" and ends at "0s".
// Three boxes come at 90, 120 and 150 s; an order placed meanwhile waits its
// own boxes x interval from the last box of the one before.
TEST_F(DeliveryQueueTest, BoxesArriveOnTheIntervalGrid) {
  StartGame();
  Place(Order("Nuggets", 1));
  EXPECT_EQ(TimerText(), "30s");
  EXPECT_TRUE(orders().IsSpawning());
  ASSERT_TRUE(orders().timerObject);
  EXPECT_TRUE(orders().timerObject->activeSelf()) << "the tab comes in";
  RunUntil(29.8);
  EXPECT_EQ(Boxes(), 0);
  RunUntil(30.2);
  EXPECT_EQ(Boxes(), 1);
  EXPECT_FALSE(orders().IsSpawning());
  EXPECT_EQ(TimerText(), "0s");
  RunUntil(31.0);
  EXPECT_FALSE(orders().timerObject->activeSelf()) << "the tab goes away with nothing to come";

  Place(Order("Nuggets", 3));
  RunUntil(5.0);
  orders().PlaceOrder(Order("Burger", 2));  // waits 2 x 30 s after the 150 s box
  struct Check {
    double at;
    int nuggets, burgers;
  };
  const Check checks[] = {{89.8, 1, 0},  {90.2, 2, 0},  {119.8, 2, 0}, {120.2, 3, 0},
                          {149.8, 3, 0}, {150.2, 4, 0}, {209.8, 4, 0}, {210.2, 4, 1},
                          {239.8, 4, 1}, {240.2, 4, 2}};
  for (const Check& c : checks) {
    RunUntil(c.at);
    EXPECT_EQ(Boxes("Nuggets"), c.nuggets) << "at " << c.at;
    EXPECT_EQ(Boxes("Burger"), c.burgers) << "at " << c.at;
  }
  EXPECT_TRUE(orders().Orders().empty());
  int sounds = 0;
  for (const auto& played : gm().soundController->Played()) sounds += played.name == "OrderDelivered";
  EXPECT_EQ(sounds, 6) << "one sound per delivered box";
  // Delivered boxes stand at the delivery point outside the door.
  const glm::vec3 point = orders().spawnPoint->transform().position();
  EXPECT_LT(point.z, -4.1f) << "outside the front wall";
  for (const auto& box : world().dataOfBox)
    if (box.currentBoxData.itemProperties->itemName == "Burger")
      EXPECT_LT(glm::length(box.currentBoxData.position - point), 0.01f);
}

// A skip ends only the wait under way; one asked for while nothing waits is
// kept and ends the next wait on its first frame. An empty order starts a
// delivery that ends at once.
TEST_F(DeliveryQueueTest, SkipsEndOneWaitEach) {
  StartGame();
  Place(Order("Nuggets", 2));
  RunUntil(10.0);
  orders().SkipCurrentTimer();
  RunUntil(10.0 + 2 * kDt);
  EXPECT_EQ(Boxes(), 1) << "the skipped first box comes at once";
  RunUntil(10.0 + 29.5);
  EXPECT_EQ(Boxes(), 1) << "the second still waits a full interval";
  RunUntil(10.0 + 30.5);
  EXPECT_EQ(Boxes(), 2);
  RunUntil(45.0);

  orders().OnSkipButtonPressed();  // nothing waits: the request stays
  Place(game::OrderData{});
  RunUntil(2 * kDt);
  EXPECT_FALSE(orders().IsSpawning()) << "an empty order enqueues nothing";
  EXPECT_EQ(TimerText(), "0s");
  EXPECT_TRUE(orders().skipTimer) << "and leaves the pending skip alone";
  Place(Order("Nuggets", 3));
  RunUntil(2 * kDt);
  EXPECT_EQ(Boxes(), 3) << "the pending skip ended the 90 s wait on its first frame";
  EXPECT_FALSE(orders().skipTimer);
  RunUntil(29.5);
  EXPECT_EQ(Boxes(), 3);
  RunUntil(30.5);
  EXPECT_EQ(Boxes(), 4);
}

// A box whose type does not read is logged and skipped; the next box still
// waits one interval.
TEST_F(DeliveryQueueTest, ABoxOfUnknownTypeIsSkipped) {
  StartGame();
  game::OrderData order;
  order.items = {Box("Gadget", "Gadgets"), Box("Nuggets")};
  Place(order);
  RunUntil(60.2);
  EXPECT_TRUE(eng::Log::HasLine("Invalid string. Cannot convert to enum."));
  EXPECT_EQ(Boxes("Gadget"), 0);
  EXPECT_EQ(Boxes(), 0);
  for (const auto& played : gm().soundController->Played()) EXPECT_NE(played.name, "OrderDelivered");
  RunUntil(90.2);
  EXPECT_EQ(Boxes(), 1);
  EXPECT_TRUE(orders().Orders().empty());
}

// Time away shortens the first wait after a restart; a wait that ran out is
// put back on the interval grid; a clock set back lengthens it; a save time
// or a queue that does not read is logged.
TEST_F(DeliveryQueueTest, TimeAwayShortensTheFirstWait) {
  struct Case {
    const char* what;
    double away;
    std::string saveTime;  // empty: the time the game was left
    std::string text;      // empty: a queue of one box with 10 s left
    float firstWait;
    size_t boxes;
    const char* logLine;
  };
  const Case cases[] = {
      {"25 s away", 25, "", "", 15.0f, 1, nullptr},
      {"exactly the time left: a full interval", 10, "", "", 30.0f, 1, nullptr},
      {"40 s away", 40, "", "", 30.0f, 1, nullptr},
      {"clock set back 20 s", -20, "", "", 30.0f, 1, nullptr},
      {"save time does not read", 5, "31/12/2026 10:00:00", "", 30.0f, 1,
       "OrderManager: the delivery queue's save time '31/12/2026 10:00:00' does not read; the next box waits one full "
       "interval."},
      {"queue is not JSON", 5, "", "{\"orders\": [", 30.0f, 0,
       "OrderManager: the saved delivery queue is not JSON; no order is resumed."},
      {"queue does not read", 5, "", "{\"orders\": 3}", 30.0f, 0,
       "OrderManager: the saved delivery queue does not read as orders; no order is resumed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir folder;
    engine.reset();
    engine = testing_support::MakeEngine(folder.path);
    const eng::Clock::TimePoint left = engine->clock().Now();
    game::OrderQueueData saved;
    saved.orders = {Order("Nuggets", 1)};
    saved.timeLeft = 10.0f;
    saved.lastSaveTime = c.saveTime.empty() ? eng::FormatClockText(left) : c.saveTime;
    engine->settings().SetString(game::OrderManager::OrderQueueKey,
                                 c.text.empty() ? eng::DumpJson(saved.ToJson()) : c.text);
    engine->settings().Flush();
    StartOn(folder.path, left, c.away);
    if (c.logLine) EXPECT_TRUE(eng::Log::HasLine(c.logLine));
    EXPECT_EQ(BoxesToCome(), c.boxes);
    if (c.boxes == 0) {
      EXPECT_NEAR(orders().timeLeft, c.firstWait, 1e-3f);
      engine.reset();
      continue;
    }
    // Start-up runs a few frames (the clock follows them), so allow a little.
    EXPECT_NEAR(orders().timeLeft, c.firstWait, 0.5f);
    _clock = 0.0;
    RunUntil(c.firstWait - 0.7);
    EXPECT_EQ(Boxes(), 0);
    RunUntil(c.firstWait + 0.3);
    EXPECT_EQ(Boxes(), 1);
    engine.reset();
  }
}

// The queue survives a clean restart, and a run killed part way through an
// order (its folder as it stood between two frames) restarts with every
// delivered box in the world and only the boxes still to come in the queue.
TEST_F(DeliveryQueueTest, RestartsNeitherRepeatNorLoseABox) {
  struct Case {
    const char* what;
    double stopAt;  // seconds after the order of three boxes (90, 120, 150 s)
    bool kill;
    int delivered;
  };
  const Case cases[] = {
      {"quit before the first box", 40, false, 0},
      {"quit after the first box", 100, false, 1},
      {"killed after the first box", 95, true, 1},
      {"killed after the second box", 125, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir folder, snapshot;
    StartOn(folder.path, testing_support::FixedStart(), 0.0);
    Place(Order("Nuggets", 3));
    RunUntil(c.stopAt);
    ASSERT_EQ(Boxes(), c.delivered);
    const eng::Clock::TimePoint left = Now();
    std::string runOn = folder.path;
    if (c.kill) {
      // What a kill leaves behind: the folder as the last frame wrote it.
      std::filesystem::copy(folder.path, snapshot.path, std::filesystem::copy_options::overwrite_existing |
                                                            std::filesystem::copy_options::recursive);
      runOn = snapshot.path;
    }
    StartOn(runOn, left, 0.0);
    EXPECT_EQ(Boxes(), c.delivered) << "the delivered boxes are in the world file";
    EXPECT_EQ(BoxesToCome(), static_cast<size_t>(3 - c.delivered)) << "and out of the saved queue";
    _clock = 0.0;
    RunUntil(400.0);
    EXPECT_EQ(Boxes(), 3) << "every box arrives once";
    EXPECT_TRUE(orders().Orders().empty());
    engine.reset();
  }
}

// The saved text: keys in declared order, the box records with the catalogue
// keys, and the invariant save time.
TEST_F(DeliveryQueueTest, TheSavedQueueKeepsItsKeysAndDateFormat) {
  StartGame();
  Place(Order("Nuggets", 2));
  std::string text = engine->settings().GetString(game::OrderManager::OrderQueueKey);
  auto json = eng::ParseJson(text);
  ASSERT_TRUE(json);
  std::vector<std::string> keys;
  for (auto it = json->begin(); it != json->end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"orders", "timeLeft", "lastSaveTime"}));
  EXPECT_EQ((*json)["orders"][0]["items"].size(), 2u);
  std::vector<std::string> boxKeys;
  const eng::Json& box = (*json)["orders"][0]["items"][0];
  for (auto it = box.begin(); it != box.end(); ++it) boxKeys.push_back(it.key());
  EXPECT_EQ(boxKeys, (std::vector<std::string>{"itemType", "itemName", "storageType", "noOfItems", "unitItemPrice",
                                               "totalUnitItemPrice", "requireLevel"}));
  EXPECT_EQ((*json)["lastSaveTime"].get<std::string>(), eng::FormatClockText(Now()));
  EXPECT_EQ((*json)["lastSaveTime"].get<std::string>().size(), std::string("12/30/2026 10:00:00").size());
}

}  // namespace
