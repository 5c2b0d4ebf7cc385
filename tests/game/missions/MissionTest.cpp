#include <gtest/gtest.h>

#include "engine/UI.h"
#include "game/core/EventManager.h"
#include "game/daycycle/TimeManager.h"
#include "game/debug/StateDump.h"
#include "game/missions/MissionManager.h"
#include "game/missions/TutorialManager.h"
#include "game/progression/ShopManager.h"
#include "support/GameWorld.h"

namespace {

using game::EventManager;
using game::MissionManager;

class MissionTest : public testing_support::GameWorldTest {
 protected:
  MissionManager& missions() { return *gm().MissionManager(); }
  game::TutorialManager& tutorial() { return *gm().TutorialManager(); }
  eng::Json Panel() { return game::BuildStateDump(*engine)["missions"]; }
  // A game on a fresh engine (the same folder) from the given progress.
  void StartAt(int step, int missionIndex = 0, int count = 0) {
    if (_started) {
      engine->Quit();
      engine.reset();
      eng::Log::ClearCaptured();
      engine = testing_support::MakeEngine(dir.path);
    }
    _started = true;
    engine->settings().SetInt(game::TutorialManager::CurrentTutorialIndexKey, step);
    engine->settings().SetInt(game::TutorialManager::IsTutorialCompletedKey, step >= 19 ? 1 : 0);
    engine->settings().SetInt(MissionManager::CurrentMissionIndexKey, missionIndex);
    engine->settings().SetInt(MissionManager::CompletedTargetCountKey, count);
    StartGame();
  }
  int Stored(const char* key) { return engine->settings().GetInt(key, -1); }

 private:
  bool _started = false;
};

// The first customers' goal of the tutorial: the count shows in the text as
// "n/3", survives a restart, and the third customer moves the tutorial on.
TEST_F(MissionTest, TheTutorialsCustomerGoalCountsSurvivesARestartAndAdvancesOnTheThird) {
  StartAt(17);
  engine->Run(0.5f);
  EXPECT_EQ(Panel()["heading"], "First customers");
  EXPECT_EQ(Panel()["target"], 3);
  EventManager::AddCustomer();
  EventManager::AddCustomer();
  EXPECT_EQ(Panel()["count"], 2);
  EXPECT_EQ(Panel()["text"],
            "<color=#FFFFFF>Serve</color> <color=#00FF00>3 customers</color> <color=#00FF00>2/3</color> ")
      << "each piece coloured, each followed by a space";
  EXPECT_EQ(Stored(MissionManager::CompletedTargetCountKey), 2);

  Restart();
  EXPECT_EQ(missions().CompletedTargetCount(), 2);
  EXPECT_NE(Panel()["text"].get<std::string>().find(">2/3<"), std::string::npos) << Panel()["text"];
  EventManager::AddCustomer();
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 18);
  EXPECT_EQ(missions().CompletedTargetCount(), 0);
  EXPECT_EQ(Stored(MissionManager::CompletedTargetCountKey), 0);
  engine->Run(1.2f);
  EXPECT_EQ(Panel()["heading"], "Order stock") << "after the tick mark, the next step's screen";
}

TEST_F(MissionTest, ACustomerServedWhileTheGroupHasNoGoalChangesAndWritesNothing) {
  engine->settings().SetInt(game::TutorialManager::CurrentTutorialIndexKey, 5);
  StartGame();
  EventManager::AddCustomer();
  EXPECT_EQ(missions().CompletedTargetCount(), 0);
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 5);
  for (const char* key : {MissionManager::CompletedTargetCountKey, MissionManager::CurrentMissionIndexKey,
                          MissionManager::IsMissionTaskCompleteKey})
    EXPECT_FALSE(engine->settings().HasKey(key)) << key;
}

// Missions after the tutorial: a machine-unlock goal counts served customers
// too, and the last mission is followed by the all-done screen, after which no
// customer counts.
TEST_F(MissionTest, MissionGoalsCountCustomersAndTheLastMissionShowsNoNext) {
  const auto& list = [&]() -> const std::vector<game::TextGroup>& { return missions().missionTask; };
  StartAt(19);
  ASSERT_GE(list().size(), 15u);
  for (size_t i = 1; i < list().size(); ++i)
    EXPECT_GT(list()[i].targetCount, list()[i - 1].targetCount) << "goals grow, mission " << i;
  size_t unlock = 0;
  while (unlock < list().size() && list()[unlock].targetType != game::TargetType::NewEquipmentUnlock) ++unlock;
  ASSERT_LT(unlock, list().size()) << "some mission unlocks a machine";

  StartAt(19, static_cast<int>(unlock), list()[unlock].targetCount - 1);
  EXPECT_EQ(Panel()["heading"], "Ready to open") << "between the tutorial and the first day";
  EventManager::DayStart();
  engine->Run(1.2f);
  EXPECT_EQ(Panel()["heading"], list()[unlock].heading);
  EventManager::AddCustomer();
  EXPECT_EQ(missions().CurrentMissionIndex(), static_cast<int>(unlock) + 1);
  engine->Run(1.2f);
  EXPECT_EQ(Panel()["heading"], list()[unlock + 1].heading);

  const int last = static_cast<int>(list().size()) - 1;
  StartAt(19, last, list().back().targetCount - 1);
  EventManager::DayStart();
  engine->Run(1.2f);
  EventManager::AddCustomer();
  EXPECT_EQ(Stored(MissionManager::CurrentMissionIndexKey), last + 1);
  engine->Run(1.2f);
  EXPECT_EQ(Panel()["heading"], "All missions done");
  EventManager::AddCustomer();
  EXPECT_EQ(missions().CompletedTargetCount(), 0) << "past the last mission nothing counts";
  EXPECT_EQ(Panel()["target"], 0);
}

// The day's end slides the panel out, changes the shop's open state as the sign
// would, and brings back the after-day screen; the next day brings the mission.
TEST_F(MissionTest, DayEventsChooseTheScreenAndTheDayEndClosesTheShop) {
  StartAt(19, 2);
  game::ShopManager* shop = gm().ShopManager();
  ASSERT_NE(shop, nullptr);
  shop->ChangeShopOpenState();
  engine->Run(0.2f);
  ASSERT_TRUE(shop->IsShopOpen());
  EventManager::DayEnd();
  EXPECT_FALSE(shop->IsShopOpen());
  EXPECT_EQ(missions().AnimationState(), MissionManager::GoingBackAnimation);
  engine->Run(1.2f);
  EXPECT_EQ(Panel()["heading"], "Day over");
  EXPECT_EQ(missions().AnimationState(), MissionManager::ComingAnimation);
  // A game started after the day's end: the clock raises the day's end again.
  game::TimeManager* clock = gm().TimeManager();
  ASSERT_NE(clock, nullptr);
  clock->EndDayNow();
  Restart();
  engine->Run(1.2f);
  EXPECT_FALSE(gm().ShopManager()->IsShopOpen());
  EXPECT_EQ(Panel()["heading"], "Day over") << "also while the day-end report holds the game still";
  EventManager::DayStart();
  engine->Run(1.2f);
  EXPECT_EQ(Panel()["heading"], missions().missionTask[2].heading);
}

}  // namespace
