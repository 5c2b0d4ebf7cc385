/*
 * Hands out a slot's points in child order, using each point's isConsume flag as the reservation;
 * RenamePoints builds the list that the other methods walk.
 */
#include "game/equipment/PointsRename.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace game {

// Taking a point reserves it at once; null means none is free.
PointData* PointsRename::GetCurrentPointData() {
  for (const auto& ref : allPointData) {
    PointData* point = ref.get();
    if (point && !point->isConsume) {
      point->isConsume = true;
      return point;
    }
  }
  return nullptr;
}

// This reserves the point as well, so asking twice uses up two.
eng::Transform* PointsRename::GetCurrentAvailablePoint() {
  PointData* point = GetCurrentPointData();
  return point ? &point->currentPoint() : nullptr;
}

void PointsRename::ResetAllData() {
  for (const auto& ref : allPointData)
    if (PointData* point = ref.get()) point->isConsume = false;
}

void PointsRename::RenamePoints() {
  allPointData.clear();
  _currentIndex = 0;
  for (eng::Transform* child : transform().children()) {
    ++_currentIndex;
    eng::GameObject& go = child->gameObject();
    go.SetName("Point" + std::to_string(_currentIndex));
    PointData* point = go.GetComponent<PointData>();
    // An existing component is reused, so running this again adds no duplicates.
    if (!point) point = &go.AddComponent<PointData>();
    point->isConsume = false;
    allPointData.emplace_back(point);
  }
}

void PointsRename::RemapReferences(const eng::CloneMap& map) {
  for (auto& ref : allPointData) map.Remap(ref);
}

}  // namespace game
