/*
 * Creates the one progress record on first use and has it filled from disk, copies its counters
 * for hashing, and resets it in place.
 */
#include "game/world/SaveData.h"

#include "game/world/SaveSystem.h"

namespace game {

SaveData& SaveData::Instance() {
  if (!s_instance) {
    // Installed before loading because LoadProgress calls Instance() itself; the other order would
    // recurse without end.
    s_instance = std::make_unique<SaveData>();
    if (SaveSystem* system = SaveSystem::instance.get()) system->LoadProgress();
  }
  return *s_instance;
}

SaveData SaveData::CreateSaveObject() {
  const SaveData& current = Instance();
  SaveData copy;
  copy.CurrentLevel = current.CurrentLevel;
  copy.CurrentCustomers = current.CurrentCustomers;
  copy.CheckedOutCustomers = current.CheckedOutCustomers;
  copy.TotalCustomers = current.TotalCustomers;
  return copy;
}

void SaveData::Reset() {
  if (s_instance)
    *s_instance = SaveData();
  else
    s_instance = std::make_unique<SaveData>();
}

}  // namespace game
