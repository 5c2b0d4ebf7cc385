#include "game/core/UiManager.h"

#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/player/PlayerInteraction.h"

namespace game {

void UiManager::SetPanelState(bool flag) {
  isAnyPanelOpened = flag;
  GameManager* gm = GameManager::instance.get();
  PlayerManager* pm = gm ? gm->PlayerManager() : nullptr;
  if (game::PlayerInteraction* player = pm ? pm->PlayerInteraction() : nullptr)
    player->SetMovementAndCameraControl(flag);
}

}  // namespace game
