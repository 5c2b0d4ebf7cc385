#include "game/missions/MissionManager.h"

#include "engine/Log.h"
#include "game/core/GameManager.h"

namespace game {

void MissionManager::Initialize(TutorialManager* tutorialManager) {
  _tutorialManager = tutorialManager;
  eng::Log::Debug("MissionManager initialised.");
}

game::MissionManager* GameManager::MissionManager() const { return missionManager.get(); }

}  // namespace game
