#include "game/player/PlayerInteraction.h"

#include "game/core/PlayerManager.h"

namespace game {

void PlayerInteraction::SetMovementAndCameraControl(bool panelOpen) {
  _movementEnabled = !panelOpen;
  _cameraLookEnabled = !panelOpen;
}

void PlayerInteraction::SetPlayerManager(PlayerManager* manager) { _playerManager = manager; }

PlayerManager* PlayerInteraction::GetPlayerManager() const { return _playerManager.get(); }

}  // namespace game
