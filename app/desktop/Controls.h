#pragma once
// Controls: how the mouse and keyboard stand in for the touch screen. One
// table serves the input mapping, the F1 overlay and the README, so the three
// never disagree. An action key presses the first of its HUD buttons that a
// player could press right now (visible and interactable), exactly as a click
// on it would; the game decides what the button does.
#include <string>
#include <vector>

namespace desktop {

struct ControlLine {
  std::string keys;    // as the player reads them
  std::string action;  // what it does
};

struct ActionKey {
  std::string key;                   // SDL key name, e.g. "E", "Space", "Escape"
  std::vector<std::string> buttons;  // HUD button objects, tried in order
};

// The action keys and their buttons.
const std::vector<ActionKey>& ActionKeys();
// Every control, for the overlay and the README.
const std::vector<ControlLine>& ControlLines();
// The HUD buttons behind a key (empty when the key is not an action key).
const std::vector<std::string>& ButtonsForKey(const std::string& key);

}  // namespace desktop
