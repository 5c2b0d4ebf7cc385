#pragma once
// Tolerant readers for tuning and layout files: a missing key, or a value of
// the wrong kind or length, gives the fallback. Nothing here throws.
#include <glm/glm.hpp>

#include <string>

#include "engine/Json.h"
#include "engine/UI.h"

namespace eng::JsonRead {

// The object under key, or an empty object.
inline const Json& Section(const Json& j, const std::string& key) {
  static const Json empty = Json::object();
  return j.is_object() && j.contains(key) && j[key].is_object() ? j[key] : empty;
}

// The array under key, or an empty array.
inline const Json& List(const Json& j, const std::string& key) {
  static const Json empty = Json::array();
  return j.is_object() && j.contains(key) && j[key].is_array() ? j[key] : empty;
}

inline float Number(const Json& j, const std::string& key, float fallback) {
  return j.is_object() && j.contains(key) && j[key].is_number() ? j[key].get<float>() : fallback;
}

inline std::string Text(const Json& j, const std::string& key, const std::string& fallback = "") {
  return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : fallback;
}

// True only for a boolean true.
inline bool Flag(const Json& j, const std::string& key) {
  return j.is_object() && j.contains(key) && j[key].is_boolean() && j[key].get<bool>();
}

inline glm::vec2 Vec2(const Json& j, const std::string& key, glm::vec2 fallback = glm::vec2(0.0f)) {
  if (!j.is_object() || !j.contains(key)) return fallback;
  const Json& v = j[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return fallback;
  return {v[0].get<float>(), v[1].get<float>()};
}

// An [x, y, z] value itself (a list entry, say); anything else gives the fallback.
inline glm::vec3 Vec3Value(const Json& v, glm::vec3 fallback = glm::vec3(0.0f)) {
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) return fallback;
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

inline glm::vec3 Vec3(const Json& j, const std::string& key, glm::vec3 fallback = glm::vec3(0.0f)) {
  if (!j.is_object() || !j.contains(key)) return fallback;
  return Vec3Value(j[key], fallback);
}

// An [r, g, b] or [r, g, b, a] value itself (alpha 1 when left out); anything
// else gives the fallback.
inline Color ColorValue(const Json& v, Color fallback = Color::White()) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return fallback;
  for (const Json& c : v)
    if (!c.is_number()) return fallback;
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
}

inline Color ColorOf(const Json& j, const std::string& key, Color fallback = Color::White()) {
  if (!j.is_object() || !j.contains(key)) return fallback;
  return ColorValue(j[key], fallback);
}

}  // namespace eng::JsonRead
