#pragma once
// IMachineRecords: the saved world's records of the cooking and serving
// machines, as a machine keeps its own record up to date.
#include <cstdint>
#include <memory>

#include "game/core/ItemProperties.h"

namespace game {

class IMachineRecords {
 public:
  virtual ~IMachineRecords() = default;
  virtual void UpdateCookAndServeStorageValue(int32_t currentId, std::shared_ptr<ItemProperties> currentItemType,
                                              int32_t currentIndex) = 0;
  virtual void UpgradeMachineCookeState(int32_t currentId, bool isCook) = 0;
};

}  // namespace game
