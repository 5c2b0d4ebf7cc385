/*
 * Maps asset names to enum values by their position in a table, and enters or removes drawable
 * components in per-type scene lists as they are switched on and off.
 */
#include "engine/Render.h"

#include <iterator>

#include "engine/Scene.h"

namespace eng {

Surface SurfaceFromName(const std::string& name) {
  static const char* const kNames[] = {"Plain", "Tiles", "Wall", "Wood", "Steel",
                                       "Cardboard", "Asphalt", "Kerb", "Cloth", "Paper"};
  // Compares counts only, so a new kind without a name fails to compile, but swapped names would
  // not.
  static_assert(std::size(kNames) == static_cast<size_t>(Surface::Count));
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) return static_cast<Surface>(i);
  return Surface::Plain;
}

PrimitiveShape PrimitiveShapeFromName(const std::string& name, PrimitiveShape fallback) {
  // Keep the order of PrimitiveShape, as the index is cast to it: "Sphere" matches at 2, giving
  // PrimitiveShape::Sphere.
  static const char* const kNames[] = {"Box", "Cylinder", "Sphere", "Capsule", "Quad", "TapedBox"};
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) return static_cast<PrimitiveShape>(i);
  return fallback;
}

void MeshRenderer::OnEnable() { scene().drawables().meshes.Add(*this); }
void MeshRenderer::OnDisable() { scene().drawables().meshes.Remove(*this); }

void Outline::OnEnable() { scene().drawables().outlines.Add(*this); }
void Outline::OnDisable() { scene().drawables().outlines.Remove(*this); }

void WorldLabel::OnEnable() { scene().drawables().labels.Add(*this); }
void WorldLabel::OnDisable() { scene().drawables().labels.Remove(*this); }

}  // namespace eng
