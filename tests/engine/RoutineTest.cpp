/*
 * Drives coroutine routines through a test world: a routine is started on a component, the engine
 * is stepped by chosen time deltas, and the order of logged lines shows when each body ran. Guards
 * held in the coroutine frames report through flags when a frame is freed, which separates a
 * routine that merely stays silent from one that is gone. The log and the flags live in the test
 * body and the coroutines hold raw pointers to them, so they must outlast any use by the frame.
 * Later cases cover stopping, owners going inactive, nesting, exceptions and engine teardown.
 */
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/TestWorld.h"

namespace {

using Lines = std::vector<std::string>;

// Exists only to own routines. It declines updates, so the tests also show that routines advance
// on a component that asks for none.
struct Host : eng::Component {
  bool WantsUpdate() const override { return false; }
};

// Sets a flag when the coroutine frame holding it is destroyed (as a local or
// as a parameter: parameters are moved into the frame).
struct FrameGuard {
  explicit FrameGuard(bool* flag) : destroyed(flag) {}
  // Clearing the source leaves exactly one guard holding the flag. When a guard argument is moved
  // into the frame, the emptied original dies without setting the flag, so only the end of the
  // frame sets it.
  FrameGuard(FrameGuard&& o) noexcept : destroyed(std::exchange(o.destroyed, nullptr)) {}
  FrameGuard(const FrameGuard&) = delete;
  ~FrameGuard() {
    if (destroyed) *destroyed = true;
  }
  bool* destroyed;
};

// The name is taken by value because the frame needs it again after the wait, when the caller's
// temporary string no longer exists.
eng::Routine WaitThenLog(Lines* out, std::string name, float seconds) {
  out->push_back(name + " start");
  co_await eng::Wait(seconds);
  out->push_back(name + " done");
}

// The guard is a parameter rather than a local so that it sits in the frame even if the body never
// begins. A local would not be constructed until the body ran.
eng::Routine GuardedWait(FrameGuard /*held by the frame*/, int* resumed, float seconds) {
  co_await eng::Wait(seconds);
  ++*resumed;
}

class RoutineTest : public testing_support::WorldTest {
 protected:
  Host& MakeHost(const std::string& name = "host") {
    return scene().CreateGameObject(name).AddComponent<Host>();
  }
  // Steps until the log holds `line`; the number of steps taken (0: never, within limit).
  int StepsUntil(const Lines& out, const std::string& line, float dt, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      engine->Step(dt);
      for (const auto& l : out)
        if (l == line) return i;
    }
    return 0;
  }
  eng::RoutineRunner& routines() { return engine->routines(); }
};

TEST_F(RoutineTest, BodyRunsToTheFirstAwaitInsideStart) {
  Host& host = MakeHost();
  Lines out;
  eng::RoutineHandle h = eng::StartRoutine(host, WaitThenLog(&out, "a", 1.0f));
  EXPECT_EQ(out, Lines{"a start"});
  EXPECT_TRUE(h.IsRunning());
  EXPECT_EQ(routines().runningCount(), 1u);

  // A routine value that is never started never runs and frees its frame.
  bool destroyed = false;
  int resumed = 0;
  { eng::Routine unused = GuardedWait(FrameGuard(&destroyed), &resumed, 0.0f); }
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(resumed, 0);
}

TEST_F(RoutineTest, ScaledWaitResumesInTheFirstTickThatReachesItsTime) {
  struct Case {
    float wait, dt;
    int steps;
  };
  // 0.1f steps never sum exactly to 0.3f; the wait must still end on the third.
  const Case cases[] = {{0.0f, 0.1f, 1}, {0.3f, 0.1f, 3}, {0.25f, 0.1f, 3}, {1.0f, 1.0f / 60.0f, 60}, {-1.0f, 0.5f, 1}};
  for (const Case& c : cases) {
    Lines out;
    eng::StartRoutine(MakeHost(), WaitThenLog(&out, "w", c.wait));
    EXPECT_EQ(StepsUntil(out, "w done", c.dt), c.steps) << "wait " << c.wait << " dt " << c.dt;
  }
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroAndFollowsScaleChanges) {
  Lines out;
  eng::StartRoutine(MakeHost(), WaitThenLog(&out, "w", 1.0f));
  Step(2, 0.25f);  // 0.5 s
  engine->time().timeScale = 0.0f;
  // Unscaled, these steps would add 25 s, far beyond the 0.5 s that remain.
  Step(100, 0.25f);
  EXPECT_EQ(out.size(), 1u);
  engine->time().timeScale = 2.0f;
  // At scale 2 this step counts as 0.4 s, and the following 0.05 s step as 0.1 s.
  Step(1, 0.2f);  // 0.9 s
  EXPECT_EQ(out.size(), 1u);
  Step(1, 0.05f);  // 1.0 s
  EXPECT_EQ(out.back(), "w done");
}

