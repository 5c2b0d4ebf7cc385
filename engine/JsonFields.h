#pragma once
// Stored records: one field list per record, read and written from that list.
// A record names each field once, with its JSON key, in a member
//     template <class V> void Fields(V& v) { v.Field("key", member); ... }
// and the list serves every visitor below: the Reader (from an eng::Json),
// FromText (straight from the text, for large files: no tree of the whole
// file is built), the TreeWriter (an eng::Json) and the StreamWriter
// (indented text straight from the record). Keys are written in list order.
//
// Field kinds: float, int32_t, bool, std::string, glm::vec3 ({"x","y","z"}),
// glm::quat ({"x","y","z","w"}), a nested record (anything with Fields),
// std::shared_ptr to a nested record, and std::vector of any of these.
//
// Reading rules, shared by every stored record:
//   - a key that is absent keeps the field's current (default) value; for a
//     shared_ptr field an absent key means no record (null);
//   - a value of the wrong JSON type (a text where a number belongs, a number
//     where a text belongs, null, an object...) makes the record unreadable;
//   - an int32_t takes a JSON integer within the 32-bit range, and also a JSON
//     float with no fractional part (3.0 reads as 3, as some writers print
//     every number as a float); 3.5 or an out-of-range value is unreadable;
//   - a float takes any JSON number; null reads as absent, since JSON writers
//     put null for a NaN or infinity, and one such value must not make a
//     whole file unreadable;
//   - a list takes a JSON array whose every entry reads, except a list
//     declared with SkipUnreadable: an entry of it that does not read is left
//     out with a warning naming it, and the rest of the list is kept;
//   - keys the record does not know are ignored.
// A field that does not read leaves its member as it was; the others are
// still read (ReadInto keeps them). Nothing here throws.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/Json.h"
#include "engine/JsonEvents.h"
#include "engine/Log.h"

namespace eng::JsonFields {

// Marks a list whose unreadable entries are skipped one by one. `what` names
// one entry in the warning ("Skipped saved box 2: its record does not read.").
struct SkipUnreadable {
  const char* what;
};

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// The writers visit a const record through the same non-const Fields list;
// they only read the members they are given.
template <class T, class V>
void VisitConst(const T& record, V& visitor) {
  const_cast<T&>(record).Fields(visitor);
}
}  // namespace detail

// ---------------------------------------------------------------- reading

class Reader {
 public:
  // A value that is not a JSON object is unreadable from the start.
  explicit Reader(const Json& record) : _record(record), _ok(record.is_object()) {}

  bool ok() const { return _ok; }

  template <class T>
  void Field(const char* key, T& field) {
    const Json* v = Find(key);
    if (!v) {
      if constexpr (detail::IsSharedPtr<T>::value) field = nullptr;
      return;
    }
    if (!Read(*v, field)) _ok = false;
  }

