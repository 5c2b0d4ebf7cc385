#pragma once
// CustomerWatchdog: sends out a customer that is stuck. A customer on a visit
// (switched on) that has neither changed state nor moved for StuckSeconds of
// game time, while it is not waiting at its place in the checkout line, is
// logged with its state and sent out by the exit path: it gives up its place
// in the line and its save record first (those behind move up). A customer
// waiting in line may wait as long as the player takes.
//
// It sits beside the CustomerManager and looks at every customer it made, so
// a stuck visit never holds a place, a record or the line forever.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/customers/Customer.h"

namespace game {

class CustomerManager;

class CustomerWatchdog : public eng::Component {
 public:
  static constexpr float StuckSeconds = 60.0f;

  eng::Ref<CustomerManager> customerManager;

  // Customers sent out since the start (for the state dump and tests).
  int sentOut() const { return _sentOut; }

  void Update() override;

 private:
  struct Watch {
    eng::Ref<Customer> customer;
    CustomerState state = CustomerState::None;
    glm::vec3 position{0.0f};
    float stillSeconds = 0.0f;
  };
  std::vector<Watch> _watches;  // one per customer the manager made, in its order
  int _sentOut = 0;
};

}  // namespace game
