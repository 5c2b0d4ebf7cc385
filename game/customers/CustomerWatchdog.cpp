#include "game/customers/CustomerWatchdog.h"

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/customers/CustomerManager.h"

namespace game {

namespace {
// Closer than this counts as the same spot (a standing customer's position
// does not drift, a walking one moves centimetres per frame).
constexpr float StillDistance = 0.001f;
}  // namespace

void CustomerWatchdog::Update() {
  CustomerManager* manager = customerManager.get();
  if (!manager) return;
  const float dt = engine().time().deltaTime;
  const auto& made = manager->AllCustomers();
  if (_watches.size() < made.size()) _watches.resize(made.size());
  QueueSystem* line = manager->Queue(0);
  for (size_t i = 0; i < made.size(); ++i) {
    Watch& watch = _watches[i];
    Customer* c = made[i].get();
    if (watch.customer.get() != c) watch = Watch{eng::Ref<Customer>(c)};
    if (!c || !c->gameObject().activeInHierarchy()) {
      watch.stillSeconds = 0.0f;
      continue;
    }
    const glm::vec3 at = c->transform().position();
    const bool waiting = line && line->IndexOf(c) >= 0 && c->IsWaitingAtPlace();
    // The stored position changes only when the count restarts, so slow movement adds up: at
    // 0.0005 per frame, the third frame is 0.0015 away and passes StillDistance.
    if (waiting || c->currentState != watch.state || glm::distance(at, watch.position) > StillDistance) {
      watch.state = c->currentState;
      watch.position = at;
      watch.stillSeconds = 0.0f;
      continue;
    }
    watch.stillSeconds += dt;
    if (watch.stillSeconds < StuckSeconds) continue;
    eng::Log::Warning(fmt::format("Customer '{}' has not moved or changed state for {:.0f} s (state {}); it is sent out.",
                                  c->gameObject().name(), StuckSeconds, CustomerStateName(c->currentState)));
    watch.stillSeconds = 0.0f;
    ++_sentOut;
    c->SendOut();
    // Read after SendOut, so the next count measures from the state it left behind.
    watch.state = c->currentState;
    watch.position = c->transform().position();
  }
}

}  // namespace game
