#include "game/audio/SoundController.h"

#include "engine/Audio.h"
#include "engine/Log.h"

namespace game {

void SoundController::Initialize() {
  eng::Log::Debug("SoundController initialised.");
}

void SoundController::PlaySound(const std::string& name) { eng::Audio::Backend().Play(name); }

}  // namespace game
