#pragma once
// PlayerUiInteractionHandler: Action buttons, hints and the hold bar of the player's HUD.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class PlayerUiInteractionHandler : public eng::Component {
 public:
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
