// The player on the real main scene: aiming, tapping, carrying, throwing into
// the dustbin, the hold bar, follow mode and the walk to the cash counter.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Files.h"
#include "engine/Render.h"
#include "game/core/ItemProperties.h"
#include "game/core/PlayerOptions.h"
#include "game/equipment/ItemsHolder.h"
#include "game/player/BoxInteractionHandler.h"
#include "game/world/ObjectsSpawnManager.h"
#include "support/PlayerDriver.h"

namespace {

using testing_support::PlayerWorldTest;

// Each case sets the tutorial stage, positions the player, aims and then taps or presses, in that
// order, because a tap acts on what the aim holds at that moment. Results are read back from the
// dump, the HUD widgets, the scene objects and the sounds played. Time is counted in stepped
// frames, 120 to the second, so a wait of 0.5 s is 60 steps. The cases share helpers for standing
// at the dustbin or the rack, and the counter walk is one routine run under both camera motion
// settings.
class PlayerInteractionTest : public PlayerWorldTest {
 protected:
  game::ObjectsSpawnManager& world() { return *gm().ObjectsSpawnManager(); }
  eng::Transform& grabPoint() { return player().objectGrabPoint->transform(); }
  // Call this only after a save point such as Pause, since it reads whatever file is on disk. A
  // missing or unreadable file is recorded as a failure and an empty value is returned; ASSERT
  // can't be used here because it needs a function returning void.
  eng::Json SavedWorld() {
    auto text = eng::Files::ReadText(dir.path + "/savefile.json");
    auto parsed = text ? eng::ParseJson(*text) : std::nullopt;
    EXPECT_TRUE(parsed) << "no readable world file";
    return parsed ? *parsed : eng::Json();
  }
  // Stands d metres west of the first dustbin, facing it level, so that the
  // box on the grab point (0.4 to the right) is in line with the bin.
  void FaceDustbinFrom(float d) {
    glm::vec3 bin = Find("Dustbin#0")->transform().position();
    // At yaw 90 the player faces +x, so the right hand side is towards smaller z. Standing 0.4
    // further along z cancels the grab point's offset and a level throw flies along the bin's own
    // z.
    MoveTo(bin.x - d, bin.z + 0.4f);
    body().SetYawPitch(90.0f, 0.0f);
    Step();
  }
  // Stands before the starting rack, close enough to reach its shelves.
  void StandBeforeRack() {
    glm::vec3 rack = Find("Rack#0")->transform().position();
    MoveTo(rack.x, rack.z - 2.2f);
    LookAt("Rack#0/shelf2");
  }
  // The dump holds no string when nothing is aimed at. That becomes an empty string here, so a
  // test can compare with "" for no target.
  std::string Aimed() {
    eng::Json a = dump()["aimed"];
    return a.is_string() ? a.get<std::string>() : std::string();
  }
  void WalkToTheCounterAndBack(bool reduced);
};

// The hand counts as full from the tap on, while the box's transform joins the grab point only
// when the flight ends. The buttons are compared as whole arrays, so an extra button fails as
// surely as a missing one.
TEST_F(PlayerInteractionTest, TappingTheStartingBoxFliesItIntoTheHandAndOffersThrowAndOpen) {
  StartPastTutorial();
  LookAt("FoodBox#0");
  eng::GameObject* box = Find("FoodBox#0");
  auto* outline = box->GetComponent<eng::Outline>();
  EXPECT_EQ(Aimed(), "FoodBox#0");
  EXPECT_TRUE(outline->highlighted);
  EXPECT_EQ(outline->glow, eng::Color::Green());
  EXPECT_EQ(dump()["buttons"], eng::Json::array({"pickButton"}));
  EXPECT_EQ(dump()["hint"], hud().allActionText[0]);

  Tap();
  EXPECT_EQ(dump()["state"], "HavingItem");
  EXPECT_EQ(dump()["holding"], "FoodBox#0");
  EXPECT_EQ(dump()["buttons"], eng::Json::array({"throwButton", "openButton"}));
  EXPECT_NE(box->transform().parent(), &grabPoint()) << "still flying";

  Step(30);  // past the 0.25 s flight
  EXPECT_EQ(box->transform().parent(), &grabPoint());
  EXPECT_EQ(box->transform().localPosition(), glm::vec3(0.0f));
  // It rides along, out of the aim: the centre ray passes it.
  MoveTo(1.0f, -2.0f);
  Step();
  EXPECT_LT(glm::distance(box->transform().position(), grabPoint().position()), 1e-4f);
  EXPECT_NE(Aimed(), "FoodBox#0");

  // Opening and closing swap one button for the other and leave the throw button in place. The
  // sound count below is taken after both presses, so it also shows that closing adds no second
  // BoxOpening.
  ASSERT_TRUE(Press("openButton"));
  EXPECT_TRUE(box->GetComponent<game::InteractHandler>()->Open());
  EXPECT_EQ(dump()["buttons"], eng::Json::array({"throwButton", "closeButton"}));
  ASSERT_TRUE(Press("closeButton"));
  EXPECT_FALSE(box->GetComponent<game::InteractHandler>()->Open());
  EXPECT_EQ(dump()["buttons"], eng::Json::array({"throwButton", "openButton"}));
  EXPECT_EQ(Played("BoxOpening"), 1);
}

// Aiming and offering are separate: the box is still reported as aimed at step 3, yet there is no
// button and the tap leaves the hand empty.
TEST_F(PlayerInteractionTest, NothingIsOfferedBeforeTutorialStepFour) {
  StartAt(3, false);
  LookAt("FoodBox#0");
  EXPECT_EQ(Aimed(), "FoodBox#0");
  EXPECT_EQ(dump()["buttons"], eng::Json::array());
  Tap();
  EXPECT_EQ(dump()["state"], "NotHavingItem");
}

// Thrown level from 3 m, the open box (food still inside) lands in the bin's mouth.
struct DustbinCase {
  int step;
  bool taken;
};

class DustbinTest : public PlayerInteractionTest, public ::testing::WithParamInterface<DustbinCase> {};

TEST_P(DustbinTest, AThrownBoxIsTakenFromStepEightExceptAtStepsNineToTwelve) {
  const DustbinCase c = GetParam();
  // The completed flag follows from the step, so one number per case sets up the whole tutorial
  // state.
  StartAt(c.step, c.step >= TutorialDone);
  PickStartingBox();
  ASSERT_TRUE(Press("openButton"));
  FaceDustbinFrom(3.0f);
  ASSERT_TRUE(Press("throwButton"));
  EXPECT_EQ(dump()["state"], "NotHavingItem");
  EXPECT_EQ(dump()["buttons"], eng::Json::array());
  Step(360);

  // The box is looked up only after the three seconds of flight, because a taken box is gone from
  // the scene and an older pointer to it would dangle. Pausing then writes the file that
  // SavedWorld reads.
  eng::GameObject* box = Find("FoodBox#0");
  engine->Pause();  // a save point
  eng::Json saved = SavedWorld();
  if (c.taken) {
    EXPECT_EQ(box, nullptr);
    EXPECT_TRUE(world().dataOfBox.empty());
    EXPECT_TRUE(saved["boxes"].empty());
    // The sound tells the two outcomes apart as well: one TrashThrow for a box that was taken,
    // none for one left lying.
    EXPECT_EQ(Played("TrashThrow"), 1);
  } else {
    ASSERT_NE(box, nullptr);
    // Without this distance check a throw that missed the bin would pass as a refusal. Only x and
    // z are compared, since the height at which the box comes to rest does not matter.
    glm::vec3 bin = Find("Dustbin#0")->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(box->transform().position().x, box->transform().position().z),
                            glm::vec2(bin.x, bin.z)),
              1.0f)
        << "it landed at the bin";
    EXPECT_EQ(world().dataOfBox.size(), 1u);
    EXPECT_EQ(saved["boxes"].size(), 1u);
    EXPECT_EQ(Played("TrashThrow"), 0);
  }
}

