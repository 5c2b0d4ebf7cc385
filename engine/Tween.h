#pragma once
// Tweens: value animations with a duration and an easing curve, in scaled time.
//
//   eng::Move(door.transform(), open, 0.4f).SetEase(eng::Ease::OutBack).OnComplete([&] { ... });
//   eng::Sequence s = engine.tweens().CreateSequence();
//   s.Append(eng::Scale(box, 1.2f, 0.1f)).Append(eng::Scale(box, 1.0f, 0.1f)).AppendCallback(done);
//
// The manager owns every live tween; a Tween value is a handle to one and may
// outlive it (it then reads as complete or killed, and calls do nothing).
//
// Rules the manager keeps:
//  - Tweens advance in step 5 of the frame by the frame's scaled delta. A tween
//    created during a Tick first advances in the next Tick; one created before
//    it (setup, Update, a routine) advances in this frame's Tick.
//  - A tween reads its start value when it starts, after its delay (inside a
//    sequence: when the sequence reaches it), so chained moves follow on.
//  - The last write of a tween is its end value exactly, then OnUpdate, then
//    OnComplete once. Kill() stops without OnComplete; Kill(true) jumps to the
//    end value and completes. Kill may be called from any callback.
//  - A tween with a target object (transform tweens, or SetTarget) is killed,
//    without callbacks, when that object is destroyed, and never writes to an
//    object that has been marked for destruction.
//  - Default easing: OutQuad for value and transform tweens, Linear for paths.
//  - A sequence drives its children itself; they are not advanced on their own.
//    Children are added before the sequence starts. Items at the same time run
//    in the order they were added; a callback fires once, when the sequence's
//    time reaches it.
//  - An exception escaping a callback or setter is logged and kills the tween.
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Scene.h"

namespace eng {

class GameObject;
class Transform;
struct Time;
class TweenManager;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };
// The curve's value at t in [0, 1]: 0 at 0 and 1 at 1 (OutBack overshoots
// past 1 in between, by the standard 1.70158 factor).
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> ||
                     std::same_as<T, glm::vec3> || std::same_as<T, glm::quat>;

namespace detail {
using TargetSet = std::unordered_set<const GameObject*>;
class TweenCore;
class SequenceCore;
}  // namespace detail

class Tween {
 public:
  Tween() = default;  // empty: every call does nothing
  // Settings; read when the tween starts (or when it is added to a sequence).
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // loops < 0: forever (not inside a sequence). Not for sequences.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Ties the tween's life to an object (value tweens that drive its state).
  Tween& SetTarget(GameObject& target);
  // Runs once, after the final value is written.
  Tween& OnComplete(std::function<void()> fn);
  // Runs after every write of the value.
  Tween& OnUpdate(std::function<void()> fn);

  // Stops; with complete=true writes the end value and runs OnComplete first.
  void Kill(bool complete = false);
  // Neither complete nor killed (waiting for its first Tick counts as active).
  bool IsActive() const;
  // Active and started (its delay is over).
  bool IsPlaying() const;
  bool IsComplete() const;
  bool valid() const { return static_cast<bool>(_core); }
  // Seconds of one loop (for a sequence: all of it), delay excluded.
  float duration() const;

 protected:
  friend class TweenManager;
  friend class Sequence;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> _core;
};

// A timeline of tweens and callbacks. Times are seconds from the sequence's
// start (after its delay).
class Sequence : public Tween {
 public:
  Sequence() = default;
  // After everything added so far.
  Sequence& Append(Tween t);
  // Starting with the last appended tween (at 0 when none was appended).
  Sequence& Join(Tween t);
  Sequence& Insert(float atTime, Tween t);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atTime, std::function<void()> fn);
  // Adds a pause at the end.
  Sequence& AppendInterval(float seconds);
  Sequence& SetDelay(float seconds);
  Sequence& OnComplete(std::function<void()> fn);
  Sequence& OnUpdate(std::function<void()> fn);

 private:
  friend class TweenManager;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
  detail::SequenceCore* seq() const;
  void Add(double at, Tween t, bool isAppend);
};

class TweenManager : public SceneListener {
 public:
  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // From getter() (read at start) to end.
  template <TweenValue T>
  Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
           T end, float duration);
  // From `from` to `to`; the setter receives every value.
  template <TweenValue T>
  Tween FromTo(T from, T to, std::type_identity_t<std::function<void(T)>> setter, float duration);
  Sequence CreateSequence();

  // Advances every live tween (called once per frame).
  void Tick(const Time& time);
  // Kills every tween whose target is this object (no completion callbacks
  // unless complete is set; a destroyed target gets none either way).
  void KillAllOn(const GameObject* target, bool complete = false);
  // Kills every tween whose target is one of these objects, in one pass.
  void KillAllOn(const detail::TargetSet& targets, bool complete = false);
  void KillAll(bool complete = false);
  // Tweens and sequences not yet complete or killed (sequence children not counted).
  size_t liveCount() const;
  void OnObjectDestroyed(GameObject& go) override { KillAllOn(&go); }
  void OnObjectsDestroyed(const std::vector<GameObject*>& objects) override;

  // Takes a new tween into the manager (factories call this).
  Tween Add(std::shared_ptr<detail::TweenCore> core);

 private:
  std::vector<std::shared_ptr<detail::TweenCore>> _live;
  std::vector<std::shared_ptr<detail::TweenCore>> _pending;  // created since the last Tick began
  bool _ticking = false;
};

// Transform tweens; the object is the target (the tween dies with it). The
// manager is the object's engine's; an object outside a running scene gets an
// empty Tween (logged).
Tween Move(Transform& t, const glm::vec3& worldTo, float duration);
Tween LocalMove(Transform& t, const glm::vec3& localTo, float duration);
Tween Rotate(Transform& t, const glm::vec3& worldEulerDegrees, float duration);
Tween RotateQuaternion(Transform& t, const glm::quat& worldTo, float duration);
Tween LocalRotate(Transform& t, const glm::vec3& localEulerDegrees, float duration);
Tween LocalRotateQuaternion(Transform& t, const glm::quat& localTo, float duration);
Tween Scale(Transform& t, const glm::vec3& localTo, float duration);
Tween Scale(Transform& t, float uniformTo, float duration);
// Along a Catmull-Rom spline from the current world position through the
// waypoints (world positions), sampled `resolution` points per segment and
// travelled at constant speed; ends exactly on the last waypoint.
Tween MovePath(Transform& t, std::vector<glm::vec3> waypoints, float duration, int resolution = 10);
// A float tween for bars and gauges, targeting the bar's object.
Tween Fill(GameObject& target, std::function<void(float)> setter, float from, float to, float duration);
// Kills every tween on the object (OnComplete runs when complete is set).
void KillTweens(GameObject& target, bool complete = false);

}  // namespace eng
