/*
 * Turns a JSON description into a checked, immutable controller, and runs one state of it at a
 * time as a clip timeline that fires named events. Parameter changes choose the state and go
 * through Enter, which resets the timeline; Update feeds the frame's delta to Advance, which calls
 * listeners through Raise. States and parameters refer to each other by index, so the controller's
 * parallel lists must grow together. Listeners may call back into the animator in the middle of a
 * step, and Advance detects this through the entry counter.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace eng {

namespace {

std::shared_ptr<const AnimatorController> Refuse(const std::string& why) {
  Log::Error("Animator controller not loaded: " + why + ".");
  return nullptr;
}

bool IsText(const Json& j, const char* key) {
  return j.contains(key) && j[key].is_string() && !j[key].get<std::string>().empty();
}

}  // namespace

// Builds the controller in one pass and returns null at the first problem, so a half-read
// controller never reaches a caller. Parameters listed explicitly take the lowest indices; those
// named only by states follow in order of mention.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& description) {
  if (!description.is_object() || !description.contains("states") || !description["states"].is_array())
    return Refuse("no \"states\" list");
  auto out = std::make_shared<AnimatorController>();
  // Returns the existing index for a known name, so duplicates are harmless. With "parameters"
  // holding only isIdle, a state driven by isWalk adds index 1. The -1 keeps _stateOfParameter as
  // long as _parameters until a state claims the slot.
  auto addParameter = [&](const std::string& name) {
    auto [it, added] = out->_parameterIndex.emplace(name, static_cast<int>(out->_parameters.size()));
    if (added) {
      out->_parameters.push_back(name);
      out->_stateOfParameter.push_back(-1);
    }
    return it->second;
  };
  if (description.contains("parameters")) {
    const Json& list = description["parameters"];
    if (!list.is_array()) return Refuse("\"parameters\" is not a list");
    for (const Json& p : list) {
      if (!p.is_string() || p.get<std::string>().empty()) return Refuse("a parameter is not a name");
      addParameter(p.get<std::string>());
    }
  }
  std::unordered_set<std::string> names;
  for (const Json& s : description["states"]) {
    if (!s.is_object() || !IsText(s, "name")) return Refuse("a state has no name");
    AnimatorState st;
    st.name = s["name"].get<std::string>();
    if (!names.insert(st.name).second) return Refuse("state " + st.name + " appears twice");
    if (!IsText(s, "parameter")) return Refuse("state " + st.name + " has no parameter");
    st.parameter = s["parameter"].get<std::string>();
    st.clip = s.contains("clip") && s["clip"].is_string() ? s["clip"].get<std::string>() : st.name;
    if (!s.contains("length") || !s["length"].is_number()) return Refuse("state " + st.name + " has no length");
    st.length = s["length"].get<float>();
    // A zero length would make normalizedTime divide by zero and leave Advance wrapping without
    // lowering its target.
    if (!std::isfinite(st.length) || st.length <= 0.0f) return Refuse("state " + st.name + " has a length not above 0");
    if (s.contains("loop")) {
      if (!s["loop"].is_boolean()) return Refuse("state " + st.name + " has a loop flag that is not true or false");
      st.loop = s["loop"].get<bool>();
    }
    if (s.contains("events")) {
      if (!s["events"].is_array()) return Refuse("state " + st.name + " has events that are not a list");
      for (const Json& e : s["events"]) {
        if (!e.is_object() || !IsText(e, "name") || !e.contains("time") || !e["time"].is_number())
          return Refuse("state " + st.name + " has an event without a name and a time");
        AnimationEvent ev{e["time"].get<float>(), e["name"].get<std::string>()};
        // Written as a negated range test so that a NaN time is refused too. Both ends are
        // allowed: 0 and the length itself.
        if (!(ev.time >= 0.0f && ev.time <= st.length))
          return Refuse("event " + ev.name + " of state " + st.name + " is outside its clip");
        st.events.push_back(std::move(ev));
      }
      // Advance walks the events with a single index and stops at the first one not yet due, so
      // they must be in time order. Events with equal times keep their order from the JSON.
      std::stable_sort(st.events.begin(), st.events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    const int parameter = addParameter(st.parameter);
    const int index = static_cast<int>(out->_states.size());
    // Only the first state claims the parameter, so SetBool enters that one even when later states
    // name the same parameter.
    if (out->_stateOfParameter[parameter] < 0) out->_stateOfParameter[parameter] = index;
    out->_parameterOfState.push_back(parameter);
    out->_states.push_back(std::move(st));
  }
  return out;
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadAsset(const std::string& name) {
  std::optional<std::string> text = Resources::LoadText(name);
  if (!text) return Refuse("asset " + name + " not found");
  std::optional<Json> json = ParseJson(*text);
  if (!json) return Refuse("asset " + name + " is not JSON");
  return Parse(*json);
}

int AnimatorController::StateOfParameter(const std::string& parameter) const {
  int p = ParameterIndex(parameter);
  return p < 0 ? -1 : _stateOfParameter[p];
}

int AnimatorController::ParameterIndex(const std::string& parameter) const {
  auto it = _parameterIndex.find(parameter);
  return it == _parameterIndex.end() ? -1 : it->second;
}

// Enter restarts the clip even if the source was partway through or had finished. The update list
// is not touched here, as the copy is not enabled yet; OnEnable does that.
Animator::Animator(const Animator& other)
    : Component(other), _controller(other._controller), _values(other._values) {
  if (other._state >= 0) Enter(other._state);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  // One value per parameter index of the new controller; old values are dropped because the
  // indices may now mean other names.
  _values.assign(_controller ? _controller->_parameters.size() : 0, 0);
  Enter(-1);
  RefreshUpdating();
}

bool Animator::Load(const Json& description) {
  auto controller = AnimatorController::Parse(description);
  if (!controller) return false;
  SetController(std::move(controller));
  return true;
}

bool Animator::LoadAsset(const std::string& name) {
  auto controller = AnimatorController::LoadAsset(name);
  if (!controller) return false;
  SetController(std::move(controller));
  return true;
}

void Animator::WarnUnknown(const std::string& parameter) {
  // Without a controller the animator falls back to its own set, so the warning still appears once
  // per name.
  auto& warned = _controller ? _controller->_warned : _warned;
  if (warned.insert(parameter).second) Log::Warning("Animator: unknown parameter " + parameter + "; ignored.");
}

// Raising a parameter enters its first state at once, while lowering one matters only if it drives
// the active state. Example: isIdle and isWalk are both true and Walk is active; lowering isWalk
// enters Idle, whereas lowering isIdle would only store the value.
void Animator::SetBool(const std::string& parameter, bool value) {
  const int p = _controller ? _controller->ParameterIndex(parameter) : -1;
  if (p < 0) {
    WarnUnknown(parameter);
    return;
  }
  if (static_cast<bool>(_values[p]) == value) return;
  _values[p] = value;
  if (value) {
    if (int s = _controller->_stateOfParameter[p]; s >= 0) Enter(s);
  } else if (_state >= 0 && _controller->_parameterOfState[_state] == p) {
    int next = -1;
    // When no parameter is still true, next stays -1 and Enter leaves the animator without a
    // state.
    for (size_t s = 0; s < _controller->_states.size() && next < 0; ++s)
      if (_values[_controller->_parameterOfState[s]]) next = static_cast<int>(s);
    Enter(next);
  }
  RefreshUpdating();
}

bool Animator::GetBool(const std::string& parameter) const {
  const int p = _controller ? _controller->ParameterIndex(parameter) : -1;
  return p >= 0 && _values[p];
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return _state >= 0 ? _controller->_states[_state].name : none;
}

const std::string& Animator::currentClip() const {
  static const std::string none;
  return _state >= 0 ? _controller->_states[_state].clip : none;
}

float Animator::normalizedTime() const {
  return _state >= 0 ? _clipTime / _controller->_states[_state].length : 0.0f;
}

void Animator::AddListener(const std::string& name, Listener fn) {
  if (fn) _listeners[name].calls.push_back(std::move(fn));
}

// Every state change passes through here, including re-entering the same state. The counter goes
// up each time, which is how a running Advance learns that its clip was replaced. Callers refresh
// the update list themselves.
void Animator::Enter(int state) {
  _state = state;
  _clipTime = 0;
  _nextEvent = 0;
  _playing = state >= 0;
  ++_entries;
}

void Animator::RefreshUpdating() { SetWantsUpdate(_playing && isActiveAndEnabled()); }

void Animator::OnEnable() { RefreshUpdating(); }

void Animator::OnDisable() { RefreshUpdating(); }

void Animator::Update() { Advance(engine().time().deltaTime); }

// Moves the clip by dt, raising due events on the way and going round once per loop crossed. With
// length 1, clip time 0.75 and dt 0.5, the target is 1.25: events up to 1 are raised, then the
// target becomes 0.25, and an event at exactly 0.25 waits for the next step.
void Animator::Advance(float dt) {
  if (!_playing || !(dt > 0.0f)) return;
  // Held for the whole step: a listener may replace the controller.
  const std::shared_ptr<const AnimatorController> controller = _controller;
  const AnimatorState& st = controller->_states[_state];
  const uint64_t entry = _entries;
  float target = _clipTime + dt;
  for (;;) {
    const bool reachesEnd = target >= st.length;
    // Events strictly before the target, or up to and including the end when it is reached.
    while (_nextEvent < st.events.size()) {
      const AnimationEvent& e = st.events[_nextEvent];
      if (reachesEnd ? e.time > st.length : e.time >= target) break;
      // Index and clip time are moved before the call, so a listener reads the event's own time
      // and the event is not raised again.
      ++_nextEvent;
      _clipTime = e.time;
      Raise(e.name);
      // After a switch the timeline fields belong to the new clip, so nothing more may be written.
      // Comparing entries rather than state indices also catches a restart of the same state.
      if (_entries != entry || !isActiveAndEnabled()) return;
    }
    if (!reachesEnd) {
      _clipTime = target;
      return;
    }
    if (!st.loop) {
      _clipTime = st.length;
      _playing = false;
      RefreshUpdating();
      return;
    }
    target -= st.length;
    _clipTime = 0;
    _nextEvent = 0;
  }
}

void Animator::Raise(const std::string& name) {
  auto it = _listeners.find(name);
  if (it == _listeners.end()) return;
  // Copies: a listener may add or remove listeners while this runs.
  const Event<> event = it->second.event;
  const std::vector<Listener> calls = it->second.calls;
  event.Raise();
  for (const Listener& fn : calls) fn();
}

}  // namespace eng
