#pragma once
// Physics: colliders, rigid bodies, layers, ray and capsule casts and trigger
// events, simulated by Bullet inside PhysicsWorld (one per Engine:
// engine.physics()). Bullet stays behind this header.
//
// What it owns: the Bullet world and, for every collider and body in it, a
// record holding the Bullet objects and Ref<> handles to the components. Bullet
// objects point at those records, never at scene objects, so nothing dangles.
// The layer names (Physics::LayerToName / NameToLayer) are process-wide.
//
// Rules it keeps:
// - Sizes are in the object's local space, scaled by the transform's lossy
//   scale (a sphere's radius by the largest axis, a capsule's radius by the
//   larger of X and Z and its height by Y). A collider's layer is its object's.
// - A collider is in the world while it is enabled and its object is active;
//   disabling, deactivating or destroying it takes it out at once.
// - A solid collider belongs to the nearest Rigidbody on its object or an
//   ancestor (one compound body; a disabled Rigidbody counts as absent);
//   without one it is static. Static colliders and kinematic bodies follow
//   their transforms; dynamic bodies write their pose back after every step,
//   and moving a dynamic body's transform teleports it and wakes it. Moving a
//   static collider wakes the bodies around it. Poses (and the shape fields of
//   what moved) are read before each step, and once in a frame that runs no
//   step, for the colliders and bodies whose transform or an ancestor's
//   changed since; a query between sees them as of that read (SyncTransforms
//   reads everything at once, shape fields included). A collider just enabled
//   is read by the first query or step after. A body with a single collider at
//   its origin is simulated with that collider's own shape; a resting stack
//   falls asleep within a second or two, and a sleeping body costs nothing.
// - Fixed steps of fixedDeltaTime seconds of scaled time (a time scale of 0
//   pauses physics), at most maxStepsPerFrame per frame; time beyond that is
//   dropped rather than owed.
// - Triggers: a pair is a trigger collider and any other collider where at
//   least one side belongs to a Rigidbody, and never two colliders of the same
//   body. After each step every candidate pair is confirmed by Bullet's
//   narrowphase (touching or overlapping shapes, not bounding boxes), then the
//   step's events are sent: every exit, then every enter, then every stay, each
//   in the order the colliders were created. An event goes to every enabled
//   component of both objects, and of the body's object when a collider sits
//   on a child of its Rigidbody (fixed when the pair begins, so whoever heard
//   the enter hears the exit). Enter comes on the first step a pair touches,
//   Stay on every later step it still does (sleeping bodies included), Exit on
//   the first step it does not; a collider marked for destruction touches
//   nothing from the next step on. A collider leaving the world while touching
//   sends OnTriggerExit at once to both sides. Components marked for
//   destruction get no events; the collider passed may itself be on its way out.
// - Queries: rays and casts skip colliders that contain their origin; the
//   default mask skips the IgnoreRaycast layer; rays hit trigger colliders
//   unless told QueryTriggerInteraction::Ignore (the game names interactable
//   things with trigger volumes).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace eng {

class GameObject;
class Rigidbody;

// Where a component's record sits in the physics world; a copy starts without one.
struct PhysicsHandle {
  int32_t value = -1;
  PhysicsHandle() = default;
  PhysicsHandle(const PhysicsHandle&) {}
  PhysicsHandle& operator=(const PhysicsHandle&) { return *this; }
};

// A set of layers (bit n = layer n).
struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
  static constexpr LayerMask Everything() { return LayerMask(~0u); }
  static constexpr LayerMask Nothing() { return LayerMask(0u); }
  // The mask of one layer; empty for a layer outside 0..31.
  static constexpr LayerMask Layer(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask();
  }
  // The layers of these names; an unknown name is logged and left out.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
  }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
  constexpr LayerMask operator~() const { return LayerMask(~value); }
  constexpr bool operator==(const LayerMask& o) const = default;
};

namespace Physics {
inline constexpr int LayerCount = 32;
inline constexpr int DefaultLayer = 0;
inline constexpr int IgnoreRaycastLayer = 2;
// Every layer but IgnoreRaycast: what queries use unless given a mask.
inline constexpr LayerMask DefaultRaycastLayers = ~LayerMask::Layer(IgnoreRaycastLayer);

// The name of a layer; "" when it has none or is outside 0..31.
std::string LayerToName(int layer);
// The layer of a name; -1 when no layer has it.
int NameToLayer(std::string_view name);
// Names a layer for the game. Default (0) and IgnoreRaycast (2) keep their
// names; an empty name, a name already used by another layer or a layer
// outside 0..31 is logged and refused (false).
bool SetLayerName(int layer, const std::string& name);
}  // namespace Physics

enum class QueryTriggerInteraction { Ignore, Collide };

// What a ray or cast hit. Handles, so a kept hit never dangles.
struct RaycastHit {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;    // the body the collider belongs to, or empty
  Ref<GameObject> gameObject;  // the collider's object
  std::string tag;             // that object's tag when it was hit
  glm::vec3 point{0.0f};       // world point on the surface
  glm::vec3 normal{0.0f};      // unit surface normal there
  float distance = 0.0f;       // from the origin, along the direction
};

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
 public:
  glm::vec3 center{0.0f};  // local offset of the shape from the object's origin
  bool isTrigger = false;  // reports overlaps instead of blocking

  virtual ColliderShape shape() const = 0;
  // The body this collider belongs to, or null (static, or not in the world).
  Rigidbody* attachedRigidbody() const;
  // True while the collider is part of the physics world.
  bool isInWorld() const;

  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend class PhysicsWorld;
  PhysicsHandle _handle;
};

