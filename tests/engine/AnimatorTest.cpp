/*
 * Checks how an animator picks a state from named boolean parameters, moves that state's clip
 * along with scaled game time and raises the events the clip passes. The fixture loads one small
 * controller into a scene object and records raised events by name; the tests change parameters,
 * step the world by chosen times and compare the record. Two further tests work on the controller
 * alone, covering refused descriptions and loading by asset name.
 */
#include "engine/Animator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "support/TestWorld.h"

namespace {

using V = std::vector<std::string>;

// A walk that loops with two steps, a pick that plays once with a grab at
// its start and a release at its very end, and an idle without events.
const char* kController = R"({
  "parameters": ["isSpare"],
  "states": [
    { "name": "Walk", "parameter": "isWalk", "clip": "Walking", "length": 1.0, "loop": true,
      "events": [ { "time": 0.75, "name": "StepRight" }, { "time": 0.25, "name": "StepLeft" } ] },
    { "name": "Pick", "parameter": "PickupObjectTop", "length": 0.5,
      "events": [ { "time": 0.0, "name": "Grab" }, { "time": 0.5, "name": "Release" } ] },
    { "name": "Idle", "parameter": "isIdle", "length": 2.0, "loop": true }
  ]
})";

// Each of the four event names in the controller gets a listener that appends the name to raised,
// so the order of events can be checked as well as their number.
class AnimatorTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    animator = &scene().CreateGameObject("customer").AddComponent<eng::Animator>();
    ASSERT_TRUE(animator->Load(*eng::ParseJson(kController)));
    // The listeners keep the pointer e itself, which stays valid after the loop because it points
    // to a string literal.
    for (const char* e : {"StepLeft", "StepRight", "Grab", "Release"})
      animator->AddListener(e, [this, e] { raised.push_back(e); });
  }
  // Empties the record as it returns it, so each check sees only what was raised since the one
  // before.
  V Take() {
    V out = raised;
    raised.clear();
    return out;
  }
  eng::Animator* animator = nullptr;
  V raised;
};

TEST_F(AnimatorTest, ALongFrameRaisesEveryCrossedEventOnceInTimeOrder) {
  animator->SetBool("isWalk", true);
  // Events lie at 0.25 and 0.75 of each 1.0 s loop, so 2.6 s passes 0.25, 0.75, 1.25, 1.75 and
  // 2.25: five events. Two loops are then taken off, which leaves the clip at 0.6.
  Step(1, 2.6f);  // two whole loops and a bit
  EXPECT_EQ(Take(), (V{"StepLeft", "StepRight", "StepLeft", "StepRight", "StepLeft"}));
  EXPECT_NEAR(animator->clipTime(), 0.6f, 1e-5f);
  Step(1, 0.1f);  // 0.6 -> 0.7: nothing crossed
  EXPECT_EQ(Take(), V{});
  Step(1, 0.05f);  // reaches 0.75 exactly: raised when the clip passes it
  EXPECT_EQ(Take(), V{});
  // A step counts an event at its starting time but not one at its end time, so StepRight at 0.75
  // belongs to this step and is raised once, not twice.
  Step(1, 0.01f);
  EXPECT_EQ(Take(), (V{"StepRight"}));

  // A clip that does not loop: its start and end events once each, then it holds.
  animator->SetBool("isWalk", false);
  animator->SetBool("PickupObjectTop", true);
  // Four steps make 0.8 s, more than the 0.5 s clip. Grab at 0 is raised as the clip starts, and
  // Release, though it lies exactly on the end, is raised too, because no later step would reach
  // it.
  Step(4, 0.2f);
  EXPECT_EQ(Take(), (V{"Grab", "Release"}));
  EXPECT_EQ(animator->currentState(), "Pick");
  EXPECT_FLOAT_EQ(animator->clipTime(), 0.5f);
  EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, RaisingAnotherParameterSwitchesClipAndRestartsIt) {
  EXPECT_EQ(animator->currentState(), "");
  animator->SetBool("isWalk", true);
  Step(1, 0.5f);
  EXPECT_EQ(animator->currentClip(), "Walking");
  // Drops the StepLeft raised at 0.25 on the way to 0.5, so that the next check starts from an
  // empty record.
  Take();

  // Raise-first request: the newest raised parameter wins at once.
  animator->SetBool("isIdle", true);
  // isIdle already drives the animator, so lowering the older parameter must not disturb it.
  animator->SetBool("isWalk", false);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_EQ(animator->clipTime(), 0.0f);
  // Had the walk gone on from 0.5 it would have passed StepRight at 0.75 in this step.
  Step(1, 0.5f);
  EXPECT_EQ(Take(), V{}) << "the walk's events are not raised after it was left";

  // Lower-first request: no state in between, then the new one from its start.
  animator->SetBool("isIdle", false);
  EXPECT_EQ(animator->currentState(), "");
  animator->SetBool("isWalk", true);
  EXPECT_EQ(animator->currentState(), "Walk");
  EXPECT_EQ(animator->clipTime(), 0.0f);

  // Setting the raised parameter again does not restart it.
  Step(1, 0.3f);
  animator->SetBool("isWalk", true);
  EXPECT_NEAR(animator->clipTime(), 0.3f, 1e-6f);

  // Lowering the active one falls back to a parameter still raised.
  animator->SetBool("isIdle", true);
  animator->SetBool("PickupObjectTop", true);
  animator->SetBool("PickupObjectTop", false);
  // isWalk and isIdle are both still raised here. Walk wins although isIdle was raised later, so
  // the fallback does not go by the newest parameter, and the clip starts again from 0.
  EXPECT_EQ(animator->currentState(), "Walk");
  EXPECT_EQ(animator->clipTime(), 0.0f);
  EXPECT_TRUE(animator->GetBool("isIdle"));
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesClipAndEvents) {
  animator->SetBool("isWalk", true);
  Step(1, 0.2f);
  engine->time().timeScale = 0.0f;
  // These 50 steps would be 5 s, or five walk loops, at normal speed.
  Step(50, 0.1f);
  EXPECT_NEAR(animator->clipTime(), 0.2f, 1e-6f);
  EXPECT_EQ(Take(), V{});
  engine->time().timeScale = 0.5f;
  // At half speed 0.2 s moves the clip by 0.1, from 0.2 to 0.3, which passes StepLeft at 0.25.
  Step(1, 0.2f);
  EXPECT_NEAR(animator->clipTime(), 0.3f, 1e-6f);
  EXPECT_EQ(Take(), (V{"StepLeft"}));
}

