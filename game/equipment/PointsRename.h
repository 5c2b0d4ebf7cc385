#pragma once
// PointsRename: the point set of one food kind in a storage slot: the
// children of the object it is on, each with a PointData, handed out front to
// back (the next point is always the first free one).
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/equipment/PointData.h"

namespace game {

class PointsRename : public eng::Component {
 public:
  std::vector<eng::Ref<PointData>> allPointData;

  const std::vector<eng::Ref<PointData>>& AllPointDataData() const { return allPointData; }
  // The first free point, now marked taken; null when every point is taken.
  PointData* GetCurrentPointData();
  eng::Transform* GetCurrentAvailablePoint();
  // Frees every point.
  void ResetAllData();
  // Editing aid: renames the children "Point1", "Point2", ... and lists them
  // as free points (a PointData is added where a child has none).
  void RenamePoints();

  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  int _currentIndex = 0;
};

}  // namespace game
