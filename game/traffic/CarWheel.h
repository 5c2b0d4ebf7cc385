#pragma once
// CarWheel: spins a car's wheels while its body moves. Each frame the body's
// position is compared with the last one that saw movement: when it has not
// moved (squared distance below 1e-10) the wheels stand at the angle they
// have; otherwise every wheel turns about its own right (local X) axis by
// rotationSpeed x the frame's scaled duration, in degrees.
#include <glm/glm.hpp>

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class CarWheel : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> wheels;
  eng::Ref<eng::GameObject> carBody;
  float rotationSpeed = 360.0f;  // degrees per second

  bool IsMoving() const { return _isMoving; }

  void Start() override;
  // Only an enabled wheel set is in the scene's update list.
  void OnEnable() override { SetWantsUpdate(true); }
  void OnDisable() override { SetWantsUpdate(false); }
  void Update() override;
  bool WantsUpdate() const override { return false; }
  void RemapReferences(const eng::CloneMap& map) override;

 private:
  glm::vec3 _previousPosition{0.0f};
  bool _isMoving = false;
};

}  // namespace game
