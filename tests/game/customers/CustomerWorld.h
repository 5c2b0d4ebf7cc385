#pragma once
// The real main scene with customers driven by hand: the spawn timer is
// stopped, customers are put on a chosen street, the rack is stocked as a
// saved world lays it out, and frames run until a condition holds. While
// they run, every customer is checked against the solid walls and furniture.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/Physics.h"
#include "engine/Transform.h"
#include "game/checkout/CashCounterHandler.h"
#include "game/core/ItemManage.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/equipment/EquipmentHandler.h"
#include "game/progression/ShopManager.h"
#include "game/world/PrefsHandler.h"
#include "support/PlayerDriver.h"

namespace testing_support {

class CustomerWorldTest : public PlayerWorldTest {
 protected:
  static constexpr float Frame = 1.0f / 30.0f;

  game::CustomerManager& customers() { return *gm().CustomerManager(); }
  game::ShopManager& shop() { return *gm().ShopManager(); }
  game::QueueSystem& line() { return *customers().Queue(0); }
  game::EquipmentHandler& Rack(const std::string& name = "Rack#0") {
    return *Find(name)->GetComponent<game::EquipmentHandler>();
  }
  game::CashCounterHandler& counter() { return *gm().CashCounterHandler(); }
  eng::Json customersDump() { return game::BuildStateDump(*engine)["customers"]; }

  // Starts past the tutorial (or at a step), the shop open or closed, the spawner stopped.
  void StartShop(bool open = true, int step = TutorialDone, bool completed = true) {
    game::PrefsHandler::SetShopStatus(engine->settings(), open ? 1.0f : 0.0f);
    StartAt(step, completed);
    StopSpawner();
  }
  // Stops the timer; whoever it has put on a street already goes back to the
  // pool, so the next Spawn reuses it. A customer restored into the line stays.
  void StopSpawner() {
    customers().SetWantsUpdate(false);
    for (game::Customer* c : scene().FindObjectsOfType<game::Customer>()) {
      if (line().IndexOf(c) >= 0) continue;
      c->gameObject().SetActive(false);
      customers().AddCustomer(c);
    }
  }
  // Lays n cooked fries out on a slot of the rack, as a saved world does.
  void Stock(game::EquipmentHandler& rack, int n, int32_t slot = 0) {
    auto row = std::make_shared<game::ItemProperties>();
    row->AssignItemPropertyValues("Food", "Fries", "Rack", 2.0f, n, 0);
    rack.SpawnObjectsOnEquipment(rack.equipmentDetail.EquipmentId(), n, slot, "Rack", row, true);
  }
  game::Customer& Spawn(int street = 0) {
    game::Customer* c = customers().SpawnCustomer(street);
    EXPECT_NE(c, nullptr);
    return *c;
  }

  // Runs frames until the condition holds (true) or the time is up (false).
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0.0f; t < seconds; t += Frame) {
      if (done()) return true;
      Step(1, Frame);
      CheckNoCustomerInsideSolids();
    }
    return done();
  }
  void Run(float seconds) {
    RunUntil([] { return false; }, seconds);
  }

  // The world boxes of every solid wall and furniture piece.
  struct Box {
    std::string name;
    glm::vec3 min, max;
  };
  std::vector<Box> Solids() {
    std::vector<Box> boxes;
    for (const auto& go : scene().objects()) {
      if (!go->activeInHierarchy()) continue;
      for (eng::BoxCollider* box : go->GetComponents<eng::BoxCollider>()) {
        if (box->isTrigger || !box->enabled()) continue;
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
          glm::vec3 local = box->center + box->size * 0.5f *
                                              glm::vec3(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                                        corner & 4 ? 1.0f : -1.0f);
          glm::vec3 w = go->transform().TransformPoint(local);
          lo = glm::min(lo, w);
          hi = glm::max(hi, w);
        }
        boxes.push_back({go->name(), lo, hi});
      }
    }
    return boxes;
  }
  // A customer's body (its position, 0.2 around it, at waist height) is never inside a solid.
  void CheckNoCustomerInsideSolids() {
    if (_solids.empty()) _solids = Solids();
    for (game::Customer* c : scene().FindObjectsOfType<game::Customer>()) {
      glm::vec3 p = c->transform().position() + glm::vec3(0.0f, 0.8f, 0.0f);
      for (const Box& b : _solids) {
        bool inside = p.x > b.min.x - 0.2f && p.x < b.max.x + 0.2f && p.y > b.min.y && p.y < b.max.y &&
                      p.z > b.min.z - 0.2f && p.z < b.max.z + 0.2f;
        if (inside && _reported.insert(c->gameObject().name() + b.name).second)
          ADD_FAILURE() << c->gameObject().name() << " (" << game::CustomerStateName(c->currentState)
                        << ") walks through " << b.name << " at " << p.x << ", " << p.z;
      }
    }
  }
  void ForgetSolids() { _solids.clear(); }

  std::vector<Box> _solids;
  std::set<std::string> _reported;
};

}  // namespace testing_support