TEST_F(AnimatorTest, AListenerThatSwitchesStateEndsTheOldClipAtItsEvent) {
  int rights = 0;
  // Added after the fixture's own listener for the same event, which still records StepLeft.
  animator->AddListener("StepLeft", [this] { animator->SetBool("isIdle", true); });
  animator->AddListener("StepRight", [&] { ++rights; });
  animator->SetBool("isWalk", true);
  // Left alone, 3.0 s of walking would raise three StepLeft and three StepRight. The switch at the
  // first event drops the rest of the step: no more walk events are raised, and Idle starts at 0
  // instead of receiving the 2.75 s left over.
  Step(1, 3.0f);
  EXPECT_EQ(Take(), (V{"StepLeft"}));
  EXPECT_EQ(rights, 0);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_EQ(animator->clipTime(), 0.0f);
}

TEST_F(AnimatorTest, OnlyAPlayingAnimatorIsInTheUpdateList) {
  Step();
  EXPECT_FALSE(animator->wantsUpdate()) << "no state";
  animator->SetBool("isWalk", true);
  EXPECT_TRUE(animator->wantsUpdate());
  animator->gameObject().SetActive(false);
  EXPECT_FALSE(animator->wantsUpdate()) << "switched off";
  animator->gameObject().SetActive(true);
  EXPECT_TRUE(animator->wantsUpdate());
  animator->SetBool("isWalk", false);
  animator->SetBool("PickupObjectTop", true);
  // Longer than the 0.5 s Pick clip, which does not loop and so has nothing left to update.
  Step(1, 1.0f);
  EXPECT_FALSE(animator->wantsUpdate()) << "a finished clip";
  Step();
  // wantsUpdate tells what the animator asks for; this checks that the scene's own list is really
  // empty after another step.
  EXPECT_EQ(scene().updateListSize(), 0u);
}

TEST_F(AnimatorTest, UnknownParameterWarnsOnceAndChangesNothing) {
  animator->SetBool("isWalk", true);
  animator->SetBool("isRun", true);
  animator->SetBool("isRun", false);
  EXPECT_FALSE(animator->GetBool("isRun"));
  EXPECT_EQ(animator->currentState(), "Walk");
  // isRun was set twice above, but the log must hold a single line about it.
  int warnings = 0;
  for (const auto& line : eng::Log::Captured())
    if (line.text == "Animator: unknown parameter isRun; ignored.") ++warnings;
  EXPECT_EQ(warnings, 1);
  // A declared parameter with no state is known and drives nothing.
  animator->SetBool("isSpare", true);
  EXPECT_TRUE(animator->GetBool("isSpare"));
  EXPECT_EQ(animator->currentState(), "Walk");
}

