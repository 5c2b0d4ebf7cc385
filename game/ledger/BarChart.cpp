/*
 * Scales a list of figures to the plot area and positions one set of widgets per figure around a
 * shared zero line. Set first finds the range of the shown figures, then derives the zero line and
 * bar sizes from it, and keeps the signed heights for DumpState, which reads the texts back from
 * the widgets. Screen y grows downwards, so a rising bar has a smaller y than the zero line.
 */
#include "game/ledger/BarChart.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace game {

namespace {

void ShowObject(eng::UIElement* e, bool on) {
  if (e) e->gameObject().SetActive(on);
}

}  // namespace

void BarChart::Set(const std::vector<Entry>& entries) {
  const size_t shown = std::min(entries.size(), slots.size());
  // Both limits start at 0, so the zero line stays inside the area even when the figures all have
  // the same sign.
  float top = 0.0f, bottom = 0.0f;
  bool any = false;
  for (size_t i = 0; i < shown; ++i) {
    top = std::max(top, entries[i].value);
    bottom = std::min(bottom, entries[i].value);
    any = any || entries[i].value != 0.0f;
  }
  // With no figures, or all of them 0, the span would be 0; 1 keeps the divisions below valid and
  // gives bars of height 0.
  const float span = top - bottom > 0.0f ? top - bottom : 1.0f;
  // Room above for the tallest bar's value, below for a hanging bar's and the labels.
  const float areaTop = plotCentre.y - 0.5f * plotSize.y + textHeight;
  // With the default plot the area runs from 444 to 636, or to 612 when a bar hangs.
  const float areaBottom = plotCentre.y + 0.5f * plotSize.y - textHeight - (bottom < 0.0f ? textHeight : 0.0f);
  const float areaHeight = std::max(0.0f, areaBottom - areaTop);
  // Figures 30 and -10 span 40 over a height of 168: the zero line falls at 444 + 168 * 30 / 40 =
  // 570, and the bars of 126 and 42 reach exactly 444 and 612.
  _zeroY = areaTop + areaHeight * (top / span);
  const float slotWidth = shown ? plotSize.x / static_cast<float>(shown) : plotSize.x;
  // At least 30% of each slot's width stays free as a gap: 10 figures in a width of 560 get slots
  // of 56 and bars of 39.2.
  const float barWidth = std::min(maxBarWidth, 0.7f * slotWidth);
  const float left = plotCentre.x - 0.5f * plotSize.x;
  const float labelY = plotCentre.y + 0.5f * plotSize.y - 0.5f * textHeight;

  _heights.assign(shown, 0.0f);
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& s = slots[i];
    const bool on = i < shown;
    ShowObject(s.bar.get(), on);
    ShowObject(s.value.get(), on);
    ShowObject(s.label.get(), on);
    if (!on) continue;
    const Entry& e = entries[i];
    const float x = left + slotWidth * (static_cast<float>(i) + 0.5f);
    const float height = std::fabs(e.value) / span * areaHeight;
    const bool below = e.value < 0.0f;
    _heights[i] = below ? -height : height;
    if (eng::Image* bar = s.bar.get()) {
      bar->size = {barWidth, height};
      // A widget's position is its centre, hence the half height away from the zero line.
      bar->position = {x, below ? _zeroY + 0.5f * height : _zeroY - 0.5f * height};
      bar->color = below ? negativeColor : positiveColor;
    }
    if (eng::Text* value = s.value.get()) {
      value->SetText(e.valueText);
      value->size = {slotWidth, textHeight};
      value->position = {x, below ? _zeroY + height + 0.5f * textHeight : _zeroY - height - 0.5f * textHeight};
    }
    if (eng::Text* label = s.label.get()) {
      label->SetText(e.label);
      label->size = {slotWidth, textHeight};
      label->position = {x, labelY};
    }
  }
  if (eng::Image* line = zeroLine.get()) {
    line->size = {plotSize.x, 2.0f};
    line->position = {plotCentre.x, _zeroY};
  }
  ShowObject(emptyText.get(), !any);
  if (eng::Text* empty = emptyText.get()) {
    empty->position = plotCentre;
    empty->size = {plotSize.x, 2.0f * textHeight};
  }
}

eng::Json BarChart::DumpState() const {
  eng::Json bars = eng::Json::array();
  // Before the first Set there are no heights and the list is empty; the second bound covers slots
  // removed since then.
  for (size_t i = 0; i < _heights.size() && i < slots.size(); ++i) {
    const eng::Text* label = slots[i].label.get();
    const eng::Text* value = slots[i].value.get();
    bars.push_back({{"label", label ? label->text : std::string()},
                    {"value", value ? value->text : std::string()},
                    {"height", std::round(_heights[i] * 10.0f) / 10.0f}});
  }
  const eng::Text* t = title.get();
  const eng::Text* empty = emptyText.get();
  return eng::Json{{"title", t ? t->text : std::string()},
                   {"bars", bars},
                   {"empty", empty && empty->gameObject().activeSelf()}};
}

}  // namespace game
