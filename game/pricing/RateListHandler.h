#pragma once
// RateListHandler: the price tag of one rack shelf. It shows the selling
// price of the food on its shelf ("$" and the short money form), gives that
// price to the shelf's items, and can be highlighted for the tutorial.
// The shelf's rack shows it when food is placed or laid out on the shelf and
// hides it when the shelf empties.
//
// The price follows the shop's price rule for a slider position s in 0..1:
// unit cost x ((1 - s) x 0.01 + 1.5 s + 1.55 s^2), so 1.1425 x the unit cost
// at the starting position 0.5. The price panel (where the player moves the
// slider) and the price book that remembers positions per item are not here
// yet: a tag keeps its own position until then.
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "game/core/ItemProperties.h"

namespace game {

class RateListHandler : public eng::Component {
 public:
  static constexpr float DefaultSliderValue = 0.5f;
  static constexpr float ShowSeconds = 0.2f;      // the tag pops in
  static constexpr float SetPriceDelay = 0.1f;    // the shelf's items take the price after this

  int32_t currentIndex = 0;                  // the shelf's slot number on its rack
  eng::Ref<eng::GameObject> rateList;        // the tag itself; visible while shown
  eng::Ref<eng::WorldLabel> currentTagPrice;  // the tag's text
  eng::Ref<eng::Component> equipmentHandler;  // the rack, an IPricedShelves
  eng::Ref<eng::Outline> currentHighlighter;  // optional
  float currentPrice = 0.0f;
  float sliderValue = DefaultSliderValue;
  float marketValueMultiplier = 1.0f;

  // The selling price for a slider position and a unit cost.
  static float PriceFor(float slider, float unitCost);

  // Takes the shelf's row, prices it and shows the tag (popping in when it was hidden).
  void ShowPriceTag(std::shared_ptr<ItemProperties> currentProperties);
  void HidePriceTag();
  // A sibling tag of the same food was repriced: show that price.
  void ReAssignValue(float currentPriceValue, float currentSliderValue);
  bool IsRateListActive() const;
  eng::Outline* GetHighlighter() const { return currentHighlighter.get(); }
  const std::shared_ptr<game::ItemProperties>& ItemProperties() const { return itemProperties; }

  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  void ShowText();

  std::shared_ptr<game::ItemProperties> itemProperties;
};

}  // namespace game
