#pragma once
// Routines: timed sequences written as straight-line C++20 coroutines.
//
//   eng::Routine Shop::Blink() {
//     light.SetEnabled(false);            // runs at once, inside StartRoutine
//     co_await eng::Wait(0.5f);           // scaled seconds
//     light.SetEnabled(true);
//     co_await eng::NextFrame();
//     co_await FadeOut();                 // a nested routine, run to its end
//   }
//   eng::StartRoutine(*this, Blink());
//
// The runner owns every started routine's coroutine frame. A routine belongs to
// a component and stops when that component is disabled or destroyed; a
// stopped routine never resumes and its frame (locals included) is destroyed.
//
// Rules the runner keeps:
//  - Calling a routine function only creates it; StartRoutine runs its body
//    right away up to the first co_await (code before it runs immediately).
//    A routine that is never started is simply destroyed with its Routine value.
//  - Every co_await suspends until at least the next Tick (routines resume in
//    step 4 of the frame, after the component updates).
//  - Wait(t) resumes in the first Tick in which the scaled time accumulated
//    since the wait began is >= t (within 10 microseconds, to absorb float
//    rounding of frame deltas); Wait(0) resumes at the next Tick. A time scale
//    of 0 freezes it. WaitRealtime counts unscaled time instead.
//  - NextFrame resumes at the next Tick. WaitUntil checks its condition once
//    per Tick, starting with the next one, and resumes in the first Tick it
//    returns true.
//  - Routines started during a Tick are not resumed in that same Tick; those
//    resuming in the same Tick resume in start order.
//  - A routine may start or stop any routine, itself included. A running
//    routine that is stopped goes on to its next co_await and ends there.
//  - An exception escaping a routine (or its wait condition) is logged and
//    ends the routine, nested callers included.
//  - Lambda coroutines must not capture: the captures live in the lambda
//    object, which is gone once the call expression ends. Pass what the
//    routine needs as parameters, which live in the frame:
//      eng::StartRoutine(*this, [](Door* self) -> eng::Routine { ... }(this));
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Scene.h"

namespace eng {

class Component;
struct Time;
class RoutineRunner;

namespace detail {
struct RoutineState;  // the runner's record of one started routine
enum class WaitKind { None, Scaled, Unscaled, Frame, Until };
// True once the routine has been asked to stop (it must not start nested work).
bool IsStopping(const RoutineState* s) noexcept;
}  // namespace detail

// The coroutine return type. Move-only; owns the frame until it is started or
// awaited (then the runner, or the awaiting routine, owns it).
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    // Resumes the awaiting routine, if any and if this one did not fail.
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineState* state = nullptr;  // shared by a routine and the routines it awaits
    std::coroutine_handle<> continuation;   // the routine awaiting this one (nested)
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;
  };

  // `co_await Sub()`: runs the nested routine now, resumes when it has ended.
  struct NestedAwaiter {
    Handle child;
    explicit NestedAwaiter(Handle h) : child(h) {}
    NestedAwaiter(NestedAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
    NestedAwaiter(const NestedAwaiter&) = delete;
    NestedAwaiter& operator=(const NestedAwaiter&) = delete;
    ~NestedAwaiter() {
      if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      if (detail::IsStopping(parent.promise().state)) return std::noop_coroutine();
      child.promise().state = parent.promise().state;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const noexcept {}
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_h) _h.destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_h) _h.destroy();
  }

  // True while this value still holds a routine that has not been started.
  bool valid() const { return static_cast<bool>(_h); }
  NestedAwaiter operator co_await() && noexcept { return NestedAwaiter(std::exchange(_h, {})); }

 private:
  friend class RoutineRunner;
  explicit Routine(Handle h) : _h(h) {}
  Handle _h;
};

namespace detail {
// Records what the suspended routine h waits for (called by the awaitables).
void BeginWait(Routine::Handle h, WaitKind kind, float seconds, std::function<bool()> until);
}  // namespace detail

// co_await Wait(seconds): scaled time (frozen while the time scale is 0).
struct Wait {
  explicit Wait(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h, detail::WaitKind::Scaled, seconds, {}); }
  void await_resume() const noexcept {}
};

// co_await WaitRealtime(seconds): unscaled time.
struct WaitRealtime {
  explicit WaitRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h, detail::WaitKind::Unscaled, seconds, {}); }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes at the next Tick.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h, detail::WaitKind::Frame, 0.0f, {}); }
  void await_resume() const noexcept {}
};

// co_await WaitUntil(condition): resumes in the first Tick the condition holds.
// Name the condition first (auto done = [..]{..}; co_await WaitUntil(done);):
// GCC 12 destroys a capturing lambda temporary written inside the co_await
// expression twice when the await sits in a loop.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::BeginWait(h, detail::WaitKind::Until, 0.0f, std::move(condition)); }
  void await_resume() const noexcept {}
};

// Names one started routine. Safe to keep after the routine (or the engine) is
// gone: it then reads as not running and stopping it does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;

 private:
  friend class RoutineRunner;
  friend void StopRoutine(const RoutineHandle& handle);
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : _state(std::move(s)) {}
  std::weak_ptr<detail::RoutineState> _state;
};

// Starts r on owner (owner.engine().routines()). When the owner is not awake,
// enabled and active in the hierarchy (or is being destroyed), nothing runs, a
// warning is logged and the handle reads as not running.
RoutineHandle StartRoutine(Component& owner, Routine r);
// Stops one routine; nothing when it has already ended.
void StopRoutine(const RoutineHandle& handle);
// Stops every routine the component owns.
void StopAllRoutines(const Component& owner);

// Runs the engine's routines; one per engine.
class RoutineRunner : public SceneListener {
 public:
  RoutineRunner();
  ~RoutineRunner() override;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  RoutineHandle Start(Component& owner, Routine r);
  void Stop(const RoutineHandle& handle);
  // Resumes every routine whose wait is over (called once per frame).
  void Tick(const Time& time);
  // Stops every routine owned by the component.
  void StopAllOwnedBy(const Component* owner);
  void StopAll();
  // Routines started and not yet ended.
  size_t runningCount() const;
  // Ticks run so far (a wait begun during Tick n is first checked in Tick n+1).
  uint64_t tickCount() const { return _tickSerial; }
  void OnComponentDisabled(Component& c) override { StopAllOwnedBy(&c); }
  void OnComponentDestroyed(Component& c) override { StopAllOwnedBy(&c); }

 private:
  void Resume(detail::RoutineState& s);
  void Stop(detail::RoutineState& s);
  void Finish(detail::RoutineState& s);
  void Compact(bool always = false);

  std::vector<std::shared_ptr<detail::RoutineState>> _routines;  // start order
  // Unfinished routines per owner, so the many components that own none are
  // passed over at once when they are disabled or destroyed.
  std::unordered_map<const Component*, std::vector<detail::RoutineState*>> _liveByOwner;
  size_t _finishedCount = 0;  // finished but not yet compacted away
  uint64_t _tickSerial = 0;
  bool _ticking = false;
};

}  // namespace eng
