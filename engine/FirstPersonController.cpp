/*
 * Turns look and joystick input into rotations and level steps. Update handles looking before
 * walking, so a step follows the heading of the same frame. The stored angles reach the transforms
 * through ApplyRotation; SyncFromTransform goes the other way, and Start runs it so that the first
 * input continues from the pose the object already has. Move can also be called directly and
 * ignores both switches.
 */
#include "engine/FirstPersonController.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace eng {

namespace {

// The result lies above -180 and up to 180. fmod keeps the sign: 190 becomes -170, -270 becomes
// 90, and -180 becomes 180.
float WrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

// Yaw 0 faces +z and yaw 90 faces +x; FlatRight is this direction a further 90 degrees on.
glm::vec3 FlatForward(float yawDegrees) {
  float y = glm::radians(yawDegrees);
  return {std::sin(y), 0.0f, std::cos(y)};
}

glm::vec3 FlatRight(float yawDegrees) {
  float y = glm::radians(yawDegrees);
  return {std::cos(y), 0.0f, -std::sin(y)};
}

}  // namespace

void FirstPersonController::Start() { SyncFromTransform(); }

void FirstPersonController::RemapReferences(const CloneMap& map) { map.Remap(cameraPivot); }

void FirstPersonController::SetYawPitch(float yawDegrees, float pitchDegrees) {
  _yaw = WrapDegrees(yawDegrees);
  _pitch = std::clamp(pitchDegrees, minPitch, maxPitch);
  ApplyRotation();
}

void FirstPersonController::ApplyRotation() {
  GameObject* pivot = cameraPivot.get();
  // When the pivot is this object, both angles go into one rotation, since two writes would
  // overwrite each other. Without a pivot the pitch is stored but not shown.
  if (!pivot || pivot == &gameObject()) {
    float p = pivot ? _pitch : 0.0f;
    transform().SetRotation(Transform::EulerToQuat(glm::vec3(p, _yaw, 0.0f)));
    return;
  }
  transform().SetRotation(Transform::EulerToQuat(glm::vec3(0.0f, _yaw, 0.0f)));
  pivot->transform().SetLocalRotation(Transform::EulerToQuat(glm::vec3(_pitch, 0.0f, 0.0f)));
}

void FirstPersonController::SyncFromTransform() {
  GameObject* pivot = cameraPivot.get();
  glm::vec3 f = pivot ? pivot->transform().forward() : transform().forward();
  if (glm::length(f) < 1e-6f) return;
  f = glm::normalize(f);
  float horizontal = std::sqrt(f.x * f.x + f.z * f.z);
  if (horizontal > 1e-4f) {
    _yaw = WrapDegrees(glm::degrees(std::atan2(f.x, f.z)));
  } else {
    // Straight up or down: the heading comes from the body instead.
    glm::vec3 b = transform().forward();
    if (std::abs(b.x) + std::abs(b.z) > 1e-4f) _yaw = WrapDegrees(glm::degrees(std::atan2(b.x, b.z)));
  }
  // The minus makes looking down positive: a direction with y -0.7 and horizontal length 0.7 gives
  // 45 degrees.
  if (pivot) _pitch = std::clamp(glm::degrees(std::atan2(-f.y, horizontal)), minPitch, maxPitch);
  ApplyRotation();
}

glm::vec3 FirstPersonController::Move(const glm::vec3& worldOffset) {
  glm::vec3 offset(worldOffset.x, 0.0f, worldOffset.z);
  Transform& t = transform();
  glm::vec3 start = t.position();
  CapsuleCollider* capsule = nullptr;
  for (CapsuleCollider* c : gameObject().GetComponents<CapsuleCollider>())
    if (c->isActiveAndEnabled() && !c->isTrigger) {
      capsule = c;
      break;
    }
  if (!capsule || !scene().hasEngine()) {
    t.SetPosition(start + offset);
    return offset;
  }

  glm::vec3 s = glm::abs(t.lossyScale());
  float radius = std::abs(capsule->radius) * std::max(s.x, s.z);
  // A capsule is never shorter than its two round ends: radius 0.5 with height 0.6 is swept as
  // height 1.
  float height = std::max(std::abs(capsule->height) * s.y, 2.0f * radius);
  // The swept capsule is a skin shorter at both ends, so standing on a floor
  // is not "walking into" it.
  float sweepHeight = std::max(height - 2.0f * skinWidth, 2.0f * radius);
  glm::vec3 centerOffset = t.TransformPoint(capsule->center) - start;
  PhysicsWorld& physics = engine().physics();

  glm::vec3 pos = start;
  glm::vec3 remaining = offset;
  // A few slides are enough for a corner; each one loses the blocked part.
  for (int i = 0; i < 4; ++i) {
    float len = glm::length(remaining);
    if (len < 1e-6f) break;
    glm::vec3 dir = remaining / len;
    RaycastHit hit;
    // The cast reaches skinWidth past the step, so a wall just beyond its end still keeps its gap.
    // With a step of 0.05, a skin of 0.02 and a hit at 0.04, the advance is 0.02.
    if (!physics.CapsuleCast(pos + centerOffset, radius, sweepHeight, dir, len + skinWidth, hit, collisionMask,
                             QueryTriggerInteraction::Ignore, &gameObject())) {
      pos += remaining;
      break;
    }
    float advance = std::clamp(hit.distance - skinWidth, 0.0f, len);
    pos += dir * advance;
    glm::vec3 n(hit.normal.x, 0.0f, hit.normal.z);
    // A floor or ceiling normal has no horizontal part to slide along, so the walk ends here.
    if (glm::length(n) < 1e-4f) break;
    n = glm::normalize(n);
    remaining = dir * (len - advance);
    // Takes out the part heading into the wall: (0.3, 0, 0.4) against normal (0, 0, -1) leaves
    // (0.3, 0, 0).
    remaining -= n * glm::dot(remaining, n);
  }
  t.SetPosition(glm::vec3(pos.x, start.y, pos.z));
  return glm::vec3(pos.x, start.y, pos.z) - start;
}

void FirstPersonController::Update() {
  if (!scene().hasEngine()) return;
  Engine& e = engine();
  if (_lookEnabled) {
    glm::vec2 d = e.input().lookDelta();
    if (d.x != 0.0f || d.y != 0.0f) {
      _yaw = WrapDegrees(_yaw + d.x * lookSensitivity);
      _pitch = std::clamp(_pitch + d.y * lookSensitivity, minPitch, maxPitch);
      ApplyRotation();
    }
  }
  if (_movementEnabled) {
    glm::vec2 j = e.input().joystick();
    float tilt = glm::length(j);
    // A full diagonal (1, 1) shrinks to about (0.71, 0.71), so it is no faster than straight
    // ahead; smaller tilts stay as they are and walk slower.
    if (tilt > 1.0f) j /= tilt;
    float dt = e.time().deltaTime;
    // With time scaled to zero there is no step, though looking around still works.
    if (tilt > 1e-4f && dt > 0.0f)
      Move((FlatRight(_yaw) * j.x + FlatForward(_yaw) * j.y) * (moveSpeed * dt));
  }
}

}  // namespace eng
