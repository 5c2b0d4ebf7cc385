/*
 * Animates values over time: each tween has a core that turns elapsed seconds into an eased
 * fraction and passes the resulting value to a setter. TweenManager::Tick adds the scaled frame
 * delta to each live top-level core and calls Goto with the total; a sequence calls Goto on its
 * children with their start time subtracted. Tween and Sequence are handles sharing ownership of a
 * core with the manager, so an animation goes on after its handle is dropped. Setters and
 * callbacks may kill the tween that runs them, so alive() is tested again after such calls.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace eng {

namespace {
// Frame deltas are floats: a tween this close to its end counts as ended.
constexpr double kEndTolerance = 1e-5;
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float EaseValue(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      // The two halves meet at 0.5, the second being the first one turned round.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    // Runs past 1 before it settles: t = 0.5 gives about 1.09. Setters must therefore cope with
    // values a little beyond the end.
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
  }
  return t;
}

namespace detail {

// One tween's state and timing. Goto(time) drives it to `time` seconds after
// it was started (delay included): the manager passes the time accumulated
// from frame deltas, a sequence passes its own time minus the child's start.
class TweenCore {
 public:
  // States only move forward, from Waiting to Playing and then to Complete or Killed. A tween can
  // also be killed while it is still waiting.
  enum class State { Waiting, Playing, Complete, Killed };
  virtual ~TweenCore() = default;

  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // < 0: forever
  LoopType loopType = LoopType::Restart;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  Ref<GameObject> target;
  const GameObject* targetPtr = nullptr;  // identity, for KillAllOn
  State state = State::Waiting;
  bool nested = false;  // driven by a sequence
  double elapsed = 0;   // time since the manager first advanced it

  bool alive() const { return state == State::Waiting || state == State::Playing; }
  // Without a target a tween is never stopped on this account. With one, the pointer stays set
  // after the object has gone, and the emptied reference gives that away.
  bool TargetGone() const {
    if (!targetPtr) return false;
    GameObject* go = target.get();
    return !go || go->IsDestroyed();
  }
  virtual bool IsSequence() const { return false; }
  // Seconds of one loop (a sequence: its whole timeline).
  virtual double Length() const { return duration; }
  // Seconds from start to end, delay and loops included (infinite when looping forever).
  double Span() const {
    // An endless tween has no end to place later items after, and Sequence::Add uses the infinite
    // value to refuse it.
    if (loops < 0 && !IsSequence()) return std::numeric_limits<double>::infinity();
    // A delay of 1 and two loops of 3 seconds make 7.
    return delay + Length() * (IsSequence() ? 1 : std::max(loops, 1));
  }
  virtual bool Contains(const TweenCore* other) const { return other == this; }

  virtual void Goto(double time) {
    if (!alive()) return;
    // Tested before anything is read or written, since getters and setters may hold raw pointers
    // into the target.
    if (TargetGone()) {
      Die();
      return;
    }
    // Nothing starts during the delay, so the start value is read only once it is over.
    if (time < delay) return;
    if (!StartIfWaiting()) return;
    const double p = time - delay;
    // An endless tween of zero duration does not count as endless here; it finishes at once, which
    // also keeps the division below away from zero.
    const bool forever = loops < 0 && duration > 0;
    const double total = static_cast<double>(duration) * std::max(loops, 1);
    if (!forever && (duration <= 0 || p >= total - kEndTolerance)) {
      Finish();
      return;
    }
    // With a duration of 1, p = 2.5 lies in loop 2 (counted from 0) at u = 0.5.
    const double loop = std::floor(p / duration);
    float u = static_cast<float>((p - loop * duration) / duration);
    u = std::clamp(u, 0.0f, 1.0f);
    // Odd loops run backwards: p = 1.25 gives u = 0.25, mirrored to 0.75. Mirroring before the
    // easing makes the way back retrace the same curve.
    if (loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) u = 1.0f - u;
    Apply(EaseValue(ease, u));
    if (!alive()) return;
    CallUpdate();
  }

  virtual void Kill(bool complete) {
    if (!alive()) return;
    if (complete && !TargetGone()) {
      // Completing a tween that still waits must begin it first, so that its start value or path
      // exists when the end is applied.
      if (!StartIfWaiting()) return;
      Finish();
    } else {
      Die();
    }
  }

  // Kills this tween (or the parts of a sequence) whose target is one of these objects.
  virtual void KillOn(const TargetSet& targets, bool complete) {
    if (targetPtr && targets.count(targetPtr)) Kill(complete && !TargetGone());
  }

  // Ends without callbacks; drops the callbacks (they may hold handles to us).
  virtual void Die() {
    // A tween that has completed keeps that state; only its callbacks are dropped.
    if (alive()) state = State::Killed;
    onComplete = nullptr;
    onUpdate = nullptr;
  }

 protected:
  // Begin runs once, on leaving Waiting. Apply takes the eased fraction, and ApplyEnd writes an
  // exact final value, at the start or at the end of the range.
  virtual void Begin() {}
  virtual void Apply(float /*easedT*/) {}
  virtual void ApplyEnd(bool /*atStart*/) {}

  bool StartIfWaiting() {
    if (state == State::Waiting) {
      // Set before Begin, which may run a getter that asks for the tween's state or kills it; the
      // return value reports the latter.
      state = State::Playing;
      Begin();
    }
    return alive();
  }

  // The exact end value, then OnUpdate, then OnComplete.
  void Finish() {
    // An even number of yoyo loops finishes where it began: 2 loops end at the start, 3 at the
    // end. The test for loops > 0 sends an endless yoyo that is forced to complete to its end
    // value.
    ApplyEnd(loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0);
    if (!alive()) return;
    CallUpdate();
    if (!alive()) return;
    Complete();
  }

  // The callback is moved out while it runs: it may kill us (which clears the
  // member) or set a new one.
  void CallUpdate() {
    if (!onUpdate) return;
    std::function<void()> fn = std::move(onUpdate);
    onUpdate = nullptr;
    fn();
    // The old callback goes back only if the tween still lives and no new callback was set
    // meanwhile.
    if (alive() && !onUpdate) onUpdate = std::move(fn);
  }

  void Complete() {
    // Set before the callback runs, so a Kill from inside it does nothing and IsComplete already
    // holds. Moving the callback out also releases whatever it captured once it returns.
    state = State::Complete;
    std::function<void()> fn = std::move(onComplete);
    onComplete = nullptr;
    onUpdate = nullptr;
    if (fn) fn();
  }
};

