#pragma once
// UiManager: the main UI handlers and the open-panel flag. While a panel is
// open the player can neither walk nor look around.
//
// The panel handlers belong to the subsystems above this folder, so they are
// only declared here; each typed accessor is defined next to its handler's
// class. PlayerHud() is the player's HUD as an interface of this folder.
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/core/CurrencyHandler.h"

namespace game {

class IPlayerHud;
class InventoryPanelManager;
class ItemPricePanelHandler;
class PaymentPanelHandler;
class PlayerUiInteractionHandler;

class UiManager : public eng::Component {
 public:
  eng::Ref<game::PlayerUiInteractionHandler> playerUiInteractionHandler;
  eng::Ref<game::ItemPricePanelHandler> itemPricePanelHandler;
  eng::Ref<game::PaymentPanelHandler> paymentPanelHandler;
  eng::Ref<game::CurrencyHandler> currencyHandler;
  eng::Ref<game::InventoryPanelManager> inventoryPanelManager;
  bool isAnyPanelOpened = false;

  game::PlayerUiInteractionHandler* PlayerUiInteractionHandler() const;
  game::ItemPricePanelHandler* ItemPricePanelHandler() const;
  game::PaymentPanelHandler* PaymentPanelHandler() const;
  game::CurrencyHandler* CurrencyHandler() const { return currencyHandler.get(); }
  game::InventoryPanelManager* InventoryPanelManager() const;
  game::IPlayerHud* PlayerHud() const;
  bool IsAnyPanelOpened() const { return isAnyPanelOpened; }

  // Stores the flag and freezes (true) or frees (false) the player's walking and looking.
  void SetPanelState(bool flag);

  bool WantsUpdate() const override { return false; }
};

}  // namespace game
