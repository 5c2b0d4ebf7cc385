#pragma once
// OutlineHandler: the coloured outline of an object the player aims at or is
// placing: green where the action is allowed, red where it is refused, and an
// optional filled overlay. It drives the object's outline renderer
// (eng::Outline), which the desktop client draws.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/UI.h"

namespace game {

class OutlineHandler : public eng::Component {
 public:
  // The outline renderer; when left empty, the one on this object (at Awake).
  eng::Ref<eng::Outline> highlighter;
  eng::Color redColor{1.0f, 0.0f, 0.0f, 1.0f};
  eng::Color greenColour{0.0f, 1.0f, 0.0f, 1.0f};

  // Outline on or off; when on, its glow is red for a red zone, else green.
  void HighLightInteractableObject(bool isHighLight, bool isRedZone);
  // The filled overlay on or off.
  void FillOutlineObject(bool isFill);

  void Awake() override;
  void RemapReferences(const eng::CloneMap& map) override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
