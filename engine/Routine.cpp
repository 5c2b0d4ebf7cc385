#include "engine/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {

namespace {
// Frame deltas are floats; a wait whose remainder is below this counts as over.
constexpr double kWaitTolerance = 1e-5;

// Awake, switched on and in an active hierarchy (Awake included: a component
// may start its routines there, OnEnable follows at once).
bool CanRun(const Component& c) {
  return !c.IsDestroyed() && c.state() == Component::State::Awoken && c.enabled() &&
         c.gameObject().activeInHierarchy();
}

void LogException(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Log::Error(std::string("Routine ended by an exception: ") + ex.what());
  } catch (...) {
    Log::Error("Routine ended by an exception.");
  }
}
}  // namespace

namespace detail {
struct RoutineState {
  const Component* ownerPtr = nullptr;  // identity, for StopAllOwnedBy
  Ref<Component> owner;                 // liveness
  RoutineRunner* runner = nullptr;
  std::coroutine_handle<> root;         // the started routine's frame (owns nested ones)
  std::coroutine_handle<> resumePoint;  // the innermost suspended routine
  WaitKind wait = WaitKind::None;
  double remaining = 0;
  std::function<bool()> until;
  uint64_t waitTick = 0;  // runner tick serial when the wait began
  bool running = false;
  bool stopRequested = false;
  bool failed = false;
  bool finished = false;
};

bool IsStopping(const RoutineState* s) noexcept { return s && (s->stopRequested || s->failed); }
}  // namespace detail

using detail::RoutineState;
using detail::WaitKind;

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation && !detail::IsStopping(p.state)) return p.continuation;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  LogException(std::current_exception());
  if (state) state->failed = true;
}

void detail::BeginWait(Routine::Handle h, WaitKind kind, float seconds, std::function<bool()> until) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->resumePoint = h;
  s->wait = kind;
  s->remaining = seconds > 0.0f ? seconds : 0.0;
  s->until = std::move(until);
  s->waitTick = s->runner ? s->runner->tickCount() : 0;
}

bool RoutineHandle::IsRunning() const {
  auto s = _state.lock();
  return s && !s->finished && !s->stopRequested && !s->failed;
}

RoutineHandle StartRoutine(Component& owner, Routine r) {
  if (!CanRun(owner)) {
    Log::Warning("Routine not started: its component is not active and enabled.");
    return {};
  }
  if (!owner.scene().hasEngine()) {
    Log::Warning("Routine not started: its component is not in a running scene.");
    return {};
  }
  return owner.engine().routines().Start(owner, std::move(r));
}

void StopRoutine(const RoutineHandle& handle) {
  if (auto s = handle._state.lock())
    if (s->runner) s->runner->Stop(handle);
}

void StopAllRoutines(const Component& owner) {
  if (owner.state() == Component::State::Created || !owner.scene().hasEngine()) return;
  owner.engine().routines().StopAllOwnedBy(&owner);
}

RoutineRunner::RoutineRunner() = default;

RoutineRunner::~RoutineRunner() {
  // Whatever is left (routines of a scene freed without its lifecycle) goes
  // now. Frame destructors may call back in: no compaction while we walk.
  _ticking = true;
  for (size_t i = 0; i < _routines.size(); ++i)
    if (!_routines[i]->finished && !_routines[i]->running) Finish(*_routines[i]);
  for (auto& s : _routines) s->runner = nullptr;
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine r) {
  if (!r._h) {
    Log::Warning("Routine not started: the routine is empty.");
    return {};
  }
  if (!CanRun(owner)) {
    Log::Warning("Routine not started: its component is not active and enabled.");
    return {};  // r's destructor frees the frame; its body never ran
  }
  auto s = std::make_shared<RoutineState>();
  s->ownerPtr = &owner;
  s->owner.Reset(&owner);
  s->runner = this;
  Routine::Handle h = std::exchange(r._h, {});
  h.promise().state = s.get();
  s->root = h;
  s->resumePoint = h;
  _routines.push_back(s);
  _liveByOwner[&owner].push_back(s.get());
  Resume(*s);
  if (!_ticking) Compact();
  return RoutineHandle(s);
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
  auto s = handle._state.lock();
  if (s && s->runner == this) Stop(*s);
  if (!_ticking) Compact();
}

