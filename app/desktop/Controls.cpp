/*
 * Holds two fixed tables, one that ties keys to HUD buttons and one that describes the controls in
 * words, plus a lookup into the first. Both are built on first use and live until the program
 * ends, so the references handed out stay valid. No code links the two: the lookup reads the key
 * table alone, and the text table binds nothing.
 */
#include "desktop/Controls.h"

namespace desktop {

const std::vector<ActionKey>& ActionKeys() {
  // Order within a row is priority. "-" lists Cash_100 before PriceDown, so the drawer's note wins
  // if both could be pressed; "Escape" reaches OpenSettings after the buttons that leave or close
  // something.
  static const std::vector<ActionKey> keys = {
      {"E", {"pickButton"}},
      {"Q", {"throwButton"}},
      {"F", {"openButton", "closeButton"}},
      {"R", {"placeButton"}},
      {"Z", {"rotateLeftButton"}},
      {"X", {"rotateRightButton"}},
      {"Space", {"placeFurnitureButton"}},
      // Leaving the counter comes first: the settings panel must not open over it.
      {"Escape", {"leaveCounterButton", "CloseInventory", "CloseCheats", "CloseSettings", "OpenSettings"}},
      // The cash drawer's coins and notes from the smallest (the card keypad's
      // keys, and the drawer's OK and take-back keys, are the payment panel's own).
      {"1", {"Cash_0.01"}},
      {"2", {"Cash_0.05"}},
      {"3", {"Cash_0.1"}},
      {"4", {"Cash_0.25"}},
      {"5", {"Cash_0.5"}},
      {"6", {"Cash_1"}},
      {"7", {"Cash_5"}},
      {"8", {"Cash_10"}},
      {"9", {"Cash_20"}},
      {"0", {"Cash_50"}},
      {"-", {"Cash_100", "PriceDown"}},
      {"=", {"PriceUp"}},
      {"H", {"Cash_FillChange"}},
      // Confirms whatever asks for it; a name ending in * is any button so named.
      {"Return", {"PriceOk", "LevelUpOk", "tutorialNextButton*", "NextDayButton"}},
      {"N", {"EndDayButton", "NextDayButton"}},
      {"P", {"DayEndPageButton"}},
      {"PageUp", {"ReceiptsUpButton"}},
      {"PageDown", {"ReceiptsDownButton"}},
      {"L", {"OpenLicences"}},
  };
  return keys;
}

const std::vector<ControlLine>& ControlLines() {
  // Text for people, kept in step with ActionKeys by hand: a key added or moved there needs its
  // line changed here too. Some lines, such as the mouse, Tab and F11, have no row in ActionKeys
  // because they are not HUD button keys.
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
      {"Esc", "leave the counter, else close the open panel, else open / close settings"},
      {"T", "tap what the crosshair is on, as the left button; keep it down to hold"},
      {"1 ... 9, 0", "cash drawer: the coins and notes from 0.01 to 50 (on the card keypad: the digits)"},
      {"-", "cash drawer: the 100 note; price panel: price down"},
      {"=", "price panel: price up"},
      {"H", "cash drawer: lay the change (with the change helper on)"},
      {"Enter", "OK on the price panel, the level-up and tutorial panels, else the next day (and on the keypad and drawer)"},
      {"N", "end the day / next day"},
      {"P", "day-end report: charts / summary page"},
      {"Page Up / Page Down", "day-end report: earlier / later receipts"},
      {"L", "open the licences"},
      {"[ / ]", "move the keyboard focus to the previous / next button or slider on screen"},
      {"Enter (with a focus)", "press the focused button"},
      {"- / = (with a focus)", "move the focused slider down / up"},
      {"Tab", "free / capture the cursor"},
      {"F1", "show / hide these controls"},
      {"F11", "fullscreen / window"},
  };
  return lines;
}

const std::vector<std::string>& ButtonsForKey(const std::string& key) {
  // The result is a reference, so an unknown key needs an empty list that outlives the call.
  static const std::vector<std::string> none;
  // The match is exact and case-sensitive, and the first row wins: "Escape" finds its buttons,
  // "Esc", as the control text spells it, finds none. A second row for the same key would never be
  // reached, so extra buttons belong in the existing row.
  for (const auto& a : ActionKeys())
    if (a.key == key) return a.buttons;
  return none;
}

}  // namespace desktop
