/*
 * Checks that a camera's two screen mappings undo each other and that the scene picks the right
 * main camera. The tests share a fixture whose camera is both moved and turned, so a forgotten
 * offset or a mixed-up axis shows in the numbers. The main-camera test is one long sequence: its
 * steps rely on the enabled and active state left by the steps before them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "support/TestWorld.h"

namespace {

class CameraTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    eng::GameObject& go = scene().CreateGameObject("Camera");
    go.transform().SetPosition({1, 2, 3});
    go.transform().SetEulerAngles({20, 30, 0});  // looking down and to the right
    camera = &go.AddComponent<eng::Camera>();
  }
  eng::Camera* camera = nullptr;
};

TEST_F(CameraTest, CentreRayStartsAtTheEyeAndRunsAlongForward) {
  const glm::vec2 centre = engine->input().screenSize * 0.5f;
  eng::Ray ray = camera->ScreenPointToRay(centre);
  EXPECT_NEAR(glm::length(ray.origin - camera->position()), 0.0f, 1e-6f);
  EXPECT_NEAR(glm::length(ray.direction - camera->forward()), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

TEST_F(CameraTest, WorldToScreenPointUndoesScreenPointToRay) {
  const glm::vec2 points[] = {{0, 0}, {1920, 1080}, {300, 800}, {1500, 200}, {960, 540}};
  for (glm::vec2 p : points) {
    eng::Ray ray = camera->ScreenPointToRay(p);
    glm::vec3 world = ray.GetPoint(7.0f);
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, p.x, 0.05f) << p.x << "," << p.y;
    EXPECT_NEAR(screen.y, p.y, 0.05f) << p.x << "," << p.y;
    // Depth is measured along forward, not along the ray. At the centre point {960, 540} the two
    // agree and z is 7; towards a corner the dot product falls below 1, and z falls below 7 with
    // it.
    EXPECT_NEAR(screen.z, 7.0f * glm::dot(ray.direction, camera->forward()), 1e-4f) << "depth along forward";
  }

  // Right is right, up is up (screen y grows downwards), behind is negative depth.
  const eng::Transform& t = camera->transform();
  // A point straight ahead maps to the screen centre (960, 540), so one unit to either side of it
  // is enough to show the sign of each axis.
  const glm::vec3 ahead = t.position() + t.forward() * 5.0f;
  EXPECT_GT(camera->WorldToScreenPoint(ahead + t.right()).x, 960.0f);
  EXPECT_LT(camera->WorldToScreenPoint(ahead + t.up()).y, 540.0f);
  EXPECT_LT(camera->WorldToScreenPoint(t.position() - t.forward()).z, 0.0f);
}

}  // namespace

namespace {

// The scene keeps its main camera as cameras come and go: the first enabled
// one in creation order, and nothing once none is.
TEST_F(CameraTest, MainCameraFollowsCamerasBeingEnabledDisabledAndDestroyed) {
  eng::Scene& s = scene();
  EXPECT_EQ(eng::Camera::Main(s), camera);
  eng::GameObject& second = s.CreateGameObject("Second");
  eng::Ref<eng::Camera> other(&second.AddComponent<eng::Camera>());
  EXPECT_EQ(eng::Camera::Main(s), camera) << "the older camera stays main";

  camera->SetEnabled(false);
  EXPECT_EQ(eng::Camera::Main(s), other.get());
  camera->SetEnabled(true);
  EXPECT_EQ(eng::Camera::Main(s), camera) << "back in creation order, not in order of enabling";
  camera->gameObject().SetActive(false);
  EXPECT_EQ(eng::Camera::Main(s), other.get()) << "a camera on an inactive object is not main";

  s.Destroy(second);
  // The first camera's object is still inactive here, so marking the second one leaves no
  // candidate even before the frame ends.
  EXPECT_EQ(eng::Camera::Main(s), nullptr) << "a camera marked for destruction is not handed out";
  Step();
  EXPECT_FALSE(other) << "the handle is empty once the camera is gone";
  EXPECT_EQ(eng::Camera::Main(s), nullptr);

  eng::GameObject& hidden = s.CreateGameObject("Hidden");
  hidden.SetActive(false);
  eng::Camera& later = s.CreateGameObject("Eye", &hidden.transform()).AddComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::Main(s), nullptr) << "a camera under an inactive parent is not main";
  hidden.SetActive(true);
  EXPECT_EQ(eng::Camera::Main(s), &later);
  // The fixture's camera was made before the one under Hidden, so it becomes main again although
  // it was switched on last.
  camera->gameObject().SetActive(true);
  EXPECT_EQ(eng::Camera::Main(s), camera);
}

}  // namespace
