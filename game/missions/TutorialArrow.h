#pragma once
// TutorialArrow: one tutorial pointer. A world arrow hovers, bobbing, above
// the object it points at (found again by `findTarget` whenever it is gone or
// switched off, at most every RetrySeconds); a HUD arrow sits beside a screen
// widget and shows only while that widget does. The pointer's own object is
// switched on and off by the tutorial; its children carry what is drawn.
#include <functional>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"

namespace eng {
class GameObject;
class UIElement;
}  // namespace eng

namespace game {

class TutorialArrow : public eng::Component {
 public:
  static constexpr float RetrySeconds = 0.25f;

  // World arrow: the object pointed at, and how far above its origin the arrow's tip hovers.
  std::function<eng::GameObject*()> findTarget;
  glm::vec3 offset{0.0f, 1.0f, 0.0f};
  // HUD arrow: the widget pointed at, the arrow's widget and its place relative to the target's centre.
  eng::Ref<eng::UIElement> hudTarget;
  eng::Ref<eng::UIElement> hudArrow;
  glm::vec2 hudOffset{-140.0f, 0.0f};
  float bobHeight = 0.12f;    // world units (HUD: times 100 reference pixels)
  float bobSpeed = 3.0f;      // radians per second

  eng::GameObject* Target() const { return _target.get(); }
  // Whether the arrow has something on screen or in the world to point at.
  bool Pointing() const;

  // Only a shown pointer is on the update list.
  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override { SetWantsUpdate(false); }
  void Update() override;

 private:
  void Place();

  eng::Ref<eng::GameObject> _target;
  float _retryIn = 0.0f;
  float _phase = 0.0f;
};

}  // namespace game
