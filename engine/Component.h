#pragma once
// Component: a behaviour on a scene object. Its lifecycle is a small state
// machine advanced only by the Scene:
//   Created -> (Awake) -> Awoken -> (OnEnable) -> Enabled -> (Start, once) -> Started
//   any enabled state -> (OnDisable) -> Disabled -> (OnEnable) -> back
//   any awoken state -> (OnDestroy) -> Destroyed
// Awake runs when the object is first active in the hierarchy; Start runs once,
// before the component's first Update; all calls follow creation order, except
// Update, which follows the update priority (lower first), then creation order.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Object.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
class Engine;
class CloneMap;
class Collider;

class Component : public Object {
 public:
  enum class State { Created, Awoken, Destroyed };

  Component() = default;
  // Copies only the enabled flag and the update priority: a clone starts its own lifecycle.
  Component(const Component& other)
      : Object(other), _enabled(other._enabled), _updatePriority(other._updatePriority) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;

  // The behaviour's own switch; combined with the object's active state.
  bool enabled() const { return _enabled; }
  void SetEnabled(bool on);
  // True while the component is awake, enabled and its object is active in the hierarchy.
  bool isActiveAndEnabled() const { return _isEnabledNow; }
  bool hasStarted() const { return _started; }
  State state() const { return _state; }

  // Lifecycle hooks, called by the Scene.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Trigger contacts, delivered after each fixed physics step.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // After Instantiate: point references into the copied hierarchy at their copies.
  virtual void RemapReferences(const CloneMap& /*map*/) {}
  // Override when a component does not want Update calls (saves the call).
  // This is the starting choice, read when the component is added.
  virtual bool WantsUpdate() const { return true; }
  // Joins or leaves the scene's update list while running, so a component
  // with nothing to do costs nothing per frame. Leaving takes effect at once
  // (also for the rest of the current update pass); joining takes effect
  // from the next frame's update pass.
  void SetWantsUpdate(bool on);
  bool wantsUpdate() const { return _wantsUpdate; }
  // Where this component's Update runs in the frame: lower first, equal
  // priorities in creation order. May be set before or after the component is
  // added; a change takes effect from the next update pass.
  int32_t updatePriority() const { return _updatePriority; }
  void SetUpdatePriority(int32_t priority);

  // A readable kind name, for logs and dumps.
  virtual std::string TypeName() const;

 private:
  friend class Scene;
  friend class GameObject;
  using Cloner = std::shared_ptr<Component> (*)(const Component&);
  GameObject* _gameObject = nullptr;
  Cloner _cloner = nullptr;
  bool _enabled = true;
  bool _isEnabledNow = false;  // OnEnable has run and OnDisable has not
  bool _started = false;
  bool _startQueued = false;
  bool _wantsUpdate = true;
  bool _inUpdateList = false;  // in the scene's update list or waiting to join it
  bool _refile = false;        // its priority changed while in the update list
  int32_t _updatePriority = 0;
  uint32_t _typeList = 0;      // the scene's list of this component's exact type
  State _state = State::Created;
};

}  // namespace eng
