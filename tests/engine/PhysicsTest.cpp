/*
 * Tests queries, rigid bodies, triggers, fixed stepping and layer names through the engine's own
 * physics world. Box and Ball build colliders that stay static until a Rigidbody is added, on the
 * object or above it. Record attaches a listener that writes trigger calls, with their physics
 * step number, to the fixture's shared events list, so both the step and the order between objects
 * can be compared. Tests that loop over cases destroy their objects and run one more Step, because
 * an object stays in the world until the sweep at the end of a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "support/TestWorld.h"

namespace {

using eng::BoxCollider;
using eng::CapsuleCollider;
using eng::Collider;
using eng::GameObject;
using eng::LayerMask;
using eng::QueryTriggerInteraction;
using eng::RaycastHit;
using eng::Rigidbody;
using eng::SphereCollider;
namespace Physics = eng::Physics;

// Writes every trigger call as "<step> <object> <Kind> <other object>".
class TriggerRecorder : public eng::Component {
 public:
  std::vector<std::string>* log = nullptr;
  // Called after the line is written, so a handler that destroys the other object still leaves its
  // own Enter in the log.
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    Write("Enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Write("Stay", other); }
  void OnTriggerExit(Collider& other) override { Write("Exit", other); }
  // This component reacts to trigger calls alone and has nothing to do per frame.
  bool WantsUpdate() const override { return false; }

 private:
  void Write(const char* kind, Collider& other) {
    if (!log) return;
    // The step count is read during the call, so a line tells in which physics step it was sent
    // even when one frame runs several.
    log->push_back(std::to_string(engine().physics().stepCount()) + " " + gameObject().name() + " " + kind + " " +
                   other.gameObject().name());
  }
};

class PhysicsTest : public testing_support::WorldTest {
 protected:
  eng::PhysicsWorld& physics() { return engine->physics(); }

  // Size is the full edge length. A unit box at z = 5 therefore has its near face at 4.5, which
  // most of the expected distances below build on.
  GameObject& Box(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(1.0f), int layer = 0) {
    GameObject& go = scene().CreateGameObject(name);
    go.transform().SetPosition(pos);
    go.SetLayer(layer);
    go.AddComponent<BoxCollider>().size = size;
    return go;
  }
  GameObject& Ball(const std::string& name, glm::vec3 pos, float radius) {
    GameObject& go = scene().CreateGameObject(name);
    go.transform().SetPosition(pos);
    go.AddComponent<SphereCollider>().radius = radius;
    return go;
  }
  // All recorders write to the same list, so their lines show the order in which different objects
  // were told.
  TriggerRecorder& Record(GameObject& go) {
    auto& r = go.AddComponent<TriggerRecorder>();
    r.log = &events;
    return r;
  }
  static eng::Ray RayAlong(glm::vec3 origin, glm::vec3 dir) {
    eng::Ray r;
    r.origin = origin;
    // A direction of length one makes hit distances plain world units. The direction passed in
    // must not be zero, which cannot be normalized.
    r.direction = glm::normalize(dir);
    return r;
  }
  // Turns a query into a name, so that "hit nothing" can stand in a table of expected values
  // beside real objects.
  std::string HitName(const eng::Ray& ray, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction q = QueryTriggerInteraction::Collide) {
    RaycastHit hit;
    if (!physics().Raycast(ray, maxDistance, mask, hit, q)) return "(none)";
    return hit.gameObject ? hit.gameObject->name() : "(no object)";
  }
  // One frame of 0.02 seconds at normal time scale is one physics step, so n frames here give n
  // steps.
  void FixedSteps(int n) { Step(n, 0.02f); }

  std::vector<std::string> events;
};

TEST_F(PhysicsTest, RayReportsNearestColliderItsObjectTagPointAndNormal) {
  Box("Far", {0, 0, 10});
  GameObject& near = Box("Near", {0, 0, 5});
  near.SetTag("Shelf");
  Box("Behind", {0, 0, -5});

  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(RayAlong({0, 0, 0}, {0, 0, 1}), 100.0f, hit));
  EXPECT_EQ(hit.gameObject.get(), &near);
  EXPECT_EQ(hit.collider.get(), near.GetComponent<BoxCollider>());
  EXPECT_EQ(hit.tag, "Shelf");
  EXPECT_FALSE(hit.rigidbody);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(glm::length(hit.point - glm::vec3(0, 0, 4.5f)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 0, -1)), 0.0f, 1e-3f);

  // A slanted ray meets the top face.
  ASSERT_TRUE(physics().Raycast(RayAlong({0, 3, 2.5f}, {0, -1, 1}), 100.0f, hit));
  EXPECT_EQ(hit.gameObject.get(), &near);
  EXPECT_NEAR(glm::length(hit.point - glm::vec3(0, 0.5f, 5.0f)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 1, 0)), 0.0f, 1e-3f);

  std::vector<RaycastHit> all = physics().RaycastAll(RayAlong({0, 0, 0}, {0, 0, 1}), 100.0f);
  // Far was created first but comes second: the hits are ordered by distance. The box behind the
  // origin is not among them.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject->name(), "Near");
  EXPECT_EQ(all[1].gameObject->name(), "Far");
  EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsTest, RayRespectsMaxDistanceLayersAndMask) {
  ASSERT_TRUE(Physics::SetLayerName(9, "Shelves"));
  Box("A", {0, 0, 5});
  Box("B", {0, 0, 10}, glm::vec3(1.0f), Physics::IgnoreRaycastLayer);
  Box("C", {0, 0, 15}, glm::vec3(1.0f), 9);
  // This box and the next stand nearer than A. They would win every query if a disabled collider
  // or an inactive object still counted.
  GameObject& off = Box("Off", {0, 0, 2});
  off.GetComponent<BoxCollider>()->SetEnabled(false);
  GameObject& asleep = Box("Asleep", {0, 0, 3});
  asleep.SetActive(false);

  // Takes A's layer out of a mask, so that the ray has to decide between B and C behind it.
  const LayerMask notDefault = ~LayerMask::Layer(Physics::DefaultLayer);
  struct Case {
    const char* what;
    float maxDistance;
    LayerMask mask;
    const char* expected;
  };
  // A's near face is at 4.5, so the lengths 4.4 and 4.6 lie just short of it and just past it.
  const Case cases[] = {
      {"nearest enabled collider", 100.0f, Physics::DefaultRaycastLayers, "A"},
      {"stops short of the face", 4.4f, Physics::DefaultRaycastLayers, "(none)"},
      {"just reaches the face", 4.6f, Physics::DefaultRaycastLayers, "A"},
      {"IgnoreRaycast skipped by the default mask", 100.0f, Physics::DefaultRaycastLayers & notDefault, "C"},
      {"IgnoreRaycast hit when the mask names it", 100.0f, LayerMask::Layer(Physics::IgnoreRaycastLayer), "B"},
      {"Everything includes IgnoreRaycast", 100.0f, LayerMask::Everything() & notDefault, "B"},
      {"a named layer", 100.0f, LayerMask::GetMask({"Shelves"}), "C"},
      {"an empty mask", 100.0f, LayerMask::Nothing(), "(none)"},
  };
  const eng::Ray ray = RayAlong({0, 0, 0}, {0, 0, 1});
  for (const Case& c : cases) EXPECT_EQ(HitName(ray, c.maxDistance, c.mask), c.expected) << c.what;

  off.GetComponent<BoxCollider>()->SetEnabled(true);
  // No Step lies between the switch and the query: enabling a collider puts it into the world at
  // once.
  EXPECT_EQ(HitName(ray, 100.0f, Physics::DefaultRaycastLayers), "Off");
  off.SetActive(false);
  asleep.SetActive(true);
  EXPECT_EQ(HitName(ray, 100.0f, Physics::DefaultRaycastLayers), "Asleep");
}

TEST_F(PhysicsTest, RaysHitTriggersUnlessToldNotToAndSkipCollidersAroundTheirOrigin) {
  GameObject& zone = Box("Zone", {0, 0, 3});
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  Box("Wall", {0, 0, 6});
  const eng::Ray ray = RayAlong({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(HitName(ray, 100.0f, Physics::DefaultRaycastLayers), "Zone");
  EXPECT_EQ(HitName(ray, 100.0f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore), "Wall");

  // From inside the zone the ray leaves it without a hit and meets the wall.
  EXPECT_EQ(HitName(RayAlong({0, 0, 3}, {0, 0, 1}), 100.0f, Physics::DefaultRaycastLayers), "Wall");
  // The wall is solid, not a trigger, and is skipped all the same, because the ray starts inside
  // it.
  EXPECT_EQ(HitName(RayAlong({0, 0, 6}, {0, 0, 1}), 100.0f, Physics::DefaultRaycastLayers), "(none)");
}

TEST_F(PhysicsTest, ShapeSizesFollowCentreRotationAndLossyScale) {
  struct Case {
    const char* what;
    // Sets up the shape once the parent stands at (10, 0, 0) with the child on the same spot. Both
    // rays start 10 away from there, so the expected distance is 10 less the shape's reach towards
    // the ray.
    std::function<void(GameObject& parent, GameObject& child)> build;
    eng::Ray ray;
    float expectedDistance;
  };
  const eng::Ray fromLeft = RayAlong({0, 0, 0}, {1, 0, 0});
  const eng::Ray fromAbove = RayAlong({10, 10, 0}, {0, -1, 0});
  const Case cases[] = {
      {"box scaled by its parent",
       [](GameObject& p, GameObject& c) {
         // The width of 2 doubles to 4 under this scale. Half of that is 2, so the face is met at
         // 8.
         p.transform().SetLocalScale(glm::vec3(2.0f));
         c.AddComponent<BoxCollider>().size = {2, 1, 1};
       },
       fromLeft, 8.0f},
      {"box centre turned with the object",
       [](GameObject&, GameObject& c) {
         c.transform().SetEulerAngles({0, 90, 0});  // local +Z is world +X
         // The turned centre lies at x = 11, and the box reaches 0.5 back from it to 10.5.
         c.AddComponent<BoxCollider>().center = {0, 0, 1};
       },
       fromLeft, 10.5f},
      {"sphere radius scaled by the largest axis",
       [](GameObject&, GameObject& c) {
         // A sphere cannot be stretched, so the largest factor counts: a reach of 1.5 means a
         // default radius of 0.5 times 3.
         c.transform().SetLocalScale({1, 3, 1});
         c.AddComponent<SphereCollider>();
       },
       fromLeft, 8.5f},
      {"capsule from the side",
       [](GameObject&, GameObject& c) {
         auto& cap = c.AddComponent<CapsuleCollider>();
         cap.radius = 0.5f;
         cap.height = 3.0f;
       },
       fromLeft, 9.5f},
      {"capsule height scaled by Y",
       [](GameObject&, GameObject& c) {
         // Height includes the round ends. Scaled by 2 it is 6, so the top lies 3 above the centre
         // and the ray from y = 10 travels 7.
         c.transform().SetLocalScale({1, 2, 1});
         auto& cap = c.AddComponent<CapsuleCollider>();
         cap.radius = 0.5f;
         cap.height = 3.0f;
       },
       fromAbove, 7.0f},
  };
  for (const Case& c : cases) {
    GameObject& parent = scene().CreateGameObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& child = scene().CreateGameObject("Child", &parent.transform());
    c.build(parent, child);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(c.ray, 100.0f, hit)) << c.what;
    EXPECT_NEAR(hit.distance, c.expectedDistance, 2e-3f) << c.what;
    // The next case puts its shape on the same spot. Without the Step that sweeps this one, the
    // ray could meet the old shape.
    scene().Destroy(parent);
    Step();
  }
}

TEST_F(PhysicsTest, StaticCollidersFollowTheirTransformsAndCopiesJoinTheWorld) {
  GameObject& box = Box("Crate", {0, 0, 5});
  const eng::Ray ray = RayAlong({0, 0, 0}, {0, 0, 1});
  RaycastHit hit;
  box.transform().SetPosition({0, 0, 8});
  Step();
  ASSERT_TRUE(physics().Raycast(ray, 100.0f, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

  box.GetComponent<BoxCollider>()->size = {1, 1, 3};
  // Passes the new size on without running a frame. The depth of 3 brings the near face to 8 - 1.5
  // = 6.5.
  physics().SyncTransforms();
  ASSERT_TRUE(physics().Raycast(ray, 100.0f, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

  GameObject& copy = scene().Instantiate(box, {0, 0, 3}, glm::quat(1, 0, 0, 0));
  // The copy is found without a Step or a sync, and it has the changed size: 3 - 1.5 = 1.5.
  ASSERT_TRUE(physics().Raycast(ray, 100.0f, hit));
  EXPECT_EQ(hit.gameObject.get(), &copy);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST_F(PhysicsTest, GravityAndKinematicSettingsDecideWhetherABodyFalls) {
  struct Case {
    const char* what;
    bool useGravity;
    bool kinematic;
    float expectedDrop;  // after one second
  };
  // Fifty 0.02 s steps of semi-implicit Euler: g * dt^2 * 50 * 51 / 2.
  const float freeFall = 9.81f * 0.02f * 0.02f * 50.0f * 51.0f / 2.0f;
  // The formula gives 9.81 * 0.51, about 5.003, where the continuous fall would be 4.905. The
  // tolerance of 0.001 tells the two apart, so the result depends on the integration order as well
  // as on gravity. In the last case gravity is on, but being kinematic outweighs it.
  const Case cases[] = {
      {"falls", true, false, freeFall},
      {"floats without gravity", false, false, 0.0f},
      {"kinematic stays put", true, true, 0.0f},
  };
  for (const Case& c : cases) {
    GameObject& go = Ball("Body", {0, 10, 0}, 0.5f);
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetUseGravity(c.useGravity);
    rb.SetKinematic(c.kinematic);
    FixedSteps(50);
    EXPECT_NEAR(10.0f - go.transform().position().y, c.expectedDrop, 1e-3f) << c.what;
    // Fifty steps of 0.02 seconds add 9.81 * 0.02 each, which makes exactly one second's worth of
    // speed.
    EXPECT_NEAR(rb.velocity().y, c.expectedDrop > 0 ? -9.81f : 0.0f, 1e-3f) << c.what;
    scene().Destroy(go);
    Step();
  }

  // A kinematic body goes where its transform is put, and rays find it there.
  GameObject& lift = Box("Lift", {0, 0, 5});
  auto& rb = lift.AddComponent<Rigidbody>();
  rb.SetKinematic(true);
  lift.transform().SetPosition({0, 0, 9});
  FixedSteps(1);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(RayAlong({0, 0, 0}, {0, 0, 1}), 100.0f, hit));
  EXPECT_EQ(hit.rigidbody.get(), &rb);
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  // The step must not write a different place back to a kinematic body's transform; here the
  // transform leads and the body follows.
  EXPECT_NEAR(lift.transform().position().z, 9.0f, 1e-6f);
}

TEST_F(PhysicsTest, ForcesAndImpulsesChangeVelocityAndTheBodyMovesItsTransform) {
  struct Case {
    const char* what;
    eng::ForceMode mode;
    glm::vec3 amount;
    float expectedSpeed;  // mass 2 kg, after one step
  };
  // With a mass of 2 and a step of 0.02, the impulse gives 4 / 2 = 2 and the force 100 * 0.02 / 2
  // = 1. The other two modes leave mass out: 4 as it stands, and 50 * 0.02 = 1.
  const Case cases[] = {
      {"impulse", eng::ForceMode::Impulse, {4, 0, 0}, 2.0f},
      {"velocity change", eng::ForceMode::VelocityChange, {4, 0, 0}, 4.0f},
      {"force over one step", eng::ForceMode::Force, {100, 0, 0}, 1.0f},
      {"acceleration over one step", eng::ForceMode::Acceleration, {50, 0, 0}, 1.0f},
  };
  for (const Case& c : cases) {
    GameObject& go = Box("Crate", {0, 0, 0});
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(2.0f);
    rb.SetUseGravity(false);
    rb.AddForce(c.amount, c.mode);
    FixedSteps(1);
    EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-4f) << c.what;
    FixedSteps(25);
    // Twenty-six steps of 0.02 seconds make 0.52 seconds. The distance fits only if the push acted
    // in the first step and was then used up.
    EXPECT_NEAR(go.transform().position().x, c.expectedSpeed * 0.52f, 1e-3f) << c.what;
    scene().Destroy(go);
    Step();
  }

  Box("Probe", {0, 0, 0});
  // Checked beforehand, so that the line found at the end is known to come from the refused
  // SetMass.
  EXPECT_FALSE(eng::Log::HasLine("Physics: a body's mass must be above zero; mass kept."));
  auto& rb = scene().Find("Probe")->AddComponent<Rigidbody>();
  rb.SetMass(-1.0f);
  // The refused value leaves the mass a new body starts with, which is 1.
  EXPECT_EQ(rb.mass(), 1.0f);
  EXPECT_TRUE(eng::Log::HasLine("Physics: a body's mass must be above zero; mass kept."));
}

TEST_F(PhysicsTest, ABodyComesToRestSleepsAndWakesWhenMovedOrWhenItsSupportGoes) {
  GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& crate = Box("Crate", {0, 2, 0});
  auto& rb = crate.AddComponent<Rigidbody>();
  FixedSteps(250);
  // The floor's top is at y = 0, so a unit crate rests with its centre at 0.5.
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_TRUE(rb.IsSleeping());

  // Writing the transform of a sleeping body has to move it and wake it. One step later it is
  // already falling from the new place.
  crate.transform().SetPosition({0, 1.5f, 0});
  FixedSteps(1);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_LT(crate.transform().position().y, 1.5f);

  FixedSteps(250);
  ASSERT_TRUE(rb.IsSleeping());
  // Nothing touches the crate itself here. It must be woken because what it rested on has left the
  // world, or it would hang in the air.
  floor.GetComponent<BoxCollider>()->SetEnabled(false);
  FixedSteps(25);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_LT(crate.transform().position().y, 0.0f);

  // Put to sleep in mid-air, the body ignores gravity until WakeUp. The exact comparison of y
  // shows that it does not creep.
  rb.Sleep();
  float y = crate.transform().position().y;
  FixedSteps(5);
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_EQ(crate.transform().position().y, y);
  rb.WakeUp();
  FixedSteps(5);
  EXPECT_LT(crate.transform().position().y, y);
}

TEST_F(PhysicsTest, TriggerEnterStayExitFollowTheStepsOfABodyPassingThrough) {
  enum class Mover { Dynamic, Kinematic };
  for (Mover mover : {Mover::Dynamic, Mover::Kinematic}) {
    SCOPED_TRACE(mover == Mover::Dynamic ? "dynamic body with a velocity" : "kinematic body moved by its transform");
    events.clear();
    GameObject& zone = Box("Zone", {0, 0, 0});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    Record(zone);
    GameObject& ball = Ball("Ball", {-1.5f, 0, 0}, 0.25f);
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetKinematic(mover == Mover::Kinematic);
    // A speed of 5 covers 0.1 in a step, the same as the kinematic ball is moved by hand, so one
    // list of expected events serves both movers.
    if (mover == Mover::Dynamic) rb.SetVelocity({5, 0, 0});
    Record(ball);

    // The step count keeps running from one mover to the next, so expected steps are counted from
    // here.
    const int64_t base = physics().stepCount();
    for (int n = 1; n <= 30; ++n) {
      if (mover == Mover::Kinematic) ball.transform().SetPosition({-1.5f + 0.1f * n, 0, 0});
      FixedSteps(1);
    }
    // After step n the ball is at x = -1.5 + 0.1 n; it touches the unit box
    // from step 8 (x = -0.7) to step 22 (x = 0.7).
    std::vector<std::string> expected;
    // Each meeting is told to both sides. The zone's line comes first.
    auto at = [&](int n, const char* kind) {
      std::string s = std::to_string(base + n);
      expected.push_back(s + " Zone " + kind + " Ball");
      expected.push_back(s + " Ball " + kind + " Zone");
    };
    // The shapes meet when the centres are within 0.5 + 0.25 = 0.75. Step 7 leaves the ball at
    // -0.8, still outside, and step 23 takes it to 0.8. The first step of contact sends Enter
    // without a Stay.
    at(8, "Enter");
    for (int n = 9; n <= 22; ++n) at(n, "Stay");
    at(23, "Exit");
    EXPECT_EQ(events, expected);
    scene().Destroy(zone);
    scene().Destroy(ball);
    Step();
  }
}

// A body asleep inside a trigger that stands still is not told it stays each
// step; it is told again once it wakes, and it still hears its exit.
TEST_F(PhysicsTest, ASleepingBodyInAStillTriggerHearsNoStayUntilItMoves) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& zone = Box("Zone", {0, 1, 0}, {3, 2, 3});
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  Record(zone);
  // Starts inside the zone, a little above its resting height of 0.25, so the pair already exists
  // when the crate falls asleep.
  GameObject& crate = Box("Crate", {0, 0.6f, 0}, {0.5f, 0.5f, 0.5f});
  auto& rb = crate.AddComponent<Rigidbody>();
  FixedSteps(150);
  ASSERT_TRUE(rb.IsSleeping());
  events.clear();
  FixedSteps(20);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(events.empty()) << events.front();

  rb.WakeUp();
  FixedSteps(1);
  // After waking comes Stay, not a second Enter: the pair was kept through the sleep. The crate
  // has no recorder, so one line is all there is.
  EXPECT_EQ(events, (std::vector<std::string>{std::to_string(physics().stepCount()) + " Zone Stay Crate"}));

  crate.transform().SetPosition({5, 0.25f, 0});
  FixedSteps(1);
  EXPECT_EQ(events.back(), std::to_string(physics().stepCount()) + " Zone Exit Crate");
}

// Crates asleep in still triggers keep touching them without a word; each
// pair is heard once when it ends, however it ends, and the pairs that change
// in one step are told in the order of their colliders' making (the first
// trigger's pairs before the second's), not in the order they were met.
TEST_F(PhysicsTest, SleepingCratesInTriggersLeaveOnceEachInCreationOrder) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  // Both zones cover the same space, so each crate forms two pairs and the order between the zones
  // becomes visible.
  for (const char* name : {"Aisle", "Shelf"}) {
    GameObject& zone = Box(name, {0, 1, 0}, {8, 2, 8});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    Record(zone);
  }
  // Made in an order that is not the order of their places.
  const glm::vec2 places[] = {{1, -2}, {-3, 1}, {2, 2}, {-1, -1}, {3, -3}, {0, 3}};
  const int n = static_cast<int>(std::size(places));
  std::vector<GameObject*> crates;
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < n; ++i) {
    crates.push_back(&Box("Crate" + std::to_string(i), {places[i].x, 0.3f, places[i].y}, {0.5f, 0.5f, 0.5f}));
    bodies.push_back(&crates.back()->AddComponent<Rigidbody>());
  }
  // Builds the expected lines with the zones in the outer loop: all pairs of "Aisle" come before
  // those of "Shelf", and the crates follow in the order given.
  auto told = [&](const std::string& step, const char* kind, std::vector<int> which) {
    std::vector<std::string> out;
    for (const char* zone : {"Aisle", "Shelf"})
      for (int i : which) out.push_back(step + " " + zone + " " + kind + " Crate" + std::to_string(i));
    return out;
  };
  // The spaces around the kind make it match the whole word in the middle of a line.
  auto only = [&](const char* kind) {
    std::vector<std::string> out;
    for (const std::string& e : events)
      if (e.find(std::string(" ") + kind + " ") != std::string::npos) out.push_back(e);
    return out;
  };
  FixedSteps(150);
  for (Rigidbody* rb : bodies) ASSERT_TRUE(rb->IsSleeping());
  // The step number is taken from the first line. The comparison then demands that all twelve
  // Enter lines carry that same number.
  const std::string first = events.front().substr(0, events.front().find(' '));
  EXPECT_EQ(only("Enter"), told(first, "Enter", {0, 1, 2, 3, 4, 5}));

  events.clear();
  FixedSteps(20);
  EXPECT_TRUE(events.empty()) << events.front();

  // Destroyed while all of them sleep: only its own pairs end.
  scene().Destroy(*crates[3]);
  FixedSteps(3);
  // Three steps have run and the exit belongs to the first of them, hence the count less 2.
  // Nothing may follow in the other two.
  EXPECT_EQ(events, told(std::to_string(physics().stepCount() - 2), "Exit", {3}));

  // The rest taken out in one frame, last made first: they leave in one step.
  events.clear();
  // Crate 3 has been swept, so its pointer must not be used any more. The others go to z = 6,
  // beyond the zones' edge at 4, spaced 2 apart so that they do not touch.
  for (int i = n - 1; i >= 0; --i)
    if (i != 3) crates[i]->transform().SetPosition({2.0f * i - 8, 0.25f, 6});
  FixedSteps(3);
  // They were moved from the last to the first, yet the expected order is still that of creation.
  EXPECT_EQ(only("Exit"), told(std::to_string(physics().stepCount() - 2), "Exit", {0, 1, 2, 4, 5}));
}

// A collider marked for destruction touches nothing from the next physics
// step on, also in a frame long enough for several steps (it is swept only at
// the frame's end), whether it rests asleep or stands still awake.
TEST_F(PhysicsTest, AColliderMarkedForDestructionLeavesAtTheNextStepOfALongFrame) {
  for (bool asleep : {true, false}) {
    SCOPED_TRACE(asleep ? "a sleeping crate" : "a kinematic crate");
    events.clear();
    GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& zone = Box("Zone", {0, 1, 0}, {3, 2, 3});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    Record(zone);
    GameObject& crate = Box("Crate", {0, 0.3f, 0}, {0.5f, 0.5f, 0.5f});
    auto& rb = crate.AddComponent<Rigidbody>();
    // A kinematic body stays awake, which gives the second case: a crate that stands still without
    // sleeping.
    rb.SetKinematic(!asleep);
    FixedSteps(150);
    ASSERT_EQ(rb.IsSleeping(), asleep);
    events.clear();
    scene().Destroy(crate);
    const int64_t base = physics().stepCount();
    // At 0.02 seconds per step this frame holds at least two steps, and the marked crate still
    // exists during them.
    Step(1, 0.05f);  // two physics steps or more, then the sweep
    ASSERT_GE(physics().stepCount(), base + 2);
    // A single line: the exit comes in the first step, with no Stay before it and no second exit
    // from the sweep.
    EXPECT_EQ(events, (std::vector<std::string>{std::to_string(base + 1) + " Zone Exit Crate"}));
    scene().Destroy(zone);
    scene().Destroy(floor);
    Step();
  }
}

// A kinematic body never sleeps: standing in a trigger it is told it stays
// each step, and however the game moves it out (its own object, an ancestor,
// one of its colliders within it) it leaves on the next step and comes back
// on the one after it is moved back.
TEST_F(PhysicsTest, AKinematicBodyInATriggerStaysUntilMovedOutHoweverItMoves) {
  enum class Move { Itself, Ancestor, ColliderWithin };
  for (Move move : {Move::Itself, Move::Ancestor, Move::ColliderWithin}) {
    SCOPED_TRACE(static_cast<int>(move));
    events.clear();
    GameObject& zone = Box("Zone", {0, 0, 0});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    Record(zone);
    GameObject& cart = scene().CreateGameObject("Cart");
    GameObject& lift = scene().CreateGameObject("Lift", &cart.transform());
    lift.AddComponent<Rigidbody>().SetKinematic(true);
    // Two colliders, so the body is a compound whose children move within it.
    GameObject& arm = Box("Arm", {0, 0, 0}, glm::vec3(0.5f));
    // Keeping the world position leaves the arm where it was built. Its collider now belongs to
    // the lift's body, the nearest one above it.
    arm.transform().SetParent(&lift.transform(), true);
    // Far from the zone, so it must not appear in the events. It is there to give the body a
    // second collider.
    GameObject& tail = Box("Tail", {0, 0, -10}, glm::vec3(0.5f));
    tail.transform().SetParent(&lift.transform(), true);

    const int64_t base = physics().stepCount();
    FixedSteps(5);
    std::vector<std::string> expected{std::to_string(base + 1) + " Zone Enter Arm"};
    for (int n = 2; n <= 5; ++n) expected.push_back(std::to_string(base + n) + " Zone Stay Arm");
    EXPECT_EQ(events, expected);

    // Cart, lift and arm share the origin, so each of the three ways brings the arm to p. What
    // differs is which transform changes, and each such change has to reach the collider.
    auto place = [&](glm::vec3 p) {
      if (move == Move::Itself) lift.transform().SetLocalPosition(p);
      if (move == Move::Ancestor) cart.transform().SetPosition(p);
      if (move == Move::ColliderWithin) arm.transform().SetLocalPosition(p);
    };
    place({5, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(events.back(), std::to_string(physics().stepCount()) + " Zone Exit Arm");
    FixedSteps(3);
    // Three more steps have passed and the exit is still the last line, so nothing is sent once
    // the arm is out.
    EXPECT_EQ(events.back(), std::to_string(physics().stepCount() - 3) + " Zone Exit Arm");
    place({0, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(events.back(), std::to_string(physics().stepCount()) + " Zone Enter Arm");
    scene().Destroy(zone);
    scene().Destroy(cart);
    Step();
  }
}

TEST_F(PhysicsTest, TriggersNeedRealContactNotJustOverlappingBounds) {
  GameObject& zone = Box("Zone", {0, 0, 0});
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  Record(zone);
  // Off the box's corner: the bounding boxes overlap, the shapes are 0.1 apart.
  GameObject& ball = Ball("Ball", {0.85f, 0.85f, 0.85f}, 0.5f);
  ball.AddComponent<Rigidbody>().SetKinematic(true);
  // The nearest corner is 0.35 away on each axis, about 0.606 in a straight line, and the radius
  // is 0.5. That leaves the gap of 0.1.
  FixedSteps(5);
  EXPECT_TRUE(events.empty());

  // Now the corner is 0.2 away on each axis, about 0.35 in all, which is well within the radius.
  ball.transform().SetPosition({0.7f, 0.7f, 0.7f});
  FixedSteps(1);
  EXPECT_EQ(events, (std::vector<std::string>{std::to_string(physics().stepCount()) + " Zone Enter Ball"}));

  // Two static colliders never make a trigger pair.
  events.clear();
  Box("Shelf", {0, 0, 0.3f});
  FixedSteps(3);
  // The ball is still in the zone and goes on sending Stay lines, so the list is searched for the
  // shelf and not expected to be empty.
  for (const std::string& e : events) EXPECT_EQ(e.find("Shelf"), std::string::npos) << e;
}

TEST_F(PhysicsTest, CompoundChildrenBelongToTheBodyAndItsObjectHearsTheirTriggers) {
  GameObject& zone = Box("Zone", {3, 1, 0}, {1, 1, 1});
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  GameObject& cart = scene().CreateGameObject("Cart");
  auto& rb = cart.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  Record(cart);
  GameObject& basket = scene().CreateGameObject("Basket", &cart.transform());
  basket.transform().SetLocalPosition({0, 1, 0});
  basket.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
  Record(basket);

  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(RayAlong({0, 1, -5}, {0, 0, 1}), 100.0f, hit));
  // A hit names the object that holds the collider, while its rigidbody is the one found further
  // up, on the cart.
  EXPECT_EQ(hit.gameObject.get(), &basket);
  EXPECT_EQ(hit.rigidbody.get(), &rb);
  EXPECT_EQ(basket.GetComponent<BoxCollider>()->attachedRigidbody(), &rb);

  rb.SetVelocity({5, 0, 0});
  // Thirty steps at 0.1 carry the basket 3 along x, to the middle of the zone, so it is still
  // inside when the body is switched off.
  FixedSteps(30);
  EXPECT_NEAR(basket.transform().position().x, 3.0f, 0.01f);
  ASSERT_FALSE(events.empty());
  // The first step that touches tells the basket and the cart, once each.
  const std::string first = events.front().substr(0, events.front().find(' '));
  std::vector<std::string> enters;
  for (const std::string& e : events)
    if (e.find(" Enter ") != std::string::npos) enters.push_back(e);
  // The collider's own object is told first, then the object that holds the body. The zone has no
  // recorder and adds no lines.
  EXPECT_EQ(enters, (std::vector<std::string>{first + " Basket Enter Zone", first + " Cart Enter Zone"}));

  // Without its body the basket is a static collider, which no static trigger
  // reports; whoever heard the enter hears the exit.
  rb.SetEnabled(false);
  EXPECT_EQ(basket.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  events.clear();
  FixedSteps(1);
  const std::string now = std::to_string(physics().stepCount());
  // The cart is told as well, although the basket no longer belongs to its body. The exit goes to
  // those who were told of the enter, not to whoever would be found now.
  EXPECT_EQ(events, (std::vector<std::string>{now + " Basket Exit Zone", now + " Cart Exit Zone"}));
}

TEST_F(PhysicsTest, LeavingTheWorldInsideATriggerSendsOneExitAndNothingAfter) {
  enum class How { DestroyBall, DestroyZone, DisableBallCollider, DestroyedByEnterHandler };
  struct Case {
    const char* what;
    How how;
    std::vector<std::string> expected;  // every event, without step numbers
  };
  // What two steps produce when nothing interferes: Enter on both sides, then Stay on both sides.
  const std::vector<std::string> settled = {"Zone Enter Ball", "Ball Enter Zone", "Zone Stay Ball", "Ball Stay Zone"};
  auto then = [&](std::vector<std::string> more) {
    std::vector<std::string> all = settled;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {"the ball is destroyed", How::DestroyBall, then({"Zone Exit Ball"})},
      {"the zone is destroyed", How::DestroyZone, then({"Ball Exit Zone"})},
      {"the ball's collider is switched off", How::DisableBallCollider, then({"Zone Exit Ball", "Ball Exit Zone"})},
      // The ball is marked in the handler, so its own side hears nothing.
      {"the zone's enter handler destroys the ball", How::DestroyedByEnterHandler,
       {"Zone Enter Ball", "Zone Exit Ball"}},
  };
  for (const Case& c : cases) {
    events.clear();
    GameObject& zone = Box("Zone", {0, 0, 0});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    TriggerRecorder& zoneRec = Record(zone);
    GameObject& ball = Ball("Ball", {0, 0, 0}, 0.25f);
    ball.AddComponent<Rigidbody>().SetKinematic(true);
    Record(ball);
    if (c.how == How::DestroyedByEnterHandler)
      zoneRec.onEnter = [&](Collider& other) { scene().Destroy(other.gameObject()); };
    FixedSteps(2);

    switch (c.how) {
      case How::DestroyBall: scene().Destroy(ball); break;
      case How::DestroyZone: scene().Destroy(zone); break;
      case How::DisableBallCollider: ball.GetComponent<SphereCollider>()->SetEnabled(false); break;
      case How::DestroyedByEnterHandler: break;
    }
    // More steps than the exit needs, so that a repeated Exit or a late Stay would show up.
    FixedSteps(3);
    std::vector<std::string> seen;
    // Cuts the step number off at the first space, which leaves texts that are the same in each
    // case.
    for (const std::string& e : events) seen.push_back(e.substr(e.find(' ') + 1));
    EXPECT_EQ(seen, c.expected) << c.what;

    if (c.how == How::DisableBallCollider) {
      events.clear();
      ball.GetComponent<SphereCollider>()->SetEnabled(true);
      FixedSteps(1);
      // The old pair has ended, so switching the collider on makes a new one, with an Enter for
      // each side.
      EXPECT_EQ(events.size(), 2u) << "entered again";
    }
    // Looked up by name because the case may have destroyed either object already; the references
    // made above would then be dangling.
    if (GameObject* z = scene().Find("Zone")) scene().Destroy(*z);
    if (GameObject* b = scene().Find("Ball")) scene().Destroy(*b);
    Step();
  }
}

TEST_F(PhysicsTest, FixedStepsFollowScaledTimeWithACapPerFrame) {
  GameObject& go = Ball("Body", {0, 10, 0}, 0.5f);
  go.AddComponent<Rigidbody>();
  // Frames shorter than a step save up their time: 120 of them make one second, which is 50 steps.
  Step(120, 1.0f / 120.0f);
  EXPECT_EQ(physics().stepCount(), 50);

  engine->time().timeScale = 0.0f;
  float y = go.transform().position().y;
  Step(60, 1.0f / 60.0f);
  EXPECT_EQ(physics().stepCount(), 50);
  EXPECT_EQ(go.transform().position().y, y);

  engine->time().timeScale = 0.5f;
  // Each frame now counts for 0.01 seconds, so a hundred of them add one second and 50 steps.
  Step(100, 0.02f);
  EXPECT_EQ(physics().stepCount(), 100);

  engine->time().timeScale = 1.0f;
  Step(1, 1.0f);  // a one-second stall runs five steps, not fifty
  EXPECT_EQ(physics().stepCount(), 105);
  Step(1, 0.02f);
  // One step for one ordinary frame. The time cut off by the cap is dropped, not caught up later,
  // so a stall does not slow down the frames after it.
  EXPECT_EQ(physics().stepCount(), 106);
}

TEST_F(PhysicsTest, LayerNamesHaveFixedBuiltInsAndRefuseClashes) {
  EXPECT_EQ(Physics::LayerToName(0), "Default");
  EXPECT_EQ(Physics::LayerToName(2), "IgnoreRaycast");
  EXPECT_EQ(Physics::NameToLayer("IgnoreRaycast"), 2);
  EXPECT_EQ(Physics::NameToLayer("NoSuchLayer"), -1);
  // A number outside the range gives an empty name, where an unknown name gives -1.
  EXPECT_EQ(Physics::LayerToName(40), "");

  EXPECT_TRUE(Physics::SetLayerName(12, "Customers"));
  EXPECT_EQ(Physics::NameToLayer("Customers"), 12);
  EXPECT_EQ(Physics::LayerToName(12), "Customers");

  EXPECT_FALSE(Physics::SetLayerName(2, "Walls"));
  EXPECT_TRUE(eng::Log::HasLine("Physics: built-in layers keep their names."));
  EXPECT_FALSE(Physics::SetLayerName(13, "Customers"));
  EXPECT_TRUE(eng::Log::HasLine("Physics: layer name already in use: Customers"));
  // Layers run from 0 to 31, one bit each in a mask, so 32 is the first number refused.
  EXPECT_FALSE(Physics::SetLayerName(32, "Walls"));
  EXPECT_EQ(Physics::LayerToName(2), "IgnoreRaycast");

  // An unknown name adds no bit to the mask and is logged, while the names that are known still
  // count.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Customers", "Nope"}), LayerMask::Layer(0) | LayerMask::Layer(12));
  EXPECT_TRUE(eng::Log::HasLine("Physics: unknown layer name in mask: Nope"));
}

}  // namespace

TEST_F(PhysicsTest, AStackOfFiveBoxesFallsAsleepWithinTwoSeconds) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  std::vector<Rigidbody*> stack;
  for (int i = 0; i < 5; ++i) {
    // Each box is 0.2 high, so the centres 0.1, 0.3, 0.5 and so on put them exactly on top of one
    // another. They have to settle, not fall.
    GameObject& box = Box("Crate", {0, 0.1f + 0.2f * static_cast<float>(i), 0}, {0.6f, 0.2f, 0.45f});
    stack.push_back(&box.AddComponent<Rigidbody>());
  }
  FixedSteps(100);
  for (size_t i = 0; i < stack.size(); ++i) {
    EXPECT_TRUE(stack[i]->IsSleeping()) << "box " << i;
    // Sleeping is not enough: a stack that had toppled or sunk before coming to rest would fail
    // here.
    EXPECT_NEAR(stack[i]->transform().position().y, 0.1f + 0.2f * static_cast<float>(i), 0.02f) << "box " << i;
  }
}

// Bodies that do not touch do not keep each other awake, however close they
// stand; a body that then runs into the sleeping stack wakes it.
TEST_F(PhysicsTest, AStackSleepsBesideABodyThatKeepsMovingAndWakesWhenItIsHit) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  std::vector<Rigidbody*> stack;
  for (int i = 0; i < 5; ++i) {
    GameObject& box = Box("Crate", {0, 0.1f + 0.2f * static_cast<float>(i), 0}, {0.6f, 0.2f, 0.45f});
    stack.push_back(&box.AddComponent<Rigidbody>());
  }
  // Spins in place 4 cm from the stack's side, never touching it.
  auto& spinner = Ball("Spinner", {0.44f, 0.5f, 0}, 0.1f).AddComponent<Rigidbody>();
  spinner.SetUseGravity(false);
  // Without drag the spin does not fade, so the ball has no reason to fall asleep during the two
  // seconds.
  spinner.SetAngularDrag(0.0f);
  spinner.SetAngularVelocity({0, 2, 0});
  FixedSteps(100);
  ASSERT_FALSE(spinner.IsSleeping());
  for (size_t i = 0; i < stack.size(); ++i) EXPECT_TRUE(stack[i]->IsSleeping()) << "box " << i;

  // Ten steps at this speed would cover 0.2, and the gap is 0.04, so the ball arrives within a few
  // steps. At y = 0.5 it is level with the centre of box 2.
  spinner.SetVelocity({-1, 0, 0});
  FixedSteps(10);
  EXPECT_FALSE(stack[2]->IsSleeping());
  EXPECT_LT(spinner.transform().position().x, 0.44f);
}

TEST_F(PhysicsTest, CollidersFollowTheMovesOfTheirAncestorsAfterASleepingFrame) {
  GameObject& shelf = scene().CreateGameObject("Shelf");
  GameObject& board = scene().CreateGameObject("Board", &shelf.transform());
  board.transform().SetLocalPosition({0, 0, 5});
  board.AddComponent<BoxCollider>();
  const eng::Ray ray = RayAlong({0, 0, 0}, {0, 0, 1});
  RaycastHit hit;
  FixedSteps(3);
  ASSERT_TRUE(physics().Raycast(ray, 100.0f, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  // Frames with and without a step: the grandparent's move and its scale reach the board.
  shelf.transform().SetPosition({0, 0, 2});
  // Half a physics step long, so the move has to reach the collider even if no step runs in this
  // frame. The board is then at 2 + 5 = 7.
  Step(1, 0.01f);
  ASSERT_TRUE(physics().Raycast(ray, 100.0f, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
  shelf.transform().SetLocalScale({1, 1, 3});
  FixedSteps(1);
  ASSERT_TRUE(physics().Raycast(ray, 100.0f, hit));
  // The scale of 3 stretches the board's offset from 5 to 15 and its half depth from 0.5 to 1.5.
  EXPECT_NEAR(hit.distance, 2.0f + 15.0f - 1.5f, 1e-3f);

  // Re-parented under a body: the board becomes part of it and falls with it.
  Box("Floor", {0, -10.5f, 0}, {40, 1, 40});
  GameObject& cart = scene().CreateGameObject("Cart");
  auto& rb = cart.AddComponent<Rigidbody>();
  FixedSteps(1);
  // Without keeping the world position, and with a local position of zero, the board ends up
  // exactly on the cart.
  board.transform().SetParent(&cart.transform(), false);
  board.transform().SetLocalPosition({0, 0, 0});
  FixedSteps(5);
  EXPECT_EQ(board.GetComponent<BoxCollider>()->attachedRigidbody(), &rb);
  EXPECT_LT(cart.transform().position().y, -0.01f);
}

// Moving an object moves the colliders and bodies below it, also those that
// were put under it after they joined the world.
TEST_F(PhysicsTest, CollidersAndBodiesPutUnderAnObjectFollowItsLaterMoves) {
  GameObject& signPost = scene().CreateGameObject("SignPost");
  GameObject& cart = scene().CreateGameObject("Cart");
  GameObject& sign = Box("Sign", {-5, 0, 0});
  GameObject& lift = Box("Lift", {5, 0, 0});
  lift.AddComponent<Rigidbody>().SetKinematic(true);
  // Lets both colliders join the world while they have no parent, so that the parents come later,
  // as the test needs.
  FixedSteps(1);
  sign.transform().SetParent(&signPost.transform(), true);
  lift.transform().SetParent(&cart.transform(), true);
  FixedSteps(1);
  // Moved twice, so that following the parent is shown to go on after the first move has been
  // taken up.
  for (float z : {10.0f, 20.0f}) {
    signPost.transform().SetPosition({0, 0, z});
    cart.transform().SetPosition({0, 0, z});
    FixedSteps(1);
    EXPECT_EQ(HitName(RayAlong({-5, 10, z}, {0, -1, 0}), 20.0f, LayerMask::Everything()), "Sign") << z;
    EXPECT_EQ(HitName(RayAlong({5, 10, z}, {0, -1, 0}), 20.0f, LayerMask::Everything()), "Lift") << z;
  }
}

TEST_F(PhysicsTest, ABodyOfOneOffsetColliderRestsAndIsHitWhereItsShapeIs) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& crate = scene().CreateGameObject("Crate");
  crate.transform().SetPosition({0, 2, 0});
  auto& box = crate.AddComponent<BoxCollider>();
  // Raises the box by half its height, so its underside is level with the object's origin. At rest
  // the origin is at y = 0, not at 0.5.
  box.center = {0, 0.5f, 0};
  auto& rb = crate.AddComponent<Rigidbody>();
  FixedSteps(150);
  // The shape (not the object's origin) rests on the floor.
  EXPECT_NEAR(crate.transform().position().y, 0.0f, 0.02f);
  EXPECT_TRUE(rb.IsSleeping());
  RaycastHit hit;
  // Aimed at the middle of the shape, half a unit above the origin. The near face at z = -0.5 is
  // 4.5 from the start.
  ASSERT_TRUE(physics().Raycast(RayAlong({0, 0.5f, -5}, {0, 0, 1}), 100.0f, hit));
  EXPECT_EQ(hit.collider.get(), &box);
  EXPECT_EQ(hit.rigidbody.get(), &rb);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-2f);
}