// The steps sit on both sides of each change: 7 and 8 where taking begins, 9 and 12 at the ends of
// the gap, 13 where it resumes, and 19 past the tutorial.
INSTANTIATE_TEST_SUITE_P(Steps, DustbinTest,
                         ::testing::Values(DustbinCase{7, false}, DustbinCase{8, true}, DustbinCase{9, false},
                                           DustbinCase{12, false}, DustbinCase{13, true}, DustbinCase{19, true}));

TEST_F(PlayerInteractionTest, ABoxHeldInTheHandInsideTheBinsMouthStays) {
  StartPastTutorial();
  PickStartingBox();
  // Looking down puts the grab point low; stand so that it sits in the mouth.
  body().SetYawPitch(90.0f, 45.0f);
  // The offset must be measured after the pitch is set, since looking down moves the grab point.
  // Subtracting it from the mouth's x and z gives the body position that brings the held box over
  // the mouth.
  glm::vec3 offset = grabPoint().position() - body().transform().position();
  eng::GameObject* bin = Find("Dustbin#0");
  glm::vec3 mouth = bin->transform().position() + glm::vec3(0.0f, 0.8f, 0.0f);
  MoveTo(mouth.x - offset.x, mouth.z - offset.z);
  // Half a second inside the mouth gives the bin time to act; the box must stay because it is held
  // and was not thrown.
  Step(60);
  EXPECT_NE(Find("FoodBox#0"), nullptr);
  EXPECT_EQ(dump()["holding"], "FoodBox#0");
}

