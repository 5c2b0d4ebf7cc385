#include "game/player/PlayerInteraction.h"

#include "game/core/PlayerManager.h"
#include "game/equipment/ItemsHolder.h"

namespace game {

void PlayerInteraction::SetMovementAndCameraControl(bool panelOpen) {
  _movementEnabled = !panelOpen;
  _cameraLookEnabled = !panelOpen;
}

void PlayerInteraction::AssignItemToFollow(eng::GameObject* itemToFollow) {
  if (!itemToFollow) return;
  eng::GameObject& root = itemToFollow->transform().root().gameObject();
  if (auto* holder = root.GetComponent<ItemsHolder>()) holder->AssignGreenTransparentMaterial();
  root.transform().SetRotation(glm::quat(1, 0, 0, 0));
  targetObject = &root;
}

void PlayerInteraction::SetPlayerManager(PlayerManager* manager) { _playerManager = manager; }

PlayerManager* PlayerInteraction::GetPlayerManager() const { return _playerManager.get(); }

}  // namespace game
