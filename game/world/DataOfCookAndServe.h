#pragma once
// DataOfCookAndServe: a machine's save record paired with the live machine.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/world/GameData.h"

namespace game {

struct DataOfCookAndServe {
  CookAndServeData currentCookAndServeData;
  eng::Ref<eng::GameObject> currentCookAndServeGameObject;
};

}  // namespace game