class DustbinOutlineTest : public PlayerInteractionTest, public ::testing::WithParamInterface<int> {};

TEST_P(DustbinOutlineTest, RedWhileTheBoxHoldsFoodGreenOnceEmptyFromStepEightButNotAtTwelve) {
  const int step = GetParam();
  StartAt(step, step >= TutorialDone);
  PickStartingBox();
  FaceDustbinFrom(2.0f);
  LookAt("Dustbin#0");
  ASSERT_EQ(Aimed(), "Dustbin#0");
  auto* outline = Find("Dustbin#0")->GetComponent<eng::Outline>();
  // For the steps run here this gives false at 7, false at 12 and true at 19. The early return
  // below leaves the glow unchecked where the bin is not outlined.
  bool offered = step >= 8 && step != 12;
  EXPECT_EQ(outline->highlighted, offered);
  if (!offered) return;
  EXPECT_EQ(outline->glow, eng::Color::Red());
  EXPECT_EQ(dump()["hint"], hud().allActionText[6]);
  // Only the count in the box's record is changed; the food objects are left alone. The glow
  // turning green after one frame shows that the colour is worked out from that count again while
  // the aim rests on the bin.
  player().HoldItem()->BoxDataHandler()->BoxItemProperties()->noOfItems = 0;
  Step();
  EXPECT_EQ(outline->glow, eng::Color::Green());
}

INSTANTIATE_TEST_SUITE_P(Steps, DustbinOutlineTest, ::testing::Values(7, 12, 19));

// ---------------------------------------------------------------- taps

TEST_F(PlayerInteractionTest, ATapOnAnotherObjectActsOnTheAimedOne) {
  StartPastTutorial();
  LookAt("FoodBox#0");
  glm::vec3 fryer = camera().WorldToScreenPoint(CentreOf(*Find("Fryer#0")));
  // A positive z means the point is in front of the camera; a point behind it could also project
  // to plausible x and y. Together with the bounds check this makes sure that the tap really lands
  // on the fryer's pixel.
  ASSERT_GT(fryer.z, 0.0f);
  ASSERT_TRUE(fryer.x > 0 && fryer.x < 1920 && fryer.y > 0 && fryer.y < 1080) << "the fryer is on screen";
  Tap({fryer.x, fryer.y});
  EXPECT_EQ(dump()["holding"], "FoodBox#0") << "the aimed box is taken, not the fryer";
}

