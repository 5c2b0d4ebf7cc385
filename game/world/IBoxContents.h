#pragma once
// IBoxContents: a delivery box as the spawn manager fills it right after
// creating it: its identifier, the shared record and the cooked flag and,
// unless it is a furniture box, its food.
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
