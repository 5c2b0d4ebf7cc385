#pragma once
// Scene: owns every GameObject and advances the component lifecycle.
// Objects and components are kept in creation order, which is the order of
// every call the scene makes. Destroy only marks; Sweep (end of frame) runs
// OnDisable/OnDestroy and frees, so no list changes while it is iterated.
#include <functional>
#include <memory>
#include <algorithm>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/GameObject.h"

namespace eng {

class Camera;
class Engine;
class MeshRenderer;
class Outline;
class WorldLabel;
class UIElement;

// What the desktop client draws: every enabled mesh, outline, world label and
// UI widget, each kept by its component's OnEnable and OnDisable.
struct Drawables {
  ComponentList<MeshRenderer> meshes;
  ComponentList<Outline> outlines;
  ComponentList<WorldLabel> labels;
  ComponentList<UIElement> widgets;
};

// Original -> copy, filled by Instantiate, for RemapReferences.
// A sorted vector of pairs: filled while copying (each original once), sorted
// once by Seal, then looked up by binary search; no allocation per entry.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { _pairs.emplace_back(original, copy); }
  void Seal() { std::sort(_pairs.begin(), _pairs.end()); }
  // The copy of a referenced object inside the copied hierarchy, or the original.
  template <class T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    const Object* key = static_cast<const Object*>(original);
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key,
                               [](const std::pair<const Object*, Object*>& p, const Object* k) { return p.first < k; });
    return it == _pairs.end() || it->first != key ? original : static_cast<T*>(it->second);
  }
  template <class T>
  void Remap(Ref<T>& ref) const {
    ref.Reset(Map(ref.get()));
  }

 private:
  std::vector<std::pair<const Object*, Object*>> _pairs;
};

// Told when components stop or objects go away (routines and tweens listen).
class SceneListener {
 public:
  virtual ~SceneListener() = default;
  virtual void OnComponentDisabled(Component& /*c*/) {}
  virtual void OnComponentDestroyed(Component& /*c*/) {}
  virtual void OnObjectDestroyed(GameObject& /*go*/) {}
  // A batch swept together; by default one call per object.
  virtual void OnObjectsDestroyed(const std::vector<GameObject*>& objects) {
    for (GameObject* go : objects) OnObjectDestroyed(*go);
  }
};

class Scene {
 public:
  explicit Scene(Engine* engine = nullptr);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Engine& engine() const { return *_engine; }
  bool hasEngine() const { return _engine != nullptr; }

