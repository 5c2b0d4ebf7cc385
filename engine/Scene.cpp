/*
 * Steps the components of a scene through waking, enabling, start, update and destruction. A new
 * component is registered at once, but woken only when no load is open and its object is active;
 * enabling it the first time queues it for RunStarts, and RunUpdates calls it only after that.
 * Destroy calls set marks and _sweepNeeded, and Sweep later makes the closing calls and purges the
 * lists. The objects own their components and _objects owns the objects, while the other lists
 * hold raw pointers, so entries must leave those lists before the memory is freed. Ids from
 * _nextId rise with creation and serve both for ordering and for telling what a load created.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Log.h"

namespace eng {

Scene::Scene(Engine* engine) : _engine(engine) {}

Scene::~Scene() {
  // Free without lifecycle calls: the engine runs DestroyAll first when it ends cleanly.
  _listeners.clear();
  // The raw-pointer lists go before _objects, so nothing here still refers to a component while
  // the objects are being freed.
  _cameras.clear();
  _drawables = {};
  _components.clear();
  _startQueue.clear();
  _updateList.clear();
  _updateJoins.clear();
  _moved.clear();
  _typeLists.clear();
  // Unlinks every child first, so no transform keeps a pointer to a child that was freed before
  // it.
  for (auto& o : _objects) o->_transform._children.clear();
  _objects.clear();
}

GameObject& Scene::CreateGameObject(const std::string& name, Transform* parent) {
  auto go = std::make_shared<GameObject>(this, name);
  // Objects and components draw from the same counter: a first object gets 1, and two components
  // added to it next get 2 and 3.
  go->_instanceId = _nextId++;
  GameObject& ref = *go;
  _objects.push_back(std::move(go));
  if (parent) {
    ref._transform._parent = parent;
    parent->_children.push_back(&ref._transform);
  }
  // An object under an inactive parent starts inactive even though its own flag is on: true &&
  // false gives false. This is what keeps templates asleep.
  bool parentActive = !parent || parent->gameObject().activeInHierarchy();
  ref._activeInHierarchy = ref._activeSelf && parentActive;
  return ref;
}

GameObject& Scene::CreateTemplate(const std::string& name) {
  // The root is made on first use. DestroyNow resets the pointer when the root is destroyed, so a
  // later call makes a new one.
  if (!_templatesRoot) {
    GameObject& root = CreateGameObject("Templates");
    root.SetActive(false);
    _templatesRoot = &root;
  }
  return CreateGameObject(name, &_templatesRoot->transform());
}

void Scene::ComponentAdded(Component& c) {
  c._instanceId = _nextId++;
  c._wantsUpdate = c.WantsUpdate();
  _components.push_back(&c);
  ListByType(c);
  if (c._wantsUpdate) {
    // The newest component: its place is the end unless its priority is lower
    // than the last one's (or a refiling is pending); then it is merged in
    // before the next update pass.
    c._inUpdateList = true;
    // If the last entry has priority 10, a new component with 10 is appended, because its id is
    // higher, while one with 5 waits in _updateJoins. _inUpdateList is true in both cases, so it
    // means listed or waiting.
    if (!_updateRefiles && (_updateList.empty() || !UpdatesBefore(&c, _updateList.back())))
      _updateList.push_back(&c);
    else
      _updateJoins.push_back(&c);
  }
  // Inside a load the component is only registered; the wake pass at the end of the load picks it
  // up through its object.
  if (_loadDepth > 0) return;
  if (c.gameObject().activeInHierarchy()) WakeComponent(c);
}

// Runs Awake at most once, because the state moves on before the call and a nested wake then finds
// it already Awoken.
void Scene::WakeComponent(Component& c) {
  if (c._state == Component::State::Created) {
    c._state = Component::State::Awoken;
    c.Awake();
  }
  // Everything is tested after Awake, since Awake may have disabled, deactivated or destroyed the
  // component, or already caused it to be enabled.
  if (c._state == Component::State::Awoken && c._enabled && !c._isEnabledNow &&
      c.gameObject().activeInHierarchy() && !c.IsDestroyed())
    EnableComponent(c);
}

void Scene::EnableComponent(Component& c) {
  c._isEnabledNow = true;
  c.OnEnable();
  // Only a component that has not started is queued, and only once, however often it is switched
  // off and on before RunStarts gets to it.
  if (!c._started && !c._startQueued) {
    c._startQueued = true;
    _startQueue.push_back(&c);
  }
}

// Callers test _isEnabledNow first, which pairs each OnDisable with an earlier OnEnable. The flag
// drops before the handler runs, so a nested switch-off does not call it twice.
void Scene::DisableComponent(Component& c) {
  c._isEnabledNow = false;
  c.OnDisable();
  for (auto* l : _listeners) l->OnComponentDisabled(c);
}

void Scene::ActivationChanged(GameObject& go, bool nowActive) {
  // Objects created since the load began are left to its final wake pass; older objects still
  // react at once.
  if (_loadDepth > 0 && go.instanceId() >= _loadStart) return;
  // Index loop: a handler may add components to this object.
  for (size_t i = 0; i < go._components.size(); ++i) {
    Component& c = *go._components[i];
    if (c.IsDestroyed() || c._state == Component::State::Destroyed) continue;
    if (nowActive) {
      WakeComponent(c);
    } else if (c._isEnabledNow) {
      DisableComponent(c);
    }
    if (!go._activeInHierarchy && nowActive) break;  // a handler switched it off again
  }
}

void Scene::ComponentEnabledChanged(Component& c) {
  // Before Awake a change of the enabled flag needs no call, because WakeComponent reads the flag
  // when it gets there.
  if (c._state != Component::State::Awoken || c.IsDestroyed()) return;
  if (c._enabled && c.gameObject().activeInHierarchy() && !c._isEnabledNow)
    EnableComponent(c);
  else if (!c._enabled && c._isEnabledNow)
    DisableComponent(c);
}

void Scene::BeginLoad() {
  // Only the outermost load records the first id. If it begins at 40 and a nested one at 55,
  // _loadStart stays 40 and the final EndLoad covers both.
  if (_loadDepth++ == 0) _loadStart = _nextId;
}

void Scene::EndLoad() {
  // An unmatched call does nothing, and closing an inner load only lowers the depth.
  if (_loadDepth == 0 || --_loadDepth > 0) return;
  std::vector<GameObject*> loaded;
  // The objects are collected before any is woken, because an Awake may create objects and make
  // _objects grow during the walk.
  for (auto& o : _objects)
    if (o->instanceId() >= _loadStart) loaded.push_back(o.get());
  WakeObjects(loaded);
}

void Scene::WakeObjects(const std::vector<GameObject*>& objs) {
  for (GameObject* go : objs) {
    if (go->IsDestroyed() || !go->activeInHierarchy()) continue;
    for (size_t i = 0; i < go->_components.size(); ++i) {
      Component& c = *go->_components[i];
      if (!c.IsDestroyed()) WakeComponent(c);
      // A handler may have switched the object off, in which case its remaining components stay
      // asleep until it is activated again.
      if (!go->activeInHierarchy()) break;
    }
  }
}

// Copies depth first and adds each parent to created before its children; InstantiateAt relies on
// that order to work out the active flags. Components register through Attach while the load is
// open, so none wakes half copied.
GameObject& Scene::CloneTree(const GameObject& original, Transform* parent, CloneMap& map,
                             std::vector<GameObject*>& created) {
  GameObject& copy = CreateGameObject(original.name(), parent);
  copy._tag = original._tag;
  copy._layer = original._layer;
  copy._activeSelf = original._activeSelf;
  copy._transform._localPosition = original._transform._localPosition;
  copy._transform._localRotation = original._transform._localRotation;
  copy._transform._localScale = original._transform._localScale;
  map.Add(&original, &copy);
  created.push_back(&copy);
  for (auto& c : original._components) {
    if (c->IsDestroyed()) continue;
    // A skipped component gets no entry in the map, so references to it in the copy keep pointing
    // at the original.
    if (!c->_cloner) {
      Log::Error("Instantiate: component " + c->TypeName() + " cannot be copied; skipped.");
      continue;
    }
    std::shared_ptr<Component> cc = c->_cloner(*c);
    // Hands the copy function on, so that the copy can itself be instantiated.
    cc->_cloner = c->_cloner;
    map.Add(c.get(), cc.get());
    copy.Attach(std::move(cc));
  }
  for (Transform* child : original._transform.children())
    CloneTree(child->gameObject(), &copy._transform, map, created);
  return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
  return InstantiateAt(original, parent, nullptr, nullptr);
}

GameObject& Scene::Instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
  return InstantiateAt(original, parent, &position, &rotation);
}

GameObject& Scene::InstantiateAt(const GameObject& original, Transform* parent, const glm::vec3* position,
                                 const glm::quat* rotation) {
  CloneMap map;
  std::vector<GameObject*> created;
  BeginLoad();
  GameObject& root = CloneTree(original, parent, map, created);
  // Placed before waking, so Awake sees the final pose.
  if (position) root.transform().SetPosition(*position);
  if (rotation) root.transform().SetRotation(*rotation);
  for (GameObject* go : created) {
    // CreateGameObject set this flag before _activeSelf was copied, so it is worked out again.
    // With parents first, a copy whose root is off gives false for the root and then for each
    // child below it.
    bool parentActive = !go->_transform.parent() || go->_transform.parent()->gameObject()._activeInHierarchy;
    go->_activeInHierarchy = go->_activeSelf && parentActive;
  }
  // Map searches by bisection, so the pairs must be sorted before the first RemapReferences, and
  // all copies must exist by then.
  map.Seal();
  for (GameObject* go : created)
    for (auto& c : go->_components) c->RemapReferences(map);
  // Lowers the depth directly instead of calling EndLoad, which would scan all objects for the
  // ones already in created. Within an outer load nothing wakes here: the copies have ids from
  // _loadStart on, so the outer EndLoad finds them.
  --_loadDepth;
  if (_loadDepth == 0) WakeObjects(created);
  return root;
}

void Scene::MarkDestroyed(GameObject& go) {
  if (go._destroyed) return;
  ++_destroyMarks;
  go._destroyed = true;
  // These components are not put in _pendingDestroyComponents; they are torn down together with
  // their object.
  for (auto& c : go._components) c->_destroyed = true;
  for (Transform* child : go._transform.children()) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(GameObject& go) {
  MarkDestroyed(go);
  _sweepNeeded = true;
}

void Scene::Destroy(Component& c) {
  // Lets a component into the pending list only once, and keeps out one whose object is already
  // marked.
  if (c._destroyed) return;
  ++_destroyMarks;
  c._destroyed = true;
  _pendingDestroyComponents.push_back(&c);
  _sweepNeeded = true;
}

void Scene::DontDestroyOnLoad(GameObject& go) {
  // Moved to the root because ClearNonPersistent judges roots only; under a parent that is not
  // persistent it would be destroyed with that parent.
  go.transform().SetParent(nullptr);
  std::function<void(GameObject&)> mark = [&](GameObject& g) {
    g._persistent = true;
    for (Transform* child : g._transform.children()) mark(child->gameObject());
  };
  mark(go);
}

void Scene::RunStarts() {
  // Index loop: a Start may create components that start in this same pass.
  for (size_t i = 0; i < _startQueue.size(); ++i) {
    Component* c = _startQueue[i];
    c->_startQueued = false;
    // A component dropped here because it is disabled is not lost: _startQueued is already false,
    // so enabling it again queues it anew.
    if (c->IsDestroyed() || c->_started || !c->_isEnabledNow) continue;
    c->_started = true;
    c->Start();
  }
  _startQueue.clear();
}

void Scene::UpdateWishChanged(Component& c) {
  if (c._wantsUpdate) {
    if (c._inUpdateList || c._destroyed) return;
    c._inUpdateList = true;
    _updateJoins.push_back(&c);
  } else {
    // The entry stays, with _inUpdateList still true, until the next refresh. Turning the wish
    // back on before then finds it listed and adds no second entry.
    _updateLeavers = true;
  }
}

void Scene::UpdatePriorityChanged(Component& c) {
  // Several priority changes before a refresh count as one, since the sort reads the priority only
  // then. A component outside the list needs no refiling.
  if (!c._inUpdateList || c._refile) return;
  c._refile = true;
  _updateRefiles = true;
}

// Lower priority goes first: priority 1 with id 9 comes before priority 2 with id 4, and at equal
// priority id 4 comes before id 9. Ids are unique, so no two components tie.
bool Scene::UpdatesBefore(const Component* a, const Component* b) {
  // Instance ids grow with creation, so they give the creation order.
  if (a->_updatePriority != b->_updatePriority) return a->_updatePriority < b->_updatePriority;
  return a->instanceId() < b->instanceId();
}

void Scene::RefreshUpdateList() {
  if (_updateLeavers || _updateRefiles) {
    _updateLeavers = false;
    _updateRefiles = false;
    // Taking out the refiled entries leaves the rest in sorted order, which the merge below
    // depends on.
    std::erase_if(_updateList, [this](Component* c) {
      if (!c->_wantsUpdate) {
        c->_inUpdateList = false;
        c->_refile = false;
        return true;
      }
      if (!c->_refile) return false;
      // Out of its old place; merged back in under its new priority below.
      _updateJoins.push_back(c);
      return true;
    });
  }
  if (_updateJoins.empty()) return;
  std::vector<Component*> joins;
  joins.swap(_updateJoins);
  std::erase_if(joins, [](Component* c) {
    c->_refile = false;
    if (c->_wantsUpdate) return false;
    c->_inUpdateList = false;  // left again before it was merged in
    return true;
  });
  std::sort(joins.begin(), joins.end(), UpdatesBefore);
  // Kept as an index because the insert may reallocate. With priorities 0, 0, 5 listed and 0, 3
  // joining, middle is 3 and the merge gives 0, 0, 0, 3, 5.
  const auto middle = static_cast<std::ptrdiff_t>(_updateList.size());
  _updateList.insert(_updateList.end(), joins.begin(), joins.end());
  std::inplace_merge(_updateList.begin(), _updateList.begin() + middle, _updateList.end(), UpdatesBefore);
}

void Scene::RunUpdates() {
  RefreshUpdateList();
  // Components added or joining during this loop are not updated until the next frame.
  const size_t n = _updateList.size();
  // Indexes rather than iterators, because ComponentAdded may append to the list during an Update
  // and reallocate it.
  for (size_t i = 0; i < n; ++i) {
    Component* c = _updateList[i];
    if (c->_wantsUpdate && c->_started && c->_isEnabledNow && !c->_destroyed) c->Update();
  }
  // Settles what the Update calls changed, so updateOrder is current between frames.
  RefreshUpdateList();
}

void Scene::DestroyNow(const std::vector<GameObject*>& victims) {
  // Lifecycle calls first, in creation order, then detach and free.
  for (GameObject* go : victims)
    for (auto& c : go->_components)
      if (c->_isEnabledNow) DisableComponent(*c);
  // A separate pass, so OnDisable has been called for the enabled components of all victims before
  // the first OnDestroy.
  for (GameObject* go : victims)
    for (auto& c : go->_components) {
      // A component that never awoke gets no OnDestroy, but the listeners are still told about it.
      if (c->_state == Component::State::Awoken) {
        c->_state = Component::State::Destroyed;
        c->OnDestroy();
      }
      c->_state = Component::State::Destroyed;
      for (auto* l : _listeners) l->OnComponentDestroyed(*c);
    }
  for (auto* l : _listeners) l->OnObjectsDestroyed(victims);

  // Both tests are needed: a component that a handler has only just marked is not in the Destroyed
  // state yet and must stay listed until its own closing calls are made.
  auto dead = [](Component* c) { return c->_state == Component::State::Destroyed && c->_destroyed; };
  _components.erase(std::remove_if(_components.begin(), _components.end(), dead), _components.end());
  _startQueue.erase(std::remove_if(_startQueue.begin(), _startQueue.end(), dead), _startQueue.end());
  std::erase_if(_updateList, dead);
  std::erase_if(_updateJoins, dead);
  std::erase_if(_moved, [](Transform* t) { return t->gameObject()._destroyed; });
  {
    std::vector<Component*> gone;
    for (GameObject* go : victims)
      for (auto& c : go->_components) gone.push_back(c.get());
    DropFromTypeLists(gone);
  }
  for (GameObject* go : victims) {
    Transform* p = go->_transform._parent;
    // Only a surviving parent needs its child list edited; a parent that is also dying has its
    // whole list cleared in this loop.
    if (p && !p->gameObject()._destroyed) {
      auto& sib = p->_children;
      sib.erase(std::remove(sib.begin(), sib.end(), &go->_transform), sib.end());
    }
    go->_transform._parent = nullptr;
    go->_transform._children.clear();
    if (go == _templatesRoot) _templatesRoot = nullptr;
  }
  // Hold the victims until the list is compacted, then let them go.
  std::vector<std::shared_ptr<GameObject>> keep;
  keep.reserve(victims.size());
  _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                [&](std::shared_ptr<GameObject>& o) {
                                  if (!o->_destroyed) return false;
                                  keep.push_back(o);
                                  return true;
                                }),
                 _objects.end());
}

void Scene::Sweep() {
  if (!_sweepNeeded) return;
  // Destroy handlers may destroy more; repeat until nothing is left marked.
  for (int round = 0; _sweepNeeded && round < 16; ++round) {
    // Cleared before the handlers run, so a Destroy made by one sets it again and leads to another
    // round. After 16 rounds the flag stays set if work remains, and the next Sweep carries on.
    _sweepNeeded = false;
    std::vector<Component*> lone;
    // Swapped out, so a Destroy called from a handler goes into a fresh list and does not disturb
    // this walk.
    lone.swap(_pendingDestroyComponents);
    for (Component* c : lone) {
      if (c->gameObject()._destroyed) continue;  // handled with its object
      if (c->_isEnabledNow) DisableComponent(*c);
      if (c->_state == Component::State::Awoken) {
        c->_state = Component::State::Destroyed;
        c->OnDestroy();
      }
      c->_state = Component::State::Destroyed;
      for (auto* l : _listeners) l->OnComponentDestroyed(*c);
    }
    if (!lone.empty()) {
      auto dead = [](Component* c) { return c->_state == Component::State::Destroyed && c->_destroyed; };
      _components.erase(std::remove_if(_components.begin(), _components.end(), dead), _components.end());
      _startQueue.erase(std::remove_if(_startQueue.begin(), _startQueue.end(), dead), _startQueue.end());
      std::erase_if(_updateList, dead);
      std::erase_if(_updateJoins, dead);
      std::vector<Component*> gone;
      for (Component* c : lone)
        if (!c->gameObject()._destroyed) gone.push_back(c);
      // Must come before the objects drop their pointers below, because it reads _typeList and the
      // state from the components themselves.
      DropFromTypeLists(gone);
      for (Component* c : lone) {
        if (c->gameObject()._destroyed) continue;
        auto& list = c->gameObject()._components;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const std::shared_ptr<Component>& p) { return p.get() == c; }),
                   list.end());
      }
    }
    std::vector<GameObject*> victims;
    for (auto& o : _objects)
      if (o->_destroyed) victims.push_back(o.get());
    if (!victims.empty()) DestroyNow(victims);
  }
}

void Scene::ClearNonPersistent() {
  // Marking runs down the tree from each root, so the root's flag decides for all its children,
  // whatever their own flags say.
  for (auto& o : _objects)
    if (!o->_persistent && !o->_transform._parent) MarkDestroyed(*o);
  _sweepNeeded = true;
  Sweep();
}

void Scene::DestroyAll() {
  for (auto& o : _objects) MarkDestroyed(*o);
  _sweepNeeded = true;
  Sweep();
}

void Scene::BroadcastPause(bool paused) {
  // The copy keeps the walk valid when a handler adds components. Those are not called this time,
  // and ones disabled or marked before their turn are skipped.
  std::vector<Component*> snapshot = _components;
  for (Component* c : snapshot)
    if (c->_isEnabledNow && !c->_destroyed) c->OnApplicationPause(paused);
}

void Scene::BroadcastFocus(bool focused) {
  std::vector<Component*> snapshot = _components;
  for (Component* c : snapshot)
    if (c->_isEnabledNow && !c->_destroyed) c->OnApplicationFocus(focused);
}

void Scene::BroadcastQuit() {
  std::vector<Component*> snapshot = _components;
  for (Component* c : snapshot)
    if (c->_isEnabledNow && !c->_destroyed) c->OnApplicationQuit();
}

GameObject* Scene::Find(const std::string& name, bool includeInactive) const {
  for (auto& o : _objects)
    if (!o->_destroyed && o->_name == name && (includeInactive || o->_activeInHierarchy)) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (auto& o : _objects)
    if (!o->_destroyed && o->_activeInHierarchy && o->_tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : _objects)
    if (!o->_destroyed && o->_activeInHierarchy && o->_tag == tag) out.push_back(o.get());
  return out;
}

Camera* Scene::mainCamera() const {
  // A marked camera stays listed until it is disabled in the sweep, so it is passed over here and
  // the next one takes its place at once.
  for (Camera* c : _cameras)
    if (!c->IsDestroyed()) return c;
  return nullptr;
}

void Scene::CameraEnabled(Camera& c) {
  // Inserts by id, so the time of enabling does not matter: with ids 3 and 12 listed, enabling 7
  // puts it between them. A camera already listed is not added twice.
  auto at = std::lower_bound(_cameras.begin(), _cameras.end(), &c,
                             [](const Camera* x, const Camera* y) { return x->instanceId() < y->instanceId(); });
  if (at == _cameras.end() || *at != &c) _cameras.insert(at, &c);
}

void Scene::CameraDisabled(Camera& c) { _cameras.erase(std::remove(_cameras.begin(), _cameras.end(), &c), _cameras.end()); }

void Scene::ListByType(Component& c) {
  // The current size is the index a new type would get: with two lists present, a third type gets
  // 2 and emplace_back creates that slot. Lists are never removed here, even when empty, so stored
  // indexes stay valid.
  auto [it, fresh] = _typeListOf.try_emplace(std::type_index(typeid(c)), static_cast<uint32_t>(_typeLists.size()));
  if (fresh) _typeLists.emplace_back();
  c._typeList = it->second;
  // The newest component: its place in creation order is the end.
  _typeLists[it->second].items.push_back(&c);
}

void Scene::DropFromTypeLists(const std::vector<Component*>& gone) {
  if (gone.empty()) return;
  std::vector<uint32_t> lists;
  for (Component* c : gone) lists.push_back(c->_typeList);
  // Sorted and made unique so that each list is filtered once: 4, 1, 4 becomes 1, 4.
  std::sort(lists.begin(), lists.end());
  lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
  for (uint32_t list : lists)
    std::erase_if(_typeLists[list].items,
                  [](Component* c) { return c->_state == Component::State::Destroyed && c->_destroyed; });
}

void Scene::FollowMovedTransforms(bool on) {
  _followMoves = on;
  if (on) return;
  // The flag and the list are cleared together, so a set flag keeps meaning that the transform is
  // waiting in _moved.
  for (Transform* t : _moved) t->_moveNoted = false;
  _moved.clear();
}

// Does not test _moveNoted itself; the caller has to, if a transform is to be listed only once.
void Scene::TransformMoved(Transform& t) {
  if (!_followMoves || t._gameObject->_destroyed) return;
  t._moveNoted = true;
  _moved.push_back(&t);
}

void Scene::TakeMovedTransforms(std::vector<Transform*>& out) {
  out.clear();
  // The caller's old buffer becomes the new _moved, so passing the same vector each time reuses
  // its memory.
  out.swap(_moved);
  for (Transform* t : out) t->_moveNoted = false;
}

void Scene::RemoveListener(SceneListener* l) {
  // Removes every entry for this listener and does nothing if it was not registered.
  _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), l), _listeners.end());
}

}  // namespace eng
