/*
 * Drives cars built from the game's own car layout along a short street and checks when they stop,
 * wait and go on. The fixture loads the car shape once per test, and Spawner() builds the street
 * and one template per car; stepping the world then lets the spawner release them. Pedestrians are
 * plain tagged box colliders placed in the way, and taking one off the street means deactivating
 * it. The tests read the result from each car's path mover, its wheels and its blocker count.
 */
#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/PathMover.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/WayPoint.h"
#include "game/scene/Scenes.h"
#include "game/scene/TrafficSetup.h"
#include "game/traffic/CarCheck.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/CarWheel.h"
#include "support/TestWorld.h"

namespace {

// The game's own car shape on a straight street along +X.
class TrafficTest : public testing_support::WorldTest {
 protected:
  // The base set-up must run first because it makes the world. If the layout has no car, the fatal
  // assertion here keeps the test body from running with an empty shape.
  void SetUp() override {
    WorldTest::SetUp();
    eng::Json traffic = game::LoadLayout(game::TrafficSetup::Resource);
    ASSERT_TRUE(traffic.contains("car"));
    shape = traffic["car"];
  }
  // Adds one entry per car to carPrefab, paths and spawnLocation, so index i means the same car in
  // all three lists. Every car shares one street and one starting place, which is what makes them
  // queue. Looping is off, so a car does not come round again and disturb the positions being
  // compared.
  game::CarSpawner& Spawner(int cars, float spawnTime) {
    auto& spawner = scene().CreateGameObject("CarSpawner").AddComponent<game::CarSpawner>();
    spawner.spawnTime = spawnTime;
    eng::GameObject& pathObject = scene().CreateGameObject("Street");
    for (float x : {10.0f, 60.0f})
      scene().CreateGameObject("point", &pathObject.transform()).transform().SetPosition({x, 0.0f, 0.0f});
    auto& path = pathObject.AddComponent<eng::WayPoint>();
    // Rebuild() comes after the points have been added, so that the path is made from both of
    // them.
    path.Rebuild();
    for (int i = 0; i < cars; ++i) {
      eng::Json car = {{"name", "Car" + std::to_string(i)}, {"speed", 4.0}};
      eng::GameObject& prefab = game::TrafficSetup::BuildCarTemplate(scene(), shape, car);
      prefab.GetComponent<eng::PathMover>()->loop = false;
      spawner.carPrefab.emplace_back(&prefab);
      spawner.paths.emplace_back(&path);
      // The cars start at the origin, ten units before the first path point, and a turn of 90
      // degrees about Y makes them face along +X.
      spawner.spawnLocation.push_back({{0.0f, 0.0f, 0.0f}, eng::Transform::EulerToQuat({0.0f, 90.0f, 0.0f})});
    }
    return spawner;
  }
  // The box is 1.8 high with its centre at 0.9, so it reaches from the road at 0 up to 1.8.
  eng::GameObject& Pedestrian(float x, float z = 0.0f) {
    eng::GameObject& go = scene().CreateGameObject("Pedestrian");
    go.SetTag("Human");
    go.transform().SetPosition({x, 0.9f, z});
    go.AddComponent<eng::BoxCollider>().size = {0.5f, 1.8f, 0.5f};
    return go;
  }
  // Sixtieth-of-a-second steps, with any fraction of a step cut off: 1.5 seconds gives 90 steps.
  void Seconds(float s) { Step(static_cast<int>(s * 60.0f), 1.0f / 60.0f); }
  static eng::PathMover& Mover(eng::GameObject& car) { return *car.GetComponent<eng::PathMover>(); }
  static glm::quat WheelTurn(eng::GameObject& car) { return car.transform().Find("Wheel0")->localRotation(); }

