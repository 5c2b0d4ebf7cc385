#include "game/daycycle/TimeManager.h"

#include "engine/Log.h"

namespace game {

void TimeManager::Initialize() {
  eng::Log::Debug("TimeManager initialised.");
}

}  // namespace game
