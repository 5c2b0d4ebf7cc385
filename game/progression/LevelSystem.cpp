/*
 * Runs a small level cycle over the shared SaveData record: customers are counted down, an empty
 * level is flagged, and the flag starts the next level. Each change made to the record here is
 * followed by a save.
 */
#include "game/progression/LevelSystem.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "game/world/SaveData.h"
#include "game/world/SaveSystem.h"

namespace game {

void LevelSystem::Save() {
  if (SaveSystem* system = SaveSystem::instance.get()) system->SaveProgress();
}

void LevelSystem::Start() {
  SaveData& record = SaveData::Instance();
  if (isTest) {
    record.CurrentLevel = numberOfLevels;
    Save();
  }
  _isLevelCompleted = false;
  _multiplierValue = MultiplierValue;
}

void LevelSystem::Update() {
  SaveData& record = SaveData::Instance();
  // The flag is handled before it is set further down, so a finished level stays flagged until the
  // next update and IsLevelCompleted() can be seen as true in between.
  if (_isLevelCompleted && record.CurrentLevel < numberOfLevels) {
    _isLevelCompleted = false;
    SetNewLevel();
  }
  if (record.CurrentCustomers <= 0) {
    if (record.CurrentLevel < numberOfLevels)
      _isLevelCompleted = true;
    else
      isAllLevelsCompleted = true;
  }
  if (keyboardCheckout && !isAllLevelsCompleted && engine().input().GetKeyDown(CheckoutKey)) CheckoutCustomer();
}

void LevelSystem::CheckoutCustomer() {
  SaveData& record = SaveData::Instance();
  if (record.CurrentCustomers <= 0) return;
  --record.CurrentCustomers;
  ++record.CheckedOutCustomers;
  Save();
}

void LevelSystem::SetNewLevel() {
  SaveData& record = SaveData::Instance();
  if (record.CurrentLevel >= numberOfLevels) return;
  ++record.CurrentLevel;
  record.CheckedOutCustomers = 0;
  // Uses the level just raised: going from level 2 to 3 gives 5 x 3 = 15 customers.
  record.CurrentCustomers = _multiplierValue * record.CurrentLevel;
  record.TotalCustomers = record.CurrentCustomers;
  Save();
}

}  // namespace game
