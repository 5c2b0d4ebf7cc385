#include "desktop/Controls.h"

namespace desktop {

const std::vector<ActionKey>& ActionKeys() {
  static const std::vector<ActionKey> keys = {
      {"E", {"pickButton"}},
      {"Q", {"throwButton"}},
      {"F", {"openButton", "closeButton"}},
      {"R", {"placeButton"}},
      {"Z", {"rotateLeftButton"}},
      {"X", {"rotateRightButton"}},
      {"Space", {"placeFurnitureButton"}},
      // Leaving the counter comes first: the settings panel must not open over it.
      {"Escape", {"leaveCounterButton", "CloseSettings", "OpenSettings"}},
  };
  return keys;
}

const std::vector<ControlLine>& ControlLines() {
  static const std::vector<ControlLine> lines = {
      {"W A S D / arrow keys", "walk"},
      {"mouse", "look around (while the cursor is captured)"},
      {"right button drag", "look around (while the cursor is free)"},
      {"left button", "tap what the crosshair (or the free cursor) is on; keep it down to hold"},
      {"E", "pick up / use"},
      {"Q", "throw"},
      {"F", "open / close the box"},
      {"R", "place"},
      {"Z / X", "rotate left / right"},
      {"Space", "place furniture"},
      {"Esc", "leave the counter, else open / close settings"},
      {"Tab", "free / capture the cursor"},
      {"F1", "show / hide these controls"},
      {"F11", "fullscreen / window"},
  };
  return lines;
}

const std::vector<std::string>& ButtonsForKey(const std::string& key) {
  static const std::vector<std::string> none;
  for (const auto& a : ActionKeys())
    if (a.key == key) return a.buttons;
  return none;
}

}  // namespace desktop
