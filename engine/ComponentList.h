#pragma once
// ComponentList: the enabled components of one kind, in creation order. The
// components themselves keep it from their OnEnable and OnDisable, so asking
// for "every enabled X" costs nothing and never scans the scene. Entries stay
// until OnDisable, which the scene runs before freeing; one marked for
// destruction is still listed until then (callers skip IsDestroyed ones).
#include <algorithm>
#include <vector>

namespace eng {

template <class T>
class ComponentList {
 public:
  // Instance ids grow with creation, so a new component goes at the end.
  void Add(T& c) {
    auto at = std::lower_bound(_items.begin(), _items.end(), &c, ByCreation);
    if (at == _items.end() || *at != &c) _items.insert(at, &c);
  }
  void Remove(T& c) {
    auto at = std::lower_bound(_items.begin(), _items.end(), &c, ByCreation);
    if (at != _items.end() && *at == &c) _items.erase(at);
  }
  void Clear() { _items.clear(); }
  const std::vector<T*>& items() const { return _items; }
  size_t size() const { return _items.size(); }

 private:
  static bool ByCreation(const T* a, const T* b) { return a->instanceId() < b->instanceId(); }
  std::vector<T*> _items;
};

}  // namespace eng