TEST_F(AnimatorTest, EventsReachMemberListenersAndCopiesKeepTheirOwn) {
  struct Driver {
    int steps = 0;
    void OnStep() { ++steps; }
  } driver;
  // This joins the fixture's listener for StepLeft, it does not replace it: one event must both
  // count a step and be recorded.
  animator->OnEvent("StepLeft").Add(&driver, &Driver::OnStep);
  animator->SetBool("isWalk", true);
  Step(1, 0.3f);
  EXPECT_EQ(driver.steps, 1);
  EXPECT_EQ(Take(), (V{"StepLeft"}));
  // The copy takes over the raised parameter, and with it the Walk state, but plays from 0 while
  // the original stands at 0.3.
  auto& copy = *scene().Instantiate(animator->gameObject()).GetComponent<eng::Animator>();
  EXPECT_EQ(copy.currentState(), "Walk");
  EXPECT_EQ(copy.clipTime(), 0.0f);
  Step(1, 0.5f);  // the copy crosses 0.25 with no listeners; the original crosses 0.75
  // A second step here would mean that the copy had called the original's listeners.
  EXPECT_EQ(driver.steps, 1);
  EXPECT_EQ(Take(), (V{"StepRight"}));
  EXPECT_TRUE(copy.wantsUpdate());
}

TEST(AnimatorControllerTest, RefusesDescriptionsThatDoNotFitTheFormat) {
  eng::Log::SetConsoleEnabled(false);
  struct Case {
    const char* json;
    const char* why;
  };
  // Each description breaks one rule, and why is the reason expected in the log. An event has to
  // lie within its clip, so 1.5 in a clip of length 1 is refused, while one exactly at the end is
  // accepted, as Release in kController shows.
  const Case cases[] = {
      {R"([])", "no \"states\" list"},
      {R"({"states": [{"parameter": "p", "length": 1}]})", "a state has no name"},
      {R"({"states": [{"name": "A", "length": 1}]})", "state A has no parameter"},
      {R"({"states": [{"name": "A", "parameter": "p"}]})", "state A has no length"},
      {R"({"states": [{"name": "A", "parameter": "p", "length": 0}]})", "state A has a length not above 0"},
      {R"({"states": [{"name": "A", "parameter": "p", "length": 1, "loop": 1}]})",
       "state A has a loop flag that is not true or false"},
      {R"({"states": [{"name": "A", "parameter": "p", "length": 1, "events": [{"time": 1.5, "name": "E"}]}]})",
       "event E of state A is outside its clip"},
      {R"({"states": [{"name": "A", "parameter": "p", "length": 1, "events": [{"time": 0.5}]}]})",
       "state A has an event without a name and a time"},
      {R"({"states": [{"name": "A", "parameter": "p", "length": 1}, {"name": "A", "parameter": "q", "length": 1}]})",
       "state A appears twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Cleared for each case, so that a line logged for an earlier one cannot satisfy this check.
    eng::Log::ClearCaptured();
    EXPECT_EQ(eng::AnimatorController::Parse(*eng::ParseJson(c.json)), nullptr);
    EXPECT_TRUE(eng::Log::HasLine(std::string("Animator controller not loaded: ") + c.why + "."));
  }
}

TEST(AnimatorControllerTest, LoadsAPackagedAssetByName) {
  eng::Log::SetConsoleEnabled(false);
  testing_support::TempDir assets;
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before it is loaded.
  std::ofstream(assets.path + "/walk_animations.json") << kController;
  eng::Resources::SetAssetsDir(assets.path);
  auto controller = eng::AnimatorController::LoadAsset("walk_animations");
  eng::Log::ClearCaptured();
  auto missing = eng::AnimatorController::LoadAsset("no_such_animations");
  // Comes before the first ASSERT, which would leave the test early and keep the setting pointed
  // at a directory that is removed with assets.
  eng::Resources::SetAssetsDir("");
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->states().size(), 3u);
  const eng::AnimatorState& walk = controller->states()[0];
  EXPECT_EQ(walk.clip, "Walking");
  EXPECT_TRUE(walk.loop);
  ASSERT_EQ(walk.events.size(), 2u);
  // The controller text lists StepRight at 0.75 first, so this order shows that loading sorts the
  // events by time.
  EXPECT_EQ(walk.events[0].name, "StepLeft") << "events are kept in time order";
  EXPECT_EQ(controller->states()[1].clip, "Pick") << "the clip is named after its state by default";
  // Parameters declared in the list come first, followed by those the states name, in state order.
  EXPECT_EQ(controller->parameters(), (V{"isSpare", "isWalk", "PickupObjectTop", "isIdle"}));
  EXPECT_EQ(missing, nullptr);
  EXPECT_TRUE(eng::Log::HasLine("Animator controller not loaded: asset no_such_animations not found."));
}

}  // namespace