template <TweenValue T>
T Interpolate(const T& a, const T& b, float u) {
  // Mixing quaternions component by component would not keep unit length. The slerp also takes the
  // shorter way round.
  if constexpr (std::is_same_v<T, glm::quat>)
    return glm::slerp(a, b, u);
  else
    return a + (b - a) * u;
}

template <TweenValue T>
class ValueCore final : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(T)> setter;
  T from{};
  T to{};
  bool hasFrom = false;

 protected:
  void Begin() override {
    // Read when the tween starts, not when it is created, so a tween later in a sequence sets off
    // from wherever the earlier ones left the value.
    if (!hasFrom && getter) from = getter();
  }
  void Apply(float u) override {
    if (setter) setter(Interpolate(from, to, u));
  }
  void ApplyEnd(bool atStart) override {
    if (setter) setter(atStart ? from : to);
  }
};

// Moves a transform along a smooth curve through its waypoints. Begin samples the curve into
// points and running lengths, and Apply then looks up a distance in them.
class PathCore final : public TweenCore {
 public:
  Transform* transform = nullptr;  // valid while the target lives (checked before every write)
  std::vector<glm::vec3> waypoints;
  int resolution = 10;

 protected:
  void Begin() override {
    std::vector<glm::vec3> k;
    k.reserve(waypoints.size() + 1);
    // The current position leads the list. With at least one waypoint, which MovePath ensures, k
    // has two entries or more, and the mirrored ends below can read their neighbours.
    k.push_back(transform->position());
    k.insert(k.end(), waypoints.begin(), waypoints.end());
    const int n = static_cast<int>(k.size());
    // Mirrored end controls keep the curve's ends heading at their neighbours.
    auto at = [&](int i) {
      // Ends at 0 and 3 on an axis give an outer control at -3.
      if (i < 0) return 2.0f * k[0] - k[1];
      if (i >= n) return 2.0f * k[n - 1] - k[n - 2];
      return k[i];
    };
    _points.clear();
    _points.push_back(k[0]);
    for (int i = 0; i + 1 < n; ++i) {
      const glm::vec3 p0 = at(i - 1), p1 = k[i], p2 = k[i + 1], p3 = at(i + 2);
      // Starts at 1 because the point at s = 0 is already there, as the first point or as the end
      // of the previous span. Two waypoints at resolution 10 give 1 + 2 * 10 = 21 points.
      for (int s = 1; s <= resolution; ++s) {
        if (s == resolution) {
          _points.push_back(p2);  // the waypoint itself, not a rounded sample of it
          continue;
        }
        const float u = static_cast<float>(s) / static_cast<float>(resolution);
        const float u2 = u * u, u3 = u2 * u;
        // The Catmull-Rom cubic: it equals p1 at u = 0 and p2 at u = 1, and the outer points p0
        // and p3 only shape the tangents.
        _points.push_back(0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3));
      }
    }
    // Starts with 0 for the first point, so that _lengths and _points share their indexes.
    _lengths.assign(1, 0.0);
    for (size_t i = 1; i < _points.size(); ++i)
      _lengths.push_back(_lengths.back() + glm::length(_points[i] - _points[i - 1]));
  }

  // Constant speed along the sampled curve.
  void Apply(float u) override {
    const double total = _lengths.back();
    // All the points coincide, so there is nowhere to move.
    if (total <= 0) return;
    // The clamp holds an easing that overshoots at the end of the path.
    const double d = std::clamp(static_cast<double>(u), 0.0, 1.0) * total;
    // Finds the first point beyond d. With lengths 0, 2 and 6 and d = 3 that is index 2, and f =
    // (3 - 2) / 4 = 0.25. At the very end nothing lies beyond, and the clamp below picks the last
    // segment.
    size_t j = static_cast<size_t>(std::upper_bound(_lengths.begin(), _lengths.end(), d) - _lengths.begin());
    j = std::clamp<size_t>(j, 1, _points.size() - 1);
    const double segment = _lengths[j] - _lengths[j - 1];
    const float f = segment > 0 ? static_cast<float>((d - _lengths[j - 1]) / segment) : 1.0f;
    transform->SetPosition(_points[j - 1] + (_points[j] - _points[j - 1]) * f);
  }

  void ApplyEnd(bool atStart) override { transform->SetPosition(atStart ? _points.front() : waypoints.back()); }

 private:
  std::vector<glm::vec3> _points;
  std::vector<double> _lengths;  // arc length up to each point
};

