#include "game/world/GameData.h"

namespace game {

std::string GameData::Dump() const {
  std::string out;
  out.reserve(256 + boxes.size() * 760 + furnitures.size() * 330 + cookAndServe.size() * 1700);
  eng::JsonFields::DumpTo(out, *this);
  return out;
}

}  // namespace game
