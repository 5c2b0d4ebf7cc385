#pragma once
// FirstPersonController: the player's walking and looking, read from the input
// model's joystick and look delta every frame.
//
// Yaw and pitch (degrees) are the source of truth. Yaw turns this object about
// world Y; pitch turns cameraPivot (a child, usually the camera) about its
// local X. Positive pitch looks down, as the engine's Euler angles do, so a
// look delta of +x pixels turns right and +y (down the screen) looks down, at
// lookSensitivity degrees per pixel; pitch stays within minPitch..maxPitch.
//
// The joystick's x strafes and its y walks along the facing, at moveSpeed
// metres per second of scaled time (a tilt beyond length 1 counts as 1). The
// walk is horizontal: the height never changes. When this object has an
// enabled, solid CapsuleCollider, the walk sweeps that capsule through the
// physics world and slides along what it meets (anything solid in
// collisionMask except this object and its children, so a carried box never
// blocks); without one it moves freely.
//
// A scripted turn (a tween, a "look at" command) changes the transforms, not
// the angles: call SyncFromTransform afterwards, or the next look input turns
// from the old angles.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace eng {

class GameObject;

class FirstPersonController : public Component {
 public:
  float moveSpeed = 3.0f;         // metres per second at full tilt
  float lookSensitivity = 0.15f;  // degrees per pixel of look delta
  float minPitch = -80.0f;        // looking up
  float maxPitch = 80.0f;         // looking down
  Ref<GameObject> cameraPivot;    // takes the pitch; may be empty (yaw only)
  LayerMask collisionMask = LayerMask::Everything();
  float skinWidth = 0.02f;        // gap kept to walls, metres

  // Switches; while off the controller leaves the transforms alone.
  void SetMovementEnabled(bool on) { _movementEnabled = on; }
  bool movementEnabled() const { return _movementEnabled; }
  void SetLookEnabled(bool on) { _lookEnabled = on; }
  bool lookEnabled() const { return _lookEnabled; }

  float yaw() const { return _yaw; }      // -180..180
  float pitch() const { return _pitch; }  // minPitch..maxPitch
  // Sets both angles (pitch clamped, yaw wrapped) and turns the transforms.
  void SetYawPitch(float yawDegrees, float pitchDegrees);
  // Re-reads yaw and pitch from where the camera pivot (or, without one, this
  // object) now looks, then turns the transforms to match: yaw onto this
  // object, pitch onto the pivot, roll dropped, pitch clamped.
  void SyncFromTransform();
  // Walks by a world offset (its horizontal part), stopping at and sliding
  // along solid colliders as described above. Returns the offset walked.
  glm::vec3 Move(const glm::vec3& worldOffset);

  void Start() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void ApplyRotation();
  float _yaw = 0.0f;
  float _pitch = 0.0f;
  bool _movementEnabled = true;
  bool _lookEnabled = true;
};

}  // namespace eng
