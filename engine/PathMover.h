#pragma once
// PathMover: moves its object in straight lines, at a set speed, to each
// point of a list in turn (world positions; not physics-driven).
//
// Rules the mover keeps:
//  - Each frame it covers speed x the frame's scaled delta. Reaching a point
//    puts the object exactly on it, reports it (onPointReached with the
//    point's index), and the rest of the frame's distance carries on towards
//    the next point, so a long frame never overshoots and never skips a report.
//  - After the last point: onEnd; then, when looping, on to point 0 again,
//    otherwise the mover stops there (finished).
//  - A callback that pauses, stops, gives a new path or switches the mover
//    off ends the frame's movement where the object stands.
//  - With faceTravel the object turns about the vertical axis only, at once,
//    to face each leg it starts (its pitch and roll are kept); a leg that is
//    purely vertical keeps the heading.
//  - Only a mover that is moving (has a path, not finished, not paused,
//    enabled) is in the scene's update list.
#include <glm/glm.hpp>

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace eng {

class WayPoint;

class PathMover : public Component {
 public:
  float speed = 5.0f;       // world units per second
  bool loop = false;        // after the last point, go on to point 0
  bool faceTravel = false;  // turn (yaw only) to face each leg
  std::function<void(int)> onPointReached;  // index of the point just reached
  std::function<void()> onEnd;              // the last point was reached (each lap when looping)

  PathMover() = default;
  // A copy keeps the settings, the path and where it is on it; the callbacks,
  // which belong to whoever set them, are not copied.
  PathMover(const PathMover& other);

  // Starts moving from where the object stands to points[first], then on in
  // order. An empty list (or first outside it) stops the mover. A pause stays.
  void SetPath(std::vector<glm::vec3> points, int first = 0);
  // Follows a path container: its `path` as it is now.
  void SetPath(const WayPoint& container, int first = 0);
  // Holds the object where it is; Resume goes on to the same point.
  void Pause();
  void Resume();
  // Drops the path (and a pause): the mover is idle until given a new one.
  void Stop();

  const std::vector<glm::vec3>& points() const { return _points; }
  // The point being moved to; -1 when there is none.
  int targetIndex() const { return _target; }
  bool isPaused() const { return _paused; }
  // The last point of a path that does not loop has been reached.
  bool isFinished() const { return _finished; }
  // Has a point to go to and is not paused (whether or not the object is active).
  bool isMoving() const { return _target >= 0 && !_paused; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Advance(float distance);
  void FaceTarget();
  void RefreshUpdating();

  std::vector<glm::vec3> _points;
  int _target = -1;
  float _lapLength = 0.0f;  // once round the points, back to the first
  bool _paused = false;
  bool _finished = false;
  uint64_t _orders = 0;  // counts path changes, stops and pauses, so a callback's order is noticed
};

}  // namespace eng
