#pragma once
// RateListHandler: the price tag of one rack shelf. It shows the selling
// price of the food on its shelf ("$" and the short money form), gives that
// price to the shelf's items, opens the price panel when tapped, and can be
// highlighted for the tutorial. The shelf's rack shows it when food is placed
// or laid out on the shelf and hides it when the shelf empties.
//
// The price follows the shop's price rule (PriceListProperties) at the
// slider position the price book holds for the food (0.5 for a food never
// priced). Each showing re-reads the book and records the pair in it, so a
// price set on one rack reaches another rack's shelf of the same food the
// next time that shelf's tag is shown; 0.1 s later the shelf's items take the
// book's price (the unit cost when the book has none).
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "game/core/ItemProperties.h"

namespace game {

class AllItemsPriceHandler;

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
  float marketValueMultiplier = 1.0f;  // market price = unit cost x this

  // The selling price for a slider position and a unit cost.
  static float PriceFor(float slider, float unitCost);

  // Takes the shelf's row, prices it from the book and shows the tag
  // (popping in when it was hidden).
  void ShowPriceTag(std::shared_ptr<ItemProperties> currentProperties);
  void HidePriceTag();
  // Opens the price panel on this tag (the player tapped it).
  void ActivePanel();
  // The panel confirmed a position: price, book, shelf items and sibling tags.
  void AssignValues(float currentSliderValue);
  // A sibling tag of the same food was repriced: show that price.
  void ReAssignValue(float currentPriceValue, float currentSliderValue);
  bool IsRateListActive() const;
  eng::Outline* GetHighlighter() const { return currentHighlighter.get(); }
  const std::shared_ptr<game::ItemProperties>& ItemProperties() const { return itemProperties; }

  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  // The price at sliderValue; from the book first when fromBook. Records the pair in the book.
  void AssignPriceValues(bool fromBook);
  void ShowText();
  AllItemsPriceHandler* Book() const;

  std::shared_ptr<game::ItemProperties> itemProperties;
};

}  // namespace game