TEST_F(PlayerInteractionTest, ATapOnAnObjectActsOnlyWhileTheAimIsOnSomethingOutlined) {
  StartPastTutorial();
  glm::vec3 box = CentreOf(*Find("FoodBox#0"));
  LookAtPoint(box + glm::vec3(0.0f, 2.5f, 0.0f));  // above it, at nothing to act on
  EXPECT_EQ(Aimed(), "");
  // The projection has to come after the look, because turning the camera moves the box on the
  // screen. The tap then hits the box's pixel while the centre ray hits nothing.
  glm::vec3 onScreen = camera().WorldToScreenPoint(box);
  Tap({onScreen.x, onScreen.y});
  EXPECT_EQ(dump()["state"], "NotHavingItem");
}

struct DoubleTapCase {
  const char* name;
  int framesBetween;  // -1: a touch and a mouse press in the same frame
};

class DoubleTapTest : public PlayerInteractionTest, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(DoubleTapTest, TwoTapsWithinAFifthOfASecondActOnce) {
  StartPastTutorial();
  MoveTo(-2.2f, -0.2f);
  LookAt("CashCounter#0");
  ASSERT_EQ(Aimed(), "CashCounter#0");
  if (GetParam().framesBetween < 0) {
    // Both presses are set before the one Step, so the game meets a touch and a mouse press in the
    // same frame. The releases share the next frame in the same way.
    engine->input().TouchDown(0, Centre());
    engine->input().SetPointerPosition(Centre());
    engine->input().SetPointerButton(0, true);
    Step();
    engine->input().TouchUp(0);
    engine->input().SetPointerButton(0, false);
    Step();
  } else {
    Tap();
    // Ten idle frames and the two frames of a tap put the presses 12 frames apart, 12 / 120 = 0.1
    // s, well inside the fifth of a second.
    Step(GetParam().framesBetween);
    Tap();
  }
  // The tray sound plays once for each walk that starts, so its count tells how many taps got
  // through.
  EXPECT_EQ(Played("CashTrayOpen"), 1);
}

// The test names come from the sign of the gap, since GoogleTest allows no spaces in a parameter
// name.
INSTANTIATE_TEST_SUITE_P(Taps, DoubleTapTest,
                         ::testing::Values(DoubleTapCase{"touch and mouse together", -1},
                                           DoubleTapCase{"a tenth of a second apart", 10}),
                         [](const auto& info) { return std::string(info.param.framesBetween < 0 ? "Same" : "Apart"); });

// ---------------------------------------------------------------- hold bar and follow mode

TEST_F(PlayerInteractionTest, HoldingOnARackFillsTheBarInSixSecondsThenTheRackFollows) {
  StartPastTutorial();
  StandBeforeRack();
  ASSERT_EQ(Aimed(), "Rack#0/shelf2");
  FingerDown();
  // 707 / 120 is 5.89 s, so the bar stands at about 0.98 and the rack is not yet free. The 20
  // further frames make 727, or 6.06 s, just past the six seconds.
  Step(707);  // 5.9 s with the finger down
  EXPECT_TRUE(player().IsFilling());
  EXPECT_NEAR(hud().filler->fill(), 5.9f / 6.0f, 0.01f);
  EXPECT_TRUE(hud().fillingBar->activeSelf());
  EXPECT_TRUE(dump()["following"].is_null());
  Step(20);
  EXPECT_EQ(dump()["following"], "Rack#0");
  EXPECT_FALSE(hud().fillingBar->activeSelf());
  FingerUp();
}

