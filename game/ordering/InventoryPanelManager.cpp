#include "game/ordering/InventoryPanelManager.h"

#include "engine/Log.h"
#include "game/core/UiManager.h"

namespace game {

void InventoryPanelManager::Initialize() {
  eng::Log::Debug("InventoryPanelManager initialised.");
}

game::InventoryPanelManager* UiManager::InventoryPanelManager() const { return inventoryPanelManager.get(); }

}  // namespace game
