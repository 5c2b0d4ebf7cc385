#include "game/audio/SoundController.h"

#include "engine/Log.h"

namespace game {

void SoundController::Initialize() {
  eng::Log::Debug("SoundController initialised.");
}

}  // namespace game