// Every movable piece of the shop carries the cross its red ghost wears with
// colour-free cues.
TEST_F(PlayerInteractionTest, EveryMovablePieceHasACrossForItsRedGhost) {
  StartPastTutorial();
  auto pieces = scene().FindObjectsOfType<game::ItemsHolder>(true);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(pieces.empty());
  for (game::ItemsHolder* piece : pieces) {
    SCOPED_TRACE(piece->gameObject().name());
    eng::GameObject* cross = piece->redPatternObject.get();
    ASSERT_NE(cross, nullptr);
    // As a child of the red ghost, the cross moves and turns with it.
    EXPECT_EQ(cross->transform().parent(), &piece->redTransparentObject->transform());
    EXPECT_EQ(cross->GetComponentsInChildren<eng::MeshRenderer>(true).size(), 4u);
  }
}

TEST_F(PlayerInteractionTest, TheHoldBarDoesNothingBeforeTheTutorialIsCompleted) {
  StartAt(18, false);
  StandBeforeRack();
  FingerDown();
  // Seven seconds is longer than a full bar needs, so a hold that merely started late would still
  // be caught.
  Step(840);
  EXPECT_TRUE(dump()["following"].is_null());
  EXPECT_EQ(player().CurrentFillAmount(), 0.0f);
  EXPECT_FALSE(hud().fillingBar->activeSelf());
}

TEST_F(PlayerInteractionTest, LettingGoOrLookingAwayEmptiesTheBarAndLookingBackDoesNotResumeIt) {
  StartPastTutorial();
  StandBeforeRack();
  // Three seconds is half of what the rack needs. Letting go must drop the amount to zero at once,
  // not let it drain or wait for the next press.
  HoldFor(3.0f);
  EXPECT_EQ(player().CurrentFillAmount(), 0.0f);
  EXPECT_FALSE(hud().fillingBar->activeSelf());

  FingerDown();
  Step(360);
  // A value above 1 shows that this amount is not the 0 to 1 fraction that the HUD's filler shows.
  EXPECT_GT(player().CurrentFillAmount(), 1.0f);
  LookAtPoint(camera().position() + glm::vec3(0.0f, 3.0f, -1.0f));  // the ceiling behind
  EXPECT_EQ(player().CurrentFillAmount(), 0.0f);
  LookAt("Rack#0/shelf2");
  // Seven seconds on the rack again would fill the bar if holding were enough. Looking away ended
  // this hold, and only lifting the finger and pressing again starts another, as the last lines
  // show.
  Step(840);  // the finger never left the screen
  EXPECT_TRUE(dump()["following"].is_null());
  EXPECT_EQ(player().CurrentFillAmount(), 0.0f);
  FingerUp();
  FingerDown();  // put down again: it fills
  Step(120);
  EXPECT_GT(player().CurrentFillAmount(), 0.4f);
}

