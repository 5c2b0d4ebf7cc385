#pragma once
// HudLayout: where the UI model's widgets land in the window. Widgets keep
// their reference-resolution place (1920x1080, origin top-left): centres scale
// per axis with the window, sizes by one factor (the geometric mean of the two
// axis scales, as a canvas matched halfway between width and height), times the
// object's scale. Draw order is the hierarchy, depth first, roots in creation
// order, so a panel's children draw over the panel and later panels over
// earlier ones.
#include <glm/glm.hpp>

#include <vector>

#include "engine/Scene.h"
#include "engine/UI.h"

namespace desktop {

constexpr glm::vec2 kReferenceResolution{1920.0f, 1080.0f};

struct HudScale {
  glm::vec2 screen{kReferenceResolution};  // window pixels

  glm::vec2 axisScale() const { return screen / kReferenceResolution; }
  float sizeScale() const;
  glm::vec2 ToScreen(glm::vec2 reference) const { return reference * axisScale(); }
};

enum class HudKind { Button, Text, Image, FillBar, Slider };

struct HudWidget {
  HudKind kind;
  eng::UIElement* element;  // valid until the scene next changes
  glm::vec2 min, max;       // window pixels
  float alpha;              // canvas-group fade
  bool pointerTarget;       // takes presses (and keeps them from the world and from widgets beneath)
};

// Every visible widget, in draw order, from the scene's enabled widgets (the
// rest of the scene is never visited).
std::vector<HudWidget> CollectHud(const eng::Scene& scene, const HudScale& scale);
// The topmost pointer target containing the point, or -1. A button, slider or
// image (one not on a button) takes it, unless a canvas group above lets
// presses through; a press on an image goes nowhere.
int HudPointerTarget(const std::vector<HudWidget>& widgets, glm::vec2 point);

}  // namespace desktop
