#pragma once
// Object and Ref: the base of everything in a scene, and the weak handle that
// reads empty once its target has been destroyed and swept.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  uint64_t instanceId() const { return _instanceId; }
  // True once Destroy has been asked for; the object is swept at the end of the frame.
  bool IsDestroyed() const { return _destroyed; }

 protected:
  Object() = default;
  Object(const Object&) : std::enable_shared_from_this<Object>() {}
  Object& operator=(const Object&) { return *this; }

 private:
  friend class Scene;
  uint64_t _instanceId = 0;
  bool _destroyed = false;
};

// A weak reference to a scene object or component. Never dangles: after the
// target is swept, get() returns nullptr and the handle converts to false.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _ptr(other.weak()) {}

  void Reset(T* target = nullptr) {
    if (target)
      _ptr = static_cast<const Object*>(target)->weak_from_this();
    else
      _ptr.reset();
  }
  T* get() const {
    auto locked = _ptr.lock();
    return locked ? static_cast<T*>(const_cast<Object*>(locked.get())) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  const std::weak_ptr<const Object>& weak() const { return _ptr; }

 private:
  std::weak_ptr<const Object> _ptr;
};

}  // namespace eng
