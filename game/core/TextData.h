#pragma once
// TextData: one coloured piece of a mission or description text, and the
// markup the text labels render it with: "<color=#RRGGBB>" + content +
// "</color> " (upper-case hex, and a trailing space that separates pieces).
#include <string>
#include <string_view>

#include "game/core/Enums.h"

namespace game {

struct TextData {
  std::string content;
  ColourType colourType = ColourType::White;

  // "FFFFFF" (White), "00FF00" (Green), "FF0000" (Red).
  static std::string_view ColourHex(ColourType colour);
  // This piece as label markup, trailing space included.
  std::string ToMarkup() const;
};

}  // namespace game
