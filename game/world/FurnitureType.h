#pragma once
// FurnitureType: one kind of furniture piece or decoration ("Dustbin",
// "CashCounter", "OrderCounter", or a decoration's catalogue name) and the
// template its pieces are made from.
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

struct FurnitureType {
  std::string objectType;  // the kind's name
  eng::Ref<eng::GameObject> objectPrefab;
};

}  // namespace game
