#pragma once
// ComponentList: the enabled components of one kind, in creation order. The
// components themselves keep it from their OnEnable and OnDisable, so asking
// for "every enabled X" costs nothing and never scans the scene. Entries stay
// until OnDisable, which the scene runs before freeing; one marked for
// destruction is still listed until then (callers skip IsDestroyed ones).
// Adding and removing cost a binary search: a removed entry leaves a hole,
// closed up in one pass when the list is next read, so switching off a whole
// scene one component at a time stays linear. An entry that belongs before the
// end waits beside the list and is merged in when the list is next read, so
// switching on a whole shop of older objects stays linear too.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

template <class T>
class ComponentList {
 public:
  // Instance ids grow with creation, so a new component goes at the end.
  void Add(T& c) {
    const uint64_t id = c.instanceId();
    if (_pending.empty() && (_ids.empty() || _ids.back() < id)) {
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
    _pending.emplace_back(id, &c);
  }
  void Remove(T& c) {
    const uint64_t id = c.instanceId();
    auto at = std::lower_bound(_ids.begin(), _ids.end(), id);
    if (at == _ids.end() || *at != id) {
      if (_pending.empty()) return;
      MergePending();
      at = std::lower_bound(_ids.begin(), _ids.end(), id);
      if (at == _ids.end() || *at != id) return;
    }
    auto slot = _items.begin() + (at - _ids.begin());
    if (!*slot) return;
    *slot = nullptr;
    // Closed up once holes are half the list, also when nobody reads it.
    if (++_holes > 16 && _holes * 2 > _items.size()) Compact();
  }
  void Clear() {
    _ids.clear();
    _items.clear();
    _pending.clear();
    _holes = 0;
  }
  // The listed components, in creation order.
  const std::vector<T*>& items() const {
    if (!_pending.empty()) MergePending();
    if (_holes > 0) Compact();
    return _items;
  }
  size_t size() const { return _items.size() - _holes + _pending.size(); }

 private:
  // The waiting entries sorted into the list in one pass (holes stay holes).
  void MergePending() const {
    std::sort(_pending.begin(), _pending.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<uint64_t> ids;
    std::vector<T*> items;
    ids.reserve(_ids.size() + _pending.size());
    items.reserve(_ids.size() + _pending.size());
    size_t i = 0;
    for (const auto& [id, c] : _pending) {
      for (; i < _ids.size() && _ids[i] < id; ++i) {
        ids.push_back(_ids[i]);
        items.push_back(_items[i]);
      }
      if (!ids.empty() && ids.back() == id) continue;  // listed twice: once is enough
      ids.push_back(id);
      items.push_back(c);
    }
    for (; i < _ids.size(); ++i) {
      ids.push_back(_ids[i]);
      items.push_back(_items[i]);
    }
    _ids = std::move(ids);
    _items = std::move(items);
    _pending.clear();
  }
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
  // Added before the end, not yet merged: (id, component), in the order added.
  mutable std::vector<std::pair<uint64_t, T*>> _pending;
};

}  // namespace eng
