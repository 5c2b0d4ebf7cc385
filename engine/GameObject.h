/*
 * Holds a scene node that shares ownership of its components and finds them by dynamic_cast, so a
 * query for a base type also matches derived ones. AddComponent builds a component and passes it
 * to Attach, which links it to this object and reports it to the scene. The searches reach other
 * objects through Transform, and the pointers they return do not own anything.
 */
#pragma once
// GameObject: a named node of the scene with a transform, a tag, a layer, an
// active flag and its components (kept in the order they were added).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace eng {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string n) { _name = std::move(n); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string t) { _tag = std::move(t); }
  bool CompareTag(const std::string& t) const { return _tag == t; }
  int layer() const { return _layer; }
  void SetLayer(int l) { _layer = l; }

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene& scene() const { return *_scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  // Runs OnEnable/OnDisable on the affected components (Awake first if never awoken).
  void SetActive(bool on);
  bool persistent() const { return _persistent; }

  // Adds a component; if the object is active (and the scene is not loading)
  // the component's Awake and OnEnable run before this returns.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    // The concrete type is known only here, so the copy function is stored now and can later copy
    // the component through a plain Component reference. Its cast is unchecked: src must really be
    // a T.
    if constexpr (std::is_copy_constructible_v<T>) {
      c->_cloner = [](const Component& src) -> std::shared_ptr<Component> {
        return std::make_shared<T>(static_cast<const T&>(src));
      };
    }
    // Taken before the move below leaves c empty.
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }

  // Gives the first match in the order of adding, or null. A destroyed component may still be in
  // the list, so it is passed over and a later match can be returned.
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  // Searches this object, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object cuts off its whole branch, so by default a call on one gives null even if
    // it holds a T itself.
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    // Starts at this object and, unlike the child searches, ignores the active flags.
    for (const Transform* t = &_transform; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::shared_ptr<Component>>& components() const { return _components; }

 private:
  friend class Scene;
  friend class Transform;
  // One list is passed down the recursion, so an object's own matches come before those of its
  // children.
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : _transform.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::shared_ptr<Component> c);
  void OnParentChanged();
  void RefreshActiveInHierarchy();

  Scene* _scene;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  // Starts false while _activeSelf starts true, so the first refresh with no parent, or an active
  // one, counts as a change and reaches the scene.
  bool _activeInHierarchy = false;
  bool _persistent = false;
  Transform _transform;
  std::vector<std::shared_ptr<Component>> _components;
};

}  // namespace eng