TEST_F(PlayerInteractionTest, AFollowedRackKeepsAwayFromThePlayerAndIsPlacedOnTheFloor) {
  StartPastTutorial();
  StandBeforeRack();
  HoldFor(6.1f);
  ASSERT_EQ(dump()["following"], "Rack#0");
  eng::GameObject* rack = Find("Rack#0");
  EXPECT_EQ(rack->transform().rotation(), glm::quat(1, 0, 0, 0)) << "upright, facing forward";
  // The rack and its shelf leave the raycast layers together. If a shelf stayed behind, the aim
  // would hit the very piece it is moving and not the floor beyond.
  EXPECT_EQ(rack->layer(), eng::Physics::IgnoreRaycastLayer);
  EXPECT_EQ(Find("Rack#0/shelf2")->layer(), eng::Physics::IgnoreRaycastLayer);
  EXPECT_TRUE(ButtonShown("rotateLeftButton"));
  EXPECT_TRUE(ButtonShown("rotateRightButton"));

  // It follows the aim across the floor, through which the ray now passes.
  glm::vec3 feet = body().transform().position();
  LookAtPoint(feet + glm::vec3(0.0f, 0.0f, 1.6f));
  // Two seconds let the rack catch up with the aim point; the tolerance allows for what is left of
  // the approach.
  Step(240);
  EXPECT_NEAR(rack->transform().position().z, feet.z + 1.6f, 0.05f);
  // An aim point within half a metre of the player leaves it where it is.
  glm::vec3 before = rack->transform().position();
  LookAtPoint(feet + glm::vec3(0.0f, 0.0f, 0.3f));
  Step(120);
  // The positions must be exactly equal: the aim is 0.3 m away, under the half metre limit, so the
  // rack may not creep towards it at all.
  EXPECT_EQ(rack->transform().position(), before);

  ASSERT_TRUE(Press("rotateRightButton"));
  EXPECT_NEAR(rack->transform().eulerAngles().y, 90.0f, 0.01f);
  ASSERT_TRUE(Press("placeFurnitureButton")) << "green over its own area";
  EXPECT_TRUE(dump()["following"].is_null());
  EXPECT_FLOAT_EQ(rack->transform().position().y, 0.0f) << "on the floor's top";
  EXPECT_FLOAT_EQ(rack->transform().position().y, Find("Fryer#0")->transform().position().y)
      << "as the pieces of a new game stand";
  // Placing must put the layers back to 0, or the rack could never be aimed at and moved again.
  EXPECT_EQ(Find("Rack#0/shelf2")->layer(), 0);
  EXPECT_EQ(dump()["buttons"], eng::Json::array());
  LookAt("Rack#0/shelf2");
  EXPECT_EQ(Aimed(), "Rack#0/shelf2") << "the shelves are aimed at again";
}

TEST_F(PlayerInteractionTest, WhileARackFollowsABoxIsNotOfferedSoASecondPieceCannotTakeItsPlace) {
  StartPastTutorial();
  StandBeforeRack();
  HoldFor(6.1f);
  ASSERT_EQ(dump()["following"], "Rack#0");
  // The box holds furniture on purpose: opening it would release a second piece to follow while
  // the rack still does.
  auto row = std::make_shared<game::ItemProperties>();
  row->AssignItemPropertyValues("Decorations", "Potted Plant", "Hall", 2.0f, 1, 0);
  glm::vec3 at = body().transform().position() + glm::vec3(1.0f, 0.0f, 1.5f);
  eng::GameObject* box = world().SpawnBox(at, glm::quat(1, 0, 0, 0), row, false);
  ASSERT_NE(box, nullptr);
  Step(15);
  LookAt(box->name());
  // The box must be aimed at here, otherwise the missing button could be put down to a bad aim and
  // not to the rack being carried.
  ASSERT_EQ(Aimed(), box->name());
  EXPECT_FALSE(ButtonShown("pickButton"));
  Tap();
  Step(40);
  EXPECT_EQ(dump()["state"], "NotHavingItem");
  EXPECT_EQ(dump()["following"], "Rack#0");
  EXPECT_FALSE(Press("openButton")) << "no box to unpack a second piece from";
  EXPECT_EQ(dump()["following"], "Rack#0");
  ASSERT_TRUE(Press("placeFurnitureButton"));
  // If another piece had taken the rack's place, placing would restore that piece and leave the
  // rack out of the aim for good.
  EXPECT_EQ(Find("Rack#0/shelf2")->layer(), 0) << "the rack can be aimed at again";
}

// ---------------------------------------------------------------- the cash counter

