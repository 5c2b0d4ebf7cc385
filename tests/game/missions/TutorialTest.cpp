/*
 * Walks the tutorial through its steps by pressing panel buttons, raising EventManager events and
 * letting game time pass. An event for another step is ignored, and some steps open or close after
 * a delay, so the order and lengths of the runs matter. The step number is kept in the settings,
 * which is how tests start in the middle. What the player would see is read from the scene and the
 * state dump.
 */
#include <gtest/gtest.h>

#include "engine/FirstPersonController.h"
#include "engine/UI.h"
#include "game/debug/StateDump.h"
#include "game/missions/TutorialManager.h"
#include "support/GameWorld.h"

namespace {

using game::CurrentTutorialToHide;
using game::EventManager;

class TutorialTest : public testing_support::GameWorldTest {
 protected:
  game::TutorialManager& tutorial() { return *gm().TutorialManager(); }
  // False when the object or its Button is missing or the click is refused, so a test can assert a
  // press in one line.
  bool Press(const std::string& name) {
    eng::GameObject* go = scene().Find(name);
    eng::Button* b = go ? go->GetComponent<eng::Button>() : nullptr;
    return b && b->Click();
  }
  bool PanelShown(int i) { return scene().Find("TutorialPanel" + std::to_string(i)) != nullptr; }
  // The default of -1 tells a step that was never stored from step 0.
  int StoredStep() { return engine->settings().GetInt(game::TutorialManager::CurrentTutorialIndexKey, -1); }
};

// A new game walks through the opening steps: two dismissed panels, the look
// task (only once it has opened), the walk task, then the first box.
TEST_F(TutorialTest, OpeningStepsOfANewGame) {
  StartGame();
  EXPECT_TRUE(eng::Log::HasLine("No Tutorial data found!"));
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 0);
  EXPECT_TRUE(PanelShown(0));
  eng::Json dump = game::BuildStateDump(*engine);
  EXPECT_EQ(dump["tutorial"]["step"], 0);
  EXPECT_EQ(dump["tutorial"]["panel"], 0);
  auto* look = scene().FindObjectOfType<eng::FirstPersonController>();
  ASSERT_NE(look, nullptr);
  EXPECT_FALSE(look->lookEnabled()) << "no looking around during the welcome";

  ASSERT_TRUE(Press("tutorialNextButton0"));
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 1);
  EXPECT_EQ(StoredStep(), 1) << "written at every step change";
  EXPECT_FALSE(PanelShown(0));
  engine->Run(0.8f);
  EXPECT_TRUE(PanelShown(1)) << "step 1 shows its panel after 0.7 s";
  ASSERT_TRUE(Press("tutorialNextButton1"));
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 2);

  // A touch before the look task opens (1.75 s) does not count.
  EventManager::CompleteCurrentTutorial(2, CurrentTutorialToHide::Camera);
  // 1.6 s stops short of the 1.75 s; the 0.3 s below brings it to 1.9 s, where the look task is
  // open. Had the early event counted, the step would have changed by now, since a completion is
  // acted on after 1.5 s.
  engine->Run(1.6f);
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 2);
  EXPECT_FALSE(tutorial().CanClickOnCamera());
  engine->Run(0.3f);
  EXPECT_TRUE(tutorial().CanClickOnCamera());
  EXPECT_TRUE(look->lookEnabled());
  EventManager::CompleteCurrentTutorial(8, CurrentTutorialToHide::InnerDustbinPointer);  // another step: ignored
  EventManager::CompleteCurrentTutorial(2, CurrentTutorialToHide::Camera);
  engine->Run(1.4f);
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 2) << "acted on 1.5 s later";
  engine->Run(0.2f);
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 3);

  // The walk task: pushing the joystick.
  engine->Run(1.6f);
  EXPECT_TRUE(tutorial().CanClickOnJoyStick());
  engine->input().SetJoystick({0.0f, 1.0f});
  // Two steps with the stick pushed are enough: the walk task completes during the run below, with
  // the stick already released.
  Step(2);
  engine->input().SetJoystick({0.0f, 0.0f});
  engine->Run(1.6f);
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 4);
  EXPECT_EQ(StoredStep(), 4);

  // Step 7 moves on only when a slot gives up its last item; at step 4 that is ignored.
  EventManager::ShowNextTutorial();
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 4);
  // No run follows before the check: this step moves on at once, without the delay of the look
  // task.
  EventManager::CompleteCurrentTutorial(4, CurrentTutorialToHide::BoxPointer);
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 5);
}

