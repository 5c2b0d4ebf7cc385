#pragma once
// Event: a multicast notification list. A subscriber is a pair (object,
// member function); the same pair may be added more than once and is then
// called once per addition. Raising calls the subscribers present when it
// began, in subscription order, so handlers may subscribe, unsubscribe or raise
// further events (nested raises run before the outer one continues): one
// added during a raise is first called by the next raise, and one removed
// during a raise, by any handler, is not called again, this raise included.
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  template <class T>
  void Add(T* object, void (T::*method)(Args...)) {
    _entries.push_back({object, Key(method), [object, method](Args... a) { (object->*method)(a...); },
                        std::make_shared<bool>(true)});
  }
  // Removes the most recent addition of this pair; nothing when it is absent.
  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    auto key = Key(method);
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
      if (it->object == object && it->key == key) {
        *it->live = false;
        _entries.erase(std::next(it).base());
        return;
      }
  }
  // Removes every pair whose object is this one.
  void RemoveAllOf(const void* object) {
    std::erase_if(_entries, [&](const Entry& e) {
      if (e.object != object) return false;
      *e.live = false;
      return true;
    });
  }
  void Raise(Args... args) const {
    if (_entries.empty()) return;
    auto snapshot = _entries;
    for (auto& e : snapshot)
      if (*e.live) e.call(args...);
  }
  size_t count() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  void Clear() {
    for (auto& e : _entries) *e.live = false;
    _entries.clear();
  }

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
    std::shared_ptr<bool> live;  // shared with the snapshots of raises under way
  };
  std::vector<Entry> _entries;
};

}  // namespace eng
