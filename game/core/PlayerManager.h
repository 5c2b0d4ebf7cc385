#pragma once
// PlayerManager: whether the player carries something, the player's
// interaction component and the point where unpacked furniture appears.
// The interaction component lives in game/player: PlayerInteraction() is
// defined there; PlayerControl() is the same component as this folder's
// interface, for the managers and machines below the player.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "game/core/Enums.h"

namespace game {

class IPlayerControl;
class PlayerInteraction;

class PlayerManager : public eng::Component {
 public:
  game::PlayerState playerState = game::PlayerState::NotHavingItem;
  eng::Ref<game::PlayerInteraction> playerInteraction;
  eng::Ref<eng::GameObject> furnitureSpawnPoint;

  game::PlayerState PlayerState() const { return playerState; }
  game::PlayerInteraction* PlayerInteraction() const;
  game::IPlayerControl* PlayerControl() const;
  eng::Transform* FurnitureSpawnPoint() const;

  void SetPlayerState(game::PlayerState state) { playerState = state; }

  // Hands start empty at every start of the game; the player gets its back-reference.
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
