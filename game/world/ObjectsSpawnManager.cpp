#include "game/world/ObjectsSpawnManager.h"

#include "engine/Log.h"

namespace game {

void ObjectsSpawnManager::Initialize() {
  eng::Log::Debug("ObjectsSpawnManager initialised.");
}

}  // namespace game
