/*
 * Drives a first-person controller with simulated joystick and look input and checks where the
 * body and the eye end up. The fixture builds a small scene, Walk and Look feed the input and run
 * the frames that consume it, and the tests compare positions and angles with values worked out by
 * hand. Yaw belongs to the player's body and pitch to the eye below it, which is why the tests
 * check the two transforms separately. Tests with several cases put the player back at the start
 * before each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/FirstPersonController.h"
#include "engine/Physics.h"
#include "support/TestWorld.h"

namespace {

using eng::GameObject;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tol, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
  EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

// A player standing on a floor: a kinematic capsule (bottom touching the
// floor's top), a camera child taking the pitch, and a carried box in front of
// it that must never block its own walk.
class FirstPersonControllerTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameObject& floor = scene().CreateGameObject("Floor");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0. The capsule is 1.8 high and
    // centred at 0.9, so its bottom is at y = 0 as well.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<eng::BoxCollider>().size = {40, 1, 40};

    player = &scene().CreateGameObject("Player");
    player->transform().SetPosition({0, 0.9f, 0});
    auto& capsule = player->AddComponent<eng::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    player->AddComponent<eng::Rigidbody>().SetKinematic(true);
    eye = &scene().CreateGameObject("Eye", &player->transform());
    eye->transform().SetLocalPosition({0, 0.7f, 0});
    eye->AddComponent<eng::Camera>();
    GameObject& carried = scene().CreateGameObject("Carried", &eye->transform());
    // The box reaches from 0.3 to 0.7 in front of the player, starting right at the capsule's
    // radius of 0.3. If it counted as an obstacle, no forward walk could begin.
    carried.transform().SetLocalPosition({0, -0.3f, 0.5f});
    carried.AddComponent<eng::BoxCollider>().size = {0.4f, 0.4f, 0.4f};

    fpc = &player->AddComponent<eng::FirstPersonController>();
    fpc->cameraPivot = eye;
    fpc->moveSpeed = 2.0f;
    fpc->lookSensitivity = 0.1f;
    Step();
  }

  // Holds the joystick for `seconds` of frames, then lets go.
  void Walk(glm::vec2 stick, float seconds) {
    engine->input().SetJoystick(stick);
    // 120 frames make one second, so half a second is 60 frames. Rounding keeps a product just
    // below a whole number from losing a frame.
    Step(static_cast<int>(std::lround(seconds * 120.0f)));
    engine->input().SetJoystick({0, 0});
  }
  void Look(glm::vec2 pixels) {
    engine->input().AddLookDelta(pixels);
    Step();
  }
  glm::vec3 pos() const { return player->transform().position(); }

  GameObject* player = nullptr;
  GameObject* eye = nullptr;
  eng::FirstPersonController* fpc = nullptr;
};

TEST_F(FirstPersonControllerTest, JoystickWalksAlongTheFacingAtConstantHeight) {
  struct Case {
    float yaw;
    glm::vec2 stick;
    glm::vec3 expected;  // metres walked in one second at 2 m/s
  };
  // A full diagonal still covers 2 metres in all, about 1.414 on each axis, so it is no faster
  // than walking straight. Half a tilt in the last case gives half the speed, 1 metre.
  const float d = 2.0f / std::sqrt(2.0f);
  const Case cases[] = {
      {0, {0, 1}, {0, 0, 2}},      {90, {0, 1}, {2, 0, 0}},     {90, {1, 0}, {0, 0, -2}},
      {180, {0, -1}, {0, 0, 2}},   {0, {1, 1}, {d, 0, d}},      {-90, {0, 0.5f}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    const std::string what = "yaw " + std::to_string(c.yaw) + " stick " + std::to_string(c.stick.x) + "," +
                             std::to_string(c.stick.y);
    player->transform().SetPosition({0, 0.9f, 0});
    fpc->SetYawPitch(c.yaw, 0);
    Walk(c.stick, 1.0f);
    ExpectNear(pos(), glm::vec3(0, 0.9f, 0) + c.expected, 2e-3f, what);
    // Compared exactly: the walk may not change the height even by a rounding error.
    EXPECT_EQ(pos().y, 0.9f) << what;
  }
}

TEST_F(FirstPersonControllerTest, LookTurnsYawAndPitchWithSensitivityAndClamp) {
  // 300 pixels at a sensitivity of 0.1 are 30 degrees.
  Look({300, 0});
  EXPECT_NEAR(fpc->yaw(), 30.0f, 1e-4f);
  ExpectNear(player->transform().forward(), {std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f))}, 1e-5f);

  Look({0, 200});  // down the screen looks down
  EXPECT_NEAR(fpc->pitch(), 20.0f, 1e-4f);
  EXPECT_NEAR(eye->transform().forward().y, -std::sin(glm::radians(20.0f)), 1e-5f);
  ExpectNear(player->transform().up(), {0, 1, 0}, 1e-5f);  // the body never tilts

  // 500 degrees more than the current 20 stop at the limit of 80, and the 1000 degrees back stop
  // at -80. The limit itself is stored, hence the exact comparison.
  Look({0, 5000});
  EXPECT_EQ(fpc->pitch(), 80.0f);
  Look({0, -10000});
  EXPECT_EQ(fpc->pitch(), -80.0f);
  // 230 degrees become 230 - 360 = -130.
  Look({2000, 0});  // 30 + 200 wraps round
  EXPECT_NEAR(fpc->yaw(), -130.0f, 1e-3f);
}

TEST_F(FirstPersonControllerTest, SwitchedOffPartsLeaveTheTransformsAlone) {
  fpc->SetMovementEnabled(false);
  fpc->SetLookEnabled(false);
  const glm::quat bodyRot = player->transform().rotation();
  const glm::quat eyeRot = eye->transform().localRotation();
  engine->input().AddLookDelta({500, 300});
  Walk({0, 1}, 0.5f);
  EXPECT_EQ(pos(), glm::vec3(0, 0.9f, 0));
  EXPECT_EQ(fpc->yaw(), 0.0f);
  EXPECT_EQ(fpc->pitch(), 0.0f);
  EXPECT_EQ(player->transform().rotation(), bodyRot);
  EXPECT_EQ(eye->transform().localRotation(), eyeRot);

  fpc->SetLookEnabled(true);
  // The result is 10 degrees, not 60: the 500 pixels that came in while look was off were dropped
  // rather than saved up.
  Look({100, 0});
  EXPECT_NEAR(fpc->yaw(), 10.0f, 1e-4f);
  EXPECT_EQ(pos(), glm::vec3(0, 0.9f, 0)) << "walking is still off";
  fpc->SetMovementEnabled(true);
  Walk({0, 1}, 0.5f);
  // Half a second at 2 m/s is 1 metre, of which cos(10°), about 0.985, goes along z.
  EXPECT_GT(pos().z, 0.9f);
}

TEST_F(FirstPersonControllerTest, SyncFromTransformTakesTheAnglesOfAScriptedTurn) {
  // The eye is at (0, 1.6, 0), so the target is 5 metres away on the level and 1.4 lower: yaw
  // about 36.9 degrees, pitch about 15.6 down.
  const glm::vec3 target(3, 0.2f, 4);
  eye->transform().LookAt(target);  // what a "look at" command does
  fpc->SyncFromTransform();

  const glm::vec3 toTarget = glm::normalize(target - eye->transform().position());
  EXPECT_NEAR(fpc->yaw(), glm::degrees(std::atan2(3.0f, 4.0f)), 1e-3f);
  EXPECT_NEAR(fpc->pitch(), glm::degrees(std::asin(-toTarget.y)), 1e-3f);
  ExpectNear(eye->transform().forward(), toTarget, 1e-4f);  // still looking at it
  ExpectNear(player->transform().up(), {0, 1, 0}, 1e-5f);
  // LookAt turned the eye sideways as well as down. The sync has to hand the sideways part to the
  // body, leaving no x in the pivot's local forward.
  EXPECT_NEAR((eye->transform().localRotation() * glm::vec3(0, 0, 1)).x, 0.0f, 1e-5f) << "the pivot holds pitch only";

  const float yaw = fpc->yaw();
  Look({50, 0});
  EXPECT_NEAR(fpc->yaw(), yaw + 5.0f, 1e-3f) << "look continues from the synced angles";

  // A turn of the body alone, and one past the pitch limit.
  player->transform().SetEulerAngles({0, -45, 0});
  // 85 degrees is past the limit, so the sync has to clamp it to 80 while taking the body's yaw as
  // it is.
  eye->transform().SetLocalEulerAngles({85, 0, 0});
  fpc->SyncFromTransform();
  EXPECT_NEAR(fpc->yaw(), -45.0f, 1e-3f);
  EXPECT_NEAR(fpc->pitch(), 80.0f, 1e-3f);
}

TEST_F(FirstPersonControllerTest, WallsStopTheWalkAndTheWalkSlidesAlongThem) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> build;
  };
  const Case cases[] = {
      {"static wall", [](GameObject&) {}},
      {"wall that is a kinematic body", [](GameObject& w) { w.AddComponent<eng::Rigidbody>().SetKinematic(true); }},
      {"wall on the IgnoreRaycast layer", [](GameObject& w) { w.SetLayer(eng::Physics::IgnoreRaycastLayer); }},
  };
  for (const Case& c : cases) {
    GameObject& wall = scene().CreateGameObject("Wall");
    wall.transform().SetPosition({0, 1, 3});
    c.build(wall);
    GameObject& part = scene().CreateGameObject("Panel", &wall.transform());
    part.AddComponent<eng::BoxCollider>().size = {20, 2, 0.2f};  // face at z = 2.9
    player->transform().SetPosition({0, 0.9f, 0});
    fpc->SetYawPitch(0, 0);

    // Three seconds would cover 6 metres, well past the wall, so only a collision can stop the
    // player.
    Walk({0, 1}, 3.0f);
    const float stop = 2.9f - 0.3f - fpc->skinWidth;
    EXPECT_NEAR(pos().z, stop, 0.01f) << c.what;
    // 2.9 - 0.3 = 2.6 is where the capsule would touch the face; going beyond it would mean being
    // inside the wall.
    EXPECT_LE(pos().z, 2.6f) << c.what;
    EXPECT_NEAR(pos().x, 0.0f, 1e-3f) << c.what;

    fpc->SetYawPitch(45, 0);  // into the wall at an angle: slide along it
    Walk({0, 1}, 1.0f);
    EXPECT_LE(pos().z, 2.6f) << c.what;
    // At 45 degrees the free walk covers about 1.414 metres along x, so more than 1.2 shows that
    // the slide keeps nearly all of the sideways part.
    EXPECT_GT(pos().x, 1.2f) << c.what;
    EXPECT_EQ(pos().y, 0.9f) << c.what;

    scene().Destroy(wall);
    // Ends the frame so that the destroyed wall is gone before the next case builds one in the
    // same place.
    Step();
  }
}

}  // namespace
