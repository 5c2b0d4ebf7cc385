#pragma once
// IPricedShelves: the rack a price tag belongs to, as the tag sees it: the
// items on one of its shelves take a new selling price.
#include <cstdint>

namespace game {

class IPricedShelves {
 public:
  virtual ~IPricedShelves() = default;
  virtual void SetPriceOfAllItems(int32_t currentStorageIndex, float currentPrice) = 0;
};

}  // namespace game
