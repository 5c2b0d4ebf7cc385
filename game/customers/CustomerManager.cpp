#include "game/customers/CustomerManager.h"

#include "engine/Log.h"
#include "game/core/GameManager.h"

namespace game {

void CustomerManager::Initialize() {
  eng::Log::Debug("CustomerManager initialised.");
}

game::CustomerManager* GameManager::CustomerManager() const { return customerManager.get(); }

void GameManager::AssignCurrentCashCounter(game::CashCounterHandler* counter) {
  cashCounterHandler = counter;
  if (auto* customers = CustomerManager()) customers->cashCounterHandler = counter;
}

}  // namespace game
