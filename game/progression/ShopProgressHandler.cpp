/*
 * Counts served customers towards the next shop level and mirrors the count in the bar, the level
 * text and the settings store. Customer events drive AddCustomer, which calls LevelUp once the
 * target is reached. Initialize must run first, as it loads the saved values and the shop manager
 * that LevelUp refreshes.
 */
#include "game/progression/ShopProgressHandler.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "game/audio/SoundController.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/progression/ShopManager.h"
#include "game/world/PrefsHandler.h"

namespace game {

void ShopProgressHandler::OnEnable() { EventManager::OnCustomerAdded.Add(this, &ShopProgressHandler::AddCustomer); }

void ShopProgressHandler::OnDisable() {
  EventManager::OnCustomerAdded.Remove(this, &ShopProgressHandler::AddCustomer);
}

void ShopProgressHandler::Initialize(ShopManager* shopManager) {
  _shopManager = shopManager;
  const eng::SettingsStore& settings = engine().settings();
  _currentLevel = PrefsHandler::CurrentLevel(settings);
  _currentCustomers = PrefsHandler::CurrentCustomers(settings);
  _targetCustomers = PrefsHandler::TargetCustomers(settings);
  ShowLevel();
  FillTo(Served());
}

void ShopProgressHandler::AddCustomer() {
  ++_currentCustomers;
  // The bar is filled before the level-up resets the count. From the defaults, the fifth customer
  // gives 5/5 = 1.0; LevelUp then sets 0 of 10, and the next customer moves the bar to 1/10 = 0.1.
  FillTo(Served());
  if (_currentCustomers >= _targetCustomers) LevelUp();
  ShowLevel();
  Save(true);
}

void ShopProgressHandler::LevelUp() {
  ++_currentLevel;
  _currentCustomers = 0;
  _targetCustomers += CustomersPerLevel;
  // The catalogue reads the level from the store: it is written (not yet
  // flushed) before anyone is asked what the new level unlocks.
  Save(false);
  if (ShopManager* shop = _shopManager.get()) shop->GetShopLevel();
  EventManager::CheckNewItemsAvailableOnLevelUp();
  EventManager::TriggerLevelUp();
  Save(true);
  GameManager* gm = GameManager::instance.get();
  if (SoundController* sound = gm ? gm->soundController.get() : nullptr) sound->PlaySound("LevelUp");
}

float ShopProgressHandler::Served() const {
  // The casts prevent integer division, which would turn 3 of 5 into 0. A target of zero or less
  // reads as a full bar instead of dividing by it.
  return _targetCustomers > 0 ? static_cast<float>(_currentCustomers) / static_cast<float>(_targetCustomers) : 1.0f;
}

void ShopProgressHandler::ResetFilling() { FillTo(0.0f); }

void ShopProgressHandler::FillTo(float value) {
  eng::FillBar* bar = progressBar.get();
  if (!bar) return;
  // An earlier fill may still be running and would compete with the new one. The new fill starts
  // from the bar's present value, so it doesn't jump, and holds a Ref in case the bar is destroyed
  // midway.
  eng::KillTweens(bar->gameObject());
  eng::Ref<eng::FillBar> ref(bar);
  eng::Tween fill = eng::Fill(
      bar->gameObject(), [ref](float f) { if (eng::FillBar* b = ref.get()) b->SetFill(f); }, bar->fill(), value,
      FillSeconds);
  if (fill.valid())
    fill.SetEase(eng::Ease::Linear);
  else
    bar->SetFill(value);
}

void ShopProgressHandler::ShowLevel() {
  if (eng::Text* text = levelText.get()) text->SetText(LevelTextPrefix + std::to_string(_currentLevel));
}

void ShopProgressHandler::Save(bool flush) {
  eng::SettingsStore& settings = engine().settings();
  PrefsHandler::SetCurrentLevel(settings, _currentLevel);
  PrefsHandler::SetCurrentCustomers(settings, _currentCustomers);
  PrefsHandler::SetTargetCustomers(settings, _targetCustomers);
  if (flush) settings.Flush();
}

}  // namespace game