class SequenceCore final : public TweenCore {
 public:
  // Holds either a child tween or a callback. A callback needs the fired flag because Goto passes
  // over it again every frame, while a child keeps its own state.
  struct Item {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Item> items;  // by start time; equal times in the order added
  double length = 0;
  double lastInsert = 0;  // where Join places a tween

  bool IsSequence() const override { return true; }
  double Length() const override { return length; }
  // Looks through nested sequences too, which lets Sequence::Add refuse a tween that would make a
  // sequence contain itself.
  bool Contains(const TweenCore* other) const override {
    if (other == this) return true;
    for (const Item& it : items)
      if (it.tween && it.tween->Contains(other)) return true;
    return false;
  }

  void Place(Item item) {
    // An upper bound places a new item after those with the same start, which keeps the order in
    // which they were added.
    auto pos = std::upper_bound(items.begin(), items.end(), item.start,
                                [](double t, const Item& it) { return t < it.start; });
    items.insert(pos, std::move(item));
  }

  void Goto(double time) override {
    if (!alive()) return;
    if (TargetGone()) {
      Die();
      return;
    }
    if (time < delay) return;
    state = State::Playing;  // from here on the timeline is fixed
    double p = time - delay;
    const bool end = p >= length - kEndTolerance;
    if (end) p = std::max(p, length);  // every child reaches its exact end
    // Items are never added once playing, so the references stay valid.
    for (size_t i = 0; i < items.size(); ++i) {
      Item& it = items[i];
      // Items are sorted by start, so the rest have not begun either.
      if (it.start > p + kEndTolerance) break;
      if (it.tween) {
        // The child gets time since its own start and applies its own delay to that. Children that
        // have ended ignore the call. A long frame passes several items, handled in order of
        // start.
        it.tween->Goto(std::max(0.0, p - it.start));
      } else if (!it.fired) {
        // Marked before the call, since the callback may complete the sequence and so enter this
        // loop again.
        it.fired = true;
        std::function<void()> fn = std::move(it.callback);
        it.callback = nullptr;
        if (fn) fn();
      }
      if (!alive()) return;
    }
    CallUpdate();
    if (end && alive()) Complete();
  }

