#include "game/missions/TutorialManager.h"

#include "engine/Log.h"

namespace game {

void TutorialManager::Initialize() {
  eng::Log::Debug("TutorialManager initialised.");
}

}  // namespace game
