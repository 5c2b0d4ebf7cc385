/*
 * Prices one shelf and keeps three places in step: the tag's text, the shop's price book and the
 * items on the rack. Showing a tag reads the slider position from the book, while a position
 * confirmed on the panel is written to it. Both go through AssignPriceValues, which computes the
 * price, refreshes the text and records the pair. The rack hears of the price after a short wait
 * when showing, and at once when the panel confirms.
 */
#include "game/pricing/RateListHandler.h"

#include <fmt/format.h>

#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/Money.h"
#include "game/core/RefAs.h"
#include "game/core/UiManager.h"
#include "game/pricing/AllItemsPriceHandler.h"
#include "game/pricing/IPricedShelves.h"
#include "game/pricing/ItemPricePanelHandler.h"
#include "game/pricing/PriceListProperties.h"

namespace game {

namespace {

// The shelf's items take the book's price a moment after the tag is shown,
// once everything laid out with it is in the slot.
eng::Routine SetPriceLater(RateListHandler* tag) {
  // Everything below is read after the wait, so the row and the book's price are those current at
  // that moment, not those from when the tag was shown.
  co_await eng::Wait(RateListHandler::SetPriceDelay);
  GameManager* gm = GameManager::instance.get();
  AllItemsPriceHandler* book = gm ? gm->AllItemsPriceHandler() : nullptr;
  auto* rack = RefAs<IPricedShelves>(tag->equipmentHandler);
  const auto& row = tag->ItemProperties();
  if (!rack || !row) co_return;
  float price = book ? book->GetValueByName(row->itemName) : tag->currentPrice;
  // A price of zero or below counts as none: a row with unit cost 2.5 and a stored 0 gives its
  // items 2.5.
  if (price <= 0.0f) price = row->unitItemPrice;
  rack->SetPriceOfAllItems(tag->currentIndex, price);
}

}  // namespace

float RateListHandler::PriceFor(float slider, float unitCost) {
  return PriceListProperties::CalculateRefinedValue(slider, unitCost);
}

AllItemsPriceHandler* RateListHandler::Book() const {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->AllItemsPriceHandler() : nullptr;
}

// Without fromBook the caller must have set sliderValue first, as AssignValues does. With no row
// the price is worked out from a unit cost of 0 and nothing is recorded.
void RateListHandler::AssignPriceValues(bool fromBook) {
  AllItemsPriceHandler* book = Book();
  const std::string name = itemProperties ? itemProperties->itemName : std::string();
  if (fromBook) sliderValue = book ? book->GetSliderValueByName(name) : DefaultSliderValue;
  currentPrice = PriceFor(sliderValue, itemProperties ? itemProperties->unitItemPrice : 0.0f);
  ShowText();
  if (book && itemProperties) book->UpdateValue(name, currentPrice, sliderValue);
}

void RateListHandler::ShowPriceTag(std::shared_ptr<game::ItemProperties> currentProperties) {
  itemProperties = std::move(currentProperties);
  AssignPriceValues(true);
  // The row must be assigned before this, since the routine reads it back from the tag.
  if (isActiveAndEnabled()) eng::StartRoutine(*this, SetPriceLater(this));

  eng::GameObject* tag = rateList.get();
  // A tag that is already on is repriced without playing the pop-in again.
  if (!tag || tag->activeSelf()) return;
  // Scaled to zero before it is switched on, so it does not flash at full size before the tween
  // starts.
  tag->transform().SetLocalScale(glm::vec3(0.0f));
  tag->SetActive(true);
  eng::Scale(tag->transform(), 1.0f, ShowSeconds).SetEase(eng::Ease::OutBack);
}

// Only the tag object is switched off; the row, price and slider keep their values while it is
// hidden.
void RateListHandler::HidePriceTag() {
  if (eng::GameObject* tag = rateList.get()) tag->SetActive(false);
}

void RateListHandler::ActivePanel() {
  GameManager* gm = GameManager::instance.get();
  game::UiManager* ui = gm ? gm->UiManager() : nullptr;
  ItemPricePanelHandler* panel = ui ? ui->ItemPricePanelHandler() : nullptr;
  if (!panel || !itemProperties) return;
  panel->ActiveItemPricePanel(itemProperties->unitItemPrice, marketValueMultiplier, sliderValue, this);
}

void RateListHandler::AssignValues(float currentSliderValue) {
  sliderValue = currentSliderValue;
  AssignPriceValues(false);
  auto* rack = RefAs<IPricedShelves>(equipmentHandler);
  if (!rack) return;
  // Both calls need the currentPrice worked out above. Without a rack, the text and the book are
  // still updated.
  rack->SetPriceOfAllItems(currentIndex, currentPrice);
  rack->ResetAllTheRateListTagValues(currentPrice, sliderValue, itemProperties ? itemProperties->itemName : "");
}

// Takes the pair as given and does not write to the book, because AssignValues on the repriced tag
// deals with the book before it tells the rack.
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

// Covers each eng::Ref field of the class; a new one needs its own line here, so that a cloned tag
// refers to its own rack and label.
void RateListHandler::RemapReferences(const eng::CloneMap& map) {
  map.Remap(rateList);
  map.Remap(currentTagPrice);
  map.Remap(equipmentHandler);
  map.Remap(currentHighlighter);
}

}  // namespace game
