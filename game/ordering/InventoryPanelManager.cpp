#include "game/ordering/InventoryPanelManager.h"

#include "engine/Log.h"

namespace game {

void InventoryPanelManager::Initialize() {
  eng::Log::Debug("InventoryPanelManager initialised.");
}

}  // namespace game
