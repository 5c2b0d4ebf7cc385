#pragma once
// JsonFieldReader: reads the fields of one plain JSON record into a C++
// record with the rules every stored record of the game shares:
//   - a key that is absent keeps the field's current (default) value;
//   - a key whose value has the wrong JSON type (a text where a number
//     belongs, a number where a text belongs, null, an object...) makes the
//     whole record unreadable;
//   - an integer field takes a JSON integer within the 32-bit range, and also
//     a JSON float with no fractional part (3.0 reads as 3, as some writers
//     print every number as a float); 3.5 or an out-of-range value is unreadable;
//   - a float field takes any JSON number; null reads as absent, since JSON
//     writers put null for a NaN or infinity, and one such value must not
//     make a whole save file unreadable;
//   - keys the record does not know are ignored.
// Nothing throws: the caller checks ok() and reports with its own fixed text.
#include <cstdint>
#include <string>

#include "engine/Json.h"

namespace game {

class JsonFieldReader {
 public:
  // A value that is not a JSON object is unreadable from the start.
  explicit JsonFieldReader(const eng::Json& record);

  void Text(const char* key, std::string& field);
  void Int(const char* key, int32_t& field);
  void Float(const char* key, float& field);
  // The JSON array under key (nullptr when absent); a value that is not an
  // array makes the record unreadable and also returns nullptr.
  const eng::Json* Array(const char* key);
  // Marks the record unreadable (for a nested record that failed).
  void Fail() { _ok = false; }

  bool ok() const { return _ok; }

 private:
  const eng::Json* Find(const char* key) const;
  const eng::Json& _record;
  bool _ok;
};

}  // namespace game
