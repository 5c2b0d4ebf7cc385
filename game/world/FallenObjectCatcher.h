#pragma once
// FallenObjectCatcher: the net under the world. It sits on a wide trigger
// volume whose top is a little below the floor; a loose object (a dynamic
// rigid body: a box with its contents, anything else thrown) that reaches it
// has gone through the floor, and is put back at the return point (the
// delivery point), upright, still, beside anything already standing there.
// The event comes from the physics step only for bodies that move into the
// volume, so the net costs nothing while everything rests.
#include "engine/Component.h"
#include "engine/Object.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

namespace game {

class FallenObjectCatcher : public eng::Component {
 public:
  // Where the volume begins, in metres below the floor's top (y = 0).
  static constexpr float DefaultDepth = 1.0f;
  // How far around the return point a clear place is looked for (object widths).
  static constexpr int ReturnRings = 4;

  eng::Ref<eng::GameObject> returnPoint;  // where fallen objects come back; null: nothing is put back
  float catchTop = -DefaultDepth;         // world height of the volume's top

  // Makes the net: a trigger volume of this object, kilometres wide, from
  // catchTop downwards, on the layer rays do not see.
  void Build();

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }

 private:
  void Catch(eng::Collider& other);
};

}  // namespace game
