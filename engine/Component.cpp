/*
 * Forwards a component's switches to its scene and finds its readable type name. Each setter
 * ignores an unchanged value, stores a new one, then notifies the scene; before the component has
 * an object, the value is only stored.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace eng {

Transform& Component::transform() const { return _gameObject->transform(); }
Scene& Component::scene() const { return _gameObject->scene(); }
Engine& Component::engine() const { return _gameObject->scene().engine(); }

void Component::SetEnabled(bool on) {
  if (_enabled == on) return;
  _enabled = on;
  if (_gameObject) _gameObject->scene().ComponentEnabledChanged(*this);
}

void Component::SetWantsUpdate(bool on) {
  if (_wantsUpdate == on) return;
  _wantsUpdate = on;
  if (_gameObject) _gameObject->scene().UpdateWishChanged(*this);
}

void Component::SetUpdatePriority(int32_t priority) {
  if (_updatePriority == priority) return;
  _updatePriority = priority;
  if (_gameObject) _gameObject->scene().UpdatePriorityChanged(*this);
}

std::string Component::TypeName() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : mangled;
  // The demangled name is allocated with malloc, so it is released with free after being copied;
  // free accepts null.
  std::free(demangled);
  // Keeps the part after the last "::", so eng::Animator becomes Animator.
  auto pos = out.rfind("::");
  return pos == std::string::npos ? out : out.substr(pos + 2);
}

}  // namespace eng
