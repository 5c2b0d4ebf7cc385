#pragma once
// BarChart: a bar chart made of plain UI-model widgets, so it draws in the
// window and reads in the state dump like any other panel: a title text, one
// image per bar (its size is the figure), a value text beside each bar and a
// label text under it, a zero line, and a "No sales" text when every figure
// is 0. Bars above 0 rise from the zero line, bars below 0 hang from it (in
// another colour, and with a "-" in their value), so the sign reads without
// colour. The chart has a fixed number of bar slots; figures beyond them are
// left out, and unused slots are hidden.
//
// The scene wiring creates the widgets (one set per slot) and places the plot
// area; Set lays the bars out in it.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class BarChart : public eng::Component {
 public:
  struct Entry {
    std::string label;  // under the bar: an hour, a food, a day
    float value = 0.0f;
    std::string valueText;  // beside the bar (empty: none)
  };
  struct Slot {
    eng::Ref<eng::Image> bar;
    eng::Ref<eng::Text> value;
    eng::Ref<eng::Text> label;
  };

  eng::Ref<eng::Text> title;
  eng::Ref<eng::Image> zeroLine;
  eng::Ref<eng::Text> emptyText;
  std::vector<Slot> slots;
  glm::vec2 plotCentre{960.0f, 540.0f};  // the bars' area, reference pixels
  glm::vec2 plotSize{560.0f, 240.0f};
  float maxBarWidth = 56.0f;
  float textHeight = 24.0f;  // the room for a value text above or below a bar
  eng::Color positiveColor{0.35f, 0.75f, 1.0f, 1.0f};
  eng::Color negativeColor{1.0f, 0.45f, 0.35f, 1.0f};

  // Lays out the first slots.size() entries.
  void Set(const std::vector<Entry>& entries);
  // The y of the zero line after the last Set.
  float ZeroY() const { return _zeroY; }
  // The shown bars: label, value text and bar height (reference pixels, signed).
  eng::Json DumpState() const;

  bool WantsUpdate() const override { return false; }

 private:
  float _zeroY = 0.0f;
  std::vector<float> _heights;
};

}  // namespace game
