/*
 * Derives view and projection matrices from the transform and lens fields, and converts between
 * screen pixels and world space. Nothing is cached, so changes to the transform or screen size
 * show in the next call. Enabling and disabling report to the scene, which picks the main camera.
 */
#include "engine/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace eng {

Camera* Camera::Main(const Scene& scene) { return scene.mainCamera(); }

void Camera::OnEnable() { scene().CameraEnabled(*this); }
void Camera::OnDisable() { scene().CameraDisabled(*this); }

glm::vec3 Camera::position() const { return transform().position(); }
glm::vec3 Camera::forward() const { return transform().forward(); }

float Camera::aspect() const {
  glm::vec2 s = engine().input().screenSize;
  // A screen without height gets a 16:9 ratio instead of a division by zero.
  return s.y > 0.0f ? s.x / s.y : 16.0f / 9.0f;
}

// The world is left-handed (+Z forward, +X right, +Y up), so the view flips Z
// to reach the right-handed clip space the projection expects.
glm::mat4 Camera::ViewMatrix() const {
  glm::mat4 world = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  return flipZ * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(glm::vec2 p) const {
  glm::vec2 s = engine().input().screenSize;
  // Pixels map to -1..1 with y flipped: on an 800x600 screen, (800, 0) gives (1, 1), the top right
  // corner.
  float ndcX = s.x > 0 ? (2.0f * p.x / s.x - 1.0f) : 0.0f;
  float ndcY = s.y > 0 ? (1.0f - 2.0f * p.y / s.y) : 0.0f;
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  glm::vec3 local(ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f);
  Ray r;
  r.origin = position();
  r.direction = glm::normalize(transform().rotation() * local);
  return r;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
  glm::vec3 local = glm::inverse(transform().rotation()) * (world - position());
  glm::vec2 s = engine().input().screenSize;
  // A point in the eye's plane has no projection, so the screen centre is returned with its depth.
  if (std::abs(clip.w) < 1e-6f) return {s.x * 0.5f, s.y * 0.5f, local.z};
  glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
  return {(ndc.x + 1.0f) * 0.5f * s.x, (1.0f - ndc.y) * 0.5f * s.y, local.z};
}

}  // namespace eng
