#include "game/customers/CustomerManager.h"

#include "engine/Log.h"

namespace game {

void CustomerManager::Initialize() {
  eng::Log::Debug("CustomerManager initialised.");
}

}  // namespace game
