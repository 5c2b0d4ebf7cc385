/*
 * Opens, drives and confirms the price panel. ActiveItemPricePanel loads the controls and
 * remembers the tag that asked; slider changes then arrive in OnSliderChanged, which refreshes the
 * texts, the charge and the buttons. HideItemPricePanel checks the charge against the player's
 * power and hands the slider position to that tag. BindControls has to run beforehand, since it
 * connects the slider and the OK button to these methods.
 */
#include "game/pricing/ItemPricePanelHandler.h"

#include <cmath>

#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/audio/SoundController.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/IPlayerHud.h"
#include "game/missions/TutorialSteps.h"
#include "game/pricing/RateListHandler.h"

namespace game {

namespace {

eng::Routine ClearSoundCooldownLater(ItemPricePanelHandler* panel, float seconds) {
  co_await eng::Wait(seconds);
  panel->isSoundPlaying = false;
}

}  // namespace

void ItemPricePanelHandler::BindControls() {
  PriceListProperties* props = priceListProperties.get();
  if (!props) return;
  if (eng::Slider* slider = props->slider.get()) slider->AddListener([this](float v) { OnSliderChanged(v); });
  if (eng::Button* ok = props->oKButton.get())
    ok->AddListener([this] {
      HideItemPricePanel();
      PlaySound("Button");
    });
}

void ItemPricePanelHandler::ActiveItemPricePanel(float currentCostValue, float currentMarketValueMultiplier,
                                                 float sliderValue, RateListHandler* rateListHandler) {
  if (_isPanelOpen) return;
  PriceListProperties* props = priceListProperties.get();
  if (!props) return;
  props->AssignValues(currentCostValue, currentMarketValueMultiplier, sliderValue);
  currentRateListHandler = rateListHandler;
  ActivePanel(itemPriceBgPanel.get(), itemPriceMainPanel.get());
  _isPanelOpen = true;
  // AssignValues moves the slider before it sets the new threshold, so a charge worked out by the
  // slider's listener on the way still rests on the previous threshold. This call brings
  // powerValue and the texts up to date.
  props->AssignPriceValues();
  props->UpdateButtonStates();
  const auto& row = rateListHandler ? rateListHandler->ItemProperties() : nullptr;
  // With no tag or no item row the panel still opens, with the picture and name it had before.
  if (row) ShowItem(row->itemName);
}

// The loop does not stop at a match, so among entries of the same name the last one stays. With no
// match the earlier picture and name remain.
void ItemPricePanelHandler::ShowItem(const std::string& itemName) {
  PriceListProperties* props = priceListProperties.get();
  for (const ItemImage& picture : allItemImages) {
    if (picture.name != itemName) continue;
    if (eng::Image* image = props->itemImage.get()) {
      image->sprite = picture.image;
      image->size = picture.size;
    }
    if (eng::Text* name = props->itemNameText.get()) name->SetText(picture.name);
  }
}

void ItemPricePanelHandler::OnSliderChanged(float value) {
  PriceListProperties* props = priceListProperties.get();
  if (!props) return;
  props->AssignPriceValues();
  props->UpdateButtonStates();
  // After a sound at 0.50, a move to 0.54 is silent while the flag is set and a move to 0.57
  // sounds. lastSliderValue changes only when a sound plays, so small steps add up until they pass
  // the threshold.
  if (isSoundPlaying && std::abs(value - lastSliderValue) <= SoundMoveThreshold) return;
  PlaySound(SliderSound);
  lastSliderValue = value;
  isSoundPlaying = true;
  if (isActiveAndEnabled())
    eng::StartRoutine(*this, ClearSoundCooldownLater(this, soundCooldown));
  else
    isSoundPlaying = false;
}

void ItemPricePanelHandler::HideItemPricePanel() {
  PriceListProperties* props = priceListProperties.get();
  GameManager* gm = GetGameManager();
  if (!props || !gm || !_isPanelOpen) return;
  // A charge equal to the power passes: 3 against 3 is paid, 4 against 3 is refused and the panel
  // stays open for another position.
  if (props->powerValue > gm->ExtraPower()) {
    if (IPlayerHud* hud = gm->UiManager() ? gm->UiManager()->PlayerHud() : nullptr)
      hud->ShowActionTextOnDialogueBox(NotEnoughPowerHint, true);
    return;
  }
  if (RateListHandler* tag = currentRateListHandler.get()) tag->AssignValues(props->SliderValue());
  HidePanel(itemPriceBgPanel.get(), itemPriceMainPanel.get());
  _isPanelOpen = false;
  gm->SubtractPower(props->powerValue);  // at 0 or less the power becomes 0
  EventManager::CompleteCurrentTutorial(TutorialStep::SetPrice, CurrentTutorialToHide::RateListPointer);
}

void ItemPricePanelHandler::PlaySound(const char* name) {
  GameManager* gm = GetGameManager();
  if (SoundController* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound(name);
}

void ItemPricePanelHandler::RemapReferences(const eng::CloneMap& map) {
  // A new eng::Ref member needs its own line here, or a cloned panel would go on using the
  // original's object.
  BasePanel::RemapReferences(map);
  map.Remap(itemPriceBgPanel);
  map.Remap(itemPriceMainPanel);
  map.Remap(priceListProperties);
  map.Remap(currentRateListHandler);
}

}  // namespace game
