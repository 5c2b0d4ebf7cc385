/*
 * Moves PathMover components along lists of points and checks where they stop, what they report
 * and when they ask for updates. The movers that MakeMover builds report into the fixture's
 * reached, reachedAt and ends, which add up over a test, so a test that starts a second path
 * clears what it compares again. MakePath builds a WayPoint from child objects, whose path can
 * feed a mover. Since distance per frame is speed times frame time, a single long Step can cross
 * several points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PathMover.h"
#include "engine/WayPoint.h"
#include "support/TestWorld.h"

namespace {

using Points = std::vector<glm::vec3>;

class PathTest : public testing_support::WorldTest {
 protected:
  eng::PathMover& MakeMover(const glm::vec3& at = glm::vec3(0.0f)) {
    auto& go = scene().CreateGameObject("walker");
    go.transform().SetPosition(at);
    auto& m = go.AddComponent<eng::PathMover>();
    m.onPointReached = [this, &m](int i) {
      reached.push_back(i);
      // Reads the position during the callback, so a mover that reported a point before standing
      // on it, or after leaving it, would be caught.
      reachedAt.push_back(m.transform().position());
    };
    m.onEnd = [this] { ++ends; };
    return m;
  }
  // A container with children at these world positions, under a moved parent.
  eng::WayPoint& MakePath(const Points& at) {
    auto& go = scene().CreateGameObject("street");
    // The container is moved off the origin while the children are placed in world space. A path
    // gathered in local coordinates would be wrong by 100 in x.
    go.transform().SetPosition({100, 0, 0});
    for (size_t i = 0; i < at.size(); ++i) {
      auto& child = scene().CreateGameObject("p" + std::to_string(i), &go.transform());
      child.transform().SetPosition(at[i]);
    }
    auto& w = go.AddComponent<eng::WayPoint>();
    // Gathers the children into path, so it has to come after they are made.
    w.Rebuild();
    return w;
  }
  std::vector<int> reached;
  Points reachedAt;
  int ends = 0;
};

TEST_F(PathTest, ReachesEveryPointExactlyWithoutOvershootAtAnySpeedOrFrame) {
  struct Case {
    float speed, dt;
  };
  const Points path = {{3, 0, 0}, {3, 0, 4}, {0, 1, 4}};
  // The distances per frame are about 0.033, 1.75, 500 and 30, against a path of about 10.2. They
  // run from hundreds of frames per path to the whole path in one frame.
  for (Case c : {Case{2, 1 / 60.0f}, Case{7, 0.25f}, Case{1000, 0.5f}, Case{3, 10.0f}}) {
    SCOPED_TRACE(c.speed * c.dt);
    reached.clear();
    reachedAt.clear();
    ends = 0;
    auto& m = MakeMover();
    m.speed = c.speed;
    m.SetPath(path);
    for (int i = 0; i < 2000 && !m.isFinished(); ++i) Step(1, c.dt);
    ASSERT_TRUE(m.isFinished());
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    // An exact comparison: the mover must be set onto each point, not left within a rounding error
    // of it.
    EXPECT_EQ(reachedAt, path);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(m.transform().position(), path.back());
    Step(3, c.dt);
    EXPECT_EQ(m.transform().position(), path.back()) << "it stays at the end";
    EXPECT_EQ(reached.size(), 3u);
  }
}

TEST_F(PathTest, DistanceLeftAtAPointCarriesOnAlongTheNextLeg) {
  auto& m = MakeMover();
  m.speed = 1;
  m.SetPath({{1, 0, 0}, {1, 0, 10}});
  // Of the 1.5 units, one reaches point 0 and the remaining half goes along +Z, ending at (1, 0,
  // 0.5).
  Step(1, 1.5f);
  EXPECT_EQ(reached, std::vector<int>{0});
  EXPECT_NEAR(glm::length(m.transform().position() - glm::vec3(1, 0, 0.5f)), 0.0f, 1e-5f);
}

TEST_F(PathTest, PausedMoverStaysPutAndResumesToTheSamePoint) {
  auto& m = MakeMover();
  m.speed = 1;
  m.SetPath({{0, 0, 2}, {4, 0, 2}});
  Step(1, 1.0f);
  m.Pause();
  const glm::vec3 held = m.transform().position();
  Step(30, 0.5f);
  EXPECT_EQ(m.transform().position(), held);
  EXPECT_TRUE(reached.empty());
  EXPECT_FALSE(m.wantsUpdate());
  m.Resume();
  EXPECT_TRUE(m.wantsUpdate());
  // One unit of the first leg was left when it paused. These 1.5 units use it up and carry the
  // mover 0.5 along +X.
  Step(1, 1.5f);
  EXPECT_EQ(reached, std::vector<int>{0});
  EXPECT_NEAR(m.transform().position().x, 0.5f, 1e-5f);

  // A callback that pauses stops the frame's movement on the point it reached.
  m.onPointReached = [&](int i) {
    reached.push_back(i);
    m.Pause();
  };
  m.SetPath({{1, 0, 2}, {2, 0, 2}});
  // Ten units are more than the whole path needs. The pause set in the callback must be seen
  // before the remaining distance is spent.
  Step(1, 10.0f);
  EXPECT_EQ(m.transform().position(), glm::vec3(1, 0, 2));
  EXPECT_TRUE(m.isPaused());
}

TEST_F(PathTest, LoopingGoesRoundAndReportsEachLap) {
  auto& m = MakeMover();
  m.loop = true;
  m.speed = 1;
  m.SetPath({{1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
  Step(1, 1.0f + 1 + 1 + 1.4142136f + 0.5f);  // to 0, 1, 2, back to 0, half way to 1
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 0}));
  // The end is reported on reaching the last point, so one lap is counted although point 0 was
  // reached twice.
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(m.transform().position().z, 0.5f, 1e-4f);
  EXPECT_EQ(m.targetIndex(), 1);
  EXPECT_FALSE(m.isFinished());

  // Points that all coincide: one lap per frame at most, never a spin.
  reached.clear();
  // A lap between equal points uses up no distance, so the distance left could never end the loop;
  // something else has to stop it.
  m.SetPath({{5, 0, 5}, {5, 0, 5}});
  Step(1, 100.0f);
  EXPECT_EQ(reached, (std::vector<int>{0, 1}));
}

TEST_F(PathTest, FacesEachLegAboutTheVerticalAxisOnly) {
  auto& m = MakeMover();
  m.faceTravel = true;
  m.speed = 1;
  m.transform().SetEulerAngles({10, 0, 0});  // a tilt it keeps
  m.SetPath({{0, 5, 2}, {-3, 5, 2}});
  // SetPath turns the mover at once, before any Step. The target is also 5 higher, and that height
  // does not tilt it.
  EXPECT_NEAR(m.transform().eulerAngles().y, 0.0f, 1e-3f);  // +Z
  Step(1, 6.0f);  // past point 0 (5.39 away): the leg heads -X
  glm::vec3 e = m.transform().eulerAngles();
  EXPECT_NEAR(e.y, 270.0f, 1e-3f);
  EXPECT_NEAR(e.x, 10.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

TEST_F(PathTest, IdleStoppedFinishedAndSwitchedOffMoversAreNotInTheUpdateList) {
  auto& idle = MakeMover();
  auto& moving = MakeMover();
  moving.SetPath({{0, 0, 1}, {0, 0, 2}});
  Step();
  EXPECT_FALSE(idle.wantsUpdate());
  EXPECT_TRUE(moving.wantsUpdate());
  // The idle mover has no path, so it takes no place in the list and costs nothing per frame.
  EXPECT_EQ(scene().updateListSize(), 1u);
  moving.gameObject().SetActive(false);
  EXPECT_FALSE(moving.wantsUpdate());
  moving.gameObject().SetActive(true);
  EXPECT_TRUE(moving.wantsUpdate());
  moving.Stop();
  EXPECT_FALSE(moving.wantsUpdate());
  moving.SetPath({{0, 0, 1}});
  Step(1, 10.0f);
  EXPECT_TRUE(moving.isFinished());
  EXPECT_EQ(scene().updateListSize(), 0u);
}

TEST_F(PathTest, ACopiedMoverGoesOnAlongThePathWithoutTheOriginalsCallbacks) {
  auto& m = MakeMover();
  m.speed = 1;
  m.SetPath({{0, 0, 1}, {0, 0, 2}});
  Step(1, 0.5f);
  // The copy starts at z = 0.5, still heading for point 0. With the original paused, an entry in
  // reached could come only from the copy; one unit later it stands at 1.5.
  auto& copy = *scene().Instantiate(m.gameObject(), glm::vec3(0, 0, 0.5f), glm::quat(1, 0, 0, 0))
                    .GetComponent<eng::PathMover>();
  m.Pause();
  EXPECT_EQ(copy.targetIndex(), 0);
  EXPECT_FALSE(copy.onPointReached);
  Step(1, 1.0f);
  EXPECT_TRUE(reached.empty()) << "the copy reached point 0 without calling the original's callback";
  EXPECT_NEAR(copy.transform().position().z, 1.5f, 1e-5f);
}

TEST_F(PathTest, WayPointPathIsItsChildrenInOrderAndFeedsAMover) {
  const Points at = {{1, 0, 1}, {2, 0, 5}, {-4, 1, 3}};
  auto& w = MakePath(at);
  EXPECT_EQ(w.path, at);
  const auto& children = w.transform().children();
  // The children were made as "p0", "p1" and so on, so these names show that Rebuild renames them
  // by position.
  for (size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(children[i]->gameObject().name(), "waypoint_" + std::to_string(i));

  auto& car = MakeMover();
  car.speed = 100;
  car.SetPath(w);
  Step(1, 1.0f);
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(car.transform().position(), at.back());
}

TEST_F(PathTest, RandomPointIsUniformAndReproducibleWithTheSeed) {
  auto& w = MakePath({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  auto draw = [&](eng::Engine& e) {
    // Seeding inside the helper makes each call start the same sequence, so two calls must return
    // equal lists.
    e.random().Seed(42);
    Points out;
    for (int i = 0; i < 400; ++i) out.push_back(w.GetRandomPoint());
    return out;
  };
  const Points first = draw(*engine);
  EXPECT_EQ(draw(*engine), first);
  int counts[4] = {};
  // The x values 1 to 4 become indexes 0 to 3. Of 400 draws about 100 fall on each point, so 60 is
  // a wide lower limit.
  for (const glm::vec3& p : first) ++counts[static_cast<int>(p.x) - 1];
  for (int c : counts) EXPECT_GT(c, 60) << "every point is drawn";

  // Emptied first, so the warning found below must come from this WayPoint.
  eng::Log::ClearCaptured();
  auto& empty = scene().CreateGameObject("nowhere").AddComponent<eng::WayPoint>();
  empty.transform().SetPosition({7, 0, 7});
  empty.Rebuild();
  EXPECT_EQ(empty.GetRandomPoint(), glm::vec3(7, 0, 7));
  EXPECT_TRUE(eng::Log::HasLine("WayPoint nowhere has no points; its own position is used."));
}

}  // namespace
