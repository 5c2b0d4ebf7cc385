#pragma once
// UiManager: the main UI handlers and the open-panel flag. While a panel is
// open the player can neither walk nor look around.
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/checkout/PaymentPanelHandler.h"
#include "game/core/CurrencyHandler.h"
#include "game/ordering/InventoryPanelManager.h"
#include "game/player/PlayerUiInteractionHandler.h"
#include "game/pricing/ItemPricePanelHandler.h"

namespace game {

class UiManager : public eng::Component {
 public:
  eng::Ref<game::PlayerUiInteractionHandler> playerUiInteractionHandler;
  eng::Ref<game::ItemPricePanelHandler> itemPricePanelHandler;
  eng::Ref<game::PaymentPanelHandler> paymentPanelHandler;
  eng::Ref<game::CurrencyHandler> currencyHandler;
  eng::Ref<game::InventoryPanelManager> inventoryPanelManager;
  bool isAnyPanelOpened = false;

  game::PlayerUiInteractionHandler* PlayerUiInteractionHandler() const { return playerUiInteractionHandler.get(); }
  game::ItemPricePanelHandler* ItemPricePanelHandler() const { return itemPricePanelHandler.get(); }
  game::PaymentPanelHandler* PaymentPanelHandler() const { return paymentPanelHandler.get(); }
  game::CurrencyHandler* CurrencyHandler() const { return currencyHandler.get(); }
  game::InventoryPanelManager* InventoryPanelManager() const { return inventoryPanelManager.get(); }
  bool IsAnyPanelOpened() const { return isAnyPanelOpened; }

  // Stores the flag and freezes (true) or frees (false) the player's walking and looking.
  void SetPanelState(bool flag);

  bool WantsUpdate() const override { return false; }
};

}  // namespace game
