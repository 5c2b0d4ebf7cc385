#include "game/missions/MissionManager.h"

#include "engine/Log.h"

namespace game {

void MissionManager::Initialize(TutorialManager* tutorialManager) {
  _tutorialManager = tutorialManager;
  eng::Log::Debug("MissionManager initialised.");
}

}  // namespace game
