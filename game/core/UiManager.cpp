/*
 * Passes the open-panel flag on to the player by way of the game manager and the player manager.
 */
#include "game/core/UiManager.h"

#include "game/core/GameManager.h"
#include "game/core/IPlayerControl.h"
#include "game/core/IPlayerHud.h"
#include "game/core/PlayerManager.h"
#include "game/core/RefAs.h"

namespace game {

game::IPlayerHud* UiManager::PlayerHud() const { return RefAs<IPlayerHud>(playerUiInteractionHandler); }

void UiManager::SetPanelState(bool flag) {
  // Stored first, so the flag holds even when a link on the way to the player is null.
  isAnyPanelOpened = flag;
  GameManager* gm = GameManager::instance.get();
  PlayerManager* pm = gm ? gm->PlayerManager() : nullptr;
  if (IPlayerControl* player = pm ? pm->PlayerControl() : nullptr) player->SetMovementAndCameraControl(flag);
}

}  // namespace game