TEST_F(PlayerInteractionTest, GoingToTheCounterWalksThereFadesTheHudAndLeavingBringsItBack) {
  StartPastTutorial();
  MoveTo(-2.2f, -0.2f);
  LookAt("CashCounter#0");
  Tap();
  // The counter state and the lock on moving and looking begin with the tap, not on arrival.
  EXPECT_EQ(dump()["atCounter"], true);
  EXPECT_FALSE(body().movementEnabled());
  EXPECT_FALSE(body().lookEnabled());
  EXPECT_EQ(Played("CashTrayOpen"), 1);
  Step(180);
  eng::Transform& stand = Find("CashCounter#0/TargetCounterPoint")->transform();
  EXPECT_LT(glm::distance(body().transform().position(), stand.position()), 1e-3f);
  // The dot product of two unit quaternions is 1 when they describe the same rotation, so this
  // compares facing without going through angles.
  EXPECT_NEAR(glm::dot(body().transform().rotation(), stand.rotation()), 1.0f, 1e-3f);
  // The body carries the whole facing at the counter, so the camera's own pitch must have been
  // brought back to level.
  EXPECT_EQ(camera().transform().localRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(hud().canvasGroup->gameObject().activeSelf());
  EXPECT_EQ(hud().leaveCounterButton->position, hud().leaveButtonTargetPoint);
  EXPECT_EQ(dump()["buttons"], eng::Json::array({"leaveCounterButton"}));
  // Nothing else is offered while serving.
  LookAt("FoodBox#0");
  EXPECT_FALSE(Find("FoodBox#0")->GetComponent<eng::Outline>()->highlighted);

  ASSERT_TRUE(Press("leaveCounterButton"));
  EXPECT_EQ(dump()["atCounter"], false);
  Step(60);  // 0.5 s: half way back in
  EXPECT_GT(hud().canvasGroup->alpha, 0.3f);
  EXPECT_LT(hud().canvasGroup->alpha, 0.7f);
  // With the 60 frames before, this makes 130, or 1.08 s, just past the one second fade.
  Step(70);
  EXPECT_EQ(hud().canvasGroup->alpha, 1.0f);
  EXPECT_TRUE(body().movementEnabled());
  EXPECT_TRUE(body().lookEnabled());
  eng::Transform& away = Find("CashCounter#0/LeaveCounterPoint")->transform();
  EXPECT_LT(glm::distance(body().transform().position(), away.position()), 1e-3f);
  EXPECT_FALSE(hud().leaveCounterButton->gameObject().activeSelf());
  EXPECT_EQ(hud().leaveCounterButton->position, hud().leaveButtonStartPoint);
}

TEST_F(PlayerInteractionTest, ASecondTapOnTheCounterDuringTheWalkChangesNothing) {
  StartPastTutorial();
  MoveTo(-2.2f, -0.2f);
  LookAt("CashCounter#0");
  Tap();  // two frames
  // The tap's two frames and these 34 make 36 of 120, or 0.3 s.
  Step(34);  // 0.3 s into the walk
  Tap();
  EXPECT_EQ(Played("CashTrayOpen"), 1) << "the walk's sound once";
  // By now 2 + 34 + 2 + 144 = 182 frames have passed, 1.52 s after the first tap. A walk started
  // again by the second tap would need until about frame 216, so the player would still be short
  // of the counter.
  Step(144);  // a little over 1.5 s after the first tap
  eng::Transform& stand = Find("CashCounter#0/TargetCounterPoint")->transform();
  EXPECT_LT(glm::distance(body().transform().position(), stand.position()), 1e-3f)
      << "the first walk ends on time, not restarted";
  EXPECT_EQ(dump()["atCounter"], true);
  Tap();  // standing at the counter
  EXPECT_EQ(Played("CashTrayOpen"), 1);
  EXPECT_LT(glm::distance(body().transform().position(), stand.position()), 1e-3f);
}

TEST_F(PlayerInteractionTest, LeavingWhileStillWalkingToTheCounterEndsAtTheLeaveSpot) {
  StartPastTutorial();
  MoveTo(-2.2f, -0.2f);
  LookAt("CashCounter#0");
  Tap();
  Step(30);  // a quarter of the way there
  ASSERT_TRUE(Press("leaveCounterButton"));
  // The wait runs well past the 1.5 s at which the first walk would have ended. If that walk were
  // still running beside the new one, it would have pulled the player to the counter by then.
  Step(240);
  eng::Transform& away = Find("CashCounter#0/LeaveCounterPoint")->transform();
  EXPECT_LT(glm::distance(body().transform().position(), away.position()), 1e-3f);
  EXPECT_NEAR(glm::dot(body().transform().rotation(), away.rotation()), 1.0f, 1e-3f);
  EXPECT_TRUE(body().movementEnabled());
  EXPECT_TRUE(body().lookEnabled());
}

// With reduced camera motion the player is cut to the counter and back; with
// it off the same taps still walk there over the walk's 1.5 s.
void PlayerInteractionTest::WalkToTheCounterAndBack(bool reduced) {
  // The option is written before the scene is set up and the tap is made, so it is in force for
  // both walks.
  engine->settings().SetInt(game::PlayerOptions::ReducedCameraMotionKey, reduced ? 1 : 0);
  StartPastTutorial();
  MoveTo(-2.2f, -0.2f);
  LookAt("CashCounter#0");
  Tap();
  eng::Transform& stand = Find("CashCounter#0/TargetCounterPoint")->transform();
  // Measured straight after the tap, before further frames: a cut has already arrived, while a
  // walk has barely begun.
  const float there = glm::distance(body().transform().position(), stand.position());
  if (reduced) {
    EXPECT_LT(there, 1e-3f);
    EXPECT_NEAR(glm::dot(body().transform().rotation(), stand.rotation()), 1.0f, 1e-3f);
    EXPECT_EQ(camera().transform().localRotation(), glm::quat(1, 0, 0, 0));
  } else {
    EXPECT_GT(there, 0.1f) << "still walking";
  }
  EXPECT_EQ(dump()["atCounter"], true);
  EXPECT_FALSE(body().movementEnabled());
  Step(180);
  EXPECT_LT(glm::distance(body().transform().position(), stand.position()), 1e-3f);

  ASSERT_TRUE(Press("leaveCounterButton"));
  eng::Transform& away = Find("CashCounter#0/LeaveCounterPoint")->transform();
  // Comparing with the flag checks both directions in one line: with reduced motion the player
  // must be at the spot already, without it the player must not be.
  EXPECT_EQ(glm::distance(body().transform().position(), away.position()) < 1e-3f, reduced);
  EXPECT_EQ(body().movementEnabled(), reduced) << "control comes back once the player stands there";
  Step(120);
  EXPECT_LT(glm::distance(body().transform().position(), away.position()), 1e-3f);
  EXPECT_TRUE(body().movementEnabled());
  EXPECT_TRUE(body().lookEnabled());
}

TEST_F(PlayerInteractionTest, WithoutReducedCameraMotionTheCounterIsReachedByAWalk) {
  WalkToTheCounterAndBack(false);
}

TEST_F(PlayerInteractionTest, ReducedCameraMotionCutsToTheCounterAndBack) { WalkToTheCounterAndBack(true); }

}  // namespace

namespace {

// The outside dustbin and delivered boxes stand on the sidewalk before the
// door: the player walks out there with the joystick and back in.
TEST_F(PlayerInteractionTest, ThePlayerWalksOutOfTheDoorOntoTheSidewalkAndBack) {
  StartPastTutorial();
  MoveTo(0.0f, -3.2f);
  // From z = -3.2, about three metres at yaw 180 end near -6.2, past the -5 limit. The same walk
  // at yaw 0 leads back to about -3.2, inside the -3.5 limit, so a door that blocks either way
  // fails the test.
  for (float yaw : {180.0f, 0.0f}) {
    body().SetYawPitch(yaw, 0.0f);
    engine->input().SetJoystick({0.0f, 1.0f});
    Step(120);  // a second's walk: about three metres
    engine->input().SetJoystick({0.0f, 0.0f});
    Step();
    float z = body().transform().position().z;
    if (yaw == 180.0f)
      EXPECT_LT(z, -5.0f) << "out past the door onto the sidewalk";
    else
      EXPECT_GT(z, -3.5f) << "back in through the door";
  }
}

}  // namespace
