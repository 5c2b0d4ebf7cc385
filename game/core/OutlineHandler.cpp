/*
 * Drives an outline renderer that may be missing, in which case each call does nothing.
 */
#include "game/core/OutlineHandler.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace game {

void OutlineHandler::Awake() {
  // An outline assigned beforehand wins over the one on this object.
  if (!highlighter) highlighter = gameObject().GetComponent<eng::Outline>();
}

void OutlineHandler::RemapReferences(const eng::CloneMap& map) { map.Remap(highlighter); }

void OutlineHandler::HighLightInteractableObject(bool isHighLight, bool isRedZone) {
  eng::Outline* outline = highlighter.get();
  if (!outline) return;
  outline->highlighted = isHighLight;
  // Switching off leaves the last glow colour in place; the next switch-on sets it again.
  if (isHighLight) outline->glow = isRedZone ? redColor : greenColour;
}

void OutlineHandler::FillOutlineObject(bool isFill) {
  if (eng::Outline* outline = highlighter.get()) outline->filled = isFill;
}

}  // namespace game