  void Kill(bool complete) override {
    if (!alive()) return;
    // Completing jumps to the end of the timeline, so callbacks not yet fired do fire and the
    // children still alive reach their ends.
    if (complete && !TargetGone())
      Goto(static_cast<double>(delay) + length);
    else
      Die();
  }

  void KillOn(const TargetSet& targets, bool complete) override {
    // A match on the sequence's own target ends all of it. Otherwise only the matching children
    // end, and the rest of the timeline plays on.
    if (targetPtr && targets.count(targetPtr)) {
      Kill(complete && !TargetGone());
      return;
    }
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].tween) items[i].tween->KillOn(targets, complete);
  }

  // The children die too: nothing else would drive them, and handles to them should no longer read
  // as active.
  void Die() override {
    TweenCore::Die();
    for (Item& it : items) {
      if (it.tween) it.tween->Die();
      it.callback = nullptr;
    }
  }
};

}  // namespace detail

using detail::TweenCore;

namespace {
// Runs foreign code on behalf of one tween. An exception ends that tween alone, so the others
// still get their turn and the same error does not return every frame.
template <class F>
void Guarded(TweenCore& core, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("Tween ended by an exception: ") + e.what());
    core.Die();
  } catch (...) {
    Log::Error("Tween ended by an exception.");
    core.Die();
  }
}

// On null the callers hand back an empty Tween, whose methods do nothing, so chained calls need no
// test.
TweenManager* ManagerOf(const GameObject& go) {
  if (!go.scene().hasEngine()) {
    Log::Warning("Tween not created: its object is not in a running scene.");
    return nullptr;
  }
  return &go.scene().engine().tweens();
}

// Both fields must change together: the pointer is what KillOn compares, the reference is what
// tells whether the object still lives.
void SetTargetOf(TweenCore& core, GameObject& go) {
  core.target.Reset(&go);
  core.targetPtr = &go;
}

// Setting the object as target is what allows the getter and setter to hold a bare Transform
// pointer: Goto stops before using them once the object is gone.
template <TweenValue T>
Tween TransformTween(Transform& t, std::function<T()> getter, std::function<void(T)> setter, const T& to,
                     float duration) {
  GameObject& go = t.gameObject();
  TweenManager* m = ManagerOf(go);
  if (!m) return {};
  auto core = std::make_shared<detail::ValueCore<T>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->to = to;
  // A negative duration becomes 0, which ends the tween on its first step past the delay.
  core->duration = std::max(0.0f, duration);
  SetTargetOf(*core, go);
  return m->Add(std::move(core));
}
}  // namespace

// ---- Tween handle ----

Tween& Tween::SetDelay(float seconds) {
  if (_core) _core->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (_core) _core->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (!_core) return *this;
  if (_core->IsSequence()) {
    Log::Warning("Tween: loops are not supported on a sequence; ignored.");
    return *this;
  }
  // Zero loops count as one; a negative number means forever.
  _core->loops = loops == 0 ? 1 : loops;
  _core->loopType = type;
  return *this;
}

Tween& Tween::SetTarget(GameObject& target) {
  if (_core) SetTargetOf(*_core, target);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  // A tween that has ended takes no callback, as it would neither be called nor be cleared, and
  // could hold captured handles for good.
  if (_core && _core->alive()) _core->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (_core && _core->alive()) _core->onUpdate = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (_core) Guarded(*_core, [&] { _core->Kill(complete); });
}

