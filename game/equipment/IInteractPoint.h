#pragma once
// IInteractPoint: the object the player acts on a piece of equipment through
// (a shelf of a rack, or a machine), as the equipment sees it: which of its
// slots is being worked on.
#include <cstdint>

namespace game {

class IInteractPoint {
 public:
  virtual ~IInteractPoint() = default;
  virtual int32_t CurrentId() const = 0;
};

}  // namespace game
