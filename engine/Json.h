#pragma once
// JSON: ordered keys (declared order), 32-bit floats printed in their
// shortest form (0.1f as 0.1), indented output. Parsing never throws out.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace eng {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, int64_t,
                                  uint64_t, float>;

// Parses text; nullopt when it is not JSON (no exception leaves).
std::optional<Json> ParseJson(const std::string& text);
// Indented text (four spaces, as the game's save files are written).
std::string DumpJson(const Json& j, int indent = 4);

}  // namespace eng