class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.0f};  // full edge lengths
  ColliderShape shape() const override { return ColliderShape::Box; }
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape shape() const override { return ColliderShape::Sphere; }
};

// Upright along the object's local Y; height includes both caps (a height
// below twice the radius gives a sphere).
class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  ColliderShape shape() const override { return ColliderShape::Capsule; }
};

enum class ForceMode {
  Force,          // newtons, spread over the next step
  Acceleration,   // m/s^2, spread over the next step, mass ignored
  Impulse,        // newton-seconds, at once
  VelocityChange  // m/s, at once, mass ignored
};

// A body simulated by the physics world: every solid collider on this object
// and its children (down to the next Rigidbody) is its shape. The settings may
// be changed at any time; velocities set before the body is in the world are
// kept until it joins. Forces on a kinematic body are ignored.
class Rigidbody final : public Component {
 public:
  float mass() const { return _mass; }
  void SetMass(float kilograms);  // above 0; anything else is logged and ignored
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool on);
  // Kinematic: moved only by its transform; pushes dynamic bodies, never pushed.
  bool isKinematic() const { return _kinematic; }
  void SetKinematic(bool on);
  float drag() const { return _drag; }  // linear damping, 0..1 per second
  void SetDrag(float d);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float d);

  glm::vec3 velocity() const;          // m/s
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;   // rad/s, world axes
  void SetAngularVelocity(const glm::vec3& w);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddImpulse(const glm::vec3& impulse) { AddForce(impulse, ForceMode::Impulse); }
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // A resting body sleeps (is not simulated) until something wakes it.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
  // True while the body is part of the physics world.
  bool isInWorld() const;
  // Moves the object and its body at once: queries see the new pose straight
  // away, not after the next read. Velocity and sleep are kept.
  void Teleport(const glm::vec3& position, const glm::quat& rotation);

  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend class PhysicsWorld;
  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _kinematic = false;
  glm::vec3 _velocity{0.0f};  // while not in the world
  glm::vec3 _angularVelocity{0.0f};
  PhysicsHandle _handle;
};

class PhysicsWorld final : public SceneListener {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  float fixedDeltaTime = 0.02f;  // seconds of scaled time per step
  int maxStepsPerFrame = 5;

  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& g);  // m/s^2, (0, -9.81, 0) at start

  // The engine's physics point of the frame: runs the fixed steps this frame's
  // scaled delta has paid for, each followed by its trigger events.
  void Simulate(float scaledDeltaTime);
  // Reads every collider's and body's transform and shape fields now. The
  // steps (and a frame without one) read only what moved: the colliders and
  // bodies under a transform that changed since the last read, so a shop of
  // resting boxes costs nothing per frame. A shape field (size, radius,
  // height, center, isTrigger) changed on a collider already in the world is
  // read with its next move, or here.
  void SyncTransforms();
  // The scene whose moved transforms the frame's read follows (the engine's).
  void FollowScene(Scene* scene);
  int64_t stepCount() const;  // fixed steps run since the world was made

  // The nearest hit along the ray within maxDistance (metres, capped at 10 km).
  bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    return Raycast(ray, maxDistance, Physics::DefaultRaycastLayers, hit);
  }
  // Every collider along the ray, nearest first (one hit per collider).
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance,
                                     LayerMask mask = Physics::DefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) const;
  // Sweeps an upright capsule (world centre, radius, total height) along a
  // direction; the first collider it would touch, facing the motion. Colliders
  // on `ignore` and its descendants are skipped.
  bool CapsuleCast(const glm::vec3& center, float radius, float height, const glm::vec3& direction,
                   float maxDistance, RaycastHit& hit, LayerMask mask = Physics::DefaultRaycastLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                   const GameObject* ignore = nullptr) const;

  // Every collider whose shape overlaps an oriented box (world centre, half
  // extents, rotation) by more than touching, in creation order. Colliders on
  // `ignore` and its descendants are skipped. Costs what is near the box.
  std::vector<Ref<Collider>> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                        const glm::quat& rotation, LayerMask mask = Physics::DefaultRaycastLayers,
                                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                                        const GameObject* ignore = nullptr) const;
  // The nearest place to `center` where such a box overlaps no solid collider:
  // center itself when it is clear, else the nearest clear cell of a level grid
  // of `spacing` (x, z) around it, up to `rings` cells out; false when none is.
  bool FindClearSpot(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                     glm::vec2 spacing, int rings, glm::vec3& spot, LayerMask mask = LayerMask::Everything(),
                     const GameObject* ignore = nullptr) const;

  // Components join through these from OnEnable; leaving goes through the
  // scene's listener calls.
  void AddCollider(Collider& c);
  void AddBody(Rigidbody& rb);

  void OnComponentDisabled(Component& c) override;
  void OnComponentDestroyed(Component& c) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace eng
