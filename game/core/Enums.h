#pragma once
// Enumerations shared across the shop's subsystems, with their stored values.
#include <cstdint>

namespace game {

enum class PlayerState : uint8_t { HavingItem = 0, NotHavingItem = 1 };

enum class CurrentTutorialToHide : int32_t {
  Camera = 0,
  JoyStick = 1,
  BoxPointer = 2,
  OpenBoxPointer = 3,
  MachinePointer = 4,
  InnerDustbinPointer = 5,
  RackPointer = 6,
  OutSideDustbinPointer = 7,
  RateListPointer = 8,
  ShopOpenPointer = 9,
  CounterPointer = 10,
  ComputerPointer = 11,
};

}  // namespace game
