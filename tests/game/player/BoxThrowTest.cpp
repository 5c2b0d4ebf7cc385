#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Physics.h"
#include "game/player/InteractHandler.h"
#include "support/GameWorld.h"

namespace {

using testing_support::GameWorldTest;

class BoxThrowTest : public GameWorldTest {};

// A box throws along the camera the player looks through when it is thrown,
// even when that is not the camera there was when the box appeared.
TEST_F(BoxThrowTest, AThrowFollowsTheMainCameraOfTheMoment) {
  StartGame();
  Step(60);
  eng::GameObject* box = scene().Find("FoodBox#0");
  ASSERT_NE(box, nullptr);
  auto* handler = box->GetComponent<game::InteractHandler>();
  auto* body = box->GetComponent<eng::Rigidbody>();
  eng::Camera* eye = eng::Camera::Main(scene());
  ASSERT_TRUE(handler && body && eye);

  // Another camera takes over, looking along +X.
  eye->SetEnabled(false);
  eng::GameObject& other = scene().CreateGameObject("OtherCamera");
  other.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  other.AddComponent<eng::Camera>();
  ASSERT_EQ(eng::Camera::Main(scene()), other.GetComponent<eng::Camera>());

  handler->PickItem(nullptr);
  handler->ThrowItem();
  glm::vec3 v = body->velocity();
  EXPECT_GT(v.x, 1.0f) << "thrown along the new camera's forward";
  EXPECT_NEAR(v.z, 0.0f, 0.05f) << "not along the old one's";
  EXPECT_NEAR(v.x, v.y, 0.05f) << "a level look throws at 45 degrees";
}

}  // namespace