eng::Routine WaitRealtimeThenLog(Lines* out, float seconds) {
  co_await eng::WaitRealtime(seconds);
  out->push_back("real done");
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
  engine->time().timeScale = 0.0f;
  Lines out;
  Host& host = MakeHost();
  eng::StartRoutine(host, WaitRealtimeThenLog(&out, 0.5f));
  eng::StartRoutine(host, WaitThenLog(&out, "scaled", 0.5f));
  Step(1, 0.25f);
  EXPECT_EQ(out, Lines{"scaled start"});
  Step(1, 0.25f);
  EXPECT_EQ(out, (Lines{"scaled start", "real done"}));
  // By now 3 s of real time have passed, and the scaled 0.5 s wait must still be pending.
  Step(10, 0.25f);
  EXPECT_EQ(out.size(), 2u);
}

eng::Routine Frames(Lines* out, std::string name, int frames) {
  for (int i = 1; i <= frames; ++i) {
    co_await eng::NextFrame();
    out->push_back(name + std::to_string(i));
  }
}

eng::Routine Until(Lines* out, const bool* flag) {
  // The condition copies the pointer, not the value, so a later change made by the test is seen at
  // the next check.
  co_await eng::WaitUntil([flag] { return *flag; });
  out->push_back("until");
}

TEST_F(RoutineTest, RoutinesResumingInOneTickResumeInStartOrder) {
  Lines out;
  bool flag = false;
  // Different kinds of waits that all end in the second Tick.
  eng::StartRoutine(MakeHost("a"), Until(&out, &flag));
  eng::StartRoutine(MakeHost("b"), Frames(&out, "f", 2));
  eng::StartRoutine(MakeHost("c"), WaitThenLog(&out, "w", 0.2f));
  // Drops the "w start" line, which was logged during the start call itself.
  out.clear();
  Step(1, 0.1f);
  EXPECT_EQ(out, Lines{"f1"});
  flag = true;  // checked from the next Tick on
  Step(1, 0.1f);
  EXPECT_EQ(out, (Lines{"f1", "until", "f2", "w done"}));
  EXPECT_EQ(routines().runningCount(), 0u);
}

eng::Routine Parent(Lines* out, Host* host, float childWait) {
  co_await eng::NextFrame();
  out->push_back("parent resumed");
  eng::StartRoutine(*host, WaitThenLog(out, "child", childWait));
  out->push_back("parent after start");
}

TEST_F(RoutineTest, RoutineStartedDuringATickWaitsForTheNextTick) {
  // A child wait of 0 is due at once, so it would finish in the starting Tick if new routines
  // joined the pass in progress. With 0.1 the next step covers the whole wait.
  for (float childWait : {0.0f, 0.1f}) {
    Lines out;
    Host& host = MakeHost();
    eng::StartRoutine(host, Parent(&out, &host, childWait));
    Step(1, 0.1f);
    EXPECT_EQ(out, (Lines{"parent resumed", "child start", "parent after start"}));
    Step(1, 0.1f);
    EXPECT_EQ(out.back(), "child done") << childWait;
  }
}

struct Handles {
  eng::RoutineHandle self;
  eng::RoutineHandle victim;
};

eng::Routine StopsItselfAndOthers(Lines* out, Handles* h, Host* host) {
  // Both handles are assigned only after the start calls return. Waiting a frame first ensures
  // they are filled in before they are read.
  co_await eng::NextFrame();
  eng::StopRoutine(h->victim);  // would resume later in this same Tick
  // Stopping itself does not cut the body short: the frame has to survive until the next co_await,
  // as the lines in between still use its parameters.
  eng::StopRoutine(h->self);
  eng::StartRoutine(*host, Frames(out, "next", 1));
  out->push_back("self runs on to its next await");
  co_await eng::NextFrame();
  out->push_back("never");
}

