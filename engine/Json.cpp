#include "engine/Json.h"

namespace eng {

std::optional<Json> ParseJson(const std::string& text) {
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

std::string DumpJson(const Json& j, int indent) {
  // Replace invalid UTF-8 rather than throwing on a bad text.
  return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng
