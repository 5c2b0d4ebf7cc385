#include "game/pricing/AllItemsPriceHandler.h"

#include "engine/Log.h"

namespace game {

void AllItemsPriceHandler::LoadData() {
  eng::Log::Debug("AllItemsPriceHandler initialised.");
}

}  // namespace game
