#pragma once
// UpdateOrder: the one place that says in which order the game's components
// update each frame. Each class named in GameUpdateOrder gets the update
// priority of its place (1 for the first, 2 for the next, ...); every other
// component keeps priority 0 and so updates before all of these, in creation
// order; components of one class update in creation order. The scene wiring
// applies the order once the main scene is built; templates are included, and
// copies keep their priority. A component created at run time by other means
// takes its place with SetUpdatePriority(GameUpdateOrder::PriorityOf<T>()).
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace eng {
class FirstPersonController;
class Scene;
}  // namespace eng

namespace game {

class CustomerManager;
class ItemClickHandler;
class MovementJoystick;
class OrderManager;
class PlayerInteraction;
class SkyboxController;
class TimeManager;
class TimeUIManager;
class TutorialArrow;

template <class... Components>
struct UpdateOrderList {
  static constexpr size_t size = sizeof...(Components);

  // 1 + the class's place in the list (0 for a class that is not listed).
  template <class T>
  static constexpr int32_t PriorityOf() {
    constexpr bool listed[] = {std::is_same_v<T, Components>...};
    for (size_t i = 0; i < size; ++i)
      if (listed[i]) return static_cast<int32_t>(i + 1);
    return 0;
  }
};

// The game's update order. Planned components are named where they go.
using GameUpdateOrder = UpdateOrderList<
    TimeManager,                 // the game clock: the day's time, day start and day end
    SkyboxController,            // the sky blends with the clock
    TimeUIManager,               // the clock, shop status and day on the HUD
    PlayerInteraction,           // the aim, taps and what the player holds
    ItemClickHandler,            // taps on the items lying on the cash counter
    eng::FirstPersonController,  // the walk and the look
    MovementJoystick,            // the joystick's press, for the tutorial
    CustomerManager,             // customers walk, queue and leave
    OrderManager,                // the delivery sequence
    TutorialArrow                // the tutorial's pointers follow what they point at, once it has moved
    // CarSpawner                // the street's cars
    >;

// Gives every component of a class in GameUpdateOrder, inactive ones and
// templates included, the priority of its place.
void ApplyGameUpdateOrder(eng::Scene& scene);

}  // namespace game
