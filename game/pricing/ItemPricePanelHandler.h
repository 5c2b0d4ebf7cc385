#pragma once
// ItemPricePanelHandler: the price panel, opened by tapping a shelf's price
// tag. Shows the item's picture and name, its cost, price, market price,
// profit and the power a price above the free threshold costs (see
// PriceListProperties). One panel at a time (BasePanel); a second opening
// while it is open does nothing.
//
// Every change of the slider (a drag, the held buttons, the panel putting it
// at the tag's position) recomputes the texts and plays
// "PriceSliderAdjustment", unless one played less than soundCooldown ago and
// the slider has moved 0.05 or less since.
//
// Confirming (the OK button) with a charge above the player's power shows
// hint 17 in red and changes nothing; otherwise the tag takes the price (and
// through it the shelf's items, the price book and the rack's other tags of
// the same food), the panel closes, the power is paid and the tutorial's
// price step is reported.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/core/BasePanel.h"
#include "game/pricing/PriceListProperties.h"

namespace game {

class RateListHandler;

// One item's picture in the panel: its catalogue name, the sprite and its size.
struct ItemImage {
  std::string name;
  std::string image;
  glm::vec2 size{160.0f, 160.0f};
};

class ItemPricePanelHandler : public BasePanel {
 public:
  static constexpr int32_t NotEnoughPowerHint = 17;
  static constexpr float SoundMoveThreshold = 0.05f;
  static constexpr const char* SliderSound = "PriceSliderAdjustment";

  eng::Ref<eng::GameObject> itemPriceBgPanel;
  eng::Ref<eng::GameObject> itemPriceMainPanel;
  eng::Ref<PriceListProperties> priceListProperties;
  eng::Ref<RateListHandler> currentRateListHandler;
  std::vector<ItemImage> allItemImages;
  bool isSoundPlaying = false;
  float soundCooldown = 0.2f;
  float lastSliderValue = 0.0f;

  // Connects the slider and the buttons; the scene calls it once the controls are set.
  void BindControls();
  void ActiveItemPricePanel(float currentCostValue, float currentMarketValueMultiplier, float sliderValue,
                            RateListHandler* rateListHandler);
  // The confirm action.
  void HideItemPricePanel();
  void HidePanelAndSaveValues() { HideItemPricePanel(); }
  bool IsPanelOpen() const { return _isPanelOpen; }

  void RemapReferences(const eng::CloneMap& map) override;

 private:
  void OnSliderChanged(float value);
  void ShowItem(const std::string& itemName);
  void PlaySound(const char* name);

  bool _isPanelOpen = false;
};

}  // namespace game
