#pragma once
// ItemsHolder: the placement state of a furniture piece, rack or machine: the
// floor area it belongs in, its normal look and its green and red ghosts, and
// the last spot where it stood validly (the world save stores that spot for a
// machine that is being moved over a place it may not stand).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/core/Enums.h"

namespace game {

class EquipmentHandler;

class ItemsHolder : public eng::Component {
 public:
  game::AreaState areaState = game::AreaState::IgnoreObject;
  eng::Ref<game::EquipmentHandler> equipmentHandler;
  eng::Ref<eng::GameObject> defaultObject;
  eng::Ref<eng::GameObject> greenTransparentObject;
  eng::Ref<eng::GameObject> redTransparentObject;
  eng::Ref<eng::GameObject> itemParentObject;  // the food on the piece; hidden while it moves

  game::EquipmentHandler* EquipmentHandler() const;
  // The tag of the floor volume this piece may stand on ("" for IgnoreObject).
  static std::string AreaTag(game::AreaState state);

  // Moving and allowed here: green ghost; remembers this spot.
  void AssignGreenTransparentMaterial();
  // Placed: the normal look and the food; remembers this spot.
  void AssignDefaultMaterial();
  // While the piece is red: the last valid spot and its first orientation;
  // otherwise where it is now.
  glm::vec3 GetCurrentPosition() const;
  glm::quat GetCurrentRotation() const;
  bool IsInvalidSpot() const { return _isTriggerEnter; }

  void Awake() override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  glm::vec3 _itemPosition{0.0f};
  glm::quat _itemRotation{1, 0, 0, 0};
  bool _isTriggerEnter = false;
};

}  // namespace game
