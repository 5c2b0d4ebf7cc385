#pragma once
// MachineType: one kind of machine or shelf ("Fryer", "Grill", "Oven",
// "Rack", "Fridge"), its template and its number of storage slots.
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

struct MachineType {
  std::string machineType;  // the kind's name; an "Equipment" catalogue item of this name unpacks into it
  eng::Ref<eng::GameObject> machinePrefab;
  int32_t numberOfStorages = 0;
};

}  // namespace game
