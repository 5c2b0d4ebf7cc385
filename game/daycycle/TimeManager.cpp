#include "game/daycycle/TimeManager.h"

#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/daycycle/TimeUIManager.h"

namespace game {

void TimeManager::Initialize() {
  eng::Log::Debug("TimeManager initialised.");
}

game::TimeManager* GameManager::TimeManager() const { return timeManager.get(); }
game::TimeUIManager* GameManager::TimeUIManager() const { return timeUIManager.get(); }

}  // namespace game
