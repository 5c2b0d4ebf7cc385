#pragma once
// SensitivityController: Look sensitivity and its stored value.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class SensitivityController : public eng::Component {
 public:
  // Start-up step run by the game manager in its fixed order.
  void Initialize();
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
