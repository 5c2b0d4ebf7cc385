#pragma once
// TimeManager: Game clock: the shop day from 9:00 to 21:00 and time spent away.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class TimeManager : public eng::Component {
 public:
  // Start-up step run by the game manager in its fixed order.
  void Initialize();
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
