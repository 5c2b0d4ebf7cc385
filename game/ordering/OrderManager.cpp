#include "game/ordering/OrderManager.h"

#include "engine/Log.h"
#include "game/core/GameManager.h"

namespace game {

void OrderManager::Initialize() {
  eng::Log::Debug("OrderManager initialised.");
}

game::OrderManager* GameManager::OrderManager() const { return orderManager.get(); }

}  // namespace game
