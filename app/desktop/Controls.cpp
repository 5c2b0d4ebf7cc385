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
      {"Escape", {"leaveCounterButton", "CloseInventory", "CloseCheats", "CloseSettings", "OpenSettings"}},
      // The card keypad's digits, or (the drawer shows instead) its notes and
      // coins from the smallest: the two never show together.
      {"1", {"Card_1", "Cash_0.01"}},
      {"2", {"Card_2", "Cash_0.05"}},
      {"3", {"Card_3", "Cash_0.1"}},
      {"4", {"Card_4", "Cash_0.25"}},
      {"5", {"Card_5", "Cash_0.5"}},
      {"6", {"Card_6", "Cash_1"}},
      {"7", {"Card_7", "Cash_5"}},
      {"8", {"Card_8", "Cash_10"}},
      {"9", {"Card_9", "Cash_20"}},
      {"0", {"Card_0", "Cash_50"}},
      {"-", {"Cash_100", "PriceDown"}},
      {"=", {"PriceUp"}},
      {".", {"Card_."}},
      {"Backspace", {"Card_Undo", "Cash_TakeBackSinglePayment"}},
      {"Delete", {"Card_ClearAll", "Cash_TakeBackAllPayments"}},
      {"H", {"Cash_FillChange"}},
      // Confirms whatever asks for it; a name ending in * is any button so named.
      {"Return", {"Card_OkButton", "Cash_OkButton", "PriceOk", "LevelUpOk", "tutorialNextButton*", "NextDayButton"}},
      {"N", {"EndDayButton", "NextDayButton"}},
      {"P", {"DayEndPageButton"}},
      {"PageUp", {"ReceiptsUpButton"}},
      {"PageDown", {"ReceiptsDownButton"}},
      {"L", {"OpenLicences"}},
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
      {"Esc", "leave the counter, else close the open panel, else open / close settings"},
      {"T", "tap what the crosshair is on, as the left button; keep it down to hold"},
      {"1 ... 9, 0", "card keypad digits; at the cash drawer: the coins and notes from 0.01 to 50"},
      {"-", "cash drawer: the 100 note; price panel: price down"},
      {"=", "price panel: price up"},
      {".", "card keypad: decimal point"},
      {"Backspace", "card keypad: undo; cash drawer: take back one"},
      {"Delete", "card keypad: clear; cash drawer: take back all"},
      {"H", "cash drawer: lay the change (with the change helper on)"},
      {"Enter", "OK on the keypad, the drawer, the price panel, the level-up and tutorial panels; else the next day"},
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
  static const std::vector<std::string> none;
  for (const auto& a : ActionKeys())
    if (a.key == key) return a.buttons;
  return none;
}

}  // namespace desktop
