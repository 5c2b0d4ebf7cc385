/*
 * Turns presses on the option buttons into changes in the settings store, then rebuilds the labels
 * from what was stored. Start wires each button to Press with its key. Press changes the value,
 * flushes and calls Refresh, so a label shows stored state and not a separate copy.
 */
#include "game/audio/OptionsView.h"

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "game/core/PlayerOptions.h"

namespace game {

// A switch reads as on only when its stored value is exactly 1; a missing key or a 2 shows ":
// off".
std::string OptionsView::LabelFor(const eng::SettingsStore& s, const std::string& key, const std::string& title) {
  if (key == PlayerOptions::TextScaleKey) return title + ": " + std::to_string(PlayerOptions::TextScale(s)) + "%";
  return title + (s.GetInt(key, 0) == 1 ? ": on" : ": off");
}

void OptionsView::Press(const std::string& key) {
  eng::SettingsStore& s = engine().settings();
  bool known = false;
  for (const Option& o : options) known = known || o.key == key;
  if (!known) return;
  if (key == PlayerOptions::TextScaleKey) {
    int32_t next = PlayerOptions::TextScale(s) + PlayerOptions::TextScaleStep;
    // With the step of 25, 175 becomes 200 and is kept, while 200 becomes 225, passes the maximum
    // and wraps to 100.
    PlayerOptions::SetTextScale(s, next > PlayerOptions::MaxTextScale ? PlayerOptions::MinTextScale : next);
  } else {
    PlayerOptions::Toggle(s, key.c_str());
  }
  s.Flush();
  Refresh();
}

void OptionsView::Refresh() {
  const eng::SettingsStore& s = engine().settings();
  for (const Option& o : options)
    if (eng::Button* b = o.button.get()) b->label = LabelFor(s, o.key, o.title);
}

void OptionsView::Start() {
  eng::Ref<OptionsView> self(this);
  for (const Option& o : options)
    if (eng::Button* b = o.button.get())
      b->AddListener([self, key = o.key] {
        if (OptionsView* view = self.get()) view->Press(key);
      });
  Refresh();
}

}  // namespace game
