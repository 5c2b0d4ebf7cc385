#pragma once
// Stored records: one field list per record, read and written from that list.
// A record names each field once, with its JSON key, in a member
//     template <class V> void Fields(V& v) { v.Field("key", member); ... }
// and the list serves every visitor below: the Reader, the TreeWriter (an
// eng::Json) and the StreamWriter (indented text straight from the record,
// for large files). Keys are written in list order.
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

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/Json.h"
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

// Writes the text eng::DumpJson gives with an indent of four, straight from
// the records. Keys are written as given (plain names, nothing to escape).
class StreamWriter {
 public:
  explicit StreamWriter(std::string& out) : _out(out) {}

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
    if (!std::isfinite(v)) {
      _out.append("null");
      return;
    }
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, v);
    _out.append(buffer, static_cast<size_t>(end - buffer));
  }
  void Value(int32_t v) { _out.append(std::to_string(v)); }
  void Value(bool v) { _out.append(v ? "true" : "false"); }
  void Value(const std::string& text) { _out.append(DumpJson(Json(text), -1)); }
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
  void Open(char bracket) {
    _out.push_back(bracket);
    _first.push_back(true);
  }
  void Close(char bracket) {
    bool empty = _first.back();
    _first.pop_back();
    if (!empty) {
      _out.push_back('\n');
      Indent();
    }
    _out.push_back(bracket);
  }
  // Starts the next element of the open object (with its key) or array.
  void Key(const char* key) {
    Next();
    _out.push_back('"');
    _out.append(key);
    _out.append("\": ");
  }
  void Next() {
    if (!_first.back()) _out.push_back(',');
    _first.back() = false;
    _out.push_back('\n');
    Indent();
  }
  void Indent() { _out.append(_first.size() * 4, ' '); }

  std::string& _out;
  std::vector<bool> _first;  // per open bracket: nothing written inside yet
};

// Appends the record's indented text (the same as DumpJson(ToJson(record))).
template <class T>
void DumpTo(std::string& out, const T& record) {
  StreamWriter w(out);
  w.Value(record);
}

template <class T>
std::string Dump(const T& record) {
  std::string out;
  DumpTo(out, record);
  return out;
}

}  // namespace eng::JsonFields
