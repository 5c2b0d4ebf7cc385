#pragma once
// IBoxContents: a delivery box as the spawn manager fills it right after
// creating it: its identifier, the shared record and the cooked flag (a food
// box makes its items from the record when they are first needed).
#include <cstdint>
#include <memory>

#include "game/core/ItemProperties.h"

namespace game {

class IBoxContents {
 public:
  virtual ~IBoxContents() = default;
  virtual void AssignDataAndSpawnObjects(int32_t id, std::shared_ptr<ItemProperties> currentItemProperties,
                                         bool currentObjectIsCooked, bool isFurniture) = 0;
};

}  // namespace game