bool Tween::IsActive() const { return _core && _core->alive(); }
bool Tween::IsPlaying() const { return _core && _core->state == TweenCore::State::Playing; }
bool Tween::IsComplete() const { return _core && _core->state == TweenCore::State::Complete; }
// The length of one loop without the delay, or a sequence's whole timeline.
float Tween::duration() const { return _core ? static_cast<float>(_core->Length()) : 0.0f; }

// ---- Sequence ----

detail::SequenceCore* Sequence::seq() const { return static_cast<detail::SequenceCore*>(_core.get()); }

// Places a tween at a time and takes it over. Its span is read here once, so its delay, loops and
// duration must be settled before it is added.
void Sequence::Add(double at, Tween t, bool isAppend) {
  detail::SequenceCore* s = seq();
  if (!s) return;
  // Once playing, Goto keeps references into the item list, which an insertion could invalidate. A
  // nested sequence has already had its span counted by its parent.
  if (s->state != TweenCore::State::Waiting || s->nested) {
    Log::Warning("Sequence: cannot add to a sequence that has started or is inside another.");
    return;
  }
  TweenCore* c = t._core.get();
  if (!c || c->nested || c->state != TweenCore::State::Waiting || c->Span() == std::numeric_limits<double>::infinity() ||
      c->Contains(s)) {
    Log::Warning("Sequence: tween not added (empty, started, in a sequence already, or looping forever).");
    return;
  }
  // From here on the manager skips this tween and drops it from its lists; the sequence owns and
  // drives it.
  c->nested = true;
  at = std::max(0.0, at);
  // Join starts where this tween's motion starts, after its delay. Appending one with delay 1 and
  // duration 2 to an empty sequence gives lastInsert 1 and length 3.
  if (isAppend) s->lastInsert = at + c->delay;
  s->length = std::max(s->length, at + c->Span());
  s->Place({at, t._core, nullptr, false});
}

Sequence& Sequence::Append(Tween t) {
  if (auto* s = seq()) Add(s->length, std::move(t), true);
  return *this;
}

Sequence& Sequence::Join(Tween t) {
  // Passing false leaves lastInsert alone, so several joins in a row share one start.
  if (auto* s = seq()) Add(s->lastInsert, std::move(t), false);
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween t) {
  // An inserted tween becomes the one that a following Join goes with.
  Add(atTime, std::move(t), true);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* s = seq()) InsertCallback(static_cast<float>(s->length), std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
  detail::SequenceCore* s = seq();
  if (!s) return *this;
  if (s->state != TweenCore::State::Waiting || s->nested) {
    Log::Warning("Sequence: cannot add to a sequence that has started or is inside another.");
    return *this;
  }
  const double at = std::max(0.0f, atTime);
  // A callback beyond the end lengthens the timeline, or it would never be reached. It does not
  // move the place where Join puts a tween.
  s->length = std::max(s->length, at);
  s->Place({at, nullptr, std::move(fn), false});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  detail::SequenceCore* s = seq();
  if (!s) return *this;
  if (s->state != TweenCore::State::Waiting || s->nested) {
    Log::Warning("Sequence: cannot add to a sequence that has started or is inside another.");
    return *this;
  }
  // A Join after an interval starts with the interval, not after it: at length 3, an interval of 1
  // sets lastInsert to 3 and the length to 4.
  s->lastInsert = s->length;
  s->length += std::max(0.0f, seconds);
  return *this;
}

// Repeated here with its own return type, so that a chain can go on with Append or Join.
Sequence& Sequence::SetDelay(float seconds) {
  Tween::SetDelay(seconds);
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
  Tween::OnComplete(std::move(fn));
  return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> fn) {
  Tween::OnUpdate(std::move(fn));
  return *this;
}

// ---- Manager ----

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  // No callbacks now; dropping them breaks handle cycles held in lambdas.
  for (auto& c : _live) c->Die();
  for (auto& c : _pending) c->Die();
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
  if (!core) return {};
  // Goes to the waiting list even outside a Tick, which leaves the caller time to set delay,
  // easing or callbacks before the first step.
  _pending.push_back(core);
  return Tween(std::move(core));
}

// T is deduced from the end value alone, since lambdas could not match a std::function. The tween
// has no target, so it outlives any object its lambdas use unless SetTarget is called.
template <TweenValue T>
Tween TweenManager::To(std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
  auto core = std::make_shared<detail::ValueCore<T>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->to = end;
  core->duration = std::max(0.0f, duration);
  return Add(std::move(core));
}

