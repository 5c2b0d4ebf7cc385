#pragma once
// EquipmentHandler: A rack or cooking machine with its storage slots.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class EquipmentHandler : public eng::Component {
 public:
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
