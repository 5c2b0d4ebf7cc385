#pragma once
// IPricedShelves: the rack a price tag belongs to, as the tag sees it: the
// items on one of its shelves take a new selling price, and the other tags of
// the rack showing the same food show a new price.
#include <cstdint>
#include <string>

namespace game {

class IPricedShelves {
 public:
  virtual ~IPricedShelves() = default;
  virtual void SetPriceOfAllItems(int32_t currentStorageIndex, float currentPrice) = 0;
  // Every visible tag of the rack whose food is itemName shows the price (an empty name: none).
  virtual void ResetAllTheRateListTagValues(float priceValue, float sliderValue, const std::string& itemName) = 0;
};

}  // namespace game