template <TweenValue T>
Tween TweenManager::FromTo(T from, T to, std::type_identity_t<std::function<void(T)>> setter, float duration) {
  auto core = std::make_shared<detail::ValueCore<T>>();
  core->setter = std::move(setter);
  core->from = from;
  // Makes Begin keep the given start instead of asking a getter.
  core->hasFrom = true;
  core->to = to;
  core->duration = std::max(0.0f, duration);
  return Add(std::move(core));
}

// The template bodies are visible only in this source file, so a further value type must be
// instantiated here before other sources can link to it.
#define ENG_TWEEN_VALUE(T)                                                                                     \
  template Tween TweenManager::To<T>(std::type_identity_t<std::function<T()>>,                                 \
                                     std::type_identity_t<std::function<void(T)>>, T, float);                  \
  template Tween TweenManager::FromTo<T>(T, T, std::type_identity_t<std::function<void(T)>>, float);
ENG_TWEEN_VALUE(float)
ENG_TWEEN_VALUE(glm::vec2)
ENG_TWEEN_VALUE(glm::vec3)
ENG_TWEEN_VALUE(glm::quat)
#undef ENG_TWEEN_VALUE

Sequence TweenManager::CreateSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  core->ease = Ease::Linear;
  _pending.push_back(core);
  return Sequence(std::move(core));
}

void TweenManager::Tick(const Time& time) {
  // A callback that ticks the manager again is ignored, or tweens would advance twice in a frame.
  if (_ticking) return;
  _ticking = true;
  // Tweens created from here on land in _pending and first move next Tick.
  for (auto& c : _pending) _live.push_back(std::move(c));
  _pending.clear();
  const size_t n = _live.size();
  for (size_t i = 0; i < n; ++i) {
    // This copy keeps the core alive while its own callbacks run.
    std::shared_ptr<TweenCore> c = _live[i];
    if (c->nested || !c->alive()) continue;
    // The scaled delta is used, so a timeScale of 0 freezes tweens.
    c->elapsed += time.deltaTime;
    Guarded(*c, [&] { c->Goto(c->elapsed); });
  }
  _ticking = false;
  // Ended tweens leave only after the loop, whose indexes would otherwise shift.
  _live.erase(std::remove_if(_live.begin(), _live.end(),
                             [](const std::shared_ptr<TweenCore>& c) { return c->nested || !c->alive(); }),
              _live.end());
}

void TweenManager::KillAllOn(const GameObject* target, bool complete) {
  if (!target) return;
  KillAllOn(detail::TargetSet{target}, complete);
}

// Only top-level tweens are asked; KillOn carries the request on into the children of a sequence.
void TweenManager::KillAllOn(const detail::TargetSet& targets, bool complete) {
  if (targets.empty() || (_live.empty() && _pending.empty())) return;
  // A snapshot: completion callbacks may create tweens.
  std::vector<std::shared_ptr<TweenCore>> all = _live;
  all.insert(all.end(), _pending.begin(), _pending.end());
  for (auto& c : all)
    if (!c->nested && c->alive()) Guarded(*c, [&] { c->KillOn(targets, complete); });
}

void TweenManager::OnObjectsDestroyed(const std::vector<GameObject*>& objects) {
  // One pass over the tweens for the whole batch: a scene torn down with many
  // live tweens must not cost objects x tweens.
  if (_live.empty() && _pending.empty()) return;
  detail::TargetSet targets(objects.begin(), objects.end());
  // The tweens end without completing, as their objects can no longer be written to. The pointers
  // serve only as keys to compare.
  KillAllOn(targets, false);
}

// Works on a snapshot, so tweens created by completion callbacks are not killed by the same call.
void TweenManager::KillAll(bool complete) {
  std::vector<std::shared_ptr<TweenCore>> all = _live;
  all.insert(all.end(), _pending.begin(), _pending.end());
  for (auto& c : all)
    if (!c->nested && c->alive()) Guarded(*c, [&] { c->Kill(complete); });
}