TEST_F(RoutineTest, RoutineMayStopItselfStopOthersAndStartAnother) {
  Lines out;
  Handles h;
  Host& host = MakeHost();
  h.self = eng::StartRoutine(host, StopsItselfAndOthers(&out, &h, &host));
  // Started after the stopping routine, so its turn in the Tick comes later and "victim1" must not
  // appear.
  h.victim = eng::StartRoutine(host, Frames(&out, "victim", 3));
  Step(1, 0.1f);
  EXPECT_EQ(out, Lines{"self runs on to its next await"});
  EXPECT_FALSE(h.self.IsRunning());
  EXPECT_FALSE(h.victim.IsRunning());
  // The one left is the "next" routine, started by the routine that had just stopped itself.
  EXPECT_EQ(routines().runningCount(), 1u);
  Step(3, 0.1f);
  EXPECT_EQ(out, (Lines{"self runs on to its next await", "next1"}));
  EXPECT_EQ(routines().runningCount(), 0u);
  eng::StopRoutine(h.self);  // already over: nothing happens
}

TEST_F(RoutineTest, DisablingOrDeactivatingTheOwnerStopsItsRoutinesAndFreesThem) {
  enum class How { Disable, Deactivate, DisableParent };
  for (How how : {How::Disable, How::Deactivate, How::DisableParent}) {
    auto& parent = scene().CreateGameObject("parent");
    auto& child = scene().CreateGameObject("child", &parent.transform());
    Host& host = child.AddComponent<Host>();
    Host& other = MakeHost("other");
    bool destroyed = false, otherDestroyed = false;
    int resumed = 0, otherResumed = 0;
    eng::StartRoutine(host, GuardedWait(FrameGuard(&destroyed), &resumed, 0.2f));
    eng::StartRoutine(other, GuardedWait(FrameGuard(&otherDestroyed), &otherResumed, 0.2f));
    Step(1, 0.1f);
    if (how == How::Disable) host.SetEnabled(false);
    if (how == How::Deactivate) child.SetActive(false);
    if (how == How::DisableParent) parent.SetActive(false);
    // Checked with no step in between: the frame is freed within the call that made the owner
    // inactive.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(routines().runningCount(), 1u);
    // All three are switched back on whichever one was turned off. The steps that follow run well
    // past the 0.2 s wait, so a routine that had only been paused would resume and be counted.
    host.SetEnabled(true);
    child.SetActive(true);
    parent.SetActive(true);
    Step(5, 0.1f);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(otherResumed, 1);  // other owners are untouched
  }
}

