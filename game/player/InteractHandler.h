#pragma once
// InteractHandler: what makes an object interactable. It sits on the object
// whose collider the player's centre ray meets (that collider's object carries
// the tag "Interactable"), names the object's kind and links to the component
// that does the work: a box's contents, a shelf's or machine's equipment, the
// cash counter. The links that do not fit the kind stay empty.
//
// For a box it also does the physical part: the flight into the hand (0.25 s,
// then it rides on the grab point, out of the player's aim), the throw (an impulse of throwForce along
// the camera's forward plus up, so a level look throws at 45 degrees), and the
// dustbin: a box that is not in the hand and starts to touch a volume tagged
// "Dustbin" after the tutorial's dustbin step is removed from the world and
// its record. A box appearing (saved, delivered) inside something solid is
// moved to the nearest clear place beside it, and one that appears resting
// on something sleeps there; the camera of a throw is the main camera of the
// moment.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/core/Enums.h"
#include "game/equipment/IInteractPoint.h"
#include "game/player/IInteractable.h"

namespace eng {
class Collider;
class Rigidbody;
class Transform;
}  // namespace eng

namespace game {

class BoxInteractionHandler;
class CashCounterHandler;
class EquipmentHandler;
class GameManager;
class OutlineHandler;

class InteractHandler : public eng::Component, public IInteractable, public IInteractPoint {
 public:
  static constexpr const char* InteractableTag = "Interactable";
  static constexpr const char* DustbinTag = "Dustbin";
  static constexpr float PickFlightSeconds = 0.25f;
  static constexpr float DefaultThrowForce = 500.0f;
  // How far above and below its origin a box looks for something to rest on.
  static constexpr float RestProbe = 0.05f;
  // A box that appears inside something solid looks this many box widths
  // around for a clear place; the margin keeps resting contacts from counting.
  static constexpr int ClearRings = 4;
  static constexpr float ClearMargin = 0.01f;

  int32_t currentId = 0;  // the slot this object stands for on its equipment (0 for machines)
  eng::Ref<game::OutlineHandler> outlineHandler;
  eng::Ref<game::BoxInteractionHandler> boxDataHandler;
  eng::Ref<game::EquipmentHandler> equipmentHandler;
  eng::Ref<game::CashCounterHandler> cashCounterHandler;
  game::TypeOfObject typeOfObject = game::TypeOfObject::Item;
  float throwForce = DefaultThrowForce;  // newton-seconds of the throw impulse
  bool isHighlighted = false;  // outlined as the player's target
  bool isPicked = false;       // a box in the player's hand
  bool open = false;           // a box is open

  int32_t CurrentId() const override { return currentId; }
  game::OutlineHandler* OutlineHandler() const;
  game::BoxInteractionHandler* BoxDataHandler() const;
  game::EquipmentHandler* EquipmentHandler() const;
  game::CashCounterHandler* CashCounterHandler() const;
  game::TypeOfObject TypeOfObject() const { return typeOfObject; }
  bool IsHighlighted() const { return isHighlighted; }
  bool IsPicked() const { return isPicked; }
  bool Open() const { return open; }

  // Sets isPicked; a box flies to where grabPoint is now and then rides on it.
  void PickItem(eng::Transform* grabPoint) override;
  // Clears isPicked and throws the box.
  void ThrowItem() override;
  // Clears isPicked only (the box was hidden when its piece came out).
  void SetPicked() { isPicked = false; }
  void OpenBox(bool isOpen) { open = isOpen; }
  void SetObjectHighlight(bool flag) { isHighlighted = flag; }
  // Makes this object the equipment's interaction object, so that it works on slot currentId.
  void AssignInteractionHandler();

  void OnEnable() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  void PickBox(eng::Transform* grabPoint);
  void ThrowBox();
  // The dustbin takes boxes at tutorial step 8 and after step 12.
  bool CheckTutorialIndex() const;
  eng::Rigidbody* Body();
  void MoveClear(eng::Rigidbody& body);

  eng::Ref<eng::Rigidbody> _rigidbody;
  eng::Ref<GameManager> _gameManager;
  int _layerBeforePick = 0;
};

}  // namespace game
