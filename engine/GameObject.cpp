/*
 * Keeps each object's cached active state in step with its own flag and its parent's cached state,
 * and hands new components to the scene.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace eng {

GameObject::GameObject(Scene* scene, std::string name)
    : _scene(scene), _name(std::move(name)), _transform(this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::shared_ptr<Component> c) {
  c->_gameObject = this;
  Component* raw = c.get();
  _components.push_back(std::move(c));
  // c is empty after the move, so the component is reached through raw.
  _scene->ComponentAdded(*raw);
}

void GameObject::SetActive(bool on) {
  if (_activeSelf == on) return;
  _activeSelf = on;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
  bool parentActive = !_transform.parent() || _transform.parent()->gameObject()._activeInHierarchy;
  bool now = _activeSelf && parentActive;
  // An unchanged result ends the walk here, since descendants depend on this object only through
  // the cached value.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  _scene->ActivationChanged(*this, now);
  // Copy: handlers may reparent children while we walk.
  std::vector<Transform*> kids = _transform.children();
  for (Transform* child : kids) child->gameObject().RefreshActiveInHierarchy();
}

}  // namespace eng
