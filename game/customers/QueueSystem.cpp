/*
 * Keeps a checkout line as a list in which the index is the customer's place. Joining appends and
 * informs only the newcomer, while both kinds of removal erase one entry and then let
 * UpdatePosition renumber those who remain.
 */
#include "game/customers/QueueSystem.h"

#include <algorithm>

#include "game/customers/Customer.h"

namespace game {

void QueueSystem::AddToQueue(Customer* baseWorker) {
  if (!baseWorker) return;
  customers.emplace_back(baseWorker);
  baseWorker->UpdatePositionInQueue(static_cast<int>(customers.size()) - 1);
}

void QueueSystem::RemoveFromQueue() {
  if (customers.empty()) return;
  customers.erase(customers.begin());
  UpdatePosition();
}

bool QueueSystem::RemoveFromQueue(const Customer* leaving) {
  int at = IndexOf(leaving);
  if (at < 0) return false;
  customers.erase(customers.begin() + at);
  UpdatePosition();
  return true;
}

void QueueSystem::UpdatePosition() {
  // A place change may make a customer walk; the list itself is not touched.
  std::vector<eng::Ref<Customer>> line = customers;
  // With A, B, C in line and A removed, B is told 0 and C is told 1; looping over the copy keeps
  // this valid even if a call changes customers.
  for (size_t i = 0; i < line.size(); ++i)
    if (Customer* c = line[i].get()) c->UpdatePositionInQueue(static_cast<int>(i));
}

int QueueSystem::IndexOf(const Customer* customer) const {
  for (size_t i = 0; i < customers.size(); ++i)
    if (customers[i].get() == customer) return static_cast<int>(i);
  return -1;
}

Customer* QueueSystem::Front() const { return customers.empty() ? nullptr : customers.front().get(); }

}  // namespace game