  template <class T>
  void Field(const char* key, std::vector<T>& list, SkipUnreadable skip) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) {
      _ok = false;
      return;
    }
    std::vector<T> out;
    out.reserve(v->size());
    size_t index = 0;
    for (const Json& entry : *v) {
      T item{};
      if (Read(entry, item))
        out.push_back(std::move(item));
      else
        Log::Warning(fmt::format("Skipped {} {}: its record does not read.", skip.what, index));
      ++index;
    }
    list = std::move(out);
  }

  // One value into out: false (out unchanged) when it does not read.
  static bool Read(const Json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get_ref<const std::string&>();
    return true;
  }

  static bool Read(const Json& v, int32_t& out) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    if (v.is_number_unsigned()) {
      uint64_t u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(hi)) return false;
      out = static_cast<int32_t>(u);
      return true;
    }
    if (v.is_number_integer()) {
      int64_t i = v.get<int64_t>();
      if (i < lo || i > hi) return false;
      out = static_cast<int32_t>(i);
      return true;
    }
    if (v.is_number_float()) {
      // Parsed floats are held as 32-bit floats; whole values stay exact up to 2^24.
      double d = static_cast<double>(v.get<float>());
      if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
        return false;
      out = static_cast<int32_t>(d);
      return true;
    }
    return false;
  }

  static bool Read(const Json& v, float& out) {
    if (v.is_null()) return true;  // a NaN or infinity was written; reads as absent
    if (v.is_number_float())
      out = v.get<float>();
    else if (v.is_number_unsigned())
      out = static_cast<float>(v.get<uint64_t>());
    else if (v.is_number_integer())
      out = static_cast<float>(v.get<int64_t>());
    else
      return false;
    return true;
  }

  static bool Read(const Json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
  }

  static bool Read(const Json& v, glm::vec3& out) {
    Reader r(v);
    glm::vec3 p = out;
    r.Field("x", p.x);
    r.Field("y", p.y);
    r.Field("z", p.z);
    if (!r.ok()) return false;
    out = p;
    return true;
  }

  static bool Read(const Json& v, glm::quat& out) {
    Reader r(v);
    glm::quat q = out;
    r.Field("x", q.x);
    r.Field("y", q.y);
    r.Field("z", q.z);
    r.Field("w", q.w);
    if (!r.ok()) return false;
    out = q;
    return true;
  }

  template <class T>
  static bool Read(const Json& v, std::vector<T>& out) {
    if (!v.is_array()) return false;
    std::vector<T> list;
    list.reserve(v.size());
    for (const Json& entry : v) {
      T item{};
      if (!Read(entry, item)) return false;
      list.push_back(std::move(item));
    }
    out = std::move(list);
    return true;
  }

  template <class T>
  static bool Read(const Json& v, std::shared_ptr<T>& out) {
    T record = out ? *out : T{};
    if (!Read(v, record)) return false;
    out = std::make_shared<T>(std::move(record));
    return true;
  }

  // A nested record, read over a copy of its current values.
  template <class T>
  static bool Read(const Json& v, T& out) {
    Reader r(v);
    T record = out;
    record.Fields(r);
    if (!r.ok()) return false;
    out = std::move(record);
    return true;
  }

 private:
  const Json* Find(const char* key) const {
    if (!_record.is_object()) return nullptr;
    auto it = _record.find(key);
    return it == _record.end() ? nullptr : &*it;
  }

  const Json& _record;
  bool _ok;
};

// A record read from j over the defaults; nullopt when j is not an object or
// any field does not read.
template <class T>
std::optional<T> FromJson(const Json& j) {
  T record{};
  Reader r(j);
  record.Fields(r);
  if (!r.ok()) return std::nullopt;
  return record;
}

// Every field found in j that reads is taken into record; the others keep
// their values. False when j is not an object or some field did not read.
template <class T>
bool ReadInto(const Json& j, T& record) {
  Reader r(j);
  record.Fields(r);
  return r.ok();
}

// ---------------------------------------------------------------- reading text

// FromText reads a record straight from JSON text through its stream of
// events (eng::ReadJsonEvents): each object is read into its record as its
// keys arrive, so no tree of the file is built. It follows the Reader's
// rules exactly (the scalar rules are the Reader's own), and where a key
// appears twice the last one counts, as in the parsed tree. The warnings for
// skipped list entries are logged once the whole text has parsed: a text
// that is not JSON logs none.
namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
constexpr bool IsLeaf = std::is_same_v<T, float> || std::is_same_v<T, int32_t> || std::is_same_v<T, bool> ||
                        std::is_same_v<T, std::string>;

// The fields of anything read as an object: a record's own list, or the
// components of a position or rotation.
template <class T, class V>
void FieldsOf(T& record, V& v) {
  record.Fields(v);
}
template <class V>
void FieldsOf(glm::vec3& p, V& v) {
  v.Field("x", p.x);
  v.Field("y", p.y);
  v.Field("z", p.z);
}
template <class V>
void FieldsOf(glm::quat& q, V& v) {
  v.Field("x", q.x);
  v.Field("y", q.y);
  v.Field("z", q.z);
  v.Field("w", q.w);
}

