#include "game/checkout/CashCounterHandler.h"

#include "game/core/Money.h"
#include "game/core/GameManager.h"
#include "game/core/UiManager.h"
#include "game/checkout/PaymentPanelHandler.h"

namespace game {

namespace {
std::string Dollars(float amount) { return "$" + Money::FormatToTwoDecimalPlaces(amount); }
}  // namespace

void CashCounterHandler::CheckAndShowPaymentScreen(const std::string& nameOfItem, float currentItemAmount) {
  _totalCash += currentItemAmount;
  if (eng::Text* total = totalCashTextOnMainScreen.get()) total->SetText(Dollars(_totalCash));
  if (eng::GameObject* line = itemNameObject.get()) line->SetActive(true);
  if (eng::Text* name = currentItemNameText.get()) name->SetText(nameOfItem);
  if (eng::Text* price = singleItemAmountText.get()) price->SetText(Dollars(currentItemAmount));
  ++_currentItem;
  if (_currentItem == static_cast<int32_t>(allItems.size())) {
    // Every item on the counter is rung up. Asking the customer to pay (the
    // customer manager's giving-cash animation) joins here when the customer
    // manager offers it; the count restarts for the next customer either way.
    _currentItem = 0;
  }
}

game::CashCounterHandler* GameManager::CashCounterHandler() const { return cashCounterHandler.get(); }
game::PaymentPanelHandler* UiManager::PaymentPanelHandler() const { return paymentPanelHandler.get(); }

}  // namespace game
