#pragma once
// PlayerHud: the player's action layer of the HUD, wired under the canvas as a
// designer would: the nine action buttons (objects named after their fields,
// so the desktop client and scripts find them by name), the hint box, the
// hold bar and the box card, placed from the HUD layout ("hud" in assets/),
// and the hint texts ("hints" in assets/).
//
// The buttons, the hold bar and the box card sit in the layer that fades away
// while the player serves at the counter; the hint box and the leave-counter
// button stay outside it, since the counter shows hints too.
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game {

class PlayerUiInteractionHandler;

class PlayerHud {
 public:
  static constexpr const char* HintsResource = "hints";

  PlayerHud() = delete;

  // Builds the layer under canvas and returns its handler.
  static PlayerUiInteractionHandler& Build(eng::Scene& scene, eng::Transform& canvas, const eng::Json& layout);
  // The hint texts of the packaged resource; empty (logged) when it is missing or broken.
  static std::vector<std::string> LoadHints();
};

}  // namespace game