// A sequence counts as one, whatever it holds. Tweens that have not had their first Tick are
// counted as well.
size_t TweenManager::liveCount() const {
  auto live = [](const std::shared_ptr<TweenCore>& c) { return !c->nested && c->alive(); };
  return static_cast<size_t>(std::count_if(_live.begin(), _live.end(), live) +
                             std::count_if(_pending.begin(), _pending.end(), live));
}

// ---- Transform tweens ----

Tween Move(Transform& t, const glm::vec3& worldTo, float duration) {
  Transform* tr = &t;
  return TransformTween<glm::vec3>(
      t, [tr] { return tr->position(); }, [tr](glm::vec3 v) { tr->SetPosition(v); }, worldTo, duration);
}

Tween LocalMove(Transform& t, const glm::vec3& localTo, float duration) {
  Transform* tr = &t;
  return TransformTween<glm::vec3>(
      t, [tr] { return tr->localPosition(); }, [tr](glm::vec3 v) { tr->SetLocalPosition(v); }, localTo, duration);
}

Tween RotateQuaternion(Transform& t, const glm::quat& worldTo, float duration) {
  Transform* tr = &t;
  return TransformTween<glm::quat>(
      t, [tr] { return tr->rotation(); }, [tr](glm::quat q) { tr->SetRotation(q); }, worldTo, duration);
}

Tween Rotate(Transform& t, const glm::vec3& worldEulerDegrees, float duration) {
  // Only the final orientation is kept, and the shorter way leads there: from no rotation, a yaw
  // of 270 turns 90 degrees backwards, and 360 does not turn at all.
  return RotateQuaternion(t, Transform::EulerToQuat(worldEulerDegrees), duration);
}

Tween LocalRotateQuaternion(Transform& t, const glm::quat& localTo, float duration) {
  Transform* tr = &t;
  return TransformTween<glm::quat>(
      t, [tr] { return tr->localRotation(); }, [tr](glm::quat q) { tr->SetLocalRotation(q); }, localTo, duration);
}

Tween LocalRotate(Transform& t, const glm::vec3& localEulerDegrees, float duration) {
  return LocalRotateQuaternion(t, Transform::EulerToQuat(localEulerDegrees), duration);
}

Tween Scale(Transform& t, const glm::vec3& localTo, float duration) {
  Transform* tr = &t;
  return TransformTween<glm::vec3>(
      t, [tr] { return tr->localScale(); }, [tr](glm::vec3 v) { tr->SetLocalScale(v); }, localTo, duration);
}

Tween Scale(Transform& t, float uniformTo, float duration) { return Scale(t, glm::vec3(uniformTo), duration); }

Tween MovePath(Transform& t, std::vector<glm::vec3> waypoints, float duration, int resolution) {
  // Refused here because the path's start and end both read the waypoints without testing for an
  // empty list.
  if (waypoints.empty()) {
    Log::Warning("Tween not created: a path needs at least one waypoint.");
    return {};
  }
  GameObject& go = t.gameObject();
  TweenManager* m = ManagerOf(go);
  if (!m) return {};
  auto core = std::make_shared<detail::PathCore>();
  core->transform = &t;
  core->waypoints = std::move(waypoints);
  // A resolution of 1 gives straight lines between the waypoints.
  core->resolution = std::max(1, resolution);
  core->duration = std::max(0.0f, duration);
  // Linear keeps the speed constant along the curve; SetEase can still change it.
  core->ease = Ease::Linear;
  SetTargetOf(*core, go);
  return m->Add(std::move(core));
}

Tween Fill(GameObject& target, std::function<void(float)> setter, float from, float to, float duration) {
  TweenManager* m = ManagerOf(target);
  if (!m) return {};
  // The setter may refer to the object, so the tween is tied to it and stops when it is destroyed.
  return m->FromTo<float>(from, to, std::move(setter), duration).SetTarget(target);
}

void KillTweens(GameObject& target, bool complete) {
  // Without an engine there is no manager and so nothing to kill; unlike creating a tween, this is
  // not worth a warning.
  if (TweenManager* m = target.scene().hasEngine() ? &target.scene().engine().tweens() : nullptr)
    m->KillAllOn(&target, complete);
}

}  // namespace eng
