#include "game/core/PlayerManager.h"

#include "engine/GameObject.h"
#include "game/player/PlayerInteraction.h"

namespace game {

eng::Transform* PlayerManager::FurnitureSpawnPoint() const {
  eng::GameObject* point = furnitureSpawnPoint.get();
  return point ? &point->transform() : nullptr;
}

game::PlayerInteraction* PlayerManager::PlayerInteraction() const { return playerInteraction.get(); }

void PlayerManager::Start() {
  playerState = game::PlayerState::NotHavingItem;
  if (auto* interaction = playerInteraction.get()) interaction->SetPlayerManager(this);
}

}  // namespace game
