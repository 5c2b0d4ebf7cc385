#pragma once
// StartScreen: the first thing a player sees in the window. The game's title,
// "Continue" (only when a saved shop exists) and "New game"; a new game over a
// saved shop asks first, and "Yes" puts the saved shop aside (every file kept
// under ".old", nothing deleted) before the shop loads as on a first start.
// The loading scene waits for it; runs without a player skip it.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace eng {
class Engine;
}

namespace game {

class LoadingScene;

// The files of one saved shop, in the data folder.
struct SavedShop {
  // True when the data folder holds a shop to continue.
  static bool Exists(eng::Engine& engine);
  // Keeps the shop's files aside under ".old" (numbered when older copies are
  // there) and a copy of the settings store beside them, then clears the
  // shop's progress from the store; the player's preferences stay. False
  // (logged, nothing changed in the store) when something could not be kept.
  static bool PutAside(eng::Engine& engine);
};

class StartScreen : public eng::Component {
 public:
  // The object the screen sits on; active only while the screen shows.
  static constexpr const char* ObjectName = "StartScreen";
  static constexpr const char* ConfirmText = "Start a new game? Your shop will be put aside.";
  static constexpr const char* NotPutAsideText =
      "Your shop could not be put aside, so nothing was changed. See the log.";

  eng::Ref<LoadingScene> loading;
  eng::Ref<eng::Button> continueButton;
  eng::Ref<eng::Button> newGameButton;
  eng::Ref<eng::GameObject> confirmPanel;
  eng::Ref<eng::Text> message;

  // Shows "Continue" when there is a shop to continue.
  void Refresh();
  void Continue();
  // Over a saved shop: asks. Otherwise: starts at once.
  void NewGame();
  void ConfirmNewGame();
  void CancelNewGame();

  bool WantsUpdate() const override { return false; }

 private:
  void StartShop();
};

// Builds the screen under a canvas of its own; the loading scene then waits
// for a choice.
StartScreen& BuildStartScreen(eng::Scene& scene, LoadingScene& loading);

}  // namespace game
