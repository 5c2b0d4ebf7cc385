#include "game/audio/SensitivityController.h"

#include "engine/Log.h"

namespace game {

void SensitivityController::Initialize() {
  eng::Log::Debug("SensitivityController initialised.");
}

}  // namespace game