// Shared by every frame of one text.
struct TextContext {
  std::vector<std::string> warnings;  // logged when the text has parsed
};

// One scalar of the text: a string, or any other scalar as a Json value.
struct Scalar {
  const std::string* text = nullptr;
  Json value;
};

// One open object or array of the text, reading into its place.
class Frame {
 public:
  virtual ~Frame() = default;
  virtual void Key(const std::string&) {}
  virtual void Value(const Scalar& scalar) = 0;
  // A nested object or array begins: the frame that reads it (a skipping one
  // when it does not fit).
  virtual std::unique_ptr<Frame> Begin(bool array, TextContext& context) = 0;
  // The nested frame has ended; ok when its value read.
  virtual void Nested(bool ok) = 0;
  // This frame's closing bracket: true when its value reads.
  virtual bool End() = 0;
};

// Reads past a value nobody takes (an unknown key's, or one of the wrong kind).
class SkipFrame final : public Frame {
 public:
  void Value(const Scalar&) override {}
  std::unique_ptr<Frame> Begin(bool, TextContext&) override { return std::make_unique<SkipFrame>(); }
  void Nested(bool) override {}
  bool End() override { return false; }
};

template <class T>
bool ReadScalar(T& out, const Scalar& scalar) {
  if (scalar.text) {
    if constexpr (std::is_same_v<T, std::string>) {
      out = *scalar.text;
      return true;
    } else {
      return false;
    }
  }
  return Reader::Read(scalar.value, out);
}

template <class T>
std::unique_ptr<Frame> BeginValue(T& out, bool array, const char* skipWhat, TextContext& context);

// The operations on one field kind, reached through a pointer to the field.
struct FieldOps {
  bool (*value)(void* at, const Scalar& scalar);
  std::unique_ptr<Frame> (*begin)(void* at, bool array, const char* skipWhat, TextContext& context);
  void (*copy)(void* to, const void* from);
  void (*absent)(void* at);  // what an absent key leaves
};

