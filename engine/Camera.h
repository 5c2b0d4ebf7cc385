#pragma once
// Camera: the player's eye. Position and forward come from its transform;
// screen points are in pixels of Input::screenSize, origin top-left.
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace eng {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.05f;
  float farClip = 200.0f;

  // The camera the game looks through (the first enabled one in creation
  // order, or null); the scene keeps it, so this is cheap to ask every frame.
  static Camera* Main(const class Scene& scene);

  glm::vec3 position() const;
  glm::vec3 forward() const;
  float aspect() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  // A ray from the eye through a screen point.
  Ray ScreenPointToRay(glm::vec2 screenPoint) const;
  // Screen pixels of a world point, and its depth along forward (negative: behind).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace eng
