#include "game/progression/ShopManager.h"

#include "engine/Log.h"

namespace game {

void ShopManager::Initialize() {
  eng::Log::Debug("ShopManager initialised.");
}

}  // namespace game
