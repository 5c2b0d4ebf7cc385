#pragma once
// DataOfFurniture: a furniture piece's save record paired with the live piece.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/world/GameData.h"

namespace game {

struct DataOfFurniture {
  FurnitureData currentFurnitureData;
  eng::Ref<eng::GameObject> currentFurnitureGameObject;
};

}  // namespace game
