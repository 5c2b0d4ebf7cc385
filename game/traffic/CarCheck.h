#pragma once
// CarCheck: the trigger volume in front of a car. While a collider tagged
// "Human" or "Car" stands in it, the car's path mover is paused; it resumes
// when the last of them has left. Other tags are ignored, and so is the car's
// own body.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/PathMover.h"
#include "engine/Physics.h"

namespace game {

class CarCheck : public eng::Component {
 public:
  static constexpr const char* HumanTag = "Human";
  static constexpr const char* CarTag = "Car";

  eng::Ref<eng::PathMover> carSplineMove;

  // Colliders that hold the car now.
  size_t BlockerCount() const { return _blockers.size(); }

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  bool Blocks(const eng::Collider& other) const;
  std::vector<const eng::Collider*> _blockers;
};

}  // namespace game
