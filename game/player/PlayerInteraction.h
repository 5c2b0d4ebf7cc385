#pragma once
// PlayerInteraction: what the player aims at and what a tap does; carrying,
// throwing and placing. Also the switch that freezes walking and looking while
// a panel is open.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class PlayerManager;

class PlayerInteraction : public eng::Component {
 public:
  // panelOpen true: walking and looking stop; false: both resume.
  void SetMovementAndCameraControl(bool panelOpen);
  bool IsMovementEnabled() const { return _movementEnabled; }
  bool IsCameraLookEnabled() const { return _cameraLookEnabled; }

  // Starts carrying a piece (its topmost parent) in follow mode: the piece
  // becomes targetObject, upright, with its green placement look.
  void AssignItemToFollow(eng::GameObject* itemToFollow);
  // The piece in follow mode (empty when none).
  eng::Ref<eng::GameObject> targetObject;

  void SetPlayerManager(PlayerManager* manager);
  PlayerManager* GetPlayerManager() const;

  bool WantsUpdate() const override { return false; }

 private:
  eng::Ref<PlayerManager> _playerManager;
  bool _movementEnabled = true;
  bool _cameraLookEnabled = true;
};

}  // namespace game
