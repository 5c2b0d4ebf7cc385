#pragma once
// ComponentList: the enabled components of one kind, in creation order. The
// components themselves keep it from their OnEnable and OnDisable, so asking
// for "every enabled X" costs nothing and never scans the scene. Entries stay
// until OnDisable, which the scene runs before freeing; one marked for
// destruction is still listed until then (callers skip IsDestroyed ones).
// Adding and removing cost a binary search: a removed entry leaves a hole,
// closed up in one pass when the list is next read, so switching off a whole
// scene one component at a time stays linear.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

template <class T>
class ComponentList {
 public:
  // Instance ids grow with creation, so a new component goes at the end.
  void Add(T& c) {
    const uint64_t id = c.instanceId();
    if (_ids.empty() || _ids.back() < id) {
      _ids.push_back(id);
      _items.push_back(&c);
      return;
    }
    auto at = std::lower_bound(_ids.begin(), _ids.end(), id);
    auto slot = _items.begin() + (at - _ids.begin());
    if (at != _ids.end() && *at == id) {
      if (!*slot) --_holes;  // back in its old place
      *slot = &c;
      return;
    }
    _items.insert(slot, &c);
    _ids.insert(at, id);
  }
  void Remove(T& c) {
    auto at = std::lower_bound(_ids.begin(), _ids.end(), c.instanceId());
    if (at == _ids.end() || *at != c.instanceId()) return;
    auto slot = _items.begin() + (at - _ids.begin());
    if (!*slot) return;
    *slot = nullptr;
    // Closed up once holes are half the list, also when nobody reads it.
    if (++_holes > 16 && _holes * 2 > _items.size()) Compact();
  }
  void Clear() {
    _ids.clear();
    _items.clear();
    _holes = 0;
  }
  // The listed components, in creation order.
  const std::vector<T*>& items() const {
    if (_holes > 0) Compact();
    return _items;
  }
  size_t size() const { return _items.size() - _holes; }

 private:
  void Compact() const {
    size_t kept = 0;
    for (size_t i = 0; i < _items.size(); ++i)
      if (_items[i]) {
        _items[kept] = _items[i];
        _ids[kept++] = _ids[i];
      }
    _items.resize(kept);
    _ids.resize(kept);
    _holes = 0;
  }
  // Kept side by side; a hole keeps its id so the ids stay sorted.
  mutable std::vector<uint64_t> _ids;
  mutable std::vector<T*> _items;
  mutable size_t _holes = 0;
};

}  // namespace eng
