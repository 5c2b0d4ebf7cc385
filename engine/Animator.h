#pragma once
// Animator: named boolean parameters that pick a pose state, and the clip
// timeline of that state, which raises named events at set times.
//
// A controller (shared by every animator that uses it) is read from JSON:
//   {
//     "parameters": ["isIdle", "isWalk"],            // optional extra names
//     "states": [
//       { "name": "Walk", "parameter": "isWalk", "clip": "Walking",
//         "length": 1.2, "loop": true,
//         "events": [ { "time": 0.3, "name": "StepLeft" }, { "time": 0.9, "name": "StepRight" } ] }
//     ]
//   }
// Every state's parameter is a parameter too; "clip" defaults to the state's
// name, "loop" to false, "events" to none. Lengths are seconds above 0; event
// times are seconds within [0, length].
//
// Rules the animator keeps:
//  - One active pose request at a time: raising a parameter (false -> true)
//    enters the first state that uses it and plays its clip from the start.
//    Lowering the active state's parameter falls back to the first state, in
//    the controller's order, whose parameter is still true, or to no state.
//    Setting a parameter to the value it has changes nothing.
//  - The clip advances by the frame's scaled delta (time scale 0 freezes it).
//    Each event whose time is crossed in a frame is raised exactly once, in
//    time order, also when one long frame crosses several events or loops.
//    An event at time t is raised in the frame whose clip time passes t (an
//    event at 0 in the first frame that moves the clip; one at the length
//    when the clip reaches its end).
//  - A looping clip wraps to 0 and raises its events again; a clip that does
//    not loop stops at its length and holds its last pose.
//  - If a listener changes the state (or switches the animator off), the old
//    clip stops advancing at that event; a new clip starts at 0.
//  - Only an animator whose clip is playing is in the scene's update list.
//  - Setting an unknown parameter is ignored with one warning per name.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Json.h"

namespace eng {

struct AnimationEvent {
  float time = 0;  // seconds from the clip's start
  std::string name;
};

struct AnimatorState {
  std::string name;
  std::string parameter;
  std::string clip;
  float length = 1;  // seconds, above 0
  bool loop = false;
  std::vector<AnimationEvent> events;  // sorted by time (stable for equal times)
};

class AnimatorController {
 public:
  // Reads a controller description; null (logged) when it does not fit the format.
  static std::shared_ptr<const AnimatorController> Parse(const Json& description);
  // Reads the packaged JSON asset of that name (see Resources::LoadText); null (logged) on failure.
  static std::shared_ptr<const AnimatorController> LoadAsset(const std::string& name);

  const std::vector<AnimatorState>& states() const { return _states; }
  // Every parameter name, in first-mention order.
  const std::vector<std::string>& parameters() const { return _parameters; }
  // Index of the first state driven by this parameter, or -1.
  int StateOfParameter(const std::string& parameter) const;
  // Index of the parameter, or -1 when the controller has none of that name.
  int ParameterIndex(const std::string& parameter) const;

 private:
  friend class Animator;
  std::vector<AnimatorState> _states;
  std::vector<std::string> _parameters;
  std::unordered_map<std::string, int> _parameterIndex;
  std::vector<int> _stateOfParameter;  // per parameter index: first state using it, or -1
  std::vector<int> _parameterOfState;  // per state: its parameter's index
  // Unknown names already warned about, shared by the animators of this controller.
  mutable std::unordered_set<std::string> _warned;
};

class Animator : public Component {
 public:
  using Listener = std::function<void()>;

  Animator() = default;
  // A copy shares the controller and parameter values and starts in the
  // matching state from its clip start; listeners are not copied.
  Animator(const Animator& other);

  // Replaces the controller; every parameter starts false and no state is active.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Parses and sets a controller; false (logged, controller unchanged) on failure.
  bool Load(const Json& description);
  bool LoadAsset(const std::string& name);
  const AnimatorController* controller() const { return _controller.get(); }

  void SetBool(const std::string& parameter, bool value);
  // False for an unknown name.
  bool GetBool(const std::string& parameter) const;

  // The active state's name and clip, empty when no state is active.
  const std::string& currentState() const;
  const std::string& currentClip() const;
  // Seconds since the active clip's start (within the current loop).
  float clipTime() const { return _clipTime; }
  // clipTime / length, 0 when no state is active.
  float normalizedTime() const;
  // True while a state is active and its clip is still moving (looping, or not at its end).
  bool isPlaying() const { return _playing; }

  // Listeners of a named event. The Event takes (object, member function)
  // pairs; AddListener takes any callable. On a raise the Event's subscribers
  // run first, then the callables, each in the order they were added.
  Event<>& OnEvent(const std::string& name) { return _listeners[name].event; }
  void AddListener(const std::string& name, Listener fn);
  void RemoveListeners(const std::string& name) { _listeners.erase(name); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool WantsUpdate() const override { return false; }

 private:
  struct Listeners {
    Event<> event;
    std::vector<Listener> calls;
  };
  void Enter(int state);
  void Advance(float dt);
  void Raise(const std::string& name);
  void RefreshUpdating();
  void WarnUnknown(const std::string& parameter);

  std::shared_ptr<const AnimatorController> _controller;
  std::vector<char> _values;  // per parameter index
  int _state = -1;
  float _clipTime = 0;
  size_t _nextEvent = 0;  // first event of the clip not raised in this loop
  bool _playing = false;
  uint64_t _entries = 0;  // counts state entries, so a listener's switch is noticed
  std::unordered_map<std::string, Listeners> _listeners;
  std::unordered_set<std::string> _warned;
};

}  // namespace eng
