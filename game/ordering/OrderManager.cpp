#include "game/ordering/OrderManager.h"

#include "engine/Log.h"

namespace game {

void OrderManager::Initialize() {
  eng::Log::Debug("OrderManager initialised.");
}

}  // namespace game
