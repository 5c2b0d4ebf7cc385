#pragma once
// DataOfBox: a box's save record paired with the live box object.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/world/GameData.h"

namespace game {

struct DataOfBox {
  StorageObjectData currentBoxData;
  eng::Ref<eng::GameObject> currentBoxGameObject;
};

}  // namespace game