  // Creates an active object (at the root, or under parent).
  GameObject& CreateGameObject(const std::string& name, Transform* parent = nullptr);
  // Creates an object under the inactive templates root: it never runs until copied.
  GameObject& CreateTemplate(const std::string& name);
  // Deep copy of an object and its children, components included (copy-constructed),
  // with references into the copied hierarchy remapped. The copy keeps the
  // original's activeSelf and is placed under parent (or at the root).
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, const glm::vec3& position,
                          const glm::quat& rotation, Transform* parent = nullptr);

  // Marks for destruction at the end of the frame (children included).
  void Destroy(GameObject& go);
  void Destroy(Component& c);
  // Keeps an object (and its children) when another scene is loaded.
  void DontDestroyOnLoad(GameObject& go);

  // While loading, new components are not awoken; EndLoad wakes them all in creation order.
  void BeginLoad();
  void EndLoad();
  bool isLoading() const { return _loadDepth > 0; }
  // Destroys every object that is not persistent, at once (scene replacement).
  void ClearNonPersistent();
  // Destroys everything at once (application end).
  void DestroyAll();

  // Lifecycle drivers (the engine calls these in its frame order).
  void RunStarts();
  void RunUpdates();
  void Sweep();
  // Counts the calls that marked objects or components for destruction: while
  // it stands still, nothing was marked since one last looked.
  uint64_t destroyMarks() const { return _destroyMarks; }
  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);
  void BroadcastQuit();

  // Lookup. Inactive objects (templates among them) are skipped unless asked for.
  GameObject* Find(const std::string& name, bool includeInactive = false) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  // The components of type T (or derived from it) on objects active in the
  // hierarchy (any object, when includeInactive), not marked for destruction,
  // in creation order. Read from the per-type lists below: no scan.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* first = nullptr;
    for (uint32_t list : TypeListsOf<T>())
      for (Component* c : _typeLists[list].items)
        if (!c->IsDestroyed() && (includeInactive || c->gameObject().activeInHierarchy())) {
          if (!first || c->instanceId() < first->instanceId()) first = As<T>(c);
          break;  // the rest of this list came later
        }
    return first;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    const std::vector<uint32_t>& lists = TypeListsOf<T>();
    for (uint32_t list : lists)
      for (Component* c : _typeLists[list].items)
        if (!c->IsDestroyed() && (includeInactive || c->gameObject().activeInHierarchy()))
          out.push_back(As<T>(c));
    if (lists.size() > 1) SortByCreation(out);
    return out;
  }

  // ---- Per-type registries --------------------------------------------------
  // Every component is listed under its exact type, in creation order, from
  // the moment it is added until the end-of-frame sweep frees it. A question
  // about type T reads only the lists of T and of the types derived from it
  // (which lists those are is worked out once per list), so it costs the
  // number of such components, never the size of the scene.
  //
  // ForEach<T>(fn) calls fn(T&) for every component of type T or derived from
  // it that is active and enabled (isActiveAndEnabled) and not marked for
  // destruction: the set a renderer draws (MeshRenderer, Outline, WorldLabel,
  // UI widgets). Each exact type is visited in creation order, the types in
  // the order their first component appeared; Registry<T>() gives the same
  // set in creation order. fn may enable, disable, add or destroy components:
  // ones added during the walk are not visited, ones switched off or marked
  // before their turn are skipped.
  template <class T, class Fn>
  void ForEach(Fn&& fn) const {
    const std::vector<uint32_t>& lists = TypeListsOf<T>();
    for (size_t l = 0; l < lists.size(); ++l) {
      const uint32_t list = lists[l];
      const size_t n = _typeLists[list].items.size();
      for (size_t i = 0; i < n && i < _typeLists[list].items.size(); ++i) {
        Component* c = _typeLists[list].items[i];
        if (c->isActiveAndEnabled() && !c->IsDestroyed()) fn(*As<T>(c));
      }
    }
  }
  template <class T>
  std::vector<T*> Registry() const {
    std::vector<T*> out;
    ForEach<T>([&](T& t) { out.push_back(&t); });
    if (TypeListsOf<T>().size() > 1) SortByCreation(out);
    return out;
  }
  // The camera the game looks through: the first enabled camera in creation
  // order that is not marked for destruction, or null. Kept as cameras are
  // enabled and disabled, so asking costs nothing.
  Camera* mainCamera() const;
  // The enabled drawables, for the renderer; asking costs nothing.
  const Drawables& drawables() const { return _drawables; }
  Drawables& drawables() { return _drawables; }
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return _objects; }
  size_t componentCount() const { return _components.size(); }

  void AddListener(SceneListener* l) { _listeners.push_back(l); }
  void RemoveListener(SceneListener* l);

  // Internal lifecycle steps (GameObject calls these).
  void ComponentAdded(Component& c);
  void ActivationChanged(GameObject& go, bool nowActive);
  void ComponentEnabledChanged(Component& c);
  void UpdateWishChanged(Component& c);
  void UpdatePriorityChanged(Component& c);
  // Entries of the update list, those waiting to join it included (leavers
  // count until the next update pass drops them). For checks and dumps.
  size_t updateListSize() const { return _updateList.size() + _updateJoins.size(); }
  // The update list as the last update pass left it: the order Update is called
  // in (a component that is inactive, disabled or not started yet is skipped).
  const std::vector<Component*>& updateOrder() const { return _updateList; }
  // Moved transforms: every transform whose local values or parent changed
  // since the last TakeMovedTransforms, each once, in the order they first
  // moved. Kept only while someone follows them (the engine's physics world
  // does); otherwise noting a move costs a flag test. Transforms of objects
  // destroyed meanwhile are dropped.
  void FollowMovedTransforms(bool on);
  void TransformMoved(Transform& t);
  void TakeMovedTransforms(std::vector<Transform*>& out);
  // A camera's OnEnable and OnDisable (Camera calls these).
  void CameraEnabled(Camera& c);
  void CameraDisabled(Camera& c);

 private:
  void WakeComponent(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void MarkDestroyed(GameObject& go);
  void DestroyNow(const std::vector<GameObject*>& victims);
  GameObject& InstantiateAt(const GameObject& original, Transform* parent, const glm::vec3* position,
                            const glm::quat* rotation);
  GameObject& CloneTree(const GameObject& original, Transform* parent, CloneMap& map,
                        std::vector<GameObject*>& created);
  void WakeObjects(const std::vector<GameObject*>& objs);
  void RefreshUpdateList();
  static bool UpdatesBefore(const Component* a, const Component* b);
  void ListByType(Component& c);
  void DropFromTypeLists(const std::vector<Component*>& gone);

  // Lists are picked by dynamic type, so the cast cannot fail; an interface
  // that is not a Component needs the cross-cast.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
  template <class T>
  static void SortByCreation(std::vector<T*>& v) {
    auto id = [](const T* t) {
      if constexpr (std::is_base_of_v<Component, T>)
        return t->instanceId();
      else
        return dynamic_cast<const Component*>(t)->instanceId();
    };
    std::sort(v.begin(), v.end(), [&](const T* a, const T* b) { return id(a) < id(b); });
  }

  // The lists whose type is T or derives from it, in the order they were made.
  // A list is tested once, against its first component; an empty one waits
  // until it has one.
  template <class T>
  const std::vector<uint32_t>& TypeListsOf() const {
    TypeMatch& m = _typeMatches[std::type_index(typeid(T))];
    for (; m.seen < _typeLists.size(); ++m.seen) m.undecided.push_back(static_cast<uint32_t>(m.seen));
    if (!m.undecided.empty()) {
      bool added = false;
      std::erase_if(m.undecided, [&](uint32_t list) {
        const std::vector<Component*>& items = _typeLists[list].items;
        if (items.empty()) return false;
        if (dynamic_cast<T*>(items.front())) {
          m.lists.push_back(list);
          added = true;
        }
        return true;
      });
      if (added) std::sort(m.lists.begin(), m.lists.end());
    }
    return m.lists;
  }

  struct TypeList {
    std::vector<Component*> items;  // creation order
  };
  struct TypeMatch {
    std::vector<uint32_t> lists;      // decided: of type T or derived
    std::vector<uint32_t> undecided;  // empty when last asked
    size_t seen = 0;                  // lists looked at so far
  };

  Engine* _engine;
  uint64_t _nextId = 1;
  int _loadDepth = 0;
  size_t _loadStart = 0;
  std::vector<std::shared_ptr<GameObject>> _objects;  // creation order
  std::vector<Component*> _components;                 // creation order
  std::vector<Component*> _startQueue;
  // The components that want Update, by update priority, then creation order;
  // leavers are dropped, joiners merged in and re-prioritised ones refiled
  // before the next update pass, never during one.
  std::vector<Component*> _updateList;
  std::vector<Component*> _updateJoins;
  bool _updateLeavers = false;
  bool _updateRefiles = false;
  std::vector<Component*> _pendingDestroyComponents;
  bool _sweepNeeded = false;
  uint64_t _destroyMarks = 0;
  GameObject* _templatesRoot = nullptr;
  std::vector<SceneListener*> _listeners;
  std::vector<Camera*> _cameras;  // enabled cameras, creation order
  std::vector<TypeList> _typeLists;
  std::unordered_map<std::type_index, uint32_t> _typeListOf;
  mutable std::unordered_map<std::type_index, TypeMatch> _typeMatches;
  bool _followMoves = false;
  std::vector<Transform*> _moved;
  Drawables _drawables;
};

}  // namespace eng
