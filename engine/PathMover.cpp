/*
 * Moves a component's transform along a list of points at a set speed, carrying leftover distance
 * past each point within the same frame. SetPath picks the target, Update turns frame time into
 * distance, and Advance does the walking and fires the callbacks. Each accepted order raises
 * _orders, which lets Advance notice that a callback has changed the path under it.
 */
#include "engine/PathMover.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WayPoint.h"

namespace eng {

PathMover::PathMover(const PathMover& other)
    : Component(other),
      speed(other.speed),
      loop(other.loop),
      faceTravel(other.faceTravel),
      _points(other._points),
      _target(other._target),
      _lapLength(other._lapLength),
      _paused(other._paused),
      _finished(other._finished) {}

void PathMover::SetPath(std::vector<glm::vec3> points, int first) {
  ++_orders;
  _points = std::move(points);
  _finished = false;
  // An index outside the list, or an empty list, leaves -1, which means no target.
  _target = first >= 0 && first < static_cast<int>(_points.size()) ? first : -1;
  _lapLength = 0.0f;
  // The modulo adds the closing leg back to the first point: two points 3 apart give a lap of 6.
  for (size_t i = 0; i < _points.size(); ++i) _lapLength += glm::length(_points[(i + 1) % _points.size()] - _points[i]);
  if (_target >= 0) FaceTarget();
  RefreshUpdating();
}

void PathMover::SetPath(const WayPoint& container, int first) { SetPath(container.path, first); }

void PathMover::Pause() {
  // A repeated pause is not counted as an order, so it cannot cut short an Advance in progress.
  if (_paused) return;
  ++_orders;
  _paused = true;
  RefreshUpdating();
}

void PathMover::Resume() {
  if (!_paused) return;
  ++_orders;
  _paused = false;
  RefreshUpdating();
}

void PathMover::Stop() {
  ++_orders;
  _points.clear();
  _target = -1;
  _paused = false;
  _finished = false;
  RefreshUpdating();
}

void PathMover::RefreshUpdating() { SetWantsUpdate(isMoving() && isActiveAndEnabled()); }

void PathMover::OnEnable() { RefreshUpdating(); }

void PathMover::OnDisable() { RefreshUpdating(); }

void PathMover::Update() { Advance(speed * engine().time().deltaTime); }

void PathMover::FaceTarget() {
  if (!faceTravel || _target < 0) return;
  const glm::vec3 to = _points[static_cast<size_t>(_target)] - transform().position();
  // A purely vertical leg has no heading, so the current yaw stays.
  if (to.x * to.x + to.z * to.z < 1e-12f) return;
  glm::vec3 euler = transform().eulerAngles();
  euler.y = glm::degrees(std::atan2(to.x, to.z));  // +Z is forward
  transform().SetEulerAngles(euler);
}

void PathMover::Advance(float distance) {
  // Written as a negation so that NaN is rejected too.
  if (!isMoving() || !(distance > 0.0f)) return;
  Transform& t = transform();
  const uint64_t orders = _orders;
  glm::vec3 at = t.position();
  for (;;) {
    const glm::vec3 goal = _points[static_cast<size_t>(_target)];
    const float gap = glm::length(goal - at);
    if (gap > distance) {
      // With 3 left to travel and a gap of 4, this moves three quarters of the way.
      t.SetPosition(at + (goal - at) * (distance / gap));
      return;
    }
    distance -= gap;
    at = goal;
    t.SetPosition(goal);
    const int reached = _target;
    const bool last = reached + 1 >= static_cast<int>(_points.size());
    if (!last) {
      _target = reached + 1;
    } else if (loop) {
      _target = 0;
    } else {
      _target = -1;
      _finished = true;
    }
    // The next target is already set here, so a callback sees settled state and its own orders are
    // not overwritten.
    FaceTarget();
    if (onPointReached) onPointReached(reached);
    // After a new order or a disable, the local position and leftover distance no longer apply, so
    // the rest of this step is dropped.
    if (_orders != orders || !isActiveAndEnabled()) break;
    if (last && onEnd) onEnd();
    if (_orders != orders || !isActiveAndEnabled()) break;
    if (!isMoving()) break;
    // A loop of points that all coincide would never use up the distance.
    if (last && loop && _lapLength <= 0.0f) break;
  }
  RefreshUpdating();
}

}  // namespace eng
