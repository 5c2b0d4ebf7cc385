/*
 * Resolves the player's handles on demand, giving null when one is empty, and at start hands the
 * interaction component its link back to this manager.
 */
#include "game/core/PlayerManager.h"

#include "engine/GameObject.h"
#include "game/core/IPlayerControl.h"
#include "game/core/RefAs.h"

namespace game {

eng::Transform* PlayerManager::FurnitureSpawnPoint() const {
  eng::GameObject* point = furnitureSpawnPoint.get();
  return point ? &point->transform() : nullptr;
}

game::IPlayerControl* PlayerManager::PlayerControl() const { return RefAs<IPlayerControl>(playerInteraction); }

void PlayerManager::Start() {
  // The hand state is reset even when no interaction component is set.
  playerState = game::PlayerState::NotHavingItem;
  if (auto* interaction = PlayerControl()) interaction->SetPlayerManager(this);
}

}  // namespace game
