#include "game/world/FallenObjectCatcher.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"

namespace game {

namespace {

constexpr float kNetWidth = 4000.0f;    // metres across, centred on the shop
constexpr float kNetDepth = 1000.0f;    // metres downwards from its top
constexpr float kClearMargin = 0.01f;   // resting contacts do not count as overlapping
constexpr float kDropHeight = 2.5f;     // the landing ray starts this far above the return point

}  // namespace

void FallenObjectCatcher::Build() {
  gameObject().SetLayer(eng::Physics::IgnoreRaycastLayer);
  transform().SetPosition({0.0f, catchTop - kNetDepth * 0.5f, 0.0f});
  auto& net = gameObject().AddComponent<eng::BoxCollider>();
  net.size = {kNetWidth, kNetDepth, kNetWidth};
  net.isTrigger = true;
}

void FallenObjectCatcher::OnTriggerEnter(eng::Collider& other) { Catch(other); }
// A tall object whose origin was still above the top when it first touched.
void FallenObjectCatcher::OnTriggerStay(eng::Collider& other) { Catch(other); }

void FallenObjectCatcher::Catch(eng::Collider& other) {
  eng::GameObject* point = returnPoint.get();
  eng::Rigidbody* body = other.attachedRigidbody();
  if (!point || !body || body->isKinematic() || body->IsDestroyed()) return;
  eng::GameObject& fallen = body->gameObject();
  // Every collider of the body reports; the first one has already brought it back.
  if (fallen.transform().position().y >= catchTop) return;

  eng::PhysicsWorld& physics = engine().physics();
  glm::vec3 target = point->transform().position();
  const glm::quat upright = point->transform().rotation();
  // Land on whatever is at the return point (the floor, or a box left there).
  eng::RaycastHit ground;
  eng::Ray down{target + glm::vec3(0.0f, kDropHeight, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)};
  if (physics.Raycast(down, kDropHeight + 1.0f, eng::Physics::DefaultRaycastLayers, ground,
                      eng::QueryTriggerInteraction::Ignore))
    target.y = ground.point.y;
  // Beside anything standing there rather than inside it.
  const auto* shape = dynamic_cast<const eng::BoxCollider*>(&other);
  if (shape && !shape->isTrigger) {
    glm::vec3 size = glm::abs(shape->size) * glm::abs(other.transform().lossyScale());
    glm::vec3 half = glm::max(size * 0.5f - glm::vec3(kClearMargin), glm::vec3(0.001f));
    // The box's centre relative to the object's origin, turned upright as the object will be.
    const eng::Transform& t = fallen.transform();
    glm::vec3 local = glm::inverse(t.rotation()) * (other.transform().TransformPoint(shape->center) - t.position());
    glm::vec3 offset = upright * local;
    glm::vec3 centre = target + offset + glm::vec3(0.0f, kClearMargin, 0.0f);
    glm::vec3 spot;
    if (physics.FindClearSpot(centre, half, upright, {size.x + 2.0f * kClearMargin, size.z + 2.0f * kClearMargin},
                              ReturnRings, spot, eng::LayerMask::Everything(), &fallen))
      target += spot - centre;
  }
  body->SetVelocity(glm::vec3(0.0f));
  body->SetAngularVelocity(glm::vec3(0.0f));
  body->Teleport(target + glm::vec3(0.0f, kClearMargin, 0.0f), upright);
  body->WakeUp();
  eng::Log::Warning(fallen.name() + " fell out of the world and was put back at the delivery point.");
}

void FallenObjectCatcher::RemapReferences(const eng::CloneMap& map) { map.Remap(returnPoint); }

}  // namespace game
