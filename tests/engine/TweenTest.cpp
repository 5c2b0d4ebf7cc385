/*
 * Drives tweens and sequences through whole engine frames and checks what they write, when their
 * callbacks run and when they end. Callbacks store the number of the frame they ran in, so the
 * order of events and their timing can be compared as one list. Final values are mostly compared
 * exactly, because a tween must land on its target, while values on the way allow for rounding.
 * The number of live tweens shows whether finished, killed and orphaned ones have left the
 * manager.
 */
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/TestWorld.h"

namespace {

using Events = std::vector<std::pair<std::string, int>>;  // (what, step it happened in)

// Runs tweens in a real scene, one engine step per Frame. Frame numbers start at 1, so with a
// fixed dt frame n ends at n * dt.
class TweenTest : public testing_support::WorldTest {
 protected:
  eng::GameObject& Make(const std::string& name, eng::Transform* parent = nullptr) {
    return scene().CreateGameObject(name, parent);
  }
  eng::TweenManager& tweens() { return engine->tweens(); }
  // One frame; `step` counts frames so callbacks can record when they ran.
  void Frame(float dt) {
    // Counted before the engine steps, so a callback inside the first frame records 1. Code that
    // runs between frames records the number of the frame just finished.
    ++step;
    engine->Step(dt);
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // The label is copied into the callback, but the step is read through this when the callback
  // runs, so the entry holds the time of the call and not of the setup.
  std::function<void()> Record(std::string what) {
    return [this, what] { events.emplace_back(what, step); };
  }

  int step = 0;
  Events events;
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndHitTheirMidpoints) {
  struct Case {
    eng::Ease ease;
    float mid;
  };
  // OutBack at 0.5: 1 + 2.70158 * (-0.125) + 1.70158 * 0.25.
  const Case cases[] = {{eng::Ease::Linear, 0.5f},
                        {eng::Ease::InQuad, 0.25f},
                        {eng::Ease::OutQuad, 0.75f},
                        {eng::Ease::InOutQuad, 0.5f},
                        {eng::Ease::OutBack, 1.0876975f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // Compared with a tolerance because OutBack reaches 0 as 1 - 2.70158 + 1.70158, which may
    // leave a rounding error in float.
    EXPECT_NEAR(eng::EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(eng::EaseValue(c.ease, 0.5f), c.mid, 1e-6f);
    EXPECT_FLOAT_EQ(eng::EaseValue(c.ease, 1.0f), 1.0f);
  }
  // The two halves mirror each other: 2 * 0.25 * 0.25 = 0.125 on the way in, and 1 - 0.125 = 0.875
  // on the way out.
  EXPECT_NEAR(eng::EaseValue(eng::Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
  EXPECT_NEAR(eng::EaseValue(eng::Ease::InOutQuad, 0.75f), 0.875f, 1e-6f);
}

TEST_F(TweenTest, TransformTweensEndExactlyWhereADirectSetPutsThem) {
  // A rotated, scaled parent makes world and local values differ.
  auto& parent = Make("parent");
  parent.transform().SetPosition({1, 2, 3});
  parent.transform().SetEulerAngles({0, 30, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  auto& obj = Make("obj", &parent.transform());
  // The twin has the same parent and gets its values straight from the setters. Both objects then
  // go through the same conversions, which is what lets the results be compared without a
  // tolerance.
  auto& twin = Make("twin", &parent.transform());
  eng::Transform& t = obj.transform();
  eng::Transform& w = twin.transform();

  const glm::vec3 to(4.3f, -1.7f, 9.1f);
  const glm::vec3 euler(10, 200, -35);
  const glm::quat q = eng::Transform::EulerToQuat({-20, 75, 5});
  eng::Move(t, to, 0.35f);
  eng::Rotate(t, euler, 0.35f).SetEase(eng::Ease::OutBack);
  eng::Scale(t, glm::vec3(0.5f, 3, 1), 0.35f).SetEase(eng::Ease::InOutQuad);
  // Three frames reach 0.3 s of 0.35 s, so the move must still be short of its target.
  Frames(3, 0.1f);
  EXPECT_NE(t.position(), to);
  Frames(2, 0.1f);  // past the end: clamps to it
  w.SetPosition(to);
  w.SetEulerAngles(euler);
  w.SetLocalScale({0.5f, 3, 1});
  EXPECT_EQ(t.position(), w.position());
  EXPECT_EQ(t.localRotation(), w.localRotation());
  EXPECT_EQ(t.localScale(), w.localScale());

  eng::LocalMove(t, to, 0.2f);
  eng::LocalRotateQuaternion(t, q, 0.2f);
  eng::Scale(t, 1.5f, 0.2f);
  // 0.21 s in all, just past the 0.2 s duration, so the last frame overshoots and has to be
  // clamped.
  Frames(3, 0.07f);
  w.SetLocalPosition(to);
  w.SetLocalRotation(q);
  w.SetLocalScale(glm::vec3(1.5f));
  EXPECT_EQ(t.localPosition(), w.localPosition());
  EXPECT_EQ(t.localRotation(), w.localRotation());
  EXPECT_EQ(t.localScale(), w.localScale());
  // Six tweens were made on this object in two rounds, and none may stay behind once it has ended.
  EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(TweenTest, ProgressFollowsTheEaseAndStartIsReadAfterTheDelay) {
  auto& obj = Make("obj");
  // The delay is half a second and the frames are a quarter, so the first frame lies wholly inside
  // it and the second ends exactly on it.
  eng::Move(obj.transform(), {10, 0, 0}, 1.0f).SetEase(eng::Ease::Linear).SetDelay(0.5f);
  Frame(0.25f);
  EXPECT_EQ(obj.transform().position(), glm::vec3(0));
  obj.transform().SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  Frame(0.25f);                            // delay over, progress 0
  EXPECT_NEAR(obj.transform().position().x, 2.0f, 1e-5f);
  // Half of the way from 2 to 10 is 2 + 8 * 0.5 = 6. A start read at creation would give 5.
  Frame(0.5f);
  EXPECT_NEAR(obj.transform().position().x, 6.0f, 1e-5f);

  // The default ease is OutQuad: three quarters of the way at half time.
  auto& other = Make("other");
  eng::Tween t = eng::Move(other.transform(), {0, 8, 0}, 1.0f);
  EXPECT_TRUE(t.IsActive());
  // A new tween is active at once but counts as playing only after a frame has moved it.
  EXPECT_FALSE(t.IsPlaying());
  Frame(0.5f);
  EXPECT_TRUE(t.IsPlaying());
  // OutQuad gives 0.75 at half time, and 8 * 0.75 = 6.
  EXPECT_NEAR(other.transform().position().y, 6.0f, 1e-5f);
}

TEST_F(TweenTest, ValueTweensInterpolateEveryKind) {
  float f = 1;
  glm::vec2 v2(0);
  glm::vec3 v3(0);
  glm::quat q(1, 0, 0, 0);
  const glm::quat q90 = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // To asks the getter for its start value, here 1, while FromTo is told both ends. Halfway from 1
  // to 3 is 2.
  tweens().To<float>([&] { return f; }, [&](float x) { f = x; }, 3.0f, 1.0f).SetEase(eng::Ease::Linear);
  tweens().FromTo(glm::vec2(0, 0), glm::vec2(4, -2), [&](glm::vec2 x) { v2 = x; }, 1.0f).SetEase(eng::Ease::Linear);
  tweens().To<glm::vec3>([&] { return v3; }, [&](glm::vec3 x) { v3 = x; }, {0, 0, 6}, 1.0f).SetEase(eng::Ease::InQuad);
  tweens().FromTo(q, q90, [&](glm::quat x) { q = x; }, 1.0f).SetEase(eng::Ease::Linear);
  Frame(0.5f);
  EXPECT_NEAR(f, 2.0f, 1e-6f);
  EXPECT_NEAR(v2.x, 2.0f, 1e-6f);
  EXPECT_NEAR(v2.y, -1.0f, 1e-6f);
  // InQuad gives 0.25 at half time, so z is 6 * 0.25 = 1.5.
  EXPECT_NEAR(v3.z, 1.5f, 1e-6f);
  EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.0f, 1e-3f);  // slerp: half the angle
  Frame(0.5f);
  // At the end the values are compared exactly: the last write is the target itself and not a sum
  // that came close.
  EXPECT_EQ(f, 3.0f);
  EXPECT_EQ(v2, glm::vec2(4, -2));
  EXPECT_EQ(q, q90);
}

TEST_F(TweenTest, OnCompleteRunsOnceAfterTheFinalWrite) {
  // Starts at -1, a value the tween does not end on, so the check below proves that the callback
  // ran and saw the final write.
  float value = 0, valueSeenAtComplete = -1;
  int completes = 0, updates = 0;
  eng::Tween t = tweens()
                     .FromTo(0.0f, 1.0f, [&](float v) { value = v; }, 0.3f)
                     .SetEase(eng::Ease::OutBack)
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] {
                       ++completes;
                       valueSeenAtComplete = value;
                     });
  Frames(10, 0.1f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(valueSeenAtComplete, 1.0f);
  // 0.3 s in frames of 0.1 s makes three updates, the finishing frame included. The other seven
  // frames add none.
  EXPECT_EQ(updates, 3);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);  // already over: no second completion
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
  float a = 0, b = 0;
  int aDone = 0, bDone = 0;
  eng::Tween ta = tweens().FromTo(0.0f, 10.0f, [&](float v) { a = v; }, 1.0f).OnComplete([&] { ++aDone; });
  eng::Tween tb = tweens().FromTo(0.0f, 10.0f, [&](float v) { b = v; }, 1.0f).OnComplete([&] { ++bDone; });
  Frame(0.25f);
  // A quarter of the way in time, OutQuad gives 1 - 0.75 * 0.75 = 0.4375, so a stands near 4.375
  // here and has to stay there.
  const float aAtKill = a;
  ta.Kill();
  tb.Kill(true);
  // Checked before another frame runs: Kill(true) writes the end value and calls OnComplete within
  // the call itself.
  EXPECT_EQ(b, 10.0f);
  EXPECT_EQ(bDone, 1);
  // Runs 2.5 s more, well past the normal end of both, so a late write or a second completion
  // would show.
  Frames(10, 0.25f);
  EXPECT_EQ(a, aAtKill);
  EXPECT_EQ(aDone, 0);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(ta.IsComplete());
  EXPECT_EQ(bDone, 1);
  EXPECT_EQ(tweens().liveCount(), 0u);

  // A tween killed before its first Tick never writes.
  float c = -1;
  tweens().FromTo(0.0f, 1.0f, [&](float v) { c = v; }, 1.0f).Kill();
  Frame(0.5f);
  EXPECT_EQ(c, -1.0f);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTween) {
  for (bool complete : {false, true}) {
    float value = 0;
    int done = 0, updates = 0;
    // Declared before it is assigned so that the callback can capture the handle by reference. By
    // the time a frame calls it, the handle refers to the finished tween setup.
    eng::Tween t;
    t = tweens()
            .FromTo(0.0f, 1.0f, [&](float v) { value = v; }, 1.0f)
            .SetEase(eng::Ease::Linear)
            .OnUpdate([&, complete] {
              if (++updates == 2) t.Kill(complete);
            })
            .OnComplete([&] { ++done; });
    Frames(6, 0.1f);
    EXPECT_EQ(done, complete ? 1 : 0);
    // The second update comes at 0.2 s of a linear one-second tween, so a plain kill leaves 0.2
    // and a completing kill goes on to 1.
    EXPECT_NEAR(value, complete ? 1.0f : 0.2f, 1e-6f);
    // Stays 2 in both cases: the jump to the end does not call OnUpdate again, which would
    // otherwise re-enter this callback.
    EXPECT_EQ(updates, 2);
  }
}

TEST_F(TweenTest, TweenCreatedDuringTickStartsNextTick) {
  float second = -1;
  int secondWrites = 0;
  // The first tween lasts exactly one frame, so its OnComplete adds the second while the manager
  // is in the middle of its tick.
  tweens().FromTo(0.0f, 1.0f, [](float) {}, 0.1f).OnComplete([&] {
    tweens()
        .FromTo(0.0f, 1.0f,
                [&](float v) {
                  second = v;
                  ++secondWrites;
                },
                1.0f)
        .SetEase(eng::Ease::Linear);
  });
  Frame(0.1f);
  EXPECT_EQ(secondWrites, 0);
  Frame(0.1f);
  EXPECT_EQ(secondWrites, 1);
  // One frame's worth of progress: the second tween is not credited with the time of the frame
  // that created it.
  EXPECT_NEAR(second, 0.1f, 1e-6f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    int loops;
    eng::LoopType type;
    // Values after 1.5 s, in the middle of the second loop, and after the last loop.
    float atThreeHalves, atEnd;
  };
  // Restart runs 0 to 10 again, so the second loop is at 5 halfway and ends at 10. Yoyo runs the
  // second loop backwards, also through 5: two loops end at 0, and a third brings the value up to
  // 10 again.
  const Case cases[] = {{2, eng::LoopType::Restart, 5.0f, 10.0f},
                        {3, eng::LoopType::Yoyo, 5.0f, 10.0f},
                        {2, eng::LoopType::Yoyo, 5.0f, 0.0f}};
  for (const Case& c : cases) {
    float v = -1;
    int done = 0;
    tweens()
        .FromTo(0.0f, 10.0f, [&](float x) { v = x; }, 1.0f)
        .SetEase(eng::Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++done; });
    Frames(3, 0.5f);
    EXPECT_NEAR(v, c.atThreeHalves, 1e-5f);
    // Brings the total to 1.5 s plus one second per loop, past the end. The tween is then over
    // before v and done, which its callbacks hold by reference, go out of scope.
    Frames(2 * c.loops, 0.5f);
    EXPECT_EQ(v, c.atEnd);
    EXPECT_EQ(done, 1);
  }
  // Forever until killed; Kill(true) lands on the end value.
  float v = 0;
  // A negative count never runs out: after 25 frames, or 12.5 s, the tween is still active.
  eng::Tween forever = tweens().FromTo(0.0f, 4.0f, [&](float x) { v = x; }, 1.0f).SetLoops(-1);
  Frames(25, 0.5f);
  EXPECT_TRUE(forever.IsActive());
  // There is no last loop to finish, so completing goes to the end value given to FromTo. It also
  // stops the tween before v goes out of scope.
  forever.Kill(true);
  EXPECT_EQ(v, 4.0f);
  EXPECT_TRUE(forever.IsComplete());
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertCallbacksAndIntervals) {
  // Makes a tween with an empty setter, as only the time of its end matters here. It is handed
  // straight to the sequence, which takes it over from the manager.
  auto tween = [&](std::string name, float seconds) {
    return tweens().FromTo(0.0f, 1.0f, [](float) {}, seconds).OnComplete(Record(std::move(name)));
  };
  bool cStarted = false;
  int cFirstWrite = 0;
  // Append places an item at the current end, Join starts one together with the last appended
  // tween, and Insert takes a time counted from the start of the sequence. The ranges beside the
  // calls show the result.
  eng::Sequence s = tweens().CreateSequence();
  s.Append(tween("A", 0.2f))                 // 0.0 - 0.2
      .Join(tween("B", 0.1f))                // 0.0 - 0.1
      .AppendCallback(Record("after A"))     // 0.2
      .AppendInterval(0.3f)                  // 0.2 - 0.5
      .Append(tweens()
                  .FromTo(0.0f, 1.0f,
                          [&](float) {
                            // Keeps the frame of the first write and ignores later ones.
                            if (!cStarted) cFirstWrite = step;
                            cStarted = true;
                          },
                          0.2f)
                  .OnComplete(Record("C")))  // 0.5 - 0.7
      .Join(tween("E", 0.1f))                // 0.5 - 0.6
      .Insert(0.1f, tween("D", 0.05f))       // 0.1 - 0.15
      .InsertCallback(0.15f, Record("at 0.15"))
      .OnComplete(Record("sequence"));
  // A, the interval and C make up the length: 0.2 + 0.3 + 0.2. The joined and inserted tweens lie
  // inside it and add nothing.
  EXPECT_FLOAT_EQ(s.duration(), 0.7f);
  EXPECT_EQ(tweens().liveCount(), 1u);  // children are the sequence's, not the manager's

  Frames(20, 0.05f);  // step n ends at n * 0.05 s
  // An end time divided by 0.05 gives its step: D ends at 0.15 in step 3, E at 0.6 in step 12.
  // Where a tween ends at the time of a callback, the tween's completion comes first, as with A
  // and "after A".
  const Events expected = {{"B", 2},       {"D", 3},  {"at 0.15", 3}, {"A", 4},
                           {"after A", 4}, {"E", 12}, {"C", 14},       {"sequence", 14}};
  EXPECT_EQ(events, expected);
  // C starts at 0.5, which is the end of step 10, and already writes its start value there.
  EXPECT_EQ(cFirstWrite, 10);
  EXPECT_TRUE(s.IsComplete());
  EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(TweenTest, SequencedMovesChainFromWhereThePreviousEnded) {
  auto& obj = Make("obj");
  // Both moves are created while the object is at the origin. The second must read its start when
  // its turn comes, or x would be 2 and not 4 halfway through it.
  eng::Sequence s = tweens().CreateSequence();
  s.Append(eng::Move(obj.transform(), {4, 0, 0}, 1.0f).SetEase(eng::Ease::Linear))
      .Append(eng::Move(obj.transform(), {4, 6, 0}, 1.0f).SetEase(eng::Ease::Linear))
      .SetDelay(0.5f);
  Frames(2, 0.5f);  // delay, then half of the first move
  EXPECT_NEAR(obj.transform().position().x, 2.0f, 1e-5f);
  Frames(2, 0.5f);  // first done, half of the second, which starts at the first's end
  EXPECT_NEAR(obj.transform().position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(obj.transform().position().y, 3.0f, 1e-5f);
  Frame(0.5f);
  EXPECT_EQ(obj.transform().position(), glm::vec3(4, 6, 0));
}

TEST_F(TweenTest, KillingASequenceStopsOrFinishesItsChildren) {
  for (bool complete : {false, true}) {
    events.clear();
    float value = 0;
    eng::Sequence s = tweens().CreateSequence();
    s.Append(tweens().FromTo(0.0f, 5.0f, [&](float v) { value = v; }, 1.0f).OnComplete(Record("child")))
        .AppendCallback(Record("callback"))
        .OnComplete(Record("sequence"));
    // A quarter of the child's second has passed, so neither the child nor the callback behind it
    // has been reached when the sequence is killed.
    Frame(0.25f);
    s.Kill(complete);
    Frames(8, 0.25f);
    if (complete) {
      // Eight frames have run since the kill, so step - 8 is the frame number at the kill: child,
      // callback and sequence completed inside the call, in their order in the sequence.
      EXPECT_EQ(events, (Events{{"child", step - 8}, {"callback", step - 8}, {"sequence", step - 8}}));
      EXPECT_EQ(value, 5.0f);
    } else {
      EXPECT_TRUE(events.empty());
      EXPECT_LT(value, 5.0f);
    }
    EXPECT_FALSE(s.IsActive());
  }

  // A callback may kill the sequence it is in: nothing after it runs.
  events.clear();
  eng::Sequence s = tweens().CreateSequence();
  // The callback reaches the sequence through the captured handle s, which has to outlive the
  // frames below.
  s.AppendCallback([&] { s.Kill(); }).AppendCallback(Record("later")).OnComplete(Record("sequence"));
  Frames(3, 0.1f);
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, TweenDiesWithItsObject) {
  auto& parent = Make("parent");
  auto& child = Make("child", &parent.transform());
  auto& bystander = Make("bystander");
  int writes = 0, done = 0, fillWrites = 0;
  // The move belongs to the child and the fill to the parent. Destroying the parent has to end
  // both, as the child goes with it.
  eng::Tween move = eng::Move(child.transform(), {5, 0, 0}, 1.0f).OnUpdate([&] { ++writes; }).OnComplete([&] { ++done; });
  eng::Tween fill = eng::Fill(parent, [&](float) { ++fillWrites; }, 0.0f, 1.0f, 1.0f);
  eng::Move(bystander.transform(), {1, 1, 1}, 1.0f);
  // A sequence carries on past a child whose object is gone.
  eng::Sequence s = tweens().CreateSequence();
  // The scale is bound to the doomed child too, but it sits in a sequence that has no object of
  // its own.
  s.Append(eng::Scale(child.transform(), 3.0f, 1.0f)).AppendCallback(Record("sequence callback"));
  Frame(0.25f);
  EXPECT_EQ(writes, 1);
  // The move, the fill, the bystander's move and the sequence. The scale inside the sequence is
  // not counted.
  EXPECT_EQ(tweens().liveCount(), 4u);

  scene().Destroy(parent);  // marked now, swept at the end of the next frame
  Frame(0.25f);
  // No further write in this frame, although the objects are swept only at its end: the mark alone
  // is enough to stop a tween.
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(fillWrites, 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fill.IsActive());
  EXPECT_EQ(tweens().liveCount(), 2u);  // the bystander's move and the sequence
  Frames(8, 0.25f);
  // Losing the object is a kill and not a completion, so OnComplete stays silent.
  EXPECT_EQ(done, 0);
  // The lost scale keeps its full second in the sequence: the callback after it comes at 1.0 s,
  // which is frame 4 of 0.25 s.
  EXPECT_EQ(events, (Events{{"sequence callback", 4}}));
  EXPECT_EQ(bystander.transform().position(), glm::vec3(1, 1, 1));
  EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(TweenTest, PathEndsOnTheLastWaypointAndPassesThroughTheOthers) {
  auto& obj = Make("obj");
  obj.transform().SetPosition({0, 1, 0});
  const std::vector<glm::vec3> points = {{3, 1, 0}, {3, 1, 3}, {0, 2, 5}, {-2, 1, 2}};
  std::vector<glm::vec3> seen;
  // OnUpdate runs after the frame's write, so it records where the object has just been put.
  eng::Tween path = eng::MovePath(obj.transform(), points, 1.0f, 10).OnUpdate([&] {
    seen.push_back(obj.transform().position());
  });
  const float dt = 1.0f / 1000.0f;
  // 100 frames more than the path needs, to show that the object stays on its last point.
  Frames(1100, dt);
  EXPECT_TRUE(path.IsComplete());
  EXPECT_EQ(obj.transform().position(), points.back());

  // Constant speed along the curve: each frame covers about length * dt.
  float length = 0, longestStep = 0;
  for (size_t i = 1; i < seen.size(); ++i) {
    const float d = glm::length(seen[i] - seen[i - 1]);
    length += d;
    longestStep = std::max(longestStep, d);
  }
  // Allows half as much again as the average step. An eased path would fail here: OutQuad, for
  // one, starts at twice its average speed.
  EXPECT_LT(longestStep, length * dt * 1.5f);
  // The last waypoint is left out because it was compared exactly above. The others fall between
  // frames, so the nearest sample need only be within one step of them.
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    float nearest = 1e9f;
    for (const glm::vec3& p : seen) nearest = std::min(nearest, glm::length(p - points[k]));
    EXPECT_LT(nearest, longestStep) << "waypoint " << k;
  }
  // It is a curve, not the straight chords: the first leg bulges away from its chord.
  float off = 0;
  // The first leg runs from (0, 1, 0) to (3, 1, 0), where the straight line has z = 0. Negative z
  // in its middle part can only come from the curve.
  for (const glm::vec3& p : seen)
    if (p.x > 0.2f && p.x < 2.8f && p.z < 0.0f) off = std::max(off, -p.z);
  EXPECT_GT(off, 0.05f);
}

TEST_F(TweenTest, CallbackExceptionIsLoggedAndKillsOnlyThatTween) {
  float other = 0;
  // Made before the healthy tween, and throws from its setter at its first write, so the tick has
  // to get past the exception to reach the other one.
  eng::Tween bad = tweens().FromTo(0.0f, 1.0f, [](float) { throw std::runtime_error("setter broke"); }, 1.0f);
  tweens().FromTo(0.0f, 1.0f, [&](float v) { other = v; }, 0.5f);
  Frames(2, 0.25f);
  EXPECT_TRUE(eng::Log::HasLine("Tween ended by an exception: setter broke"));
  EXPECT_FALSE(bad.IsActive());
  // The healthy tween had its two frames of 0.25 s and reached its end in spite of the exception
  // beside it.
  EXPECT_EQ(other, 1.0f);
}

}  // namespace
