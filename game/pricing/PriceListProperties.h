#pragma once
// PriceListProperties: the controls of the price panel and the price rule.
// The slider runs 0..1; the price at a position s is unit cost x
// ((1 - s) x 0.01 + 1.5 s + 1.55 s^2). Positions above the free threshold
// (0.75, or the position the panel opened at when that is higher) cost
// power: floor((s - threshold) / 0.03) + 1 units; at or below it nothing.
//
// While the increase or decrease button is held the slider moves changeRate
// per second (scaled time) towards its end; each button is interactable only
// while the slider can still move its way.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class PriceListProperties : public eng::Component {
 public:
  static constexpr float FreeThreshold = 0.75f;
  static constexpr float PowerStep = 0.03f;
  static constexpr float DefaultChangeRate = 0.5f;

  eng::Ref<eng::Image> itemImage;
  eng::Ref<eng::Text> itemNameText;
  eng::Ref<eng::Text> costText;
  eng::Ref<eng::Text> profitText;
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Text> marketPriceText;
  eng::Ref<eng::Text> powerValueText;
  eng::Ref<eng::Button> increasePriceButton;
  eng::Ref<eng::Button> decreasePriceButton;
  eng::Ref<eng::Button> oKButton;
  eng::Ref<eng::Slider> slider;
  float costValue = 0.0f;              // the item's unit cost
  float marketValueMultiplier = 1.0f;  // market price = cost x this
  float powerValue = 0.0f;             // the charge at the slider's position, a whole number
  float changeRate = DefaultChangeRate;  // slider units per second while a button is held
  bool isIncreasing = false;
  bool isDecreasing = false;
  float targetSliderThresholdValue = FreeThreshold;

  // The selling price at a slider position for a unit cost.
  static float CalculateRefinedValue(float sliderValue, float baseValue);
  // The power a position costs above a threshold.
  static float PowerCharge(float sliderValue, float threshold);

  // Takes the item's cost and multiplier, puts the slider at the position and
  // sets the free threshold from it.
  void AssignValues(float currentCostValue, float currentMarketValueMultiplier, float currentSliderValue);
  // Recomputes the texts and the charge from the slider's position.
  void AssignPriceValues();
  // Each button interactable only while the slider can move its way.
  void UpdateButtonStates();
  float SliderValue() const;

  // Updates only while the panel shows.
  void OnEnable() override { SetWantsUpdate(true); }
  void OnDisable() override { SetWantsUpdate(false); }
  void Update() override;
  bool WantsUpdate() const override { return false; }
  void RemapReferences(const eng::CloneMap& map) override;
};

}  // namespace game
