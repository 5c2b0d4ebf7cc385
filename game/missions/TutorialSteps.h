#pragma once
// TutorialStep: the guided first play's twenty steps, 0 to 19, each named by
// what it asks of the player. The numbers are the tutorial's stored progress
// ("CurrentTutorialIndex") and the index every task completion reports, so
// they never change once given. Every rule that waits for, reports or is
// gated by a step uses these names.
//
// Nothing here includes other game headers: every subsystem folder may use it.
#include <cstdint>

namespace game::TutorialStep {

inline constexpr int32_t Welcome = 0;            // the welcome panel, dismissed by its button
inline constexpr int32_t ShowTasks = 1;          // where the tasks show up, dismissed by its button
inline constexpr int32_t LookAround = 2;         // look around, then touch something to select it
inline constexpr int32_t Walk = 3;               // walk with the joystick
inline constexpr int32_t PickUpBox = 4;          // pick up the first box
inline constexpr int32_t OpenBox = 5;            // open it
inline constexpr int32_t PutFoodInMachine = 6;   // put an item from it into the machine
inline constexpr int32_t EmptyBox = 7;           // the box's last item goes in
inline constexpr int32_t BinEmptyBox = 8;        // throw the empty box into the inner dustbin
inline constexpr int32_t StartCooking = 9;       // start the machine
inline constexpr int32_t WaitForCooking = 10;    // the machine finishes cooking
inline constexpr int32_t CollectCookedFood = 11;  // take the cooked food out of the machine
inline constexpr int32_t StockShelf = 12;        // put the cooked food on the rack
inline constexpr int32_t BinCookedFoodBox = 13;  // throw that box into the outside dustbin
inline constexpr int32_t SetPrice = 14;          // set a price on a shelf's price tag
inline constexpr int32_t OpenShop = 15;          // open the shop at the shop sign
inline constexpr int32_t GoToCounter = 16;       // go to the cash counter
inline constexpr int32_t ServeCustomers = 17;    // serve the first customers
inline constexpr int32_t OrderStock = 18;        // buy stock on the order computer
inline constexpr int32_t Completed = 19;         // reached: the tutorial is complete

}  // namespace game::TutorialStep
