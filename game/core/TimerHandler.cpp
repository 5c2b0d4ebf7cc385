/*
 * Sells a skip of the delivery wait for power. One affordability test sets the button's state and
 * also guards the press, and the button is refreshed at start, on enabling and after a purchase.
 */
#include "game/core/TimerHandler.h"

#include <string>

#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/core/IDeliveryQueue.h"
#include "game/core/RefAs.h"

namespace game {

void TimerHandler::Start() {
  // The button may outlive this handler: the listener holds it weakly.
  if (eng::Button* button = speedUpButton.get())
    button->AddListener([self = eng::Ref<TimerHandler>(this)] {
      if (TimerHandler* timer = self.get()) timer->GetReward();
    });
  UpdateButtonState();
}

void TimerHandler::OnEnable() {
  if (eng::Text* text = numberOfPowerText.get()) text->SetText(std::to_string(numberOfPower));
  UpdateButtonState();
}

bool TimerHandler::CanAfford() const {
  GameManager* gm = GameManager::instance.get();
  // With a price of 10, a power of 10 is refused and 10.5 passes.
  return gm && gm->ExtraPower() > static_cast<float>(numberOfPower);
}

void TimerHandler::UpdateButtonState() {
  if (eng::Button* button = speedUpButton.get()) button->interactable = CanAfford();
}

void TimerHandler::GetReward() {
  // Tested again because the button may show an older state; passing it also means gm is not null
  // below.
  if (!CanAfford()) return;
  GameManager* gm = GameManager::instance.get();
  IDeliveryQueue* orders = RefAs<IDeliveryQueue>(gm->orderManager);
  if (!orders) {
    eng::Log::Error("TimerHandler: no OrderManager to speed up; no power is spent.");
    return;
  }
  orders->SkipCurrentWait();
  gm->SubtractPower(static_cast<float>(numberOfPower));
  UpdateButtonState();
}

}  // namespace game
