/*
 * Reads typed fields out of one JSON object while keeping a single success flag. Each typed read
 * looks its key up through Find, writes the caller's field only when the value fits, and otherwise
 * clears the flag. Once cleared, the flag is never set again, and later lookups find nothing, so
 * the remaining fields stay untouched. The reader keeps a reference to the record, which must
 * outlive it and any array pointer it hands out.
 */
#include "game/core/JsonFieldReader.h"

#include <cmath>
#include <limits>

namespace game {

JsonFieldReader::JsonFieldReader(const eng::Json& record) : _record(record), _ok(record.is_object()) {}

const eng::Json* JsonFieldReader::Find(const char* key) const {
  if (!_ok) return nullptr;
  auto it = _record.find(key);
  return it == _record.end() ? nullptr : &*it;
}

void JsonFieldReader::Text(const char* key, std::string& field) {
  const eng::Json* v = Find(key);
  if (!v) return;
  if (!v->is_string()) {
    _ok = false;
    return;
  }
  field = v->get_ref<const std::string&>();
}

void JsonFieldReader::Int(const char* key, int32_t& field) {
  const eng::Json* v = Find(key);
  if (!v) return;
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  // Unsigned values are tested first because is_number_integer also accepts them, and one above
  // the signed 64-bit range would change value when read as int64_t.
  if (v->is_number_unsigned()) {
    uint64_t u = v->get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) {
      _ok = false;
      return;
    }
    field = static_cast<int32_t>(u);
  } else if (v->is_number_integer()) {
    int64_t i = v->get<int64_t>();
    if (i < lo || i > hi) {
      _ok = false;
      return;
    }
    field = static_cast<int32_t>(i);
  } else if (v->is_number_float()) {
    // Parsed floats are held as 32-bit floats; whole values stay exact up to 2^24.
    double d = static_cast<double>(v->get<float>());
    // The range test must come before the cast, which is undefined for values that do not fit.
    // 2147483647.0 held as a 32-bit float becomes 2147483648 and is refused.
    if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi)) {
      _ok = false;
      return;
    }
    field = static_cast<int32_t>(d);
  } else {
    _ok = false;
  }
}

void JsonFieldReader::Float(const char* key, float& field) {
  const eng::Json* v = Find(key);
  if (!v || v->is_null()) return;  // null: a NaN or infinity was written; reads as absent
  if (v->is_number_float())
    field = v->get<float>();
  else if (v->is_number_unsigned())
    field = static_cast<float>(v->get<uint64_t>());
  else if (v->is_number_integer())
    field = static_cast<float>(v->get<int64_t>());
  else
    _ok = false;
}

const eng::Json* JsonFieldReader::Array(const char* key) {
  const eng::Json* v = Find(key);
  if (!v) return nullptr;
  if (!v->is_array()) {
    _ok = false;
    return nullptr;
  }
  return v;
}

}  // namespace game
