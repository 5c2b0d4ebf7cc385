#pragma once
// TimeUIManager: Day UI: clock, shop status and day number on the HUD.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class TimeUIManager : public eng::Component {
 public:
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
