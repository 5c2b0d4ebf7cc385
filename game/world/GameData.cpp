/*
 * Writes and reads the world save directly as text, driven by each record's Fields.
 */
#include "game/world/GameData.h"

namespace game {

std::string GameData::Dump() const {
  std::string out;
  // Only an estimate: one box and one machine reserve 256 + 760 + 1700 = 2716 characters.
  out.reserve(256 + boxes.size() * 760 + furnitures.size() * 330 + cookAndServe.size() * 1700);
  eng::JsonFields::DumpTo(out, *this);
  return out;
}

std::optional<GameData> GameData::FromText(std::string_view text) {
  eng::JsonFields::TextReadInfo info;
  auto read = eng::JsonFields::FromText<GameData>(text, &info);
  if (info.rootKeys == 0) return std::nullopt;
  return read;
}

}  // namespace game
