#pragma once
// Scene: owns every GameObject and advances the component lifecycle.
// Objects and components are kept in creation order, which is the order of
// every call the scene makes. Destroy only marks; Sweep (end of frame) runs
// OnDisable/OnDestroy and frees, so no list changes while it is iterated.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace eng {

class Camera;
class Engine;

// Original -> copy, filled by Instantiate, for RemapReferences.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { _map[original] = copy; }
  // The copy of a referenced object inside the copied hierarchy, or the original.
  template <class T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    auto it = _map.find(static_cast<const Object*>(original));
    return it == _map.end() ? original : static_cast<T*>(it->second);
  }
  template <class T>
  void Remap(Ref<T>& ref) const {
    ref.Reset(Map(ref.get()));
  }

 private:
  std::unordered_map<const Object*, Object*> _map;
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
  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);
  void BroadcastQuit();

  // Lookup. Inactive objects (templates among them) are skipped unless asked for.
  GameObject* Find(const std::string& name, bool includeInactive = false) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : _components)
      if (auto* t = dynamic_cast<T*>(c))
        if (!c->IsDestroyed() && (includeInactive || c->gameObject().activeInHierarchy())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : _components)
      if (auto* t = dynamic_cast<T*>(c))
        if (!c->IsDestroyed() && (includeInactive || c->gameObject().activeInHierarchy())) out.push_back(t);
    return out;
  }
  // The camera the game looks through: the first enabled camera in creation
  // order that is not marked for destruction, or null. Kept as cameras are
  // enabled and disabled, so asking costs nothing.
  Camera* mainCamera() const;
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
  GameObject* _templatesRoot = nullptr;
  std::vector<SceneListener*> _listeners;
  std::vector<Camera*> _cameras;  // enabled cameras, creation order
};

}  // namespace eng
