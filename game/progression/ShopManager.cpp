#include "game/progression/ShopManager.h"

#include "engine/Log.h"
#include "game/core/GameManager.h"

namespace game {

void ShopManager::Initialize() {
  eng::Log::Debug("ShopManager initialised.");
}

game::ShopManager* GameManager::ShopManager() const { return shopManager.get(); }

}  // namespace game
