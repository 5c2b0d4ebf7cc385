#pragma once
// QueueSystem: one checkout line. Position 0 is the customer at the counter;
// every customer's place (Customer::UpdatePositionInQueue) is its index.
// CustomerStall: the checkout lines of a counter; only entry 0 is used.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class Customer;

class QueueSystem : public eng::Component {
 public:
  std::vector<eng::Ref<Customer>> customers;

  // Appends the customer and tells it its place (the new length minus one).
  virtual void AddToQueue(Customer* baseWorker);
  // Removes the front customer and tells everyone behind their new place;
  // nothing on an empty line.
  virtual void RemoveFromQueue();
  // Removes the customer from whatever place it holds (customers behind it
  // move up); false when it is not in the line.
  virtual bool RemoveFromQueue(const Customer* leaving);
  // Tells every customer its place, front first.
  virtual void UpdatePosition();

  // The customer's place, or -1.
  int IndexOf(const Customer* customer) const;
  size_t size() const { return customers.size(); }
  bool empty() const { return customers.empty(); }
  Customer* Front() const;

  bool WantsUpdate() const override { return false; }
};

struct CustomerStall {
  std::vector<eng::Ref<QueueSystem>> customersQueue;
};

}  // namespace game
