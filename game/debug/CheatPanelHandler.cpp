/*
 * Connects the cheat panel's buttons to actions on the running game. Start gives the buttons their
 * listeners, and a press then shows or hides the panel, raises an event, or looks up the game
 * manager or day control afresh. Without a game manager a money or power press does nothing, while
 * a day button logs a warning.
 */
#include "game/debug/CheatPanelHandler.h"

#include "engine/Log.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/IDayControl.h"
#include "game/core/RefAs.h"

namespace game {

namespace {

// Null both without a game manager and when its timeUIManager gives no IDayControl, so callers
// test the result.
IDayControl* DayControl() {
  GameManager* gm = GameManager::instance.get();
  IDayControl* day = gm ? RefAs<IDayControl>(gm->timeUIManager) : nullptr;
  if (!day) eng::Log::Warning("Cheat: there is no day display to drive.");
  return day;
}

}  // namespace

void CheatPanelHandler::Start() {
  eng::Ref<CheatPanelHandler> self(this);
  // action is a plain function pointer, so the lambdas below cannot capture anything and receive
  // the handler as an argument.
  auto bind = [&self](const eng::Ref<eng::Button>& button, void (*action)(CheatPanelHandler&)) {
    if (eng::Button* b = button.get())
      b->AddListener([self, action] {
        // The handler is looked up at press time, not when bound, so a press after it is gone does
        // nothing.
        if (CheatPanelHandler* handler = self.get()) action(*handler);
      });
  };
  bind(cheatPanelActiveButton, [](CheatPanelHandler& h) {
    if (eng::GameObject* panel = h.cheatPanel.get()) panel->SetActive(true);
  });
  bind(cheatPanelCloseButton, [](CheatPanelHandler& h) {
    if (eng::GameObject* panel = h.cheatPanel.get()) panel->SetActive(false);
  });
  bind(addCustomerButton, [](CheatPanelHandler& h) { h.AddCustomer(); });
  bind(addMoneyButton, [](CheatPanelHandler& h) { h.AddMoney(); });
  bind(addPowerButton, [](CheatPanelHandler& h) { h.AddPower(); });
  bind(endDayButton, [](CheatPanelHandler& h) { h.EndDayNow(); });
  bind(openShopButton, [](CheatPanelHandler& h) { h.OpenShop(); });
  bind(closeShopButton, [](CheatPanelHandler& h) { h.CloseShop(); });
}

void CheatPanelHandler::AddCustomer() { EventManager::AddCustomer(); }

void CheatPanelHandler::AddMoney() {
  if (GameManager* gm = GameManager::instance.get()) gm->AddMoney(MoneyPerPress);
}

void CheatPanelHandler::AddPower() {
  if (GameManager* gm = GameManager::instance.get()) gm->AddPowerMoney(PowerPerPress);
}

void CheatPanelHandler::EndDayNow() {
  if (IDayControl* day = DayControl()) day->EndDayOfGame();
}

void CheatPanelHandler::OpenShop() {
  if (IDayControl* day = DayControl()) day->OpenShop();
}

void CheatPanelHandler::CloseShop() {
  if (IDayControl* day = DayControl()) day->CloseShop();
}

}  // namespace game
