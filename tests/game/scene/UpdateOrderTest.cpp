#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/FirstPersonController.h"
#include "game/checkout/ItemClickHandler.h"
#include "game/customers/CustomerManager.h"
#include "game/daycycle/TimeManager.h"
#include "game/ordering/OrderManager.h"
#include "game/player/MovementJoystick.h"
#include "game/player/PlayerInteraction.h"
#include "support/GameWorld.h"

namespace {

using testing_support::GameWorldTest;

// The game's update order, as the main scene runs it.
TEST_F(GameWorldTest, GameComponentsUpdateInTheNamedOrder) {
  StartGame();
  Step();
  const std::vector<std::string> expected = {"PlayerInteraction", "FirstPersonController", "MovementJoystick",
                                             "CustomerManager"};

  std::vector<std::string> names;
  for (eng::Component* c : scene().updateOrder()) {
    EXPECT_TRUE(c->hasStarted() && c->isActiveAndEnabled()) << c->TypeName();
    names.push_back(c->TypeName());
  }
  // Components the order does not name come first; the named ones follow, in order, and nothing after them.
  auto first = std::find_if(names.begin(), names.end(), [&](const std::string& n) {
    return std::find(expected.begin(), expected.end(), n) != expected.end();
  });
  EXPECT_EQ(std::vector<std::string>(first, names.end()), expected);

  // The managers that do not update yet (or only while the player serves at
  // the counter) already hold their place around the player's.
  std::vector<int32_t> places = {
      gm().TimeManager()->updatePriority(),
      scene().FindObjectOfType<game::PlayerInteraction>()->updatePriority(),
      scene().FindObjectOfType<game::ItemClickHandler>(true)->updatePriority(),
      scene().FindObjectOfType<eng::FirstPersonController>()->updatePriority(),
      scene().FindObjectOfType<game::MovementJoystick>()->updatePriority(),
      gm().CustomerManager()->updatePriority(),
      gm().OrderManager()->updatePriority(),
  };
  EXPECT_GT(places.front(), 0);
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << "in the named order";
  EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end()) << "each its own place";
}

}  // namespace
