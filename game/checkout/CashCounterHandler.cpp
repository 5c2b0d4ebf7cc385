#include "game/checkout/CashCounterHandler.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/core/ItemManage.h"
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

void CashCounterHandler::Start() {
  if (GameManager* gm = GameManager::instance.get()) gm->AssignCurrentCashCounter(this);
}

void CashCounterHandler::RemapReferences(const eng::CloneMap& map) {
  map.Remap(itemNameObject);
  map.Remap(currentItemNameText);
  map.Remap(singleItemAmountText);
  map.Remap(totalCashTextOnMainScreen);
  for (auto& spot : allItemPoints) map.Remap(spot);
}

void CashCounterHandler::PlaceItemOnTable(ItemManage* currentItem) {
  if (!currentItem || _currentIndex < 0 || static_cast<size_t>(_currentIndex) >= allItemPoints.size()) return;
  eng::GameObject* spot = allItemPoints[static_cast<size_t>(_currentIndex)].get();
  if (!spot) return;
  eng::GameObject& go = currentItem->gameObject();
  go.transform().SetParent(nullptr, true);
  go.SetActive(true);
  currentItem->ActiveHighLight(true);
  go.transform().SetRotation(eng::Transform::EulerToQuat({0.0f, 90.0f, 0.0f}));
  MoveItemInArc(*currentItem, spot->transform().position(), PlaceSeconds, PlaceArcHeight);
  ++_currentIndex;
}

void CashCounterHandler::MoveItemInArc(ItemManage& item, const glm::vec3& targetPosition, float duration,
                                       float arcHeight) {
  eng::Transform& t = item.transform();
  glm::vec3 middle = (t.position() + targetPosition) * 0.5f + glm::vec3(0.0f, arcHeight, 0.0f);
  eng::Sequence flight = engine().tweens().CreateSequence();
  flight.Append(eng::Move(t, middle, duration * 0.5f).SetEase(eng::Ease::OutQuad));
  flight.Append(eng::Move(t, targetPosition, duration * 0.5f).SetEase(eng::Ease::InQuad));
  allItems.emplace_back(&item);
}

game::CashCounterHandler* GameManager::CashCounterHandler() const { return cashCounterHandler.get(); }
game::PaymentPanelHandler* UiManager::PaymentPanelHandler() const { return paymentPanelHandler.get(); }

}  // namespace game