  eng::Json shape;
};

// A car stays out of the sun's map over the shop (driving past would redraw
// it every frame); a see-through shade on the road grounds it instead.
TEST_F(TrafficTest, ACarCastsNoShadowAndStandsOnAShadeOfItsOwn) {
  eng::GameObject& car = game::TrafficSetup::BuildCarTemplate(scene(), shape, {{"name", "Car"}});
  const auto meshes = car.GetComponentsInChildren<eng::MeshRenderer>(true);
  ASSERT_GE(meshes.size(), 4u);
  for (const eng::MeshRenderer* mesh : meshes) EXPECT_FALSE(mesh->castShadows) << mesh->gameObject().name();

  eng::Transform* shade = car.transform().Find("Shadow");
  ASSERT_NE(shade, nullptr);
  const eng::MeshRenderer* look = shade->gameObject().GetComponent<eng::MeshRenderer>();
  ASSERT_NE(look, nullptr);
  EXPECT_TRUE(look->transparent);
  EXPECT_GT(look->color.a, 0.0f);
  EXPECT_LT(look->color.a, 1.0f);
  const glm::vec3 body = car.transform().Find("Body")->localScale(), sheet = shade->localScale();
  // The shade must be at least as wide and as long as the body, or the body would stick out over
  // its edge.
  EXPECT_GE(sheet.x, body.x);
  EXPECT_GE(sheet.z, body.z);
  EXPECT_LT(sheet.y, 0.05f);
  EXPECT_LT(shade->localPosition().y - 0.5f * sheet.y, 0.05f);  // on the road, under the body
  EXPECT_GT(shade->localPosition().y - 0.5f * sheet.y, 0.0f);   // above it, not in it
}

TEST_F(TrafficTest, TwoCarsQueuedBehindEachOtherStopAndGo) {
  // The pedestrian stands at x = 22 before any car exists, well inside the street that runs from
  // 10 to 60.
  eng::GameObject& person = Pedestrian(22.0f);
  auto& spawner = Spawner(2, 1.5f);
  Seconds(8.0f);
  ASSERT_EQ(spawner.Cars().size(), 2u);
  EXPECT_TRUE(spawner.IsDone());
  eng::GameObject& first = *spawner.Cars()[0].get();
  eng::GameObject& second = *spawner.Cars()[1].get();
  EXPECT_TRUE(Mover(first).isPaused()) << "the first stops for the pedestrian";
  EXPECT_TRUE(Mover(second).isPaused()) << "the second stops behind the first";
  float firstX = first.transform().position().x, secondX = second.transform().position().x;
  EXPECT_LT(firstX, 22.0f);
  EXPECT_LT(secondX, firstX - 3.8f) << "no car drives into the one in front";

  // Standing cars stand still, and so do their wheels, at the angle they had.
  glm::quat wheel = WheelTurn(first);
  // Without this check, the later comparison of wheel angles would also pass for wheels that never
  // turn at all.
  EXPECT_NE(wheel, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "the wheels turned on the way";
  Seconds(1.0f);
  // Exact equality is meant here: a paused car may not creep, not even by a rounding error.
  EXPECT_EQ(first.transform().position().x, firstX);
  EXPECT_EQ(second.transform().position().x, secondX);
  EXPECT_EQ(WheelTurn(first), wheel);
  EXPECT_FALSE(first.GetComponent<game::CarWheel>()->IsMoving());

  person.SetActive(false);  // walks off the street
  Step(1, 1.0f / 60.0f);
  EXPECT_FALSE(Mover(first).isPaused());
  EXPECT_TRUE(Mover(second).isPaused()) << "the second waits until the first has moved on";
  // Waits at most 120 steps, or two seconds, so a second car that never starts fails the next
  // check and does not hang the test.
  for (int i = 0; i < 120 && Mover(second).isPaused(); ++i) Step(1, 1.0f / 60.0f);
  EXPECT_FALSE(Mover(second).isPaused());
  EXPECT_GT(first.transform().position().x, firstX) << "the second went on only once the first had moved";
  Seconds(3.0f);
  EXPECT_GT(first.transform().position().x, 22.0f);
  EXPECT_GT(second.transform().position().x, secondX + 4.0f);
  EXPECT_TRUE(second.GetComponent<game::CarWheel>()->IsMoving());
  EXPECT_NE(WheelTurn(first), wheel);
}

TEST_F(TrafficTest, ACarGoesOnOnlyWhenTheLastPedestrianHasLeftAndIgnoresOtherTags) {
  // Each box is 0.5 wide, so the two cover z from -0.55 to -0.05 and from 0.05 to 0.55. They stand
  // side by side without touching, and both are in front of the car at once.
  eng::GameObject& a = Pedestrian(22.0f, -0.3f);
  eng::GameObject& b = Pedestrian(22.0f, 0.3f);
  b.GetComponent<eng::BoxCollider>()->isTrigger = true;  // as a customer is: a trigger volume with no body
  // Stands at x = 12, ahead of the pedestrians, so the car has to drive past it to reach them.
  eng::GameObject& lamp = Pedestrian(12.0f);
  lamp.SetTag("Untagged");
  auto& spawner = Spawner(1, 1.0f);
  Seconds(6.0f);
  eng::GameObject& car = *spawner.Cars()[0].get();
  EXPECT_GT(car.transform().position().x, 12.0f) << "an untagged collider does not stop the car";
  ASSERT_TRUE(Mover(car).isPaused());
  EXPECT_EQ(car.GetComponentInChildren<game::CarCheck>()->BlockerCount(), 2u);
  a.SetActive(false);
  Step(2, 1.0f / 60.0f);
  EXPECT_TRUE(Mover(car).isPaused()) << "one pedestrian is still in front";
  b.SetActive(false);
  Step(2, 1.0f / 60.0f);
  EXPECT_FALSE(Mover(car).isPaused());
}

TEST_F(TrafficTest, AnEmptyTemplateListSpawnsNothingAndEndsAtOnce) {
  // With no cars the three lists stay empty although the street is still built, so the spawner has
  // to finish on the empty list alone.
  auto& spawner = Spawner(0, 1.0f);
  Step(2);
  EXPECT_TRUE(spawner.IsDone());
  EXPECT_TRUE(spawner.Cars().empty());
}

}  // namespace
