/*
 * Wraps a piece of text in a colour tag for the labels, passing the content through unescaped.
 */
#include "game/core/TextData.h"

namespace game {

std::string_view TextData::ColourHex(ColourType colour) {
  switch (colour) {
    case ColourType::White: return "FFFFFF";
    case ColourType::Green: return "00FF00";
    case ColourType::Red: return "FF0000";
  }
  // Reached only by a value outside the enum.
  return "FFFFFF";
}

std::string TextData::ToMarkup() const {
  std::string out = "<color=#";
  out += ColourHex(colourType);
  out += ">";
  out += content;
  out += "</color> ";
  return out;
}

}  // namespace game
