/*
 * Runs the five resets one after another on static and singleton state, so it takes no scene and
 * no arguments.
 */
#include "game/scene/ClassWideState.h"

#include "game/audio/SoundController.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/world/SaveData.h"
#include "game/world/SaveSystem.h"

namespace game {

void ResetClassWideState() {
  GameManager::instance.Reset();
  SaveSystem::instance.Reset();
  SoundController::instance.Reset();
  SaveData::Uninstall();
  EventManager::ClearAll();
}

}  // namespace game
