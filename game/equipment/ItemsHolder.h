#pragma once
// ItemsHolder: the placement zone check of a furniture piece, rack or machine
// (on the piece's root). While the player moves the piece it shows a
// see-through green ghost where the piece may stand and a red one where it
// may not, and offers the place-furniture button only while it is green.
// With the "ColourFreeCues" option on, the red ghost also wears a cross
// (redPatternObject, a child of it), so the two differ in pattern as well as
// in colour; the option changes nothing else.
// It also remembers the last spot where the piece stood validly, which the
// world save stores for a machine being moved over a place it may not stand.
//
// Rules it keeps:
//  - The floor areas are trigger volumes tagged with the area's name
//    ("KitchenArea", "HallArea", "LineArea", "DinningArea", "RackArea");
//    volumes tagged "IgnoreObject" must not be overlapped. A piece whose
//    areaState is IgnoreObject matches no area.
//  - A piece is placeable (green) only while it stands inside its own area
//    and touches no "IgnoreObject" volume. Follow mode starts red for a piece
//    with an area, until its area reports it; a piece without one starts green.
//  - Touching an "IgnoreObject" volume turns the piece red for that whole
//    physics step, whatever the order of the step's reports; a report of its
//    own area (entering or staying) in a step without one turns it green;
//    leaving its area turns it red. Other volumes change nothing. Leaving an
//    "IgnoreObject" volume changes nothing by itself: the next report of the
//    area decides. The last valid spot is one of a green step only.
//  - Reports count only while the piece's own trigger box (on its root) is
//    switched on, which the player does during follow mode only;
//    the piece's other volumes (shelf and machine slots) may touch the floor
//    areas while it stands placed without changing its look.
//  - The food on the piece (itemParentObject) is hidden while it moves.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/core/Enums.h"

namespace eng {
class Collider;
}

namespace game {

class EquipmentHandler;
class GameManager;

class ItemsHolder : public eng::Component {
 public:
  static constexpr const char* IgnoreObjectTag = "IgnoreObject";

  game::AreaState areaState = game::AreaState::IgnoreObject;
  eng::Ref<eng::Component> interactHandler;  // a game/player InteractHandler
  eng::Ref<game::EquipmentHandler> equipmentHandler;
  eng::Ref<eng::GameObject> defaultObject;
  eng::Ref<eng::GameObject> greenTransparentObject;
  eng::Ref<eng::GameObject> redTransparentObject;
  eng::Ref<eng::GameObject> redPatternObject;  // the cross on the red ghost (under it)
  eng::Ref<eng::GameObject> itemParentObject;  // the food on the piece; hidden while it moves

  game::EquipmentHandler* EquipmentHandler() const;
  // The tag of the floor volume this piece may stand on ("" for IgnoreObject).
  static std::string AreaTag(game::AreaState state);

  // Follow mode begins: the ghost look, the food hidden; red with the place
  // button hidden for a piece with an area, green for one without.
  void StartMoving();
  // Moving and allowed here: green ghost, normal model and food hidden;
  // remembers this spot.
  void AssignGreenTransparentMaterial();
  // Placed: the normal look and the food; remembers this spot.
  void AssignDefaultMaterial();
  // While the piece is red: the last valid spot and the orientation it had
  // when it first appeared; otherwise where it is now.
  glm::vec3 GetCurrentPosition() const;
  glm::quat GetCurrentRotation() const;
  // True while the piece is red (it may not be placed here).
  bool IsInvalidSpot() const { return _isTriggerEnter; }

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  // Reports count only while the piece's own trigger box (on its root) is switched on.
  bool IsMoving() const;
  void CheckOverlap(eng::Collider& other);
  void AssignRedTransparentMaterial();
  void HidePlaceFurnitureButton(bool isHide) const;
  int64_t PhysicsStep() const;

  glm::vec3 _itemPosition{0.0f};
  glm::quat _itemRotation{1, 0, 0, 0};
  eng::Ref<GameManager> _gameManager;
  bool _isTriggerEnter = false;
  // The physics steps that last reported the piece's area and a blocked
  // volume, and the last valid spot from before the area's report.
  int64_t _greenStep = -1;
  int64_t _blockedStep = -1;
  glm::vec3 _previousGreenPosition{0.0f};
};

}  // namespace game
