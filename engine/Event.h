#pragma once
// Event: a multicast notification list. A subscriber is a pair (object,
// member function); the same pair may be added more than once and is then
// called once per addition. Raising calls a snapshot of the list in
// subscription order, so handlers may subscribe, unsubscribe or raise further
// events (nested raises run before the outer one continues).
#include <cstring>
#include <functional>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  template <class T>
  void Add(T* object, void (T::*method)(Args...)) {
    _entries.push_back({object, Key(method), [object, method](Args... a) { (object->*method)(a...); }});
  }
  // Removes the most recent addition of this pair; nothing when it is absent.
  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    auto key = Key(method);
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
      if (it->object == object && it->key == key) {
        _entries.erase(std::next(it).base());
        return;
      }
  }
  // Removes every pair whose object is this one.
  void RemoveAllOf(const void* object) {
    std::erase_if(_entries, [&](const Entry& e) { return e.object == object; });
  }
  void Raise(Args... args) const {
    if (_entries.empty()) return;
    auto snapshot = _entries;
    for (auto& e : snapshot) e.call(args...);
  }
  size_t count() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  void Clear() { _entries.clear(); }

 private:
  using MethodKey = std::vector<unsigned char>;
  template <class M>
  static MethodKey Key(M method) {
    MethodKey k(sizeof(M));
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  struct Entry {
    const void* object;
    MethodKey key;
    std::function<void(Args...)> call;
  };
  std::vector<Entry> _entries;
};

}  // namespace eng