TEST_F(RoutineTest, ObjectDestroyedMidWaitNeverResumes) {
  auto& go = scene().CreateGameObject("doomed");
  Host& host = go.AddComponent<Host>();
  bool destroyed = false;
  int resumed = 0;
  eng::RoutineHandle h = eng::StartRoutine(host, GuardedWait(FrameGuard(&destroyed), &resumed, 0.1f));
  Step(1, 0.05f);
  // Marked now, swept at the end of the next frame: its routines step before
  // the sweep and the wait is over by then, yet it must not resume.
  scene().Destroy(go);
  Step(1, 0.1f);
  EXPECT_EQ(resumed, 0);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(routines().runningCount(), 0u);
  Step(3, 0.1f);
  EXPECT_EQ(resumed, 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveOwnerDoesNothing) {
  auto& go = scene().CreateGameObject("off");
  Host& disabled = go.AddComponent<Host>();
  disabled.SetEnabled(false);
  auto& inactive = scene().CreateGameObject("inactive");
  inactive.SetActive(false);
  Host& sleeping = inactive.AddComponent<Host>();  // never awoken
  Host& doomed = MakeHost("doomed");
  // Only marked for destruction; no step runs in this test, so the reference stays usable in the
  // loop.
  scene().Destroy(doomed.gameObject());

  for (Host* owner : {&disabled, &sleeping, &doomed}) {
    // Cleared for each owner so that the message from the previous one cannot satisfy the check.
    eng::Log::ClearCaptured();
    Lines out;
    eng::RoutineHandle h = eng::StartRoutine(*owner, WaitThenLog(&out, "x", 0.0f));
    // Even the part before the first await must not run, unlike in a normal start.
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(eng::Log::HasLine("Routine not started: its component is not active and enabled."));
  }
  EXPECT_EQ(routines().runningCount(), 0u);
}

eng::Routine Inner(Lines* out, bool* destroyed, bool fail) {
  FrameGuard guard(destroyed);
  out->push_back("inner start");
  co_await eng::Wait(0.2f);
  if (fail) throw std::runtime_error("inner broke");
  out->push_back("inner end");
}

eng::Routine Outer(Lines* out, bool* innerDestroyed, bool* outerDestroyed, bool fail) {
  FrameGuard guard(outerDestroyed);
  out->push_back("outer start");
  // Inner begins within the same call, and when it ends the caller goes on in that same Tick. An
  // exception leaving Inner surfaces here and skips the rest of this body.
  co_await Inner(out, innerDestroyed, fail);
  out->push_back("outer after inner");
  co_await eng::NextFrame();
  out->push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerContinues) {
  Lines out;
  bool innerDestroyed = false, outerDestroyed = false;
  eng::StartRoutine(MakeHost(), Outer(&out, &innerDestroyed, &outerDestroyed, false));
  EXPECT_EQ(out, (Lines{"outer start", "inner start"}));
  Step(1, 0.1f);
  EXPECT_EQ(out.size(), 2u);
  Step(1, 0.1f);
  EXPECT_EQ(out, (Lines{"outer start", "inner start", "inner end", "outer after inner"}));
  EXPECT_TRUE(innerDestroyed);
  // Outer is now waiting for its next frame, so its own frame must outlive the nested one.
  EXPECT_FALSE(outerDestroyed);
  Step(1, 0.1f);
  EXPECT_EQ(out.back(), "outer end");
  EXPECT_TRUE(outerDestroyed);
  EXPECT_EQ(routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StoppingTheCallerFreesTheNestedRoutine) {
  Lines out;
  bool innerDestroyed = false, outerDestroyed = false;
  eng::RoutineHandle h = eng::StartRoutine(MakeHost(), Outer(&out, &innerDestroyed, &outerDestroyed, false));
  Step(1, 0.1f);
  eng::StopRoutine(h);
  // Stopping through the outer handle must release both frames at once, before another step.
  EXPECT_TRUE(innerDestroyed);
  EXPECT_TRUE(outerDestroyed);
  Step(5, 0.1f);
  EXPECT_EQ(out, (Lines{"outer start", "inner start"}));
}

eng::Routine ThrowsAt(Lines* out, bool beforeFirstAwait) {
  if (beforeFirstAwait) throw std::runtime_error("boom");
  co_await eng::NextFrame();
  out->push_back("resumed");
  throw std::runtime_error("boom");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsTheRoutine) {
  for (bool early : {true, false}) {
    eng::Log::ClearCaptured();
    Lines out;
    // In the early case the exception is thrown during this call and must not escape to the test.
    eng::RoutineHandle h = eng::StartRoutine(MakeHost(), ThrowsAt(&out, early));
    Step(2, 0.1f);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(eng::Log::HasLine("Routine ended by an exception: boom"));
    EXPECT_EQ(out.size(), early ? 0u : 1u);
  }

  // From a nested routine: the caller does not continue either.
  eng::Log::ClearCaptured();
  Lines out;
  bool innerDestroyed = false, outerDestroyed = false;
  eng::StartRoutine(MakeHost(), Outer(&out, &innerDestroyed, &outerDestroyed, true));
  // The nested wait ends on the second step, where it throws; the two extra steps would let Outer
  // log more if it had survived.
  Step(4, 0.1f);
  EXPECT_TRUE(eng::Log::HasLine("Routine ended by an exception: inner broke"));
  EXPECT_EQ(out, (Lines{"outer start", "inner start"}));
  EXPECT_TRUE(innerDestroyed);
  EXPECT_TRUE(outerDestroyed);

  // A throwing wait condition ends its routine the same way.
  eng::Log::ClearCaptured();
  // The log pointer is passed as a parameter, not captured: parameters are copied into the
  // coroutine frame, while captures stay in the lambda object.
  auto cond = [](Lines* o) -> eng::Routine {
    co_await eng::WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
    o->push_back("never");
  };
  eng::StartRoutine(MakeHost(), cond(&out));
  Step(2, 0.1f);
  EXPECT_TRUE(eng::Log::HasLine("Routine ended by an exception: bad condition"));
  EXPECT_EQ(routines().runningCount(), 0u);
}

TEST_F(RoutineTest, EngineEndFreesWaitingRoutines) {
  bool destroyed = false;
  int resumed = 0;
  eng::StartRoutine(MakeHost(), GuardedWait(FrameGuard(&destroyed), &resumed, 100.0f));
  // The engine is torn down inside the test body while the flag is still in scope, because the
  // guard writes to it as the frame is freed.
  engine.reset();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(resumed, 0);
}

}  // namespace
