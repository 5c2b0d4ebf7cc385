#pragma once
// ItemClickHandler: turns the player's taps on the items lying on a cash
// counter into scans. A tap (the first touch beginning, or the primary
// pointer button going down) casts a ray from the camera through the tapped
// point; walls, furniture and other solid things stop it, place volumes do
// not. When it meets an item tagged "Item" while the player serves at the
// counter and the item is not already flying, the item is rung up, "ItemScan"
// plays, and the item flies in an arc to the scanner point (to the midpoint
// raised by arcHeight, out-quadratic, then down, in-quadratic, half of
// movementDuration each) and is destroyed when it gets there. An item tapped
// again while it flies rings up nothing.
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace eng {
class Camera;
}

namespace game {

class ItemManage;

class ItemClickHandler : public eng::Component {
 public:
  static constexpr const char* ItemTag = "Item";

  eng::Ref<eng::GameObject> targetPosition;  // the scanner point scanned items fly to
  float movementDuration = 2.0f;
  float arcHeight = 2.0f;

  // The item the screen point shows, if a tap there would reach it.
  ItemManage* ItemAt(glm::vec2 screenPoint) const;
  // One tap at the screen point, as the frame's input delivers it.
  void TapAt(glm::vec2 screenPoint);

  // Listens for taps only while its counter's register is on (the player serves there).
  bool WantsUpdate() const override { return false; }
  void Update() override;
  void RemapReferences(const eng::CloneMap& map) override;

 private:
  eng::Camera* Camera() const;
};

}  // namespace game