template <class T>
const FieldOps* OpsFor() {
  static const FieldOps ops{
      [](void* at, const Scalar& s) { return ReadScalar(*static_cast<T*>(at), s); },
      [](void* at, bool array, const char* skipWhat, TextContext& context) {
        return BeginValue(*static_cast<T*>(at), array, skipWhat, context);
      },
      [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
      [](void* at) {
        if constexpr (IsSharedPtr<T>::value) *static_cast<T*>(at) = nullptr;
      },
  };
  return &ops;
}

// True when key is the field name.
inline bool SameName(std::string_view key, const char* name) {
  size_t i = 0;
  for (; i < key.size(); ++i)
    if (name[i] != key[i] || name[i] == '\0') return false;
  return name[i] == '\0';
}

// Finds the field a key names in a record's list.
struct FieldMatch {
  std::string_view key;
  int index = 0;
  int found = -1;
  void* at = nullptr;
  const FieldOps* ops = nullptr;
  const char* skipWhat = nullptr;

  template <class T>
  void Field(const char* name, T& field) {
    if (found < 0 && SameName(key, name)) {
      found = index;
      at = &field;
      ops = OpsFor<T>();
    }
    ++index;
  }
  template <class T>
  void Field(const char* name, std::vector<T>& list, SkipUnreadable skip) {
    if (found < 0 && SameName(key, name)) skipWhat = skip.what;
    Field(name, list);
  }
};

// Visits every field with its position in the list.
template <class F>
struct EachField {
  F f;
  int index = 0;
  template <class T>
  void Field(const char*, T& field) {
    f(index++, &field, OpsFor<T>());
  }
  template <class T>
  void Field(const char* name, std::vector<T>& list, SkipUnreadable) {
    Field(name, list);
  }
};

// One mark per field: the first 64 in a word, any further ones in a list.
class FieldMarks {
 public:
  bool Test(int i) const {
    if (i < 64) return (_low >> i) & 1u;
    size_t k = static_cast<size_t>(i - 64);
    return k < _high.size() && _high[k];
  }
  void Set(int i, bool on) {
    if (i < 64) {
      if (on)
        _low |= uint64_t{1} << i;
      else
        _low &= ~(uint64_t{1} << i);
      return;
    }
    size_t k = static_cast<size_t>(i - 64);
    if (k >= _high.size()) _high.resize(k + 1, false);
    _high[k] = on;
  }
  bool Any() const {
    if (_low) return true;
    for (bool b : _high)
      if (b) return true;
    return false;
  }
  int Count() const {
    int n = __builtin_popcountll(_low);
    for (bool b : _high) n += b ? 1 : 0;
    return n;
  }

 private:
  uint64_t _low = 0;
  std::vector<bool> _high;
};

// An object read over a copy of its place's current value, put in place when
// every field read (Commit), as the Reader reads a nested record.
template <class T, class Place>
class RecordFrame final : public Frame {
 public:
  RecordFrame(Place& place, const T& start) : _place(place), _record(start) {}

  void Key(const std::string& key) override {
    FieldMatch match{key};
    FieldsOf(_record, match);
    _index = match.found;
    if (_index < 0) return;  // unknown keys are ignored
    _at = match.at;
    _ops = match.ops;
    _skipWhat = match.skipWhat;
    if (_seen.Test(_index)) {
      // A repeated key: the last one counts, as if the first were not there.
      FieldMatch first{key};
      FieldsOf(Start(), first);
      _ops->copy(_at, first.at);
      _failed.Set(_index, false);
    }
    _seen.Set(_index, true);
  }
  void Value(const Scalar& scalar) override {
    if (_index >= 0 && !_ops->value(_at, scalar)) _failed.Set(_index, true);
  }
  std::unique_ptr<Frame> Begin(bool array, TextContext& context) override {
    if (_index < 0) return std::make_unique<SkipFrame>();
    return _ops->begin(_at, array, _skipWhat, context);
  }
  void Nested(bool ok) override {
    if (_index >= 0 && !ok) _failed.Set(_index, true);
  }
  bool End() override {
    EachField absent{[this](int i, void* at, const FieldOps* ops) {
      if (!_seen.Test(i)) ops->absent(at);
    }};
    FieldsOf(_record, absent);
    if (_failed.Any()) return false;
    Commit(_place, std::move(_record));
    return true;
  }
  int KeysFound() const { return _seen.Count(); }

 private:
  static void Commit(T& place, T&& record) { place = std::move(record); }
  static void Commit(std::shared_ptr<T>& place, T&& record) { place = std::make_shared<T>(std::move(record)); }
  // The value the object is read over.
  T& Start() {
    if constexpr (IsSharedPtr<Place>::value) {
      if (_place) return *_place;
      if (!_defaults) _defaults.emplace();
      return *_defaults;
    } else {
      return _place;
    }
  }

  Place& _place;
  T _record;
  std::optional<T> _defaults;
  int _index = -1;
  void* _at = nullptr;
  const FieldOps* _ops = nullptr;
  const char* _skipWhat = nullptr;
  FieldMarks _seen;
  FieldMarks _failed;
};

// A list: every entry must read, or with skipWhat an entry that does not is
// left out with a warning.
template <class T>
class ListFrame final : public Frame {
 public:
  ListFrame(std::vector<T>& place, const char* skipWhat, TextContext& context)
      : _place(place), _skipWhat(skipWhat), _context(context) {}

  void Value(const Scalar& scalar) override {
    T item{};
    if (ReadScalar(item, scalar))
      Keep(std::move(item));
    else
      EntryFailed();
  }
  std::unique_ptr<Frame> Begin(bool array, TextContext& context) override {
    _current = T{};
    return BeginValue(_current, array, nullptr, context);
  }
  void Nested(bool ok) override {
    if (ok)
      Keep(std::move(_current));
    else
      EntryFailed();
  }
  bool End() override {
    if (!_ok) return false;
    _place = std::move(_list);
    return true;
  }

 private:
  void Keep(T&& item) {
    _list.push_back(std::move(item));
    ++_index;
  }
  void EntryFailed() {
    if (_skipWhat)
      _context.warnings.push_back(fmt::format("Skipped {} {}: its record does not read.", _skipWhat, _index));
    else
      _ok = false;
    ++_index;
  }

  std::vector<T>& _place;
  const char* _skipWhat;
  TextContext& _context;
  std::vector<T> _list;
  T _current{};
  size_t _index = 0;
  bool _ok = true;
};

template <class T>
std::unique_ptr<Frame> BeginValue(T& out, bool array, const char* skipWhat, TextContext& context) {
  if constexpr (IsVector<T>::value) {
    if (array) return std::make_unique<ListFrame<typename T::value_type>>(out, skipWhat, context);
  } else if constexpr (IsSharedPtr<T>::value) {
    using R = typename T::element_type;
    if (!array) return std::make_unique<RecordFrame<R, T>>(out, out ? *out : R{});
  } else if constexpr (!IsLeaf<T>) {
    if (!array) return std::make_unique<RecordFrame<T, T>>(out, out);
  }
  return std::make_unique<SkipFrame>();
}

// The parser's event handler: a stack of open frames over one root record.
template <class T>
class TextHandler {
 public:
  explicit TextHandler(T& root) : _root(root) {}

  bool null() { return Scalar(nullptr); }
  bool boolean(bool v) { return Scalar(v); }
  bool number_integer(Json::number_integer_t v) { return Scalar(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Scalar(v); }
  bool number_float(Json::number_float_t v, std::string_view) { return Scalar(v); }
  bool string(std::string& text) {
    if (_stack.empty()) return true;  // a root that is not an object: unreadable
    detail::Scalar s;
    s.text = &text;
    _stack.back()->Value(s);
    return true;
  }
  bool binary(Json::binary_t&) { return true; }
  bool start_object(std::size_t) { return Start(false); }
  bool start_array(std::size_t) { return Start(true); }
  bool key(std::string& key) {
    _stack.back()->Key(key);
    return true;
  }
  bool end_object() { return Finish(); }
  bool end_array() { return Finish(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  bool ok() const { return _ok; }
  int rootKeys() const { return _rootKeys; }
  const TextContext& context() const { return _context; }

 private:
  template <class S>
  bool Scalar(S v) {
    if (_stack.empty()) return true;
    detail::Scalar s;
    s.value = Json(v);
    _stack.back()->Value(s);
    return true;
  }
  bool Start(bool array) {
    if (!_stack.empty()) {
      _stack.push_back(_stack.back()->Begin(array, _context));
    } else if (array) {
      _stack.push_back(std::make_unique<SkipFrame>());
    } else {
      auto root = std::make_unique<RecordFrame<T, T>>(_root, _root);
      _rootFrame = root.get();
      _stack.push_back(std::move(root));
    }
    return true;
  }
  bool Finish() {
    std::unique_ptr<Frame> frame = std::move(_stack.back());
    _stack.pop_back();
    bool ok = frame->End();
    if (!_stack.empty()) {
      _stack.back()->Nested(ok);
    } else {
      _ok = ok;
      if (frame.get() == _rootFrame) _rootKeys = _rootFrame->KeysFound();
    }
    return true;
  }

  T& _root;
  TextContext _context;
  std::vector<std::unique_ptr<Frame>> _stack;
  RecordFrame<T, T>* _rootFrame = nullptr;
  bool _ok = false;
  int _rootKeys = 0;
};

}  // namespace detail

// How a text read went, for callers that need more than the record.
struct TextReadInfo {
  bool parsed = false;  // the text is JSON
  int rootKeys = 0;     // keys of the root object that name one of its fields
};

// A record read from JSON text over the defaults, as FromJson(ParseJson(text))
// gives it; nullopt when the text is not JSON, its root is not an object or
// any field does not read.
template <class T>
std::optional<T> FromText(std::string_view text, TextReadInfo* info = nullptr) {
  T record{};
  detail::TextHandler<T> handler(record);
  const bool parsed = ReadJsonEvents(text, handler);
  if (info) {
    info->parsed = parsed;
    info->rootKeys = parsed ? handler.rootKeys() : 0;
  }
  if (!parsed) return std::nullopt;
  for (const std::string& warning : handler.context().warnings) Log::Warning(warning);
  if (!handler.ok()) return std::nullopt;
  return record;
}

// ---------------------------------------------------------------- the tree

class TreeWriter {
 public:
  Json json = Json::object();

  template <class T>
  void Field(const char* key, const T& value) {
    json[key] = Value(value);
  }
  template <class T>
  void Field(const char* key, const std::vector<T>& list, SkipUnreadable) {
    Field(key, list);
  }

  static Json Value(float v) { return Json(v); }
  static Json Value(int32_t v) { return Json(v); }
  static Json Value(bool v) { return Json(v); }
  static Json Value(const std::string& v) { return Json(v); }
  static Json Value(const glm::vec3& p) {
    Json j = Json::object();
    j["x"] = p.x;
    j["y"] = p.y;
    j["z"] = p.z;
    return j;
  }
  static Json Value(const glm::quat& q) {
    Json j = Json::object();
    j["x"] = q.x;
    j["y"] = q.y;
    j["z"] = q.z;
    j["w"] = q.w;
    return j;
  }
  template <class T>
  static Json Value(const std::vector<T>& list) {
    Json j = Json::array();
    for (const T& entry : list) j.push_back(Value(entry));
    return j;
  }
  // A null record is written as the record's defaults.
  template <class T>
  static Json Value(const std::shared_ptr<T>& record) {
    return record ? Value(*record) : Value(T{});
  }
  template <class T>
  static Json Value(const T& record) {
    TreeWriter w;
    detail::VisitConst(record, w);
    return std::move(w.json);
  }
};

template <class T>
Json ToJson(const T& record) {
  return TreeWriter::Value(record);
}

// ---------------------------------------------------------------- the text

namespace detail {

// True when the digits d x 10^q lie on (or within a hair of) the edge of
// v's rounding range: half-way to the next float up or down.
inline bool OnRoundingEdge(float v, uint64_t d, int q) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (q > 22 || q < -22) return true;  // not checked here
  // One rounding each: off by far less than the margin below.
  const double candidate = q >= 0 ? static_cast<double>(d) * kPowers[q] : static_cast<double>(d) / kPowers[-q];
  const double value = v;
  const double up = (static_cast<double>(std::nextafter(v, std::numeric_limits<float>::infinity())) - value) / 2;
  const double down = (value - static_cast<double>(std::nextafter(v, 0.0f))) / 2;
  const double off = candidate - value;
  return off >= 0 ? std::fabs(off - up) <= up * 1e-6 : std::fabs(-off - down) <= down * 1e-6;
}

// The shortest digits of a positive finite float and the power of ten of the
// first one (v = d1.d2d3... x 10^exponent): their count, or 0 where the
// standard conversion and the dump's own may part: two candidates of that
// length equally near the value (the standard one takes the even one, the
// dump's either), digits on the very edge of the float's rounding range (the
// standard one takes them, the dump's never), and values beyond 1e+-22.
// Those are left to the dump's conversion.
inline int ShortestDigits(float v, char (&digits)[16], int& exponent) {
  char form[32];
  const char* formEnd = std::to_chars(form, form + sizeof form, v, std::chars_format::scientific).ptr;
  int k = 0;
  uint64_t d = 0;
  const char* p = form;
  for (; p < formEnd && *p != 'e'; ++p)
    if (*p != '.') {
      digits[k++] = *p;
      d = d * 10 + static_cast<uint64_t>(*p - '0');
    }
  ++p;  // the 'e'
  const bool negative = *p++ == '-';
  exponent = 0;
  for (; p < formEnd; ++p) exponent = exponent * 10 + (*p - '0');
  if (negative) exponent = -exponent;
  if (OnRoundingEdge(v, d, exponent - (k - 1))) return 0;

  // A tie needs the exact value to end one digit after the k digits (in a 5).
  // v = m x 2^-s with m odd is exactly m x 5^s x 10^-s: few digits only when
  // s is small, and none of a whole number is a tie.
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int field = static_cast<int>(bits >> 23);
  uint64_t m = bits & 0x7FFFFFu;
  int e = -149;
  if (field != 0) {
    m |= 0x800000u;
    e = field - 150;
  }
  while ((m & 1u) == 0) {
    m >>= 1;
    ++e;
  }
  if (e >= 0 || e < -14) return k;
  uint64_t exact = m;
  for (int i = 0; i < -e; ++i) exact *= 5;
  uint64_t low = 1;
  for (int i = 0; i < k; ++i) low *= 10;
  const bool tie = exact >= low && exact < low * 10 && (exact / 10 == d || exact / 10 + 1 == d);
  return tie ? 0 : k;
}


inline char* WriteFloat(char* out, float v) {
  char digits[16];
  int exponent = 0;
  const int k = v == 0.0f ? -1 : ShortestDigits(std::fabs(v), digits, exponent);
  if (k == 0) return nlohmann::detail::to_chars(out, out + 24, v);
  if (std::signbit(v)) *out++ = '-';
  if (k < 0) {
    std::memcpy(out, "0.0", 3);
    return out + 3;
  }
  const int n = exponent + 1;  // digits before the point
  if (k <= n && n <= 6) {
    std::memcpy(out, digits, static_cast<size_t>(k));
    std::memset(out + k, '0', static_cast<size_t>(n - k));
    out += n;
    *out++ = '.';
    *out++ = '0';
    return out;
  }
  if (0 < n && n <= 6) {
    std::memcpy(out, digits, static_cast<size_t>(n));
    out[n] = '.';
    std::memcpy(out + n + 1, digits + n, static_cast<size_t>(k - n));
    return out + k + 1;
  }
  if (-4 < n && n <= 0) {
    *out++ = '0';
    *out++ = '.';
    std::memset(out, '0', static_cast<size_t>(-n));
    out += -n;
    std::memcpy(out, digits, static_cast<size_t>(k));
    return out + k;
  }
  *out++ = digits[0];
  if (k > 1) {
    *out++ = '.';
    std::memcpy(out, digits + 1, static_cast<size_t>(k - 1));
    out += k - 1;
  }
  *out++ = 'e';
  int e = n - 1;
  *out++ = e < 0 ? '-' : '+';
  if (e < 0) e = -e;
  if (e >= 100) *out++ = static_cast<char>('0' + e / 100);
  *out++ = static_cast<char>('0' + (e / 10) % 10);
  *out++ = static_cast<char>('0' + e % 10);
  return out;
}

}  // namespace detail

// Writes the text eng::DumpJson gives with an indent of four, straight from
// the records. Keys are written as given (plain names, nothing to escape).
// The text grows ahead of what is written; Finish (or the writer's end)
// trims it to the text.
class StreamWriter {
 public:
  explicit StreamWriter(std::string& out) : _out(out), _used(out.size()) { _first.reserve(16); }
  ~StreamWriter() { Finish(); }
  StreamWriter(const StreamWriter&) = delete;
  StreamWriter& operator=(const StreamWriter&) = delete;

  void Finish() { _out.resize(_used); }

  template <class T>
  void Field(const char* key, const T& value) {
    Key(key);
    Value(value);
  }
  template <class T>
  void Field(const char* key, const std::vector<T>& list, SkipUnreadable) {
    Field(key, list);
  }

  void Value(float v) {
    char* at = Room(32);
    if (!std::isfinite(v)) {
      std::memcpy(at, "null", 4);
      _used += 4;
      return;
    }
    _used = static_cast<size_t>(detail::WriteFloat(at, v) - _out.data());
  }
  void Value(int32_t v) {
    char* at = Room(16);
    _used = static_cast<size_t>(std::to_chars(at, at + 16, v).ptr - _out.data());
  }
  void Value(bool v) { Append(v ? "true" : "false", v ? 4 : 5); }
  void Value(const std::string& text) {
    // Printable ASCII with nothing to escape is written as it is; anything
    // else goes through eng::DumpJson for its escapes and UTF-8 repairs.
    for (char c : text)
      if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
        const std::string escaped = DumpJson(Json(text), -1);
        Append(escaped.data(), escaped.size());
        return;
      }
    char* at = Room(text.size() + 2);
    at[0] = '"';
    std::memcpy(at + 1, text.data(), text.size());
    at[text.size() + 1] = '"';
    _used += text.size() + 2;
  }
  void Value(const glm::vec3& p) {
    Open('{');
    Field("x", p.x);
    Field("y", p.y);
    Field("z", p.z);
    Close('}');
  }
  void Value(const glm::quat& q) {
    Open('{');
    Field("x", q.x);
    Field("y", q.y);
    Field("z", q.z);
    Field("w", q.w);
    Close('}');
  }
  template <class T>
  void Value(const std::vector<T>& list) {
    Open('[');
    for (const T& entry : list) {
      Next();
      Value(entry);
    }
    Close(']');
  }
  template <class T>
  void Value(const std::shared_ptr<T>& record) {
    if (record)
      Value(*record);
    else
      Value(T{});
  }
  template <class T>
  void Value(const T& record) {
    Open('{');
    detail::VisitConst(record, *this);
    Close('}');
  }

 private:
  // Space for n more bytes at the end of the text: where they go.
  char* Room(size_t n) {
    if (_out.size() - _used < n) _out.resize(std::max({_out.capacity(), _out.size() * 2, _used + n + 4096}));
    return _out.data() + _used;
  }
  void Append(const char* text, size_t n) {
    std::memcpy(Room(n), text, n);
    _used += n;
  }
  void Open(char bracket) {
    *Room(1) = bracket;
    ++_used;
    _first.push_back(1);
  }
  void Close(char bracket) {
    const bool empty = _first.back();
    _first.pop_back();
    const size_t indent = empty ? 0 : _first.size() * 4;
    char* at = Room(indent + 2);
    if (!empty) {
      *at++ = '\n';
      std::memset(at, ' ', indent);
      at += indent;
    }
    *at++ = bracket;
    _used = static_cast<size_t>(at - _out.data());
  }
  // Starts the next element of the open object (with its key): the comma,
  // line break, indent and key.
  void Key(const char* key) {
    const size_t length = std::strlen(key);
    char* at = Line(length + 4);
    *at++ = '"';
    std::memcpy(at, key, length);
    at += length;
    std::memcpy(at, "\": ", 3);
    _used = static_cast<size_t>(at + 3 - _out.data());
  }
  // Starts the next element of the open array.
  void Next() { _used = static_cast<size_t>(Line(0) - _out.data()); }
  // The comma (when not first), line break and indent of the next element,
  // with room for `more` bytes after them: where those go.
  char* Line(size_t more) {
    const size_t indent = _first.size() * 4;
    char* at = Room(indent + 2 + more);
    if (!_first.back()) *at++ = ',';
    _first.back() = 0;
    *at++ = '\n';
    std::memset(at, ' ', indent);
    return at + indent;
  }

  std::string& _out;
  size_t _used;                     // bytes of _out that are text
  std::vector<unsigned char> _first;  // per open bracket: nothing written inside yet
};

// Appends the record's indented text (the same as DumpJson(ToJson(record))).
template <class T>
void DumpTo(std::string& out, const T& record) {
  StreamWriter w(out);
  w.Value(record);
  w.Finish();
}

template <class T>
std::string Dump(const T& record) {
  std::string out;
  DumpTo(out, record);
  return out;
}

}  // namespace eng::JsonFields
