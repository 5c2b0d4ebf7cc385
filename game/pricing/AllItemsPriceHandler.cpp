#include "game/pricing/AllItemsPriceHandler.h"

#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/core/UiManager.h"
#include "game/pricing/ItemPricePanelHandler.h"

namespace game {

void AllItemsPriceHandler::LoadData() {
  eng::Log::Debug("AllItemsPriceHandler initialised.");
}

game::AllItemsPriceHandler* GameManager::AllItemsPriceHandler() const { return allItemsPriceHandler.get(); }
game::ItemPricePanelHandler* UiManager::ItemPricePanelHandler() const { return itemPricePanelHandler.get(); }

}  // namespace game
