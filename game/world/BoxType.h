#pragma once
// BoxType: a group of box kinds; AllBoxTypes: one box kind ("FoodBox",
// "FurnitureBox") and its template.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

struct AllBoxTypes {
  std::string typeOfObject;  // the kind's name
  eng::Ref<eng::GameObject> boxPrefab;
};

struct BoxType {
  std::vector<AllBoxTypes> allBoxTypes;
};

}  // namespace game
