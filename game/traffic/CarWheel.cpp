/*
 * Compares the body's position between updates and turns the wheels by elapsed time, not by
 * distance travelled.
 */
#include "game/traffic/CarWheel.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game {

void CarWheel::Start() {
  if (eng::GameObject* body = carBody.get()) _previousPosition = body->transform().position();
}

void CarWheel::Update() {
  eng::GameObject* body = carBody.get();
  if (!body) return;
  glm::vec3 now = body->transform().position();
  glm::vec3 d = now - _previousPosition;
  // The stored position stays put below the limit, so slow creep adds up: steps of 0.000004 count
  // as movement on the third, at 0.000012.
  if (glm::dot(d, d) < 1e-10f) {
    _isMoving = false;
    return;
  }
  _isMoving = true;
  _previousPosition = now;
  // At 360 degrees per second, a 0.02 second frame gives 7.2 degrees.
  float angle = glm::radians(rotationSpeed * engine().time().deltaTime);
  glm::quat turn = glm::angleAxis(angle, glm::vec3(1.0f, 0.0f, 0.0f));
  for (const auto& ref : wheels)
    if (eng::GameObject* wheel = ref.get())
      wheel->transform().SetLocalRotation(wheel->transform().localRotation() * turn);
}

void CarWheel::RemapReferences(const eng::CloneMap& map) {
  map.Remap(carBody);
  for (auto& wheel : wheels) map.Remap(wheel);
}

}  // namespace game
