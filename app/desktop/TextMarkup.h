#pragma once
// TextMarkup: the rich-text tags the game writes into Text widgets and world
// labels, turned into runs of one colour for drawing.
//   <color=#RRGGBB>...</color> and <color=#RRGGBBAA>, nested (a stack), or a
//   colour name (red, green, blue, yellow, white, black, orange, grey)
//   <b> <i> <size=N> and their closing tags are accepted and not drawn
// Anything else that looks like a tag, a bad colour value or an unmatched
// closing tag is shown as written, so a typo is visible instead of lost.
#include <string>
#include <string_view>
#include <vector>

#include "engine/UI.h"

namespace desktop {

struct TextRun {
  std::string text;
  eng::Color color;
};

// Runs in reading order; neighbours of the same colour are merged; a "\n"
// stays inside the run text.
std::vector<TextRun> ParseMarkup(std::string_view text, eng::Color base);
// "#RRGGBB", "#RRGGBBAA" or a colour name; false (out unchanged) otherwise.
bool ParseMarkupColor(std::string_view value, eng::Color& out);

}  // namespace desktop