TEST_F(TutorialTest, ResumesAtStepNineAfterTenAndCompletesAtNineteen) {
  engine->settings().SetInt(game::TutorialManager::CurrentTutorialIndexKey, 10);
  StartGame();
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 9) << "the machine step starts again";
  EXPECT_EQ(game::BuildStateDump(*engine)["tutorial"]["pointers"], eng::Json({2})) << "with the machine's pointer";
  // ShowNextTutorial moves step 10 on but not step 9, so the machine step has to be completed by
  // its own event first.
  EventManager::ShowNextTutorial();
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 9);
  EventManager::CompleteCurrentTutorial(9, CurrentTutorialToHide::MachinePointer);
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 10);
  EventManager::ShowNextTutorial();
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 11);

  // Sets the step directly to skip the ones between; the end is then reached through its event,
  // which also stores the completed flag.
  tutorial().currentTutorialIndex = 18;
  EventManager::CompleteCurrentTutorial(18, CurrentTutorialToHide::ComputerPointer);
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 19);
  EXPECT_TRUE(tutorial().IsTutorialCompleted());
  EXPECT_EQ(engine->settings().GetInt(game::TutorialManager::IsTutorialCompletedKey), 1);
  EventManager::CompleteCurrentTutorial(19, CurrentTutorialToHide::ComputerPointer);
  EXPECT_EQ(tutorial().CurrentTutorialIndex(), 19) << "a finished tutorial never moves again";

  Restart();
  EXPECT_TRUE(tutorial().IsTutorialCompleted());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(PanelShown(i)) << "no panel once the tutorial is done";
}

// The ordering step's pointer operations act at that step only; the step's
// end switches its pointers off and the tutorial's end leaves none.
TEST_F(TutorialTest, OrderingStepPointersFollowThePlayersMovesAtThatStepOnly) {
  engine->settings().SetInt(game::TutorialManager::CurrentTutorialIndexKey, 17);
  StartGame();
  auto pointers = [&] { return game::BuildStateDump(*engine)["tutorial"]["pointers"]; };
  tutorial().ActiveShopPointer();
  tutorial().ActiveCurrentPointerOfOrderTable();
  EXPECT_EQ(pointers(), eng::Json::array()) << "ignored before the ordering step";

  // The third customer ends step 17 and begins the ordering step, whose pointer 9 is up after the
  // 1.6 s run.
  EventManager::AddCustomer();
  EventManager::AddCustomer();
  EventManager::AddCustomer();
  ASSERT_EQ(tutorial().CurrentTutorialIndex(), 18);
  engine->Run(1.6f);
  EXPECT_EQ(pointers(), eng::Json({9}));
  struct Move {
    void (game::TutorialManager::*op)();
    std::vector<int> after;
  };
  // The moves build on one another, starting from pointer 9, so the rows must keep their order:
  // hiding the shop pointer leaves none, the table's adds 11, the shop's brings 9 back, and hiding
  // the table's leaves 9.
  for (const Move& m : {Move{&game::TutorialManager::HideShopButtonPointer, {}},
                        Move{&game::TutorialManager::ActiveCurrentPointerOfOrderTable, {11}},
                        Move{&game::TutorialManager::ActiveShopPointer, {9, 11}},
                        Move{&game::TutorialManager::HideCurrentPointerOfOrderTable, {9}}}) {
    (tutorial().*m.op)();
    EXPECT_EQ(pointers(), eng::Json(m.after));
  }
  // Pointers 9 and 11 are both on before the step ends, so the empty list shows that both are
  // switched off.
  tutorial().ActiveCurrentPointerOfOrderTable();
  EventManager::CompleteCurrentTutorial(18, CurrentTutorialToHide::ComputerPointer);
  EXPECT_EQ(pointers(), eng::Json::array());
  EXPECT_TRUE(tutorial().IsTutorialCompleted());
  tutorial().ActiveShopPointer();
  EXPECT_EQ(pointers(), eng::Json::array()) << "nothing once the tutorial is done";
}

}  // namespace
