/*
 * Turns the slider's position into a price, a power charge and the panel's texts. AssignValues
 * takes the cost, places the slider and fixes the free threshold for this opening;
 * AssignPriceValues derives what is shown from the current position, and Update moves the slider
 * while a button is held. powerValue is stored for whoever confirms the price, so
 * AssignPriceValues has to follow a slider change for the two to match.
 */
#include "game/pricing/PriceListProperties.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/core/Money.h"

namespace game {

namespace {

std::string Dollars(float value) { return "$" + Money::ConvertToReadableFormat(value); }

void SetText(eng::Ref<eng::Text>& ref, std::string text) {
  if (eng::Text* label = ref.get()) label->SetText(std::move(text));
}

}  // namespace

// For a cost of 10, position 0 gives 0.10, position 0.5 gives 11.425 and position 1 gives 30.50,
// so low positions sell at a loss.
float PriceListProperties::CalculateRefinedValue(float sliderValue, float baseValue) {
  float s = sliderValue;
  return baseValue * ((1.0f - s) * 0.01f + 1.5f * s + 1.55f * s * s);
}

// With a threshold of 0.75, position 0.75 costs 0, 0.76 costs 1, 0.80 costs 2 (floor of 1.67, plus
// 1) and 1.0 costs 9. The negated test also returns 0 when either value is NaN.
float PriceListProperties::PowerCharge(float sliderValue, float threshold) {
  if (!(sliderValue > threshold)) return 0.0f;
  return std::floor((sliderValue - threshold) / PowerStep) + 1.0f;
}

float PriceListProperties::SliderValue() const {
  const eng::Slider* s = slider.get();
  return s ? s->value() : 0.0f;
}

void PriceListProperties::AssignValues(float currentCostValue, float currentMarketValueMultiplier,
                                       float currentSliderValue) {
  costValue = currentCostValue;
  marketValueMultiplier = currentMarketValueMultiplier;
  if (eng::Slider* s = slider.get()) s->SetValue(currentSliderValue);
  // Read back from the slider, so the threshold matches the position it really holds. Opened at
  // 0.9, positions up to 0.9 are free; opened at 0.4, the limit is 0.75.
  float at = SliderValue();
  targetSliderThresholdValue = at < FreeThreshold ? FreeThreshold : at;
}

void PriceListProperties::AssignPriceValues() {
  float v = SliderValue();
  float price = CalculateRefinedValue(v, costValue);
  SetText(costText, "Cost: " + Dollars(costValue));
  SetText(priceText, "Price: " + Dollars(price));
  SetText(marketPriceText, "Market Price: " + Dollars(costValue * marketValueMultiplier));
  SetText(profitText, "Profit: " + Dollars(price - costValue));
  powerValue = PowerCharge(v, targetSliderThresholdValue);
  SetText(powerValueText, fmt::format("{}", static_cast<int64_t>(powerValue)));
}

void PriceListProperties::UpdateButtonStates() {
  float v = SliderValue();
  if (eng::Button* up = increasePriceButton.get()) up->interactable = v < 1.0f;
  if (eng::Button* down = decreasePriceButton.get()) down->interactable = v > 0.0f;
}

void PriceListProperties::Update() {
  eng::Button* up = increasePriceButton.get();
  eng::Button* down = decreasePriceButton.get();
  // The buttons' held state is the pointer's: down sets it, up clears it.
  isIncreasing = up && up->IsHeld();
  isDecreasing = down && down->IsHeld();
  eng::Slider* s = slider.get();
  if (s) {
    // At a rate of 0.5 and a frame of 0.02 s the step is 0.01. With both buttons held the increase
    // goes first, and the decrease acts only once the slider is at 1.
    float step = changeRate * engine().time().deltaTime;
    if (isIncreasing && s->value() < 1.0f)
      s->SetValue(s->value() + step);
    else if (isDecreasing && s->value() > 0.0f)
      s->SetValue(s->value() - step);
  }
  UpdateButtonStates();
  if (isIncreasing || isDecreasing) AssignPriceValues();
}

void PriceListProperties::RemapReferences(const eng::CloneMap& map) {
  map.Remap(itemImage);
  map.Remap(itemNameText);
  map.Remap(costText);
  map.Remap(profitText);
  map.Remap(priceText);
  map.Remap(marketPriceText);
  map.Remap(powerValueText);
  map.Remap(increasePriceButton);
  map.Remap(decreasePriceButton);
  map.Remap(oKButton);
  map.Remap(slider);
}

}  // namespace game
