#pragma once
// IInteractable: something the player can take into the hand and let go of.
namespace eng {
class Transform;
}

namespace game {

class IInteractable {
 public:
  virtual ~IInteractable() = default;
  // Takes the object into the hand at grabPoint.
  virtual void PickItem(eng::Transform* grabPoint) = 0;
  // Lets go of it (a box is thrown).
  virtual void ThrowItem() = 0;
};

}  // namespace game
