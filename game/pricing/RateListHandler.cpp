#include "game/pricing/RateListHandler.h"

#include <fmt/format.h>

#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/core/Money.h"
#include "game/core/RefAs.h"
#include "game/pricing/IPricedShelves.h"

namespace game {

namespace {

// The shelf's items take the tag's price a moment after it is shown, once
// everything laid out with it is in the slot.
eng::Routine SetPriceLater(RateListHandler* tag, float price) {
  co_await eng::Wait(RateListHandler::SetPriceDelay);
  if (auto* rack = RefAs<IPricedShelves>(tag->equipmentHandler)) rack->SetPriceOfAllItems(tag->currentIndex, price);
}

}  // namespace

float RateListHandler::PriceFor(float slider, float unitCost) {
  return unitCost * ((1.0f - slider) * 0.01f + 1.5f * slider + 1.55f * slider * slider);
}

void RateListHandler::ShowPriceTag(std::shared_ptr<game::ItemProperties> currentProperties) {
  itemProperties = std::move(currentProperties);
  float cost = itemProperties ? itemProperties->unitItemPrice : 0.0f;
  currentPrice = PriceFor(sliderValue, cost);
  ShowText();
  if (isActiveAndEnabled()) eng::StartRoutine(*this, SetPriceLater(this, currentPrice > 0.0f ? currentPrice : cost));

  eng::GameObject* tag = rateList.get();
  if (!tag || tag->activeSelf()) return;
  tag->transform().SetLocalScale(glm::vec3(0.0f));
  tag->SetActive(true);
  eng::Scale(tag->transform(), 1.0f, ShowSeconds).SetEase(eng::Ease::OutBack);
}

void RateListHandler::HidePriceTag() {
  if (eng::GameObject* tag = rateList.get()) tag->SetActive(false);
}

void RateListHandler::ReAssignValue(float currentPriceValue, float currentSliderValue) {
  currentPrice = currentPriceValue;
  sliderValue = currentSliderValue;
  ShowText();
}

bool RateListHandler::IsRateListActive() const {
  eng::GameObject* tag = rateList.get();
  return tag && tag->activeSelf();
}

void RateListHandler::ShowText() {
  if (eng::WorldLabel* label = currentTagPrice.get())
    label->text = fmt::format("${}", Money::ConvertToReadableFormat(currentPrice));
}

void RateListHandler::RemapReferences(const eng::CloneMap& map) {
  map.Remap(rateList);
  map.Remap(currentTagPrice);
  map.Remap(equipmentHandler);
  map.Remap(currentHighlighter);
}

}  // namespace game