void RoutineRunner::Stop(RoutineState& s) {
  if (s.finished || s.stopRequested) return;
  s.stopRequested = true;
  // A running frame cannot be destroyed under its own feet: Resume ends it
  // once it has suspended.
  if (!s.running) Finish(s);
}

void RoutineRunner::Finish(RoutineState& s) {
  if (s.finished) return;
  s.finished = true;
  ++_finishedCount;
  if (auto it = _liveByOwner.find(s.ownerPtr); it != _liveByOwner.end()) {
    std::erase(it->second, &s);
    if (it->second.empty()) _liveByOwner.erase(it);
  }
  s.until = nullptr;
  s.resumePoint = {};
  std::coroutine_handle<> h = std::exchange(s.root, {});
  // Destroys nested routines too: their awaiters live in this frame.
  if (h) h.destroy();
}

void RoutineRunner::Resume(RoutineState& s) {
  std::coroutine_handle<> h = std::exchange(s.resumePoint, {});
  s.wait = WaitKind::None;
  s.until = nullptr;
  if (!h) {
    Finish(s);
    return;
  }
  s.running = true;
  h.resume();
  s.running = false;
  if (s.stopRequested || s.failed || !s.resumePoint || s.root.done()) Finish(s);
}

void RoutineRunner::Tick(const Time& time) {
  if (_ticking) return;
  _ticking = true;
  ++_tickSerial;
  // Index loop up to the count at entry: routines started while we go are
  // appended and wait for the next Tick; nothing is removed until the end.
  const size_t n = _routines.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineState> s = _routines[i];
    if (s->finished || s->stopRequested || s->running) continue;
    if (s->waitTick == _tickSerial) continue;
    Component* owner = s->owner.get();
    if (!owner || !CanRun(*owner) || !owner->isActiveAndEnabled()) {
      Stop(*s);
      continue;
    }
    bool ready = false;
    switch (s->wait) {
      case WaitKind::None:
      case WaitKind::Frame:
        ready = true;
        break;
      case WaitKind::Scaled:
        s->remaining -= time.deltaTime;
        ready = s->remaining <= kWaitTolerance;
        break;
      case WaitKind::Unscaled:
        s->remaining -= time.unscaledDeltaTime;
        ready = s->remaining <= kWaitTolerance;
        break;
      case WaitKind::Until:
        try {
          ready = !s->until || s->until();
        } catch (...) {
          LogException(std::current_exception());
          s->failed = true;
          Stop(*s);
          continue;
        }
        break;
    }
    if (ready && !s->finished && !s->stopRequested) Resume(*s);
  }
  _ticking = false;
  Compact(/*always=*/true);
}

void RoutineRunner::StopAllOwnedBy(const Component* owner) {
  auto it = _liveByOwner.find(owner);
  if (it == _liveByOwner.end()) return;
  // A snapshot, in start order: destroying a frame runs destructors that may
  // start routines. The runner's list keeps every state alive meanwhile.
  std::vector<RoutineState*> victims = it->second;
  for (RoutineState* s : victims)
    if (!s->finished) Stop(*s);
  if (!_ticking) Compact();
}

void RoutineRunner::StopAll() {
  std::vector<std::shared_ptr<RoutineState>> victims = _routines;
  for (auto& s : victims) Stop(*s);
  if (!_ticking) Compact();
}

size_t RoutineRunner::runningCount() const {
  return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(), [](const auto& s) {
    return !s->finished && !s->stopRequested;
  }));
}

void RoutineRunner::Compact(bool always) {
  // Outside a tick only once a good share of the list has finished, so
  // stopping routines one by one (a scene torn down) stays linear overall.
  if (_finishedCount == 0 || (!always && _finishedCount * 2 < _routines.size())) return;
  _finishedCount = 0;
  _routines.erase(std::remove_if(_routines.begin(), _routines.end(),
                                 [](const std::shared_ptr<RoutineState>& s) { return s->finished; }),
                  _routines.end());
}

}  // namespace eng
